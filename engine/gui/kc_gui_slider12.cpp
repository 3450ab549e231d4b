#include "engine/gui/kc_gui_slider12.h"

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
constexpr float kcDEFAULT_DISTANCE = 1.5f;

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

KC_GUI_SLIDER12::KC_GUI_SLIDER12(int32_t id, KC_TEXTURE* texture, float distance)
    : KC_GUI_SLIDER12(id, texture, kcFRAMES12, distance)
{
}

KC_GUI_SLIDER12::KC_GUI_SLIDER12(int32_t id, KC_TEXTURE* texture, KC_VECTOR2 start, KC_VECTOR2 end, float radius,
                                 float distance, float min, float max, float step, float value)
    : KC_GUI_SLIDER12(id, texture, kcFRAMES12, start, end, radius, distance, min, max, step, value)
{
}

KC_GUI_SLIDER12::KC_GUI_SLIDER12(int32_t id, KC_TEXTURE* texture, KC_VECTOR2 start, KC_VECTOR2 end, float radius,
                                 float min, float max, float step, float value)
    : KC_GUI_SLIDER12(id, texture, kcFRAMES12, start, end, radius, kcDEFAULT_DISTANCE, min, max, step, value)
{
}

KC_GUI_SLIDER12::KC_GUI_SLIDER12(int32_t id, KC_TEXTURE* texture, int32_t frames, float distance)
    : KC_BASESLIDER(id, fFrameWidth(texture, frames), distance), m_frames(frames),
      m_frameWidth(fFrameWidth(texture, frames)), m_frameHeight(fFrameHeight(texture))
{
    m_kind = frames == kcFRAMES12 ? kcGUI_KIND_SLIDER12 : kcGUI_KIND_SLIDER;
    fCreateParts(texture);
}

KC_GUI_SLIDER12::KC_GUI_SLIDER12(int32_t id, KC_TEXTURE* texture, int32_t frames, KC_VECTOR2 start,
                                 KC_VECTOR2 end, float radius, float distance, float min, float max, float step,
                                 float value)
    : KC_BASESLIDER(id, start, end, fFrameWidth(texture, frames), radius, distance, min, max, step, value),
      m_frames(frames), m_frameWidth(fFrameWidth(texture, frames)), m_frameHeight(fFrameHeight(texture))
{
    m_kind = frames == kcFRAMES12 ? kcGUI_KIND_SLIDER12 : kcGUI_KIND_SLIDER;
    fLayoutFromConstructor(frames == kcFRAMES12 ? 2.0f : 0.0f);
    fCreateParts(texture);
}

KC_GUI_SLIDER12::~KC_GUI_SLIDER12()
{
    fReleaseImage(m_decSprite->fGetTexture());
    for (KC_SPRITE* piece : {m_startCap, m_endCap, m_middle, m_fill})
    {
        if (piece == nullptr)
            continue;
        delete piece->fGetTransform();
        delete piece;
    }
    delete m_decSprite;
    delete m_incSprite;
    delete m_thumbSprite;
}

// Caps beside the buttons, the middle over the thumb's run (the twelve-frame
// middle overlaps each cap by a pixel), the fill up to the thumb.
void KC_GUI_SLIDER12::fLayoutFromConstructor(float extraMiddle)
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

KC_SPRITE* KC_GUI_SLIDER12::fMakePiece(KC_TEXTURE* texture)
{
    auto* transform = new KS_TRANSFORM3();
    transform->fSetParent(m_transform);
    return new KC_SPRITE(texture, transform);
}

void KC_GUI_SLIDER12::fFitRepeated(KC_SPRITE* piece, int32_t frame, float length)
{
    piece->fSetSize(int32_t(m_frameWidth), fLength(length));
    piece->fFitUV();
    piece->fOffsetUV(float(frame) / float(m_frames), 0.0f);
}

void KC_GUI_SLIDER12::fPlacePiece(KC_SPRITE* piece, KC_VECTOR2 at)
{
    piece->fGetTransform()->m_position.x = at.x;
    piece->fGetTransform()->m_position.y = at.y;
}

void KC_GUI_SLIDER12::fCreateParts(KC_TEXTURE* texture)
{
    m_texture = texture;
    m_decSprite = new KC_SPRITE(texture, m_decTransform);
    m_incSprite = new KC_SPRITE(texture, m_incTransform);
    m_thumbSprite = new KC_SPRITE(texture, m_thumbTransform);
    m_startCap = fMakePiece(texture);
    m_endCap = fMakePiece(texture);
    m_middle = fMakePiece(texture);
    if (m_frames > kcFRAME_FILL)
        m_fill = fMakePiece(texture);

    const int32_t fw = int32_t(m_frameWidth);
    const int32_t fh = int32_t(m_frameHeight);
    for (KC_SPRITE* square : {m_decSprite, m_incSprite, m_thumbSprite, m_startCap, m_endCap})
    {
        square->fSetSize(fw, fh);
        square->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);
    }
    fShowPartFrames();
    m_startCap->fSetFrame(m_frames, 1, kcFRAME_START_CAP);
    m_endCap->fSetFrame(m_frames, 1, kcFRAME_END_CAP);
    fFitRepeated(m_middle, kcFRAME_MIDDLE, m_middleLength);
    m_middle->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);
    if (m_fill)
    {
        fFitRepeated(m_fill, kcFRAME_FILL, m_fillLength);
        m_fill->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);
        fPlacePiece(m_fill, m_fillPos);
    }
    fPlacePiece(m_startCap, m_startCapPos);
    fPlacePiece(m_endCap, m_endCapPos);
    fPlacePiece(m_middle, m_middlePos);
    fTurnSprites();
}

