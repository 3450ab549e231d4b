/*
 * Holds one tile's state and turns it into drawing and hit tests. m_position is the tile's layer-0
 * position. fBasePoint shifts it by the shared TILE_SET layer offsets once per layer, and
 * fFacePoint shifts one layer further, so every draw and hit test follows from m_position, m_layer
 * and the metrics. Removal takes two steps: fStartRemove sets the flag and fills the trail from
 * the face sprite and the remembered body sprite, then each fUpdate moves the face sprite and
 * advances the trail. fDrawBody records the body sprite on its first call, so the trail only gets
 * the body after one draw.
 */
#include "game/board/vavadid_chip.h"

#include "engine/core/kc_input.h"
#include "engine/render/kc_sprite.h"
#include "game/board/tile_set.h"
#include "game/data/game_globals.h"
#include "game/data/sound_table.h"
#include "game/data/vavadid_consts.h"

// m_position_copy and m_start_point both start at the given position.
VAVADID_CHIP::VAVADID_CHIP(KEL::KC_SPRITE* face_sprite, const KEL::KC_VECTOR2& position, int32_t layer,
                           bool bonus, bool special)
    : m_face_sprite(face_sprite), m_position(position), m_position_copy(position), m_layer(layer),
      m_bonus(bonus), m_special(special), m_start_point(position)
{
}

// Keeps the copy in step; m_start_point is left for fStartRemove to set.
void VAVADID_CHIP::fSetPosition(const KEL::KC_VECTOR2& position)
{
    m_position = position;
    m_position_copy = position;
}

uint32_t VAVADID_CHIP::fGetColor() const
{
    // Without a sprite the colour reads as opaque white.
    return m_face_sprite ? m_face_sprite->fGetColor(0) : 0xFFFFFFFFu;
}

void VAVADID_CHIP::fSetColor(uint32_t color)
{
    if (m_face_sprite)
        m_face_sprite->fSetColor(KEL::KC_COLOR(color));
}

bool VAVADID_CHIP::fIsSameSlot(const VAVADID_CHIP& other) const
{
    // Exact float equality on both coordinates, plus the same layer.
    return m_position.x == other.m_position.x && m_position.y == other.m_position.y &&
           m_layer == other.m_layer;
}

bool VAVADID_CHIP::fMatches(const VAVADID_CHIP& other) const
{
    // A tile never matches itself or a tile in its slot; otherwise the faces decide.
    if (this == &other || fIsSameSlot(other))
        return false;
    return FACE_CODE::fFacesMatch(m_face, other.m_face);
}

KEL::KC_VECTOR2 VAVADID_CHIP::fBasePoint() const
{
    const TILE_SET& metrics = TILE_SET::fMetrics();
    // In floats: a level file may name any layer.
    return KEL::KC_VECTOR2(m_position.x + float(m_layer) * float(metrics.layer_offsetX),
                           m_position.y - float(m_layer) * float(metrics.layer_offsetY));
}

KEL::KC_VECTOR2 VAVADID_CHIP::fFacePoint() const
{
    const TILE_SET& metrics = TILE_SET::fMetrics();
    KEL::KC_VECTOR2 base = fBasePoint();
    return KEL::KC_VECTOR2(base.x + float(metrics.layer_offsetX), base.y - float(metrics.layer_offsetY));
}

bool VAVADID_CHIP::fHitTest() const
{
    if (!kcINPUT)
        return false;
    const TILE_SET& metrics = TILE_SET::fMetrics();
    const KEL::KC_VECTOR2 base = fBasePoint();
    // The rectangle is one cell centred on the base point, with the half cell from integer
    // division. With sizeX 49 it spans 24 px to the left and 25 px to the right.
    return kcINPUT->fMouseInRect(base.x - float(metrics.sizeX / 2), base.y - float(metrics.sizeY / 2),
                                 float(metrics.sizeX), float(metrics.sizeY));
}

