/*
 * Binds the strip slider to a thirteen-frame strip, so the fill is built. Each press, release and
 * hover runs the base slider's reaction first. fSyncParts then copies any reported code into this
 * widget's record, lays out the fill again and picks the part frames before fReport hands the
 * record on.
 */
#include "engine/gui/kc_gui_slider13.h"

namespace KEL
{
namespace
{
constexpr int32_t kcFRAMES13 = 13;
} // namespace

KC_GUI_SLIDER13::KC_GUI_SLIDER13(int32_t id) : KC_GUI_STRIP_SLIDER(id, fDefaultTexture(), kcFRAMES13, 0.0f)
{
    // Buttons of no size: the thumb's run reaches from one button centre to the other.
    m_button_size = 0.0f;
    m_offset = 0.0f;
    // Applies the current range again now that the buttons and offset are gone.
    fSetRange(m_min, m_max);
}

KC_GUI_SLIDER13::KC_GUI_SLIDER13(int32_t id, KC_TEXTURE* texture, float distance)
    : KC_GUI_STRIP_SLIDER(id, texture, kcFRAMES13, distance)
{
}

KC_GUI_SLIDER13::KC_GUI_SLIDER13(int32_t id, KC_TEXTURE* texture, KC_VECTOR2 start, KC_VECTOR2 end,
                                 float radius, float distance, float min, float max, float step, float value)
    : KC_GUI_STRIP_SLIDER(id, texture, kcFRAMES13, start, end, radius, distance, min, max, step, value)
{
}

void KC_GUI_SLIDER13::fSyncParts(KC_GUI_EVENT* result)
{
    // No result or an empty code leaves the look as it is.
    if (result == nullptr || result->m_code == kcGUI_EVENT_NONE)
        return;
    m_event.m_code = result->m_code;
    fLayoutFill();
    fShowPartFrames();
}

// The base's reaction reports through this widget's own record.
KC_GUI_EVENT* KC_GUI_SLIDER13::fSynced(KC_GUI_EVENT* result)
{
    fSyncParts(result);
    return fReport();
}

KC_GUI_EVENT* KC_GUI_SLIDER13::fOnRelease()
{
    return fSynced(KC_BASESLIDER::fOnRelease());
}

KC_GUI_EVENT* KC_GUI_SLIDER13::fOnPress()
{
    return fSynced(KC_BASESLIDER::fOnPress());
}

KC_GUI_EVENT* KC_GUI_SLIDER13::fOnHover()
{
    return fSynced(KC_BASESLIDER::fOnHover());
}
} // namespace KEL
