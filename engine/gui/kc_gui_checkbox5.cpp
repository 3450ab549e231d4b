/*
 * Runs a check box through hover, press and release passes. While unchecked it behaves like a push
 * button, and a completed click ends in checked. While checked the state stays 3, and hover and
 * press only set m_hovered and m_pressed, which pick the base frame drawn under the check mark.
 * Releasing a checked box drops it to hover, that is unchecked with the pointer on it. Press and
 * release return null when they act on nothing, instead of a reported none event.
 */
#include "engine/gui/kc_gui_checkbox5.h"

#include "engine/core/kc_input.h"

namespace KEL
{
KC_GUI_CHECKBOX5::KC_GUI_CHECKBOX5(int32_t id, KC_TEXTURE* texture)
    : KC_GUI_OBJECT(id), m_face(texture, m_transform.get(), kFrames)
{
    m_kind = kcGUI_KIND_CHECKBOX;
}

void KC_GUI_CHECKBOX5::fSetChecked(bool checked)
{
    // Clearing m_pressed means a preset made during a click cannot be completed by the release,
    // because fOnRelease needs m_pressed.
    m_pressed = false;
    m_state = checked ? kChecked : kUnchecked;
    m_face.fShowFrame(m_state);
}

// While checked, entering and leaving only track the pointer for the base frame.
KC_GUI_EVENT* KC_GUI_CHECKBOX5::fOnHover()
{
    m_event.m_code = kcGUI_EVENT_NONE;
    const bool inside = m_face.fContains(fMouseX(), fMouseY());
    if (inside)
    {
        // Hovering never changes a checked box's state.
        if (m_state == kChecked)
            m_hovered = true;
        else if (m_state == kUnchecked)
        {
            m_state = kHover;
            fFire(m_on_enter);
            m_event.m_code = kcGUI_EVENT_ENTER;
            m_focused = true;
        }
    }
    else
    {
        if (m_state == kChecked)
        {
            m_hovered = false;
            m_pressed = false;
        }
        else if (m_state == kHover)
        {
            m_state = kUnchecked;
            m_pressed = false;
            fFire(m_on_leave);
            m_event.m_code = kcGUI_EVENT_LEAVE;
            m_focused = false;
        }
    }
    m_face.fShowFrame(m_state);
    return fReport();
}

KC_GUI_EVENT* KC_GUI_CHECKBOX5::fOnPress()
{
    m_event.m_code = kcGUI_EVENT_NONE;
    // Without a new left press the pass returns null and reports nothing.
    if (!fKeyPressed(kcKEY_LBUTTON))
        return nullptr;
    if (m_state == kHover && m_focused)
    {
        m_pressed = true;
        m_state = kPressed;
    }
    else if (m_state == kChecked && m_hovered)
    {
        m_pressed = true;
    }
    else
        return nullptr;
    fFire(m_on_down);
    m_event.m_code = kcGUI_EVENT_DOWN;
    return fReport();
}

// Neither the pointer nor the focus is tested: dragging off still completes the click.
KC_GUI_EVENT* KC_GUI_CHECKBOX5::fOnRelease()
{
    m_event.m_code = kcGUI_EVENT_NONE;
    if (!fKeyReleased(kcKEY_LBUTTON) || !m_pressed)
        return nullptr;
    // Checked goes to hover (unchecked). Pressed goes to checked.
    if (m_state == kChecked)
        m_state = kHover;
    else if (m_state == kPressed)
        m_state = kChecked;
    else
        return nullptr;
    m_pressed = false;
    m_face.fShowFrame(m_state);
    fFire(m_on_up);
    m_event.m_code = kcGUI_EVENT_UP;
    return fReport();
}

void KC_GUI_CHECKBOX5::fDraw()
{
    if (m_state != kChecked)
    {
        m_face.fDraw();
        return;
    }
    // The base frame is 0 without the pointer, 1 with it, and 2 while it is also pressed.
    const int32_t base = !m_hovered ? 0 : m_pressed ? 2 : 1;
    m_face.fShowFrame(base);
    m_face.fDraw();
    // This leaves the face on frame 3, so after drawing the shown frame matches the state.
    m_face.fShowFrame(kChecked);
    m_face.fDraw();
}

void KC_GUI_CHECKBOX5::fSetSize(int32_t width, int32_t height)
{
    m_face.fSetSize(float(width), float(height));
}
} // namespace KEL
