#pragma once
// A line-per-event trace of the game on stdout for automated runs (the
// end-to-end tests set KEL_LOG_INPUT): every input change the update tick
// sees, the loading progress, the screen state and the volumes set on focus
// changes. Silent unless the variable is set.
#include <string>

class GAME_TRACE
{
  public:
    static bool fIsOn();
    static void fLine(const std::string& text);
    // Once per update tick: the input changes, the progress and the state when they changed.
    static void fTick(int progress, bool loading_done, int state);
};
