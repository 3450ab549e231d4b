#pragma once
// The one "went up in this frame" check of the game's screens and board: a
// key (its virtual-key code, KEL::kcKEY_RETURN and the like) or a mouse button
// (KEL::kcKEY_LBUTTON ...) released since the engine's input state was last
// aged. False while there is no input state, as in tests that run a screen or
// the board without one.
#include "engine/core/kc_input.h"

namespace GAME_KEYS
{
inline bool fKeyReleased(int code)
{
    return kcINPUT && kcINPUT->fIsReleased(code);
}
} // namespace GAME_KEYS
