// The process's entry. The game registers itself through its static
// KC_ENTRY_POINT, which the program's own object files hold, so the linker
// always keeps it; main knows nothing else of the game.
#include "engine/core/kc_callback.h"

int main()
{
    return KEL::fRunMain();
}
