// The program's one static object: it registers the game's entry with the
// engine before main runs.
#include "engine/core/kc_callback.h"
#include "game/program/game_hooks.h"

namespace
{
void fRunGame(intptr_t)
{
    fGameEntry();
}

KEL::KC_ENTRY_POINT gEntry(&fRunGame);
} // namespace
