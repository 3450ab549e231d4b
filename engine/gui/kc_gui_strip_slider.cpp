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
      m_frameWidth(fFrameWidth(texture, frames)), m_frameHeight(fFrameHeight(texture))
{
    fCreateParts(texture);
}

KC_GUI_STRIP_SLIDER::KC_GUI_STRIP_SLIDER(int32_t id, KC_TEXTURE* texture, int32_t frames, KC_VECTOR2 start,
                                         KC_VECTOR2 end, float radius, float distance, float min, float max,
                                         float step, float value)
    : KC_BASESLIDER(id, start, end, fFrameWidth(texture, frames), radius, distance, min, max, step, value),
      m_frames(frames), m_frameWidth(fFrameWidth(texture, frames)), m_frameHeight(fFrameHeight(texture))
{
    fLayoutFromConstructor(frames == kcFRAMES12 ? 2.0f : 0.0f);
    fCreateParts(texture);
}

KC_GUI_STRIP_SLIDER::~KC_GUI_STRIP_SLIDER()
{
    fReleaseImage(m_decSprite->fGetTexture());
}

// Caps beside the buttons, the middle over the thumb's run (the twelve-frame
// middle overlaps each cap by a pixel), the fill up to the thumb.
void KC_GUI_STRIP_SLIDER::fLayoutFromConstructor(float extraMiddle)
{
    const KC_VECTOR2 s = fGetStartPosition();
    const KC_VECTOR2 e = fGetEndPosition();
    const KC_VECTOR2 d = m_direction;
    const KC_VECTOR2 o = m_offsetVector;
    m_trackStart = s;
    m_trackEnd = e;
    m_layoutOffset = o;
    m_startCapPos = s + o - d * (m_frameWidth / 2.0f);
    m_endCapPos = e - o + d * (m_frameWidth / 2.0f);
    m_middlePos = (s + e) / 2.0f;
    m_middleLength = ((e - o) - (s + o)).fLength() + extraMiddle;
    const KC_VECTOR2 thumb = fGetThumbPosition();
    m_fillPos = ((s + o) + thumb) / 2.0f;
    m_fillLength = (thumb - (s + o)).fLength();
}

std::unique_ptr<KC_SPRITE> KC_GUI_STRIP_SLIDER::fMakePiece(KC_TEXTURE* texture)
{
    auto piece = std::make_unique<KC_SPRITE>(texture, nullptr); // the sprite owns the transform it makes
    piece->fGetTransform()->fSetParent(m_transform.get());
    return piece;
}

std::array<KC_SPRITE*, 5> KC_GUI_STRIP_SLIDER::fSquarePieces() const
{
    return {m_decSprite.get(), m_incSprite.get(), m_thumbSprite.get(), m_startCap.get(), m_endCap.get()};
}

void KC_GUI_STRIP_SLIDER::fFitRepeated(KC_SPRITE* piece, int32_t frame, float length)
{
    piece->fSetSize(int32_t(m_frameWidth), fLength(length));
    piece->fFitUV();
    piece->fOffsetUV(float(frame) / float(m_frames), 0.0f);
}

void KC_GUI_STRIP_SLIDER::fPlacePiece(KC_SPRITE* piece, KC_VECTOR2 at)
{
    piece->fGetTransform()->m_position.x = at.x;
    piece->fGetTransform()->m_position.y = at.y;
}

void KC_GUI_STRIP_SLIDER::fCreateParts(KC_TEXTURE* texture)
{
    m_texture = texture;
    m_decSprite = std::make_unique<KC_SPRITE>(texture, m_decTransform.get());
    m_incSprite = std::make_unique<KC_SPRITE>(texture, m_incTransform.get());
    m_thumbSprite = std::make_unique<KC_SPRITE>(texture, m_thumbTransform.get());
    m_startCap = fMakePiece(texture);
    m_endCap = fMakePiece(texture);
    m_middle = fMakePiece(texture);
    if (m_frames > kcFRAME_FILL)
        m_fill = fMakePiece(texture);

    const int32_t fw = int32_t(m_frameWidth);
    const int32_t fh = int32_t(m_frameHeight);
    for (KC_SPRITE* square : fSquarePieces())
    {
        square->fSetSize(fw, fh);
        square->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);
    }
    fShowPartFrames();
    m_startCap->fSetFrame(m_frames, 1, kcFRAME_START_CAP);
    m_endCap->fSetFrame(m_frames, 1, kcFRAME_END_CAP);
    fFitRepeated(m_middle.get(), kcFRAME_MIDDLE, m_middleLength);
    m_middle->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);
    if (m_fill)
    {
        fFitRepeated(m_fill.get(), kcFRAME_FILL, m_fillLength);
        m_fill->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);
        fPlacePiece(m_fill.get(), m_fillPos);
    }
    fPlacePiece(m_startCap.get(), m_startCapPos);
    fPlacePiece(m_endCap.get(), m_endCapPos);
    fPlacePiece(m_middle.get(), m_middlePos);
    fTurnSprites();
}

