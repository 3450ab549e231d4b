/*
 * Arranges the children as a row through the shared line placement.
 */
#include "engine/gui/kc_gui_hbox_layout.h"

namespace KEL
{
void KC_GUI_HBOX_LAYOUT::fArrange(bool evenly, int32_t alignment)
{
    fArrangeLine(true, evenly, alignment);
}
} // namespace KEL
