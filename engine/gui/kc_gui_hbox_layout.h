#pragma once
// A row from left to right (from the right for a right-hand alignment); each
// child is pushed to the top or bottom edge by its own alignment.
#include "engine/gui/kc_gui_layout.h"

namespace KEL
{
class KC_GUI_HBOX_LAYOUT : public KC_GUI_LAYOUT
{
  public:
    using KC_GUI_LAYOUT::KC_GUI_LAYOUT;
    void fArrange(bool evenly, int32_t alignment) override;
};
} // namespace KEL