float KC_GUI_STRIP_SLIDER::fTrackAngle() const
{
    const KC_VECTOR2 d = m_direction;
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
    m_middle->fGetTransform()->fSetAngle(a - kcPI_F / 2.0f);
    if (m_fill)
        m_fill->fGetTransform()->fSetAngle(a - kcPI_F / 2.0f);
}

void KC_GUI_STRIP_SLIDER::fShowPartFrames()
{
    m_decSprite->fSetFrame(m_frames, 1, m_decState);
    m_incSprite->fSetFrame(m_frames, 1, m_incState + 3);
    m_thumbSprite->fSetFrame(m_frames, 1, m_thumbState + 6);
}

void KC_GUI_STRIP_SLIDER::fSetTrack(KC_VECTOR2 start, KC_VECTOR2 end)
{
    KC_BASESLIDER::fSetTrack(start, end);
    const KC_VECTOR2 s = fGetStartPosition();
    const KC_VECTOR2 u = fGetEndPosition() - s;
    const KC_VECTOR2 d = m_direction;
    const float fw = m_frameWidth;
    m_middle->fSetSize(int32_t(fw), fLength(u.fLength() - 3.0f * fw));
    fPlacePiece(m_startCap.get(), s + d * (fw + 2.0f));
    fPlacePiece(m_endCap.get(), fGetEndPosition() - d * (fw + 2.0f));
    fPlacePiece(m_middle.get(), s + u / 2.0f);
    for (KC_SPRITE* piece : {m_startCap.get(), m_endCap.get(), m_middle.get()})
        piece->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);
    if (m_fill)
    {
        const KC_VECTOR2 thumb = fGetThumbPosition();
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
    const KC_VECTOR2 p = fGetStartPosition() + m_offsetVector;
    m_fillPos = p;
    m_fillLength = (fGetThumbPosition() - p).fLength();
    fFitRepeated(m_fill.get(), kcFRAME_FILL, m_fillLength);
    m_fill->fSetHotSpot(KC_SPRITE::kTopCentre, 0.0f, 0.0f);
    fPlacePiece(m_fill.get(), p);
}

void KC_GUI_STRIP_SLIDER::fDraw()
{
    for (KC_SPRITE* sprite : {m_startCap.get(), m_endCap.get(), m_middle.get(), m_fill.get(), m_decSprite.get(),
                              m_incSprite.get(), m_thumbSprite.get()})
        if (sprite != nullptr)
            sprite->fDraw();
}

// The bounding box of the track from one button's outer edge to the other's, a frame thick.
float KC_GUI_STRIP_SLIDER::fGetWidth()
{
    const KC_VECTOR2 extent = fGetEndPosition() - fGetStartPosition() + m_direction * m_buttonSize;
    const float a = m_direction.fIsZero() ? 0.0f : m_direction.fAngleTo(KC_VECTOR2(1.0f, 0.0f));
    return std::fabs(extent.x) + std::fabs(std::sin(a)) * m_decSprite->fGetHeight();
}

float KC_GUI_STRIP_SLIDER::fGetHeight()
{
    const KC_VECTOR2 extent = fGetEndPosition() - fGetStartPosition() + m_direction * m_buttonSize;
    const float a = m_direction.fIsZero() ? 0.0f : m_direction.fAngleTo(KC_VECTOR2(1.0f, 0.0f));
    return std::fabs(extent.y) + std::fabs(std::cos(a)) * m_decSprite->fGetHeight();
}
} // namespace KEL
