/*
 * Counts each warning, prints it, stores it in kcMESSAGE and fires kcON_ERROR; fCount returns the
 * tally.
 */
#include "game/board/board_report.h"

#include <cstdio>

#include "engine/core/kc_callback.h"

namespace
{
// One count for the whole program; it is never reset.
int gWarnings = 0;
}

void BOARD_REPORT::fWarn(const std::string& text)
{
    ++gWarnings;
    std::fprintf(stderr, "board: %s\n", text.c_str());
    kcMESSAGE = text;
    KEL::KC_CALLBACK::fCall(kcON_ERROR);
}

int BOARD_REPORT::fCount()
{
    return gWarnings;
}
