/*
 * Forwards to the base layout's line arrangement, first flag false.
 */
#include "engine/gui/kc_gui_vbox_layout.h"

namespace KEL
{
void KC_GUI_VBOX_LAYOUT::fArrange(bool evenly, int32_t alignment)
{
    fArrangeLine(false, evenly, alignment);
}
} // namespace KEL
