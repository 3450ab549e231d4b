// The process's entry. The game registers itself through its static
// KC_ENTRY_POINT, which the program's own object files hold, so the linker
// always keeps it; main knows nothing else of the game.
#include <cstdio>
#include <new>

#include "engine/core/kc_callback.h"

int main()
{
    // Every reader refuses what it has no memory for; a want of memory that
    // still reaches here ends the program with a word instead of an abort.
    try
    {
        return KEL::fRunMain();
    }
    catch (const std::bad_alloc&)
    {
        std::fputs("The program ran out of memory and stops.\n", stderr);
        return 1;
    }
}
