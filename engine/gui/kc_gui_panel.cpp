/*
 * Implements the draggable panel. A sprite face on the widget's transform draws the texture, and
 * its hit test drives hover. Hover keeps m_hovered up to date, and during a drag it also moves the
 * panel. A press on a hovered panel starts a drag and records the offset of the pointer from the
 * panel's position. A release ends the drag. Each reaction clears the event code first, so only
 * what happened this tick is reported.
 */
#include "engine/gui/kc_gui_panel.h"

#include "engine/core/kc_input.h"
#include "engine/render/kc_texture.h"

namespace KEL
{
KC_GUI_PANEL::KC_GUI_PANEL(int32_t id, KC_TEXTURE* texture)
    : KC_GUI_OBJECT(id), m_face(texture, m_transform.get(), 1)
{
    m_kind = kcGUI_KIND_PANEL;
    // The initial size is taken from the sprite that the face built for the texture.
    m_width = m_face.fGetSprite()->m_width;
    m_height = m_face.fGetSprite()->m_height;
}

KC_GUI_PANEL::KC_GUI_PANEL(int32_t id) : KC_GUI_PANEL(id, fDefaultTexture()) {}

KC_GUI_PANEL::~KC_GUI_PANEL()
{
    // The face hands back the texture it holds.
    m_face.fReleaseImage();
}

void KC_GUI_PANEL::fSetSize(int32_t width, int32_t height)
{
    m_width = width;
    m_height = height;
    m_face.fSetSize(float(width), float(height));
}

void KC_GUI_PANEL::fSetTexture(KC_TEXTURE* texture)
{
    // The held reference is handed back only when the texture changes, so setting the same texture
    // again keeps it.
    if (m_face.fGetTexture() != texture)
        m_face.fReleaseImage();
    m_face.fGetSprite()->fReplaceTexture(texture);
    if (texture != nullptr)
        fSetSize(texture->m_width, texture->m_height);
}

KC_GUI_EVENT* KC_GUI_PANEL::fOnHover()
{
    m_event.m_code = kcGUI_EVENT_NONE;
    const float x = fMouseX();
    const float y = fMouseY();
    if (m_face.fContains(x, y))
    {
        if (!m_hovered)
        {
            fFire(m_on_enter);
            m_event.m_code = kcGUI_EVENT_ENTER;
            m_hovered = true;
        }
    }
    else if (m_hovered)
    {
        fFire(m_on_leave);
        m_event.m_code = kcGUI_EVENT_LEAVE;
        m_hovered = false;
    }
    // GRAB is written last, so during a drag it replaces an ENTER or LEAVE from the same tick.
    if (m_dragging && m_movable)
    {
        // Example: panel at (100,50), press at (110,55), so the offset is (10,5); with the pointer
        // at (200,80) the panel moves to (190,75).
        fSetPosition(x - float(m_grab_x), y - float(m_grab_y), 0.0f);
        fFire(m_on_grab);
        m_event.m_code = kcGUI_EVENT_GRAB;
    }
    return fReport();
}

KC_GUI_EVENT* KC_GUI_PANEL::fOnPress()
{
    m_event.m_code = kcGUI_EVENT_NONE;
    // fKeyPressed is true only on the tick the button goes down, so holding it does not press
    // again.
    if (!fKeyPressed(kcKEY_LBUTTON))
        return nullptr;
    if (!m_hovered)
    {
        m_focused = false; // a press elsewhere takes the focus away
        return nullptr;
    }
    const KC_VECTOR2 position = fGetPosition();
    m_dragging = true;
    m_focused = true;
    // The casts truncate toward zero, so an offset of 10.7 is stored as 10.
    m_grab_x = int32_t(fMouseX() - position.x);
    m_grab_y = int32_t(fMouseY() - position.y);
    fFire(m_on_down);
    m_event.m_code = kcGUI_EVENT_DOWN;
    return fReport();
}

// Any release of the left button ends a drag, wherever the pointer is; only a
// release over the focused panel reports UP.
KC_GUI_EVENT* KC_GUI_PANEL::fOnRelease()
{
    m_event.m_code = kcGUI_EVENT_NONE;
    if (!fKeyReleased(kcKEY_LBUTTON))
        return nullptr;
    m_dragging = false;
    if (m_hovered && m_focused)
    {
        fFire(m_on_up);
        m_event.m_code = kcGUI_EVENT_UP;
    }
    return fReport();
}
} // namespace KEL
