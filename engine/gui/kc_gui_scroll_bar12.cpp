/*
 * Lays out a slider's look on one strip of twelve frames, with no slider behaviour. Three parts
 * each have a transform, a hit circle and a sprite; two caps and a middle each sit on a transform
 * of their own. All of these hang under the widget's transform. The constructor calls fCreateParts
 * once, which sizes, frames, places and turns every piece from the positions of the start and end
 * parts. Drawing paints the track, then the parts over it, then marks on each part's hit shape.
 */
#include "engine/gui/kc_gui_scroll_bar12.h"

#include <cmath>

#include "engine/render/kc_render_device.h"
#include "engine/render/kc_texture.h"

namespace KEL
{
namespace
{
// Radius of every part's hit circle, which also sets the side of the square pieces.
constexpr float kcRADIUS = 15.0f;
constexpr int32_t kcFRAMES = 12;
constexpr float kcMARK_SIDE = 5.0f;

// A sprite on a transform of its own (which it owns) under the widget's.
std::unique_ptr<KC_SPRITE> fMakePiece(KC_TEXTURE* texture, KS_TRANSFORM3* parent)
{
    auto piece = std::make_unique<KC_SPRITE>(texture, nullptr);
    piece->fGetTransform()->fSetParent(parent);
    return piece;
}
} // namespace

KC_GUI_SCROLL_BAR12::PART::PART(KS_TRANSFORM3* parent)
    : m_shape(KC_HIT_SHAPE::KIND_CIRCLE, &m_transform, kcRADIUS, 0.0f)
{
    m_transform.fSetParent(parent);
}

KC_GUI_SCROLL_BAR12::KC_GUI_SCROLL_BAR12(int32_t id, KC_TEXTURE* texture)
    : KC_GUI_OBJECT(id), m_dec(m_transform.get()), m_inc(m_transform.get()), m_thumb(m_transform.get())
{
    fCreateParts(texture);
}

KC_GUI_SCROLL_BAR12::~KC_GUI_SCROLL_BAR12()
{
    // Hands back the strip reference taken over in the constructor.
    fReleaseImage(m_texture);
}

KC_SPRITE* KC_GUI_SCROLL_BAR12::fGetPartSprite(int32_t part) const
{
    // Index 0 is the start part and 1 the end part; any other index gives the thumb.
    return (part == 0 ? m_dec : part == 1 ? m_inc : m_thumb).m_sprite.get();
}

void KC_GUI_SCROLL_BAR12::fCreateParts(KC_TEXTURE* texture)
{
    m_texture = texture;
    for (PART* part : {&m_dec, &m_inc, &m_thumb})
        part->m_sprite = std::make_unique<KC_SPRITE>(texture, &part->m_transform);
    m_start_cap = fMakePiece(texture, m_transform.get());
    m_end_cap = fMakePiece(texture, m_transform.get());
    m_middle = fMakePiece(texture, m_transform.get());

    const KC_VECTOR2 a = m_dec.m_transform.fGetPosition();
    const KC_VECTOR2 b = m_inc.m_transform.fGetPosition();
    const float r = m_dec.m_shape.fGetRadius();
    // Square pieces are one hit-circle diameter across, 30 for a radius of 15. A track 150 long
    // leaves 150 - 90 = 60 for the middle.
    const float s = 2.0f * r;
    const KC_VECTOR2 u = b - a;
    // A track shorter than its pieces leaves the middle empty rather than turned inside out.
    const float middle = std::fmax(u.fLength() - 3.0f * s, 0.0f);
    KC_SPRITE* const squares[] = {m_dec.m_sprite.get(), m_inc.m_sprite.get(), m_thumb.m_sprite.get(),
                                  m_start_cap.get(), m_end_cap.get()};
    for (KC_SPRITE* square : squares)
    {
        square->fSetSize(int32_t(s), int32_t(s));
        square->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);
    }
    // Frames 0-2, 3-5 and 6-8 follow the start, end and thumb states. Frames 9 and 11 are the caps
    // and frame 10 is the middle.
    m_dec.m_sprite->fSetFrame(kcFRAMES, 1, m_dec_state);
    m_inc.m_sprite->fSetFrame(kcFRAMES, 1, m_inc_state + 3);
    m_thumb.m_sprite->fSetFrame(kcFRAMES, 1, m_thumb_state + 6);
    m_start_cap->fSetFrame(kcFRAMES, 1, 9);
    m_end_cap->fSetFrame(kcFRAMES, 1, 11);
    // The middle is first cut to one frame's width so its fitted UV covers a single frame. That UV
    // is then shifted by 10/12 to frame 10, and the sprite is stretched to the square side and the
    // middle's length.
    m_middle->fSetSize(m_middle->m_width / kcFRAMES, int32_t(middle));
    m_middle->fFitUV();
    m_middle->fOffsetUV(10.0f / float(kcFRAMES), 0.0f);
    m_middle->fSetSize(int32_t(s), int32_t(middle));
    m_middle->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);

    m_start_cap->fGetTransform()->fSetPosition(KC_VECTOR2(a + m_start_cap_offset));
    // The end cap sits two radii back from the end part along m_end_cap_direction. The middle sits
    // halfway between the two parts.
    m_end_cap->fGetTransform()->fSetPosition(KC_VECTOR2(b + m_end_cap_direction * (-2.0f * r)));
    m_middle->fGetTransform()->fSetPosition(KC_VECTOR2(a + u / 2.0f));
    // acos gives values from 0 to pi. Tracks running down the screen keep that range, and the rest
    // get about pi added, so together they cover a full turn.
    const float angle =
        b.y > a.y ? std::acos(m_end_cap_direction.x) : 3.14f + std::acos(-m_end_cap_direction.x);
    for (KC_SPRITE* sprite : squares)
        sprite->fGetTransform()->fSetAngle(angle);
    // The middle carries its length as its height, so it is turned a quarter turn less than the
    // squares.
    m_middle->fGetTransform()->fSetAngle(angle - 1.57f);
}

