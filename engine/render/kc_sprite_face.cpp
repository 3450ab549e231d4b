/*
 * Keeps a strip sprite and its hit shape sized together on one shared transform. The constructor
 * sizes both to one frame and shows frame 0, fSetSize resizes both at once, and fShowFrame picks a
 * cell of the one-row sheet.
 */
#include "engine/render/kc_sprite_face.h"

#include <algorithm>

#include "engine/core/kc_callback.h"

namespace KEL
{
KC_SPRITE_FACE::KC_SPRITE_FACE(KC_TEXTURE* texture, KS_TRANSFORM3* transform, int32_t frames,
                               int32_t shapeKind)
    : m_frames(std::max(frames, 1)), m_sprite(texture, transform), m_shape(shapeKind, transform, 0.0f, 0.0f)
{
    fSetSize(fGetFrameWidth(), fGetFrameHeight());
    fShowFrame(0);
}

void KC_SPRITE_FACE::fSetSize(float width, float height, unsigned anchor)
{
    m_sprite.fSetSize(int(width), int(height));
    m_sprite.fSetHotSpot(anchor, 0.0f, 0.0f);
    m_shape.fSetWidth(width);
    m_shape.fSetHeight(height);
    if (m_shape.m_type == KC_HIT_SHAPE::KIND_CIRCLE)
        m_shape.fSetRadius(width / 2.0f);
}

void KC_SPRITE_FACE::fShowFrame(int32_t frame)
{
    m_sprite.fSetFrame(m_frames, 1, frame);
}

void KC_SPRITE_FACE::fReleaseImage() const
{
    if (KC_TEXTURE* texture = m_sprite.fGetTexture())
        KC_CALLBACK::fCall(kcON_RELEASE_IMAGE, reinterpret_cast<intptr_t>(texture));
}
} // namespace KEL
