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
    float fGetFrameWidth() const { return m_frame_width; }
    float fGetMiddleLength() const { return m_middle_length; }
    KC_SPRITE* fGetStartCap() const { return m_start_cap.get(); }
    KC_SPRITE* fGetEndCap() const { return m_end_cap.get(); }
    KC_SPRITE* fGetMiddle() const { return m_middle.get(); }
    KC_SPRITE* fGetThumbSprite() const { return m_thumb_sprite.get(); }
    KC_SPRITE* fGetDecSprite() const { return m_dec_sprite.get(); }
    KC_SPRITE* fGetIncSprite() const { return m_inc_sprite.get(); }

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
    float m_frame_width;
    float m_frame_height;
    KC_VECTOR2 m_layout_offset{0.0f, 0.0f};
    KC_VECTOR2 m_track_start{0.0f, 0.0f};
    KC_VECTOR2 m_start_cap_pos{0.0f, 0.0f};
    KC_VECTOR2 m_middle_pos{0.0f, 0.0f};
    KC_VECTOR2 m_end_cap_pos{0.0f, 0.0f};
    KC_VECTOR2 m_track_end{0.0f, 0.0f};
    float m_middle_length = 0.0f;
    KC_TEXTURE* m_texture = nullptr;
    std::unique_ptr<KC_SPRITE> m_dec_sprite; // on the base's part transforms
    std::unique_ptr<KC_SPRITE> m_inc_sprite;
    std::unique_ptr<KC_SPRITE> m_thumb_sprite;
    std::unique_ptr<KC_SPRITE> m_start_cap; // each on a transform of its own under the widget's
    std::unique_ptr<KC_SPRITE> m_end_cap;
    std::unique_ptr<KC_SPRITE> m_middle;
    std::unique_ptr<KC_SPRITE> m_fill; // thirteen frames only
    KC_VECTOR2 m_fill_pos{0.0f, 0.0f};
    float m_fill_length = 0.0f;

  private:
    void fLayoutFromConstructor(float extraMiddle);
    void fPlacePiece(KC_SPRITE* piece, KC_VECTOR2 at);
};
} // namespace KEL
