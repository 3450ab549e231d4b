/*
 * Cuts one texture into equal frames. From it come three part sprites on the base slider's part
 * transforms, plus two caps, a middle and, with more than twelve frames, a fill, each on a child
 * transform of the widget. The full constructor runs fLayoutFromConstructor before fCreateParts,
 * because fCreateParts reads the positions and lengths it stores. fSetTrack and fLayoutFill
 * reshape pieces later, and fTurnSprites aligns every piece with the track.
 */
#include "engine/gui/kc_gui_strip_slider.h"

#include <cmath>

#include "engine/core/ks_transform3.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_texture.h"

namespace KEL
{
namespace
{
constexpr int32_t kcFRAMES12 = 12;
constexpr int32_t kcFRAME_START_CAP = 9;
constexpr int32_t kcFRAME_MIDDLE = 10;
constexpr int32_t kcFRAME_END_CAP = 11;
constexpr int32_t kcFRAME_FILL = 12;
constexpr float kcPI_F = 3.14159265f;

float fFrameWidth(const KC_TEXTURE* texture, int32_t frames)
{
    // Integer division: a strip 390 wide in 13 frames gives frames 30 wide. A null texture gives
    // 0.
    return texture ? float(texture->m_width / frames) : 0.0f;
}

float fFrameHeight(const KC_TEXTURE* texture)
{
    return texture ? float(texture->m_height) : 0.0f;
}

// Never a negative length: a track shorter than its pieces shows them empty.
int32_t fLength(float length)
{
    return length > 0.0f ? int32_t(length) : 0;
}
} // namespace

KC_GUI_STRIP_SLIDER::KC_GUI_STRIP_SLIDER(int32_t id, KC_TEXTURE* texture, int32_t frames, float distance)
    : KC_BASESLIDER(id, fFrameWidth(texture, frames), distance), m_frames(frames),
      m_frame_width(fFrameWidth(texture, frames)), m_frame_height(fFrameHeight(texture))
{
    fCreateParts(texture);
}

KC_GUI_STRIP_SLIDER::KC_GUI_STRIP_SLIDER(int32_t id, KC_TEXTURE* texture, int32_t frames, KC_VECTOR2 start,
                                         KC_VECTOR2 end, float radius, float distance, float min, float max,
                                         float step, float value)
    : KC_BASESLIDER(id, start, end, fFrameWidth(texture, frames), radius, distance, min, max, step, value),
      m_frames(frames), m_frame_width(fFrameWidth(texture, frames)), m_frame_height(fFrameHeight(texture))
{
    // A twelve-frame middle is made 2 longer so it overlaps each cap by a pixel. The layout must
    // come first, because fCreateParts sizes and places pieces from the fields it sets.
    fLayoutFromConstructor(frames == kcFRAMES12 ? 2.0f : 0.0f);
    fCreateParts(texture);
}

KC_GUI_STRIP_SLIDER::~KC_GUI_STRIP_SLIDER()
{
    // Hands back the strip reference taken over in the constructor.
    fReleaseImage(m_dec_sprite->fGetTexture());
}

// Caps beside the buttons, the middle over the thumb's run (the twelve-frame
// middle overlaps each cap by a pixel), the fill up to the thumb.
void KC_GUI_STRIP_SLIDER::fLayoutFromConstructor(float extraMiddle)
{
    const KC_VECTOR2 s = fGetStartPosition();
    const KC_VECTOR2 e = fGetEndPosition();
    const KC_VECTOR2 d = m_direction;
    const KC_VECTOR2 o = m_offset_vector;
    m_track_start = s;
    m_track_end = e;
    m_layout_offset = o;
    // Each cap sits half a frame outward from the end of the thumb's run.
    m_start_cap_pos = s + o - d * (m_frame_width / 2.0f);
    m_end_cap_pos = e - o + d * (m_frame_width / 2.0f);
    m_middle_pos = (s + e) / 2.0f;
    // Example: s (0,0), e (200,0) and o (20,0) give 160, plus 2 for twelve frames.
    m_middle_length = ((e - o) - (s + o)).fLength() + extraMiddle;
    const KC_VECTOR2 thumb = fGetThumbPosition();
    // The fill is centred between the run's start and the thumb.
    m_fill_pos = ((s + o) + thumb) / 2.0f;
    m_fill_length = (thumb - (s + o)).fLength();
}

std::unique_ptr<KC_SPRITE> KC_GUI_STRIP_SLIDER::fMakePiece(KC_TEXTURE* texture)
{
    auto piece = std::make_unique<KC_SPRITE>(texture, nullptr); // the sprite owns the transform it makes
    piece->fGetTransform()->fSetParent(m_transform.get());
    return piece;
}

std::array<KC_SPRITE*, 5> KC_GUI_STRIP_SLIDER::fSquarePieces() const
{
    return {m_dec_sprite.get(), m_inc_sprite.get(), m_thumb_sprite.get(), m_start_cap.get(), m_end_cap.get()};
}

void KC_GUI_STRIP_SLIDER::fFitRepeated(KC_SPRITE* piece, int32_t frame, float length)
{
    // One frame wide, with the length carried as height.
    piece->fSetSize(int32_t(m_frame_width), fLength(length));
    piece->fFitUV();
    // Shifts the fitted UV to the chosen frame, e.g. 10/12 of the strip for the middle.
    piece->fOffsetUV(float(frame) / float(m_frames), 0.0f);
}

void KC_GUI_STRIP_SLIDER::fPlacePiece(KC_SPRITE* piece, KC_VECTOR2 at)
{
    // Only x and y are written; the transform's other fields stay as they were.
    piece->fGetTransform()->m_position.x = at.x;
    piece->fGetTransform()->m_position.y = at.y;
}

void KC_GUI_STRIP_SLIDER::fCreateParts(KC_TEXTURE* texture)
{
    m_texture = texture;
    m_dec_sprite = std::make_unique<KC_SPRITE>(texture, m_dec_transform.get());
    m_inc_sprite = std::make_unique<KC_SPRITE>(texture, m_inc_transform.get());
    m_thumb_sprite = std::make_unique<KC_SPRITE>(texture, m_thumb_transform.get());
    m_start_cap = fMakePiece(texture);
    m_end_cap = fMakePiece(texture);
    m_middle = fMakePiece(texture);
    // Only strips with more than twelve frames have a fill frame at index 12.
    if (m_frames > kcFRAME_FILL)
        m_fill = fMakePiece(texture);

    const int32_t fw = int32_t(m_frame_width);
    const int32_t fh = int32_t(m_frame_height);
    for (KC_SPRITE* square : fSquarePieces())
    {
        square->fSetSize(fw, fh);
        square->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);
    }
    fShowPartFrames();
    m_start_cap->fSetFrame(m_frames, 1, kcFRAME_START_CAP);
    m_end_cap->fSetFrame(m_frames, 1, kcFRAME_END_CAP);
    fFitRepeated(m_middle.get(), kcFRAME_MIDDLE, m_middle_length);
    m_middle->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);
    if (m_fill)
    {
        fFitRepeated(m_fill.get(), kcFRAME_FILL, m_fill_length);
        m_fill->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);
        fPlacePiece(m_fill.get(), m_fill_pos);
    }
    fPlacePiece(m_start_cap.get(), m_start_cap_pos);
    fPlacePiece(m_end_cap.get(), m_end_cap_pos);
    fPlacePiece(m_middle.get(), m_middle_pos);
    fTurnSprites();
}

