#pragma once
// How the board reports a fault a user or level author may need to know
// about without stopping the game: the text goes to stderr and into the
// engine's message text, and the engine's error hook fires. No box is
// shown, so nothing automated ever waits on it.
#include <string>

class BOARD_REPORT
{
  public:
    static void fWarn(const std::string& text);
    // Warnings since the program started (tests read it).
    static int fCount();
};
