/*
 * Drives a five-look push button through three input passes. Hover moves a normal button to hover
 * and takes focus, or moves a hovered one back to normal and drops it. Press moves a focused,
 * hovered button to pressed on a left-button press. Release returns it to hover and fires the up
 * callback. Each pass first resets the event code and ends through fReport. The state number is
 * also the frame index, so each pass refreshes the frame.
 */
#include "engine/gui/kc_gui_button5.h"

#include "engine/core/kc_input.h"

namespace KEL
{
KC_GUI_BUTTON5::KC_GUI_BUTTON5(int32_t id, KC_TEXTURE* texture)
    : KC_GUI_OBJECT(id), m_face(texture, m_transform.get(), kFrames)
{
    m_kind = kcGUI_KIND_BUTTON;
}

bool KC_GUI_BUTTON5::fPointerInside() const
{
    return m_face.fContains(fMouseX(), fMouseY());
}

void KC_GUI_BUTTON5::fUpdateFrame()
{
    // The state is used directly as the frame index: kHighlighted (3) shows the fourth look in the
    // strip.
    m_face.fShowFrame(m_state);
}

void KC_GUI_BUTTON5::fSetState(int32_t state)
{
    m_state = state;
    fUpdateFrame();
}

void KC_GUI_BUTTON5::fEnable()
{
    fSetState(kNormal);
}

void KC_GUI_BUTTON5::fSetHighlighted()
{
    fSetState(kHighlighted);
}

void KC_GUI_BUTTON5::fDisable()
{
    fSetState(kDisabled);
}

// A pressed button stays pressed while the pointer is dragged off it.
KC_GUI_EVENT* KC_GUI_BUTTON5::fOnHover()
{
    m_event.m_code = kcGUI_EVENT_NONE;
    const bool inside = fPointerInside();
    // Only a normal button enters hover, so highlighted and disabled buttons ignore the pointer. A
    // pressed one matches neither branch, which keeps it pressed when the pointer is dragged off.
    if (inside && m_state == kNormal)
    {
        m_state = kHover;
        fFire(m_on_enter);
        m_event.m_code = kcGUI_EVENT_ENTER;
        m_focused = true;
    }
    else if (!inside && m_state == kHover)
    {
        m_state = kNormal;
        m_pressed = false;
        fFire(m_on_leave);
        m_event.m_code = kcGUI_EVENT_LEAVE;
        m_focused = false;
    }
    // Runs on every pass, even when nothing changed.
    fUpdateFrame();
    return fReport();
}

KC_GUI_EVENT* KC_GUI_BUTTON5::fOnPress()
{
    m_event.m_code = kcGUI_EVENT_NONE;
    // Both the focus and the hover state are needed, so a press can only start on a button the
    // pointer entered.
    if (m_focused && m_state == kHover && fKeyPressed(kcKEY_LBUTTON))
    {
        m_pressed = true;
        m_state = kPressed;
        fFire(m_on_down);
        m_event.m_code = kcGUI_EVENT_DOWN;
    }
    fUpdateFrame();
    return fReport();
}

// The release does not test the pointer: releasing after dragging off still clicks.
KC_GUI_EVENT* KC_GUI_BUTTON5::fOnRelease()
{
    m_event.m_code = kcGUI_EVENT_NONE;
    if (m_focused && m_state == kPressed && m_pressed && fKeyReleased(kcKEY_LBUTTON))
    {
        m_pressed = false;
        // Goes back to hover even with the pointer outside. The next hover pass then finds it
        // outside in hover, sets it to normal and fires leave.
        fSetState(kHover);
        fFire(m_on_up);
        m_event.m_code = kcGUI_EVENT_UP;
    }
    return fReport();
}
} // namespace KEL