float KC_GUI_STRIP_SLIDER::fTrackAngle() const
{
    const KC_VECTOR2 d = m_direction;
    // acos gives 0 to pi, and tracks going up or level get pi added. For example, (0,1) downward
    // gives pi/2, and (1,0) level gives pi + pi, a full turn, which is the same as 0.
    if (fGetEndPosition().y > fGetStartPosition().y)
        return std::acos(d.x);
    return kcPI_F + std::acos(-d.x);
}

// Every piece along the track; the lengthwise ones carry their length as height.
void KC_GUI_STRIP_SLIDER::fTurnSprites()
{
    const float a = fTrackAngle();
    for (KC_SPRITE* sprite : fSquarePieces())
        sprite->fGetTransform()->fSetAngle(a);
    // The lengthwise pieces carry their length as height, so they turn a quarter turn less.
    m_middle->fGetTransform()->fSetAngle(a - kcPI_F / 2.0f);
    if (m_fill)
        m_fill->fGetTransform()->fSetAngle(a - kcPI_F / 2.0f);
}

void KC_GUI_STRIP_SLIDER::fShowPartFrames()
{
    // Each state picks within its part's three frames: start 0-2, end 3-5, thumb 6-8.
    m_dec_sprite->fSetFrame(m_frames, 1, m_dec_state);
    m_inc_sprite->fSetFrame(m_frames, 1, m_inc_state + 3);
    m_thumb_sprite->fSetFrame(m_frames, 1, m_thumb_state + 6);
}

