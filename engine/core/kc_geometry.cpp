/*
 * Implements point rotation, mapping into a transform's frame, even-odd polygon tests and weighted
 * random points. The transform mappings reuse the rotation helpers with the negated z angle. The
 * polygon tests at a transform shift the point by the world position only, ignoring rotation and
 * scale. The random point helpers draw one weight per point from kcRANDOM.
 */
#include "engine/core/kc_geometry.h"

#include <cmath>

#include "engine/core/kc_random.h"
#include "engine/core/ks_transform3.h"

namespace KEL
{
KC_VECTOR2 fRotatePoint(float cx, float cy, float px, float py, float angle)
{
    // A zero angle skips cos and sin, so the point comes back exactly, free of rounding.
    if (angle == 0.0f)
        return KC_VECTOR2(px, py);
    const float c = std::cos(angle), s = std::sin(angle);
    const float dx = px - cx, dy = py - cy;
    return KC_VECTOR2(cx + c * dx - s * dy, cy + s * dx + c * dy);
}

void fRotateAround(float cx, float cy, float& x, float& y, float angle)
{
    KC_VECTOR2 turned = fRotatePoint(cx, cy, x, y, angle);
    x = turned.x;
    y = turned.y;
}

void fRotateAroundInt(float cx, float cy, KC_POINT& point, float angle)
{
    KC_VECTOR2 turned = fRotatePoint(cx, cy, static_cast<float>(point.x), static_cast<float>(point.y), angle);
    point.x = static_cast<int>(turned.x);
    point.y = static_cast<int>(turned.y);
}

void fApplyTransform2D(float& x, float& y, const KS_TRANSFORM3& transform)
{
    const KC_VECTOR3& position = transform.m_position;
    fRotateAround(position.x, position.y, x, y, -transform.m_rotation.z);
    // Position minus point, then scaled: with position (10, 0), pivot 0, scale 2 and angle 0, x =
    // 4 becomes (10 - 4 + 0) * 2 = 12.
    x = (position.x - x + transform.m_pivot.x) * transform.m_scale.x;
    y = (position.y - y + transform.m_pivot.y) * transform.m_scale.y;
}

KC_POINT fToLocalInt(KC_POINT point, const KS_TRANSFORM3& transform)
{
    const KC_VECTOR3& position = transform.m_position;
    fRotateAroundInt(position.x, position.y, point, -transform.m_rotation.z);
    // Unlike fApplyTransform2D, the difference here is point minus position, and no scale is
    // applied.
    return KC_POINT(static_cast<int>(point.x - position.x + transform.m_pivot.x),
                    static_cast<int>(point.y - position.y + transform.m_pivot.y));
}

namespace
{
bool fStraddles(float yi, float yj, float y)
{
    return (yi < y && yj >= y) || (yj < y && yi >= y);
}
} // namespace

bool fPointInPolygon(const std::vector<KC_VECTOR2>& polygon, float x, float y)
{
    bool inside = false;
    const size_t n = polygon.size();
    // j starts at n - 1, so the first edge runs from the last vertex to the first and closes the
    // polygon; for an empty list n - 1 wraps, but the body never runs.
    for (size_t i = 0, j = n - 1; i < n; j = i++)
    {
        const KC_VECTOR2& pi = polygon[i];
        const KC_VECTOR2& pj = polygon[j];
        // fStraddles ensures pi.y and pj.y differ, so the division never divides by zero; the edge
        // counts when the point lies right of where the edge crosses height y.
        if (fStraddles(pi.y, pj.y, y) && x > pi.x + (y - pi.y) * (pj.x - pi.x) / (pj.y - pi.y))
            inside = !inside;
    }
    return inside;
}

bool fPointInPolygonInt(const std::vector<KC_POINT>& polygon, int x, int y)
{
    bool inside = false;
    const size_t n = polygon.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++)
    {
        const KC_POINT& pi = polygon[i];
        const KC_POINT& pj = polygon[j];
        bool straddles = (pi.y < y && pj.y >= y) || (pj.y < y && pi.y >= y);
        // The crossing x comes from truncating integer division, so close to an edge this test can
        // answer differently from the float one.
        if (straddles && pi.x + (pj.x - pi.x) * (y - pi.y) / (pj.y - pi.y) < x)
            inside = !inside;
    }
    return inside;
}

bool fPointInPolygonAt(const std::vector<KC_VECTOR2>& polygon, float x, float y,
                       const KS_TRANSFORM3& transform)
{
    KC_VECTOR3 world = transform.fGetWorld().m_position;
    return fPointInPolygon(polygon, x - world.x, y - world.y);
}

bool fPointInPolygonAtInt(const std::vector<KC_POINT>& polygon, int x, int y, const KS_TRANSFORM3& transform)
{
    KC_VECTOR3 world = transform.fGetWorld().m_position;
    return fPointInPolygonInt(polygon, x - static_cast<int>(world.x), y - static_cast<int>(world.y));
}

float fClamp(float v, float lower, float upper)
{
    // With lower above upper, values up to lower give lower and every other value gives upper.
    if (lower >= v)
        return lower;
    if (v >= upper)
        return upper;
    return v;
}

float fDampedOscillation(float t, float frequency, float amplitude, float damping)
{
    const float twoPi = 6.2831855f;
    float divisor = std::exp(twoPi * damping * t);
    if (divisor < 0.001f)
        return 0.0f;
    return amplitude * std::sin(twoPi * frequency * t) / divisor;
}

namespace
{
// r^3 with r drawn from the current generator; an even weight when there is none.
float fRandomWeight()
{
    if (!kcRANDOM)
        return 1.0f;
    // Cubing a uniform draw pulls most weights towards 0, so the few points with large draws
    // dominate the average.
    float r = kcRANDOM->fGetFloat(0.0f, 1.0f);
    return r * r * r;
}
} // namespace

KC_VECTOR2 fRandomPointIn2(const std::vector<KC_VECTOR2>& points)
{
    KC_VECTOR2 sum;
    float weights = 0.0f;
    for (const KC_VECTOR2& p : points)
    {
        float w = fRandomWeight();
        sum += p * w;
        weights += w;
    }
    if (weights == 0.0f)
        return points.empty() ? KC_VECTOR2() : points.front();
    return sum / weights;
}

KC_POINT fRandomPointInInt(const std::vector<KC_POINT>& points)
{
    std::vector<KC_VECTOR2> asFloats;
    asFloats.reserve(points.size());
    for (const KC_POINT& p : points)
        asFloats.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y));
    KC_VECTOR2 result = fRandomPointIn2(asFloats);
    return KC_POINT(static_cast<int>(result.x), static_cast<int>(result.y));
}
} // namespace KEL
