#pragma once
// A check button built like the sprite push button: one sprite over a strip of
// five frames (normal, hover, pressed, tick, disabled) and a rectangular hit
// shape, polled once per update tick. A completed click flips it between
// unchecked and checked (state 3); checked, it draws its hover or press frame
// with the tick over it.
#include <cstdint>

#include "engine/core/kc_vector2.h"
#include "engine/core/ks_transform3.h"
#include "engine/render/kc_sprite_face.h"

namespace KEL
{
class KC_CALLBACK;
class KC_TEXTURE;

class KC_SPRITE_TOGGLE
{
  public:
    enum STATE : uint32_t
    {
        STATE_UNCHECKED = 0,
        STATE_HOVER = 1,
        STATE_PRESSED = 2,
        STATE_CHECKED = 3,
        STATE_DISABLED = 4,
    };
    enum FRAME : int
    {
        FRAME_NORMAL = 0,
        FRAME_HOVER = 1,
        FRAME_PRESSED = 2,
        FRAME_TICK = 3,
        FRAME_DISABLED = 4,
    };

    bool m_hover_checked = false; // the mouse is over the toggle while it is checked
    bool m_pressed_left = false;
    bool m_pressed_right = false;
    uint32_t m_state = STATE_UNCHECKED;
    KS_TRANSFORM3 m_owned_transform;
    KS_TRANSFORM3* m_transform = &m_owned_transform;
    KC_SPRITE_FACE m_face; // on m_owned_transform
    // Fired with a null argument; a null hook is skipped.
    KC_CALLBACK* m_on_enter = nullptr;
    KC_CALLBACK* m_on_leave = nullptr;
    KC_CALLBACK* m_on_press = nullptr;
    KC_CALLBACK* m_on_click_left = nullptr;
    KC_CALLBACK* m_on_click_right = nullptr;

    explicit KC_SPRITE_TOGGLE(KC_TEXTURE* texture);
    explicit KC_SPRITE_TOGGLE(const char* imageName);
    KC_SPRITE_TOGGLE(const KC_SPRITE_TOGGLE&) = delete;
    KC_SPRITE_TOGGLE& operator=(const KC_SPRITE_TOGGLE&) = delete;

    // 0, or -102 (KC_RESULT_CLICKED) when a click flipped the toggle.
    int fUpdate();
    void fDraw();
    bool fIsChecked() const { return m_state == STATE_CHECKED; }
    bool fIsOn() const { return fIsChecked(); }
    void fSetState(uint32_t state);
    uint32_t fGetState() const { return m_state; }
    void fSetPosition(float x, float y);
    KC_VECTOR2 fGetPosition() const;
    KC_SPRITE* fGetSprite() { return m_face.fGetSprite(); }
    KC_HIT_SHAPE* fGetHitShape() { return m_face.fGetShape(); }

  private:
    void fShow();
    bool fMouseInside() const;
    int fUpdateUnchecked();
    int fUpdateHover();
    int fUpdatePressed();
    int fUpdateChecked();
    // A click on a checked toggle unchecks it only when no other button is still held.
    int fClickChecked(bool& pressed, bool otherPressed, KC_CALLBACK* hook);
};
} // namespace KEL
