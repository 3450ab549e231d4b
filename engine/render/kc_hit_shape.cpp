#include "engine/render/kc_hit_shape.h"

#include <algorithm>
#include <cmath>

#include "engine/core/kc_geometry.h"
#include "engine/core/ks_transform3.h"

namespace KEL
{
KC_HIT_SHAPE::KC_HIT_SHAPE(int32_t type, KS_TRANSFORM3* transform, float width, float height, float depth,
                           uint32_t last)
    : m_type(type), m_width(width), m_height(height), m_depth(depth), m_transform(transform), m_last(last)
{
}

bool KC_HIT_SHAPE::fContains(float x, float y) const
{
    if ((m_type != KIND_CIRCLE && m_type != KIND_RECTANGLE) || m_transform == nullptr)
        return false;
    const KS_TRANSFORM3 world = m_transform->fGetWorld();
    if (m_type == KIND_CIRCLE)
        return fCircleContains(world, x, y);
    return fRectangleContains(world, x, y);
}

// The radius is not scaled by the transform.
bool KC_HIT_SHAPE::fCircleContains(const KS_TRANSFORM3& world, float x, float y) const
{
    const float px = world.m_position.x;
    const float py = world.m_position.y;
    const float r = m_width;
    if (x > px + r || x < px - r || y > py + r || y < py - r)
        return false;
    const float dx = x - px;
    const float dy = y - py;
    return std::sqrt(dx * dx + dy * dy) < r;
}

// A quick square test centred on the world position (the hot spot sits at the
// object's centre), then the exact test in the transform's own frame.
bool KC_HIT_SHAPE::fRectangleContains(const KS_TRANSFORM3& world, float x, float y) const
{
    const float scaledWidth = m_width * world.m_scale.x;
    const float scaledHeight = m_height * world.m_scale.y;
    const float half = std::max(scaledWidth, scaledHeight) / 2.0f;
    const float px = world.m_position.x;
    const float py = world.m_position.y;
    if (!(px - half < x && x < px + half && py - half < y && y < py + half))
        return false;
    fApplyTransform2D(x, y, world);
    return 0.0f < x && x < scaledWidth && 0.0f < y && y < scaledHeight;
}
} // namespace KEL
