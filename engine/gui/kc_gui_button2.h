#pragma once
// The minimal push button: two looks (up, down) side by side, all of its work
// in the update pass. It goes down on the update the left button went down
// over it and comes up as soon as the pointer leaves or the button is
// released. It ignores focus and the base's callbacks and fires its own two.
#include "engine/gui/kc_gui_object.h"
#include "engine/render/kc_sprite_face.h"

namespace KEL
{
class KC_GUI_BUTTON2 : public KC_GUI_OBJECT
{
  public:
    static constexpr int32_t kUp = 0;
    static constexpr int32_t kDown = 2;

    // Takes over one reference of the strip.
    KC_GUI_BUTTON2(int32_t id, KC_TEXTURE* texture);
    ~KC_GUI_BUTTON2() override;

    KC_GUI_EVENT* fOnUpdate() override;
    void fDraw() override { m_face.fDraw(); }
    float fGetWidth() override { return m_face.fGetWidth(); }
    float fGetHeight() override { return m_face.fGetHeight(); }

    // Down: frame 1, the press callback, code 7.
    void fPress();
    // Up: frame 0, the release callback, code 8.
    void fRelease();
    int32_t fGetState() const { return m_state; }
    void fSetOnPress(KC_CALLBACK* callback) { m_on_press = callback; }
    void fSetOnRelease(KC_CALLBACK* callback) { m_on_release = callback; }
    KC_SPRITE* fGetSprite() { return m_face.fGetSprite(); }
    KC_HIT_SHAPE* fGetShape() { return m_face.fGetShape(); }

  private:
    KC_SPRITE_FACE m_face; // on the widget's transform
    int32_t m_state = kUp;
    KC_CALLBACK* m_on_press = nullptr; // not owned
    KC_CALLBACK* m_on_release = nullptr;
};
} // namespace KEL
