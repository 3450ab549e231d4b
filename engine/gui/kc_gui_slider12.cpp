/*
 * Binds the strip slider to a twelve-frame strip and its own kind. Its look changes only in the
 * update pass, which picks the part frames again from the base's states and reports no event.
 */
#include "engine/gui/kc_gui_slider12.h"

namespace KEL
{
namespace
{
constexpr int32_t kcFRAMES12 = 12;
// The button distance used by the constructor that is given none.
constexpr float kcDEFAULT_DISTANCE = 1.5f;
} // namespace

KC_GUI_SLIDER12::KC_GUI_SLIDER12(int32_t id, KC_TEXTURE* texture, float distance)
    : KC_GUI_STRIP_SLIDER(id, texture, kcFRAMES12, distance)
{
    m_kind = kcGUI_KIND_SLIDER12;
}

KC_GUI_SLIDER12::KC_GUI_SLIDER12(int32_t id, KC_TEXTURE* texture, KC_VECTOR2 start, KC_VECTOR2 end,
                                 float radius, float distance, float min, float max, float step, float value)
    : KC_GUI_STRIP_SLIDER(id, texture, kcFRAMES12, start, end, radius, distance, min, max, step, value)
{
    m_kind = kcGUI_KIND_SLIDER12;
}

KC_GUI_SLIDER12::KC_GUI_SLIDER12(int32_t id, KC_TEXTURE* texture, KC_VECTOR2 start, KC_VECTOR2 end,
                                 float radius, float min, float max, float step, float value)
    : KC_GUI_SLIDER12(id, texture, start, end, radius, kcDEFAULT_DISTANCE, min, max, step, value)
{
}

KC_GUI_EVENT* KC_GUI_SLIDER12::fOnUpdate()
{
    // The frames follow whatever states the base left, and nothing is reported.
    fShowPartFrames();
    return nullptr;
}
} // namespace KEL
