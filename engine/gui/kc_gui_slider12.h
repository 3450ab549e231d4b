#pragma once
// The drawn slider of twelve frames side by side: three frames for each of
// the start button, the end button and the thumb (idle, under the pointer,
// pressed), then the track's start cap, its middle (repeated along its length)
// and its end cap. Its part frames follow the states in the update pass.
#include "engine/gui/kc_gui_strip_slider.h"

namespace KEL
{
class KC_GUI_SLIDER12 : public KC_GUI_STRIP_SLIDER
{
  public:
    // The default track about the origin; the track pieces wait for fSetTrack.
    KC_GUI_SLIDER12(int32_t id, KC_TEXTURE* texture, float distance);
    // Centred on the track from start to end; takes over one reference of the strip.
    KC_GUI_SLIDER12(int32_t id, KC_TEXTURE* texture, KC_VECTOR2 start, KC_VECTOR2 end, float radius,
                    float distance, float min, float max, float step, float value);
    // The same with a button distance of 1.5.
    KC_GUI_SLIDER12(int32_t id, KC_TEXTURE* texture, KC_VECTOR2 start, KC_VECTOR2 end, float radius,
                    float min, float max, float step, float value);

    // The part frames follow the states.
    KC_GUI_EVENT* fOnUpdate() override;
};
} // namespace KEL