void KC_GUI_STRIP_SLIDER::fSetTrack(KC_VECTOR2 start, KC_VECTOR2 end)
{
    // The base recomputes its positions and direction first; every piece below reads them.
    KC_BASESLIDER::fSetTrack(start, end);
    const KC_VECTOR2 s = fGetStartPosition();
    const KC_VECTOR2 u = fGetEndPosition() - s;
    const KC_VECTOR2 d = m_direction;
    const float fw = m_frame_width;
    // With frames 30 wide, a track 200 long leaves 200 - 90 = 110 for the middle. A shorter track
    // gives 0.
    m_middle->fSetSize(int32_t(fw), fLength(u.fLength() - 3.0f * fw));
    // Each cap goes a frame plus 2 inward from its button centre.
    fPlacePiece(m_start_cap.get(), s + d * (fw + 2.0f));
    fPlacePiece(m_end_cap.get(), fGetEndPosition() - d * (fw + 2.0f));
    fPlacePiece(m_middle.get(), s + u / 2.0f);
    for (KC_SPRITE* piece : {m_start_cap.get(), m_end_cap.get(), m_middle.get()})
        piece->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);
    if (m_fill)
    {
        const KC_VECTOR2 thumb = fGetThumbPosition();
        // The fill reaches the thumb, less two frames, and is never negative.
        m_fill->fSetSize(int32_t(fw), fLength((thumb - s).fLength() - 2.0f * fw));
        fPlacePiece(m_fill.get(), s + (thumb - (s + d * fw)) / 2.0f);
        m_fill->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);
    }
    fTurnSprites();
}

void KC_GUI_STRIP_SLIDER::fLayoutFill()
{
    if (m_fill == nullptr)
        return;
    const KC_VECTOR2 p = fGetStartPosition() + m_offset_vector;
    m_fill_pos = p;
    m_fill_length = (fGetThumbPosition() - p).fLength();
    fFitRepeated(m_fill.get(), kcFRAME_FILL, m_fill_length);
    // Anchored by its top centre on the run's start rather than by its middle, with its length
    // running on to the thumb.
    m_fill->fSetHotSpot(KC_SPRITE::kTopCentre, 0.0f, 0.0f);
    fPlacePiece(m_fill.get(), p);
}

void KC_GUI_STRIP_SLIDER::fDraw()
{
    // Track pieces first, then the parts over them. A missing fill is skipped.
    for (KC_SPRITE* sprite : {m_start_cap.get(), m_end_cap.get(), m_middle.get(), m_fill.get(),
                              m_dec_sprite.get(), m_inc_sprite.get(), m_thumb_sprite.get()})
        if (sprite != nullptr)
            sprite->fDraw();
}

// The bounding box of the track from one button's outer edge to the other's, a frame thick.
float KC_GUI_STRIP_SLIDER::fGetWidth()
{
    // Example: a level track from 0 to 200 with a 30-wide button gives width 230 and height one
    // frame, since sin 0 is 0 and cos 0 is 1.
    const KC_VECTOR2 extent = fGetEndPosition() - fGetStartPosition() + m_direction * m_button_size;
    const float a = m_direction.fIsZero() ? 0.0f : m_direction.fAngleTo(KC_VECTOR2(1.0f, 0.0f));
    return std::fabs(extent.x) + std::fabs(std::sin(a)) * m_dec_sprite->fGetHeight();
}

float KC_GUI_STRIP_SLIDER::fGetHeight()
{
    const KC_VECTOR2 extent = fGetEndPosition() - fGetStartPosition() + m_direction * m_button_size;
    const float a = m_direction.fIsZero() ? 0.0f : m_direction.fAngleTo(KC_VECTOR2(1.0f, 0.0f));
    return std::fabs(extent.y) + std::fabs(std::cos(a)) * m_dec_sprite->fGetHeight();
}
} // namespace KEL
