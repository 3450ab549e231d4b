#pragma once
// The look shared by the drawn sliders: one image cut into a strip of frames
// side by side, three frames for each of the start button, the end button and
// the thumb (idle, under the pointer, pressed), then the track's start cap,
// its middle (repeated along its length), its end cap and, in a strip of
// thirteen, the fill. The thumb and buttons behave as the slider base says.
#include <array>
#include <memory>

#include "engine/core/kc_vector2.h"
#include "engine/gui/kc_baseslider.h"
#include "engine/render/kc_sprite.h"

namespace KEL
{
class KC_GUI_STRIP_SLIDER : public KC_BASESLIDER
{
  public:
    // Hands back the one reference of the strip it took over.
    ~KC_GUI_STRIP_SLIDER() override;

    void fDraw() override;
    float fGetWidth() override;
    float fGetHeight() override;

    // The button centres relative to the widget; the track pieces follow.
    void fSetTrack(KC_VECTOR2 start, KC_VECTOR2 end);
    void fShowPartFrames();
    float fGetFrameWidth() const { return m_frameWidth; }
    float fGetMiddleLength() const { return m_middleLength; }
    KC_SPRITE* fGetStartCap() const { return m_startCap.get(); }
    KC_SPRITE* fGetEndCap() const { return m_endCap.get(); }
    KC_SPRITE* fGetMiddle() const { return m_middle.get(); }
    KC_SPRITE* fGetThumbSprite() const { return m_thumbSprite.get(); }
    KC_SPRITE* fGetDecSprite() const { return m_decSprite.get(); }
    KC_SPRITE* fGetIncSprite() const { return m_incSprite.get(); }

  protected:
    // The default track about the origin; the track pieces wait for fSetTrack.
    KC_GUI_STRIP_SLIDER(int32_t id, KC_TEXTURE* texture, int32_t frames, float distance);
    // Centred on the track from start to end; takes over one reference of the strip.
    KC_GUI_STRIP_SLIDER(int32_t id, KC_TEXTURE* texture, int32_t frames, KC_VECTOR2 start, KC_VECTOR2 end,
                        float radius, float distance, float min, float max, float step, float value);

    void fCreateParts(KC_TEXTURE* texture);
    // The lengthwise pieces show their frame repeated: u on the frame, v along the length.
    void fFitRepeated(KC_SPRITE* piece, int32_t frame, float length);
    // The pieces one frame square: the three parts and the two caps.
    std::array<KC_SPRITE*, 5> fSquarePieces() const;
    // A sprite on a transform of its own under the widget's.
    std::unique_ptr<KC_SPRITE> fMakePiece(KC_TEXTURE* texture);
    // The angle of the track from the start button towards the end button.
    float fTrackAngle() const;
    void fTurnSprites();
    // The fill (thirteen frames only) from the start of the thumb's run to the thumb.
    void fLayoutFill();

    int32_t m_frames;
    float m_frameWidth;
    float m_frameHeight;
    KC_VECTOR2 m_layoutOffset{0.0f, 0.0f};
    KC_VECTOR2 m_trackStart{0.0f, 0.0f};
    KC_VECTOR2 m_startCapPos{0.0f, 0.0f};
    KC_VECTOR2 m_middlePos{0.0f, 0.0f};
    KC_VECTOR2 m_endCapPos{0.0f, 0.0f};
    KC_VECTOR2 m_trackEnd{0.0f, 0.0f};
    float m_middleLength = 0.0f;
    KC_TEXTURE* m_texture = nullptr;
    std::unique_ptr<KC_SPRITE> m_decSprite; // on the base's part transforms
    std::unique_ptr<KC_SPRITE> m_incSprite;
    std::unique_ptr<KC_SPRITE> m_thumbSprite;
    std::unique_ptr<KC_SPRITE> m_startCap; // each on a transform of its own under the widget's
    std::unique_ptr<KC_SPRITE> m_endCap;
    std::unique_ptr<KC_SPRITE> m_middle;
    std::unique_ptr<KC_SPRITE> m_fill; // thirteen frames only
    KC_VECTOR2 m_fillPos{0.0f, 0.0f};
    float m_fillLength = 0.0f;

  private:
    void fLayoutFromConstructor(float extraMiddle);
    void fPlacePiece(KC_SPRITE* piece, KC_VECTOR2 at);
};
} // namespace KEL