void KC_GUI_SCROLL_BAR12::fDrawMarks(const KC_HIT_SHAPE& shape) const
{
    const KS_TRANSFORM3* at = shape.fGetTransform();
    const float x = at->m_position.x;
    const float y = at->m_position.y;
    const float w = shape.fGetWidth();
    const float h = shape.fGetHeight();
    // One colour marks the shape's centre, a second marks its two right-hand corners and a third
    // its two left-hand corners.
    kcRENDERER->fDrawRect(int(x), int(y), KC_COLOR(0xFFFF0000u), kcMARK_SIDE);
    kcRENDERER->fDrawRect(int(x + w / 2), int(y + h / 2), KC_COLOR(0xFF00FF00u), kcMARK_SIDE);
    kcRENDERER->fDrawRect(int(x + w / 2), int(y - h / 2), KC_COLOR(0xFF00FF00u), kcMARK_SIDE);
    kcRENDERER->fDrawRect(int(x - w / 2), int(y + h / 2), KC_COLOR(0xFF0000FFu), kcMARK_SIDE);
    kcRENDERER->fDrawRect(int(x - w / 2), int(y - h / 2), KC_COLOR(0xFF0000FFu), kcMARK_SIDE);
}

void KC_GUI_SCROLL_BAR12::fDraw()
{
    for (KC_SPRITE* sprite : {m_start_cap.get(), m_end_cap.get(), m_middle.get(), m_dec.m_sprite.get(),
                              m_inc.m_sprite.get(), m_thumb.m_sprite.get()})
        sprite->fDraw();
    // The sprites are drawn either way; only the marks need the renderer.
    if (kcRENDERER == nullptr)
        return;
    for (const PART* part : {&m_dec, &m_thumb, &m_inc})
        fDrawMarks(part->m_shape);
}
} // namespace KEL
