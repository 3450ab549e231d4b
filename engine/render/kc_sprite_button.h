#pragma once
// A push button made of one sprite over a strip of five frames (normal, hover,
// pressed, highlighted, disabled) and a hit shape on the same transform,
// polled once per update tick against the mouse state of the input.
#include <cstdint>
#include <memory>

#include "engine/core/kc_point.h"
#include "engine/core/kc_vector2.h"
#include "engine/render/kc_sprite_face.h"

namespace KEL
{
class KC_CALLBACK;
class KC_TEXTURE;
class KS_TRANSFORM3;

class KC_SPRITE_BUTTON
{
  public:
    enum STATE : uint32_t
    {
        STATE_NORMAL = 0,
        STATE_HOVER = 1,
        STATE_PRESSED = 2,
        STATE_HIGHLIGHTED = 3,
        STATE_DISABLED = 4,
    };

    bool m_pressed_left = false;
    bool m_pressed_right = false;
    uint32_t m_state = STATE_NORMAL;
    KS_TRANSFORM3* m_transform = nullptr; // m_owned_transform, or the caller's
    std::unique_ptr<KS_TRANSFORM3> m_owned_transform;
    std::unique_ptr<KC_SPRITE_FACE> m_face; // on m_transform, so made after it and gone before it
    // Fired with a null argument; a null hook is skipped.
    KC_CALLBACK* m_on_enter = nullptr;
    KC_CALLBACK* m_on_leave = nullptr;
    KC_CALLBACK* m_on_press = nullptr;
    KC_CALLBACK* m_on_click_left = nullptr;
    KC_CALLBACK* m_on_click_right = nullptr;
    bool m_owns_transform = false;

    // shapeType: 1 circle, 2 rectangle. A width or height of 0 comes from the
    // texture (one fifth of its width: one frame). The transform may be null.
    KC_SPRITE_BUTTON(KC_TEXTURE* texture, KS_TRANSFORM3* transform, int shapeType, float width, float height);
    KC_SPRITE_BUTTON(const char* imageName, KS_TRANSFORM3* transform, int shapeType, float width,
                     float height);
    ~KC_SPRITE_BUTTON();
    KC_SPRITE_BUTTON(const KC_SPRITE_BUTTON&) = delete;
    KC_SPRITE_BUTTON& operator=(const KC_SPRITE_BUTTON&) = delete;

    void fSetup(KC_TEXTURE* texture, KS_TRANSFORM3* transform, int shapeType, float width, float height);
    // 0 nothing, 1 the mouse entered, 2 entered and pressed at once,
    // -102 (KC_RESULT_CLICKED) a press inside was released inside.
    int fUpdate();
    void fReset() { fSetNormal(); }
    void fSetNormal() { fEnterState(STATE_NORMAL); }
    void fSetHighlighted() { fEnterState(STATE_HIGHLIGHTED); }
    void fSetDisabled() { fEnterState(STATE_DISABLED); }
    void fShowState();
    uint32_t fGetState() const { return m_state; }
    // Drawn by its own transform alone (the parent chain is not applied).
    void fDraw();
    void fSetPosition(float x, float y);
    KC_VECTOR2 fGetPosition() const;
    // Sprite size and hot spot at the anchor; the hit shape follows (a circle's radius is half the width).
    void fSetSize(int width, int height, int anchor);
    int fGetWidth() const;
    int fGetHeight() const;
    KC_SPRITE* fGetSprite() const { return m_face->fGetSprite(); }
    KC_HIT_SHAPE* fGetHitShape() const { return m_face->fGetShape(); }

    // Shared with the toggle, which reads the mouse the same way.
    // The input state's mouse position (a point at the origin while there is no input state).
    static const KC_POINT& fMousePoint();
    // The mouse over the face's hit shape, read now: the input state may
    // come, go or be made again after set-up.
    static bool fMouseOver(const KC_SPRITE_FACE& face);
    static bool fIsPressed(int code);
    static bool fIsReleased(int code);
    // Each mouse button that went down in this update sets its flag and fires
    // the press hook; true when either did.
    static bool fPollPresses(bool& pressedLeft, bool& pressedRight, KC_CALLBACK* pressHook);

  private:
    void fRelease();
    void fEnterState(uint32_t state);
    bool fMouseInside() const { return fMouseOver(*m_face); }
    int fUpdateNormal();
    int fUpdateHover();
    int fUpdatePressed();
    void fLeave();
};
} // namespace KEL
