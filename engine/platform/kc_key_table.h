#pragma once
// The virtual-key code (0..255) of a key of the window system, from its
// keycode, or from its position on the keyboard for the letters and the digit
// row when the layout gives them no code of their own. 0 = a key the engine
// does not know.
#include <cstdint>

namespace KEL::PLATFORM
{
constexpr int kcVK_MENU = 0x12; // Alt
constexpr int kcVK_F10 = 0x79;

int fVirtualKey(int32_t keycode, int scancode);
} // namespace KEL::PLATFORM