float KC_GUI_SLIDER12::fTrackAngle() const
{
    const KC_VECTOR2 d = m_direction;
    if (fGetEndPosition().y > fGetStartPosition().y)
        return std::acos(d.x);
    return kcPI_F + std::acos(-d.x);
}

// Every piece along the track; the lengthwise ones carry their length as height.
void KC_GUI_SLIDER12::fTurnSprites()
{
    const float a = fTrackAngle();
    for (KC_SPRITE* sprite : {m_decSprite, m_incSprite, m_thumbSprite, m_startCap, m_endCap})
        sprite->fGetTransform()->fSetAngle(a);
    m_middle->fGetTransform()->fSetAngle(a - kcPI_F / 2.0f);
    if (m_fill)
        m_fill->fGetTransform()->fSetAngle(a - kcPI_F / 2.0f);
}

void KC_GUI_SLIDER12::fShowPartFrames()
{
    m_decSprite->fSetFrame(m_frames, 1, m_decState);
    m_incSprite->fSetFrame(m_frames, 1, m_incState + 3);
    m_thumbSprite->fSetFrame(m_frames, 1, m_thumbState + 6);
}

void KC_GUI_SLIDER12::fSetTrack(KC_VECTOR2 start, KC_VECTOR2 end)
{
    KC_BASESLIDER::fSetTrack(start, end);
    const KC_VECTOR2 s = fGetStartPosition();
    const KC_VECTOR2 u = fGetEndPosition() - s;
    const KC_VECTOR2 d = m_direction;
    const float fw = m_frameWidth;
    m_middle->fSetSize(int32_t(fw), fLength(u.fLength() - 3.0f * fw));
    fPlacePiece(m_startCap, s + d * (fw + 2.0f));
    fPlacePiece(m_endCap, fGetEndPosition() - d * (fw + 2.0f));
    fPlacePiece(m_middle, s + u / 2.0f);
    for (KC_SPRITE* piece : {m_startCap, m_endCap, m_middle})
        piece->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);
    if (m_fill)
    {
        const KC_VECTOR2 thumb = fGetThumbPosition();
        m_fill->fSetSize(int32_t(fw), fLength((thumb - s).fLength() - 2.0f * fw));
        fPlacePiece(m_fill, s + (thumb - (s + d * fw)) / 2.0f);
        m_fill->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);
    }
    fTurnSprites();
}

void KC_GUI_SLIDER12::fLayoutFill()
{
    if (m_fill == nullptr)
        return;
    const KC_VECTOR2 p = fGetStartPosition() + m_offsetVector;
    m_fillPos = p;
    m_fillLength = (fGetThumbPosition() - p).fLength();
    fFitRepeated(m_fill, kcFRAME_FILL, m_fillLength);
    m_fill->fSetHotSpot(KC_SPRITE::kTopCentre, 0.0f, 0.0f);
    fPlacePiece(m_fill, p);
}

KC_GUI_EVENT* KC_GUI_SLIDER12::fOnUpdate()
{
    fShowPartFrames();
    return nullptr;
}

void KC_GUI_SLIDER12::fDraw()
{
    for (KC_SPRITE* sprite : {m_startCap, m_endCap, m_middle, m_fill, m_decSprite, m_incSprite, m_thumbSprite})
        if (sprite != nullptr)
            sprite->fDraw();
}

// The bounding box of the track from one button's outer edge to the other's, a frame thick.
float KC_GUI_SLIDER12::fGetWidth()
{
    const KC_VECTOR2 extent = fGetEndPosition() - fGetStartPosition() + m_direction * m_buttonSize;
    const float a = m_direction.fIsZero() ? 0.0f : m_direction.fAngleTo(KC_VECTOR2(1.0f, 0.0f));
    return std::fabs(extent.x) + std::fabs(std::sin(a)) * m_decSprite->fGetHeight();
}

float KC_GUI_SLIDER12::fGetHeight()
{
    const KC_VECTOR2 extent = fGetEndPosition() - fGetStartPosition() + m_direction * m_buttonSize;
    const float a = m_direction.fIsZero() ? 0.0f : m_direction.fAngleTo(KC_VECTOR2(1.0f, 0.0f));
    return std::fabs(extent.y) + std::fabs(std::cos(a)) * m_decSprite->fGetHeight();
}
} // namespace KEL
