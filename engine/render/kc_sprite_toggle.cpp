/*
 * Runs the sprite check button as a polled state machine. A click released while pressed checks
 * it, and a click released while checked drops it back to hover, which is unchecked. Mouse and
 * button reads go through KC_SPRITE_BUTTON's static helpers. The face sits on the toggle's own
 * transform. When checked, fDraw draws twice: a base frame chosen from hover and press, then the
 * tick frame.
 */
#include "engine/render/kc_sprite_toggle.h"

#include "engine/core/kc_callback.h"
#include "engine/core/kc_input.h"
#include "engine/core/kc_result.h"
#include "engine/render/kc_render_device.h"
#include "engine/render/kc_sprite_button.h"

namespace KEL
{
namespace
{
constexpr int kcFRAME_COUNT = 5;
} // namespace

// m_owned_transform is declared before m_face, so the address passed here already refers to a
// constructed transform.
KC_SPRITE_TOGGLE::KC_SPRITE_TOGGLE(KC_TEXTURE* texture) : m_face(texture, &m_owned_transform, kcFRAME_COUNT)
{
}

// Delegates the build; the texture stays null when there is no renderer.
KC_SPRITE_TOGGLE::KC_SPRITE_TOGGLE(const char* imageName)
    : KC_SPRITE_TOGGLE(kcRENDERER != nullptr ? kcRENDERER->fLoadTexture(imageName) : nullptr)
{
}

bool KC_SPRITE_TOGGLE::fMouseInside() const
{
    return KC_SPRITE_BUTTON::fMouseOver(m_face);
}

int KC_SPRITE_TOGGLE::fUpdate()
{
    switch (m_state)
    {
    case STATE_UNCHECKED:
        return fUpdateUnchecked();
    case STATE_HOVER:
        return fUpdateHover();
    case STATE_PRESSED:
        return fUpdatePressed();
    case STATE_CHECKED:
        return fUpdateChecked();
    case STATE_DISABLED:
        return 0;
    default:
        fShow();
        return 0;
    }
}

int KC_SPRITE_TOGGLE::fUpdateUnchecked()
{
    // Entering only changes state, hook and frame. A press in this same update is not polled until
    // the next one.
    if (fMouseInside())
    {
        m_state = STATE_HOVER;
        KC_CALLBACK::fCall(m_on_enter);
        fShow();
    }
    return 0;
}

int KC_SPRITE_TOGGLE::fUpdateHover()
{
    if (!fMouseInside())
    {
        m_state = STATE_UNCHECKED;
        m_pressed_left = m_pressed_right = false;
        KC_CALLBACK::fCall(m_on_leave);
        fShow();
        return 0;
    }
    if (KC_SPRITE_BUTTON::fPollPresses(m_pressed_left, m_pressed_right, m_on_press))
        m_state = STATE_PRESSED;
    fShow();
    return 0;
}

// A release counts even in the update in which the mouse leaves.
int KC_SPRITE_TOGGLE::fUpdatePressed()
{
    // A completed click moves to checked. The hook is withheld while the other button is still
    // held, but the result is clicked either way.
    if (m_pressed_left && KC_SPRITE_BUTTON::fIsReleased(kcKEY_LBUTTON))
    {
        m_pressed_left = false;
        m_state = STATE_CHECKED;
        fShow();
        if (!m_pressed_right)
            KC_CALLBACK::fCall(m_on_click_left);
        return KC_RESULT_CLICKED;
    }
    if (m_pressed_right && KC_SPRITE_BUTTON::fIsReleased(kcKEY_RBUTTON))
    {
        m_pressed_right = false;
        m_state = STATE_CHECKED;
        fShow();
        if (!m_pressed_left)
            KC_CALLBACK::fCall(m_on_click_right);
        return KC_RESULT_CLICKED;
    }
    // With no release, hover handling runs, which drops back to unchecked if the mouse has left.
    return fUpdateHover();
}

int KC_SPRITE_TOGGLE::fUpdateChecked()
{
    // Releases are tested before the mouse position, so a release in the update in which the mouse
    // leaves still counts.
    if (m_pressed_left && KC_SPRITE_BUTTON::fIsReleased(kcKEY_LBUTTON))
        return fClickChecked(m_pressed_left, m_pressed_right, m_on_click_left);
    if (m_pressed_right && KC_SPRITE_BUTTON::fIsReleased(kcKEY_RBUTTON))
        return fClickChecked(m_pressed_right, m_pressed_left, m_on_click_right);
    if (!fMouseInside())
    {
        // The state stays checked; only the hover and press flags drop, so fDraw returns to the
        // normal base frame.
        m_hover_checked = m_pressed_left = m_pressed_right = false;
        return 0;
    }
    m_hover_checked = true;
    // Presses while checked only set flags. The state stays checked, and fDraw shows the pressed
    // base frame.
    KC_SPRITE_BUTTON::fPollPresses(m_pressed_left, m_pressed_right, m_on_press);
    return 0;
}

int KC_SPRITE_TOGGLE::fClickChecked(bool& pressed, bool otherPressed, KC_CALLBACK* hook)
{
    // The flag is cleared even when the other held button keeps the toggle checked.
    pressed = false;
    if (!otherPressed)
    {
        m_state = STATE_HOVER;
        fShow();
        KC_CALLBACK::fCall(hook);
    }
    return KC_RESULT_CLICKED;
}

void KC_SPRITE_TOGGLE::fDraw()
{
    KC_MESH* mesh = m_face.fGetSprite();
    if (m_state != STATE_CHECKED)
    {
        mesh->KC_MESH::fDraw();
        return;
    }
    // For example, checked with the mouse over it and left held gives frame 2, then frame 3 on
    // top.
    int base = FRAME_NORMAL;
    if (m_hover_checked)
        base = m_pressed_left || m_pressed_right ? FRAME_PRESSED : FRAME_HOVER;
    m_face.fShowFrame(base);
    mesh->KC_MESH::fDraw();
    // The sprite is left showing the tick frame after drawing.
    m_face.fShowFrame(FRAME_TICK);
    mesh->KC_MESH::fDraw();
}

void KC_SPRITE_TOGGLE::fSetState(uint32_t state)
{
    m_state = state;
    fShow();
}

void KC_SPRITE_TOGGLE::fShow()
{
    m_face.fShowFrame(int32_t(m_state));
}

void KC_SPRITE_TOGGLE::fSetPosition(float x, float y)
{
    m_transform->fSetPosition(x, y, 0.0f);
}

KC_VECTOR2 KC_SPRITE_TOGGLE::fGetPosition() const
{
    return m_transform->fGetPosition();
}
} // namespace KEL
