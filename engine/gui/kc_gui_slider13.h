#pragma once
// The drawn slider of thirteen frames: the twelve of the twelve-frame slider's
// strip and a fill drawn along the track from the start of the thumb's run up
// to the thumb. It is a sibling of that slider, not a kind of it: its look
// follows every reported event at once instead of the update pass.
#include "engine/gui/kc_gui_strip_slider.h"

namespace KEL
{
class KC_GUI_SLIDER13 : public KC_GUI_STRIP_SLIDER
{
  public:
    // On the renderer's default texture, with buttons of no size.
    explicit KC_GUI_SLIDER13(int32_t id);
    KC_GUI_SLIDER13(int32_t id, KC_TEXTURE* texture, float distance);
    KC_GUI_SLIDER13(int32_t id, KC_TEXTURE* texture, KC_VECTOR2 start, KC_VECTOR2 end, float radius,
                    float distance, float min, float max, float step, float value);

    KC_GUI_EVENT* fOnUpdate() override { return nullptr; }
    KC_GUI_EVENT* fOnRelease() override;
    KC_GUI_EVENT* fOnPress() override;
    KC_GUI_EVENT* fOnHover() override;

    void fUpdateFill() { fLayoutFill(); }
    // After a reported event: the fill and the part frames follow.
    void fSyncParts(KC_GUI_EVENT* result);
    float fGetFillLength() const { return m_fill_length; }
    KC_VECTOR2 fGetFillPosition() const { return m_fill_pos; }
    KC_SPRITE* fGetFill() const { return m_fill.get(); }

  private:
    KC_GUI_EVENT* fSynced(KC_GUI_EVENT* result);
};
} // namespace KEL
