#pragma once
// A column from top to bottom (from the bottom for a bottom alignment); each
// child is pushed to the left or right edge by its own alignment.
#include "engine/gui/kc_gui_layout.h"

namespace KEL
{
class KC_GUI_VBOX_LAYOUT : public KC_GUI_LAYOUT
{
  public:
    using KC_GUI_LAYOUT::KC_GUI_LAYOUT;
    void fArrange(bool evenly, int32_t alignment) override;
};
} // namespace KEL
