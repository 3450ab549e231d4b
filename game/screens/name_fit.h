#pragma once
// A player's name as every screen draws it: on one line, cut with "..." to
// the room of its place. The name entry refuses long names and control
// characters, but a hand-edited players file may hold any name, a million
// characters long or broken over many lines. Only what is drawn is fitted:
// the stored name stays whole.
#include <cstddef>
#include <string>

#include "game/screens/greeting_fit.h"

class NAME_FIT
{
  public:
    // No place on the screen shows more characters than it is pixels wide, and no screen is wider than
    // this: a longer name is cut however narrow its glyphs, and is never measured whole.
    static constexpr size_t MOST_SHOWN = 2048;

    // The name with every control character (line breaks, tabs and the like) shown as a blank.
    static std::wstring fOneLine(const std::wstring& name);
    // The name on one line as it stands when it is no wider than width; else its longest beginning that
    // is, with GREETING_FIT::CUT_MARK, no wider ("..." alone when not even one character is).
    static std::wstring fFit(const std::wstring& name, const GREETING_FIT::MEASURE& measure, int width);
};
