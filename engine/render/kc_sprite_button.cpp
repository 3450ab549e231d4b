/*
 * Drives a five-frame sprite push button as a polled state machine. fUpdate dispatches on m_state
 * to a handler per state. Each handler reads the global input state, moves between normal, hover
 * and pressed, fires the enter, leave, press and click hooks, and returns a result code. The face
 * (sprite plus hit shape) sits on either the caller's transform or one the button owns, and fSetup
 * builds them in that order after releasing any old ones. The static mouse and button readers are
 * also used by the toggle.
 */
#include "engine/render/kc_sprite_button.h"

#include "engine/core/kc_callback.h"
#include "engine/core/kc_input.h"
#include "engine/core/kc_result.h"
#include "engine/core/ks_transform3.h"
#include "engine/render/kc_render_device.h"

namespace KEL
{
namespace
{
// The STATE values 0..4 double as frame indices in this strip, so fShowState passes m_state
// straight through as the frame.
constexpr int kcFRAME_COUNT = 5;

} // namespace

const KC_POINT& KC_SPRITE_BUTTON::fMousePoint()
{
    // A static point keeps the returned reference valid while no input state exists.
    static const KC_POINT kcNO_MOUSE{0, 0};
    return kcINPUT != nullptr ? kcINPUT->m_mouse.m_position : kcNO_MOUSE;
}

bool KC_SPRITE_BUTTON::fMouseOver(const KC_SPRITE_FACE& face)
{
    const KC_POINT& mouse = fMousePoint();
    return face.fContains(float(mouse.x), float(mouse.y));
}

bool KC_SPRITE_BUTTON::fIsPressed(int code)
{
    // False while there is no input state, so updates then see no presses or releases at all.
    return kcINPUT != nullptr && kcINPUT->fIsPressed(code);
}

bool KC_SPRITE_BUTTON::fIsReleased(int code)
{
    return kcINPUT != nullptr && kcINPUT->fIsReleased(code);
}

bool KC_SPRITE_BUTTON::fPollPresses(bool& pressedLeft, bool& pressedRight, KC_CALLBACK* pressHook)
{
    // Each button is tested on its own: if both go down in the same update, both flags are set and
    // the press hook fires twice.
    bool any = false;
    if (fIsPressed(kcKEY_LBUTTON))
    {
        pressedLeft = any = true;
        KC_CALLBACK::fCall(pressHook);
    }
    if (fIsPressed(kcKEY_RBUTTON))
    {
        pressedRight = any = true;
        KC_CALLBACK::fCall(pressHook);
    }
    return any;
}

KC_SPRITE_BUTTON::KC_SPRITE_BUTTON(KC_TEXTURE* texture, KS_TRANSFORM3* transform, int shapeType, float width,
                                   float height)
{
    fSetup(texture, transform, shapeType, width, height);
}

KC_SPRITE_BUTTON::KC_SPRITE_BUTTON(const char* imageName, KS_TRANSFORM3* transform, int shapeType,
                                   float width, float height)
{
    // With no renderer the texture stays null and is passed to fSetup as it is.
    KC_TEXTURE* texture = kcRENDERER != nullptr ? kcRENDERER->fLoadTexture(imageName) : nullptr;
    fSetup(texture, transform, shapeType, width, height);
}

KC_SPRITE_BUTTON::~KC_SPRITE_BUTTON()
{
    fRelease();
}

void KC_SPRITE_BUTTON::fRelease()
{
    // The face goes before the owned transform because its sprite and shape point at that
    // transform.
    m_face.reset();
    m_owned_transform.reset();
    m_transform = nullptr;
    m_owns_transform = false;
}

void KC_SPRITE_BUTTON::fSetup(KC_TEXTURE* texture, KS_TRANSFORM3* transform, int shapeType, float width,
                              float height)
{
    // Releasing first lets fSetup run again on a live button without keeping the old face or
    // transform.
    fRelease();
    m_state = STATE_NORMAL;
    // A null transform means the button makes one of its own and owns it.
    m_owns_transform = transform == nullptr;
    if (m_owns_transform)
        m_owned_transform = std::make_unique<KS_TRANSFORM3>();
    m_transform = m_owns_transform ? m_owned_transform.get() : transform;
    // Made only once m_transform is settled, since the face keeps that pointer.
    m_face = std::make_unique<KC_SPRITE_FACE>(texture, m_transform, kcFRAME_COUNT, shapeType);
    // A circle given no height takes its width, so the sprite and its box are square.
    if (shapeType == KC_HIT_SHAPE::KIND_CIRCLE && height == 0.0f)
        height = width;
    // A size of 0 keeps the face's own: one frame of the strip.
    m_face->fSetSize(width != 0.0f ? width : m_face->fGetFrameWidth(),
                     height != 0.0f ? height : m_face->fGetFrameHeight(), KC_SPRITE::kCentre);
    // Set-up clears every hook, so callers set hooks after fSetup.
    m_on_enter = m_on_leave = m_on_press = m_on_click_left = m_on_click_right = nullptr;
    m_pressed_left = m_pressed_right = false;
}

int KC_SPRITE_BUTTON::fUpdate()
{
    switch (m_state)
    {
    case STATE_NORMAL:
        return fUpdateNormal();
    case STATE_HOVER:
        return fUpdateHover();
    case STATE_PRESSED:
        return fUpdatePressed();
    case STATE_HIGHLIGHTED:
    case STATE_DISABLED:
        return 0; // only the setters leave these states
    default:
        // An unknown state is left unchanged; only its frame is shown again.
        fShowState();
        return 0;
    }
}

// The frame is not changed here: the next update shows it.
int KC_SPRITE_BUTTON::fUpdateNormal()
{
    if (!fMouseInside())
        return 0;
    // Entering fires m_on_enter and returns 1. If the left button goes down in that same update,
    // the button also fires m_on_press and goes straight to pressed, returning 2.
    m_state = STATE_HOVER;
    KC_CALLBACK::fCall(m_on_enter);
    if (!fIsPressed(kcKEY_LBUTTON))
        return 1;
    m_state = STATE_PRESSED;
    m_pressed_left = true;
    KC_CALLBACK::fCall(m_on_press);
    return 2;
}

int KC_SPRITE_BUTTON::fUpdateHover()
{
    if (!fMouseInside())
    {
        fLeave();
        return 0;
    }
    // Hover only moves to pressed here, and returns 0 even then, unlike the entry path's 2.
    if (fPollPresses(m_pressed_left, m_pressed_right, m_on_press))
        m_state = STATE_PRESSED;
    fShowState();
    return 0;
}

// Leaving the shape while pressed cancels the click.
int KC_SPRITE_BUTTON::fUpdatePressed()
{
    if (!fMouseInside())
    {
        fLeave();
        return 0;
    }
    // The left release is tested before the right, so at most one click is handled per update. A
    // click hook fires only when the other button is no longer held, but KC_RESULT_CLICKED is
    // returned either way.
    if (m_pressed_left && fIsReleased(kcKEY_LBUTTON))
    {
        m_pressed_left = false;
        // The state is hover before the hook runs, so the hook sees the button as hovered.
        fEnterState(STATE_HOVER);
        if (!m_pressed_right)
            KC_CALLBACK::fCall(m_on_click_left);
        return KC_RESULT_CLICKED;
    }
    if (m_pressed_right && fIsReleased(kcKEY_RBUTTON))
    {
        m_pressed_right = false;
        fEnterState(STATE_HOVER);
        if (!m_pressed_left)
            KC_CALLBACK::fCall(m_on_click_right);
        return KC_RESULT_CLICKED;
    }
    fShowState();
    return 0;
}

void KC_SPRITE_BUTTON::fLeave()
{
    // Clearing both flags means a press carried out of the shape can never complete as a click
    // after the mouse comes back.
    m_pressed_left = m_pressed_right = false;
    fEnterState(STATE_NORMAL);
    KC_CALLBACK::fCall(m_on_leave);
}

void KC_SPRITE_BUTTON::fEnterState(uint32_t state)
{
    m_state = state;
    fShowState();
}

void KC_SPRITE_BUTTON::fShowState()
{
    // The state number is the frame index in the strip.
    m_face->fShowFrame(int32_t(m_state));
}

void KC_SPRITE_BUTTON::fDraw()
{
    // The qualified call runs KC_MESH's fDraw rather than KC_SPRITE's.
    fGetSprite()->KC_MESH::fDraw();
}

void KC_SPRITE_BUTTON::fSetPosition(float x, float y)
{
    // Z is fixed at 0. Sprite and hit shape both move, since they share m_transform.
    m_transform->fSetPosition(x, y, 0.0f);
}

KC_VECTOR2 KC_SPRITE_BUTTON::fGetPosition() const
{
    return m_transform->fGetPosition();
}

void KC_SPRITE_BUTTON::fSetSize(int width, int height, int anchor)
{
    m_face->fSetSize(float(width), float(height), unsigned(anchor));
}

int KC_SPRITE_BUTTON::fGetWidth() const
{
    // Truncated toward zero.
    return int(m_face->fGetWidth());
}

int KC_SPRITE_BUTTON::fGetHeight() const
{
    return int(m_face->fGetHeight());
}
} // namespace KEL