bool VAVADID_CHIP::fHitTest(float mouse_x, float mouse_y) const
{
    const TILE_SET& metrics = TILE_SET::fMetrics();
    const KEL::KC_VECTOR2 base = fBasePoint();
    const float left = base.x - float(metrics.sizeX / 2);
    const float top = base.y - float(metrics.sizeY / 2);
    return left <= mouse_x && mouse_x <= left + float(metrics.sizeX) && top <= mouse_y &&
           mouse_y <= top + float(metrics.sizeY);
}

void VAVADID_CHIP::fFadeHighlight(int32_t to, float duration)
{
    // Tweens m_highlight_alpha toward the target; fDrawBody uses its low byte as the glow alpha.
    m_highlight.fStart(&m_highlight_alpha, to, duration);
}

void VAVADID_CHIP::fStartRemove()
{
    // Repeat calls are ignored, so the start point and the trail are not reset mid-flight.
    if (m_removing)
        return;
    m_removing = true;
    m_remove_time = 0.0f;
    m_start_point = m_position;
    const VAVADID_CONSTS* consts = VAVADID_CONSTS::fGetConsts();
    m_trail.fSetup(consts->remove_chip_bezier_durration, consts->chip_trail_frequency,
                   int32_t(consts->chip_trail_length), consts->blend_multiply);
    if (m_face_sprite)
        m_trail.sources.push_back(m_face_sprite);
    // Null until the tile has been drawn once with a body.
    if (m_body_sprite)
        m_trail.sources.push_back(m_body_sprite);
}

int VAVADID_CHIP::fUpdate(float dt)
{
    if (m_removing)
    {
        // The face sprite is moved to this tile's face point every frame while it flies.
        if (m_face_sprite)
        {
            const KEL::KC_VECTOR2 face = fFacePoint();
            m_face_sprite->fSetPosition(face.x, face.y, 0.0f);
        }
        m_trail.fUpdate(dt);
    }
    m_highlight.fUpdate(dt);
    return 0;
}

void VAVADID_CHIP::fDraw(KEL::KC_SPRITE* body, bool highlighted, KEL::KC_SPRITE* shade)
{
    // The trail is drawn first, so it lies under the body.
    if (m_removing)
        m_trail.fDraw();
    fDrawBody(body, highlighted, shade);
}

void VAVADID_CHIP::fDrawBody(KEL::KC_SPRITE* body, bool highlighted, KEL::KC_SPRITE* shade)
{
    if (!m_body_sprite)
        m_body_sprite = body;
    const KEL::KC_VECTOR2 base = fBasePoint();
    if (body)
        body->fDrawAt(base.x, base.y, 0.0f, 1.0f, 1.0f);
    if (m_face_sprite)
    {
        const KEL::KC_VECTOR2 face = fFacePoint();
        // The frame is set before every draw because the sprite is shared.
        m_face_sprite->fSetFrame(FACE_CODE::ATLAS_COLUMNS, FACE_CODE::ATLAS_ROWS, m_face);
        m_face_sprite->fDrawAt(face.x, face.y, 0.0f, 1.0f, 1.0f);
    }
    if (body && (highlighted || m_highlight.running))
    {
        body->fSetAdditiveOn();
        // For alpha 128 this is 0x80FFFFFF: a white additive glow.
        body->fSetColor(KEL::KC_COLOR((uint32_t(m_highlight_alpha & 0xFF) << 24) | 0x00FFFFFFu));
        body->fDrawAt(base.x, base.y, 0.0f, 1.0f, 1.0f);
        // The blend mode and colour are restored so the body sprite's next draw is untinted.
        body->fSetAdditiveOff();
        body->fSetColor(KEL::KC_COLOR(0xFFFFFFFFu));
    }
    if (shade)
        shade->fDrawAt(base.x, base.y, 0.0f, 1.0f, 1.0f);
}

void VAVADID_CHIP::fPlayRemoveSound()
{
    if (g_sound_table)
        g_sound_table->fPlaySound("tile_collapse.ogg");
}
