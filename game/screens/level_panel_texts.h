#pragma once
// The rules behind the level panels' lines: a task's value as the panels
// write it, whether a task was met, how far the star pulse walks, and the
// filling of a localised text's one placeholder, and how a line fits the
// room between its icon and its star. Localised texts are data: their
// placeholder is replaced, and they are never used as formats.
#include <cstdint>
#include <string>

namespace KEL
{
class KC_FONT;
}

class LEVEL_PANEL_TEXTS
{
  public:
    // Task types of a level's extra tasks.
    static constexpr int32_t TASK_TIME = 1;
    static constexpr int32_t TASK_MOVES = 2;
    static constexpr int32_t TASK_MONEY = 3;

    // Seconds as minutes:seconds, each below 10 with a leading zero (90 -> 01:30, 6000 -> 100:00).
    static std::wstring fTimeText(int32_t seconds);
    // A task's value as its line shows it: a time as minutes:seconds, any other value in decimal.
    static std::wstring fTaskValueText(int32_t type, int32_t value);
    // Whether a task was met at the level's end: moves at most the value, money
    // at least the value, time (seconds) at most the value. A task of no known type is not met.
    static bool fTaskMet(int32_t type, int32_t value, int32_t pairs_removed, int64_t score, float level_time);
    // The star the pulse moves on to after pulsing on star `current` (1..3),
    // or `current` when no further star was earned.
    static int32_t fNextStar(int32_t current, bool task1_met, bool task2_met);
    // The text with its first placeholder replaced by the value; without the
    // placeholder the value follows the text after a blank. Any other '%' stays as it is.
    static std::wstring fFill(const std::wstring& text, const wchar_t* placeholder,
                              const std::wstring& value);

    // The scale at which a line this wide fits the room: 1 while it does, less for a longer
    // line (the longest values, a long translation), never 0 or below.
    static float fFitScale(int text_width, int room);
    // Prints the line literally, centred on (x, y) with the font's alignment, scaled down to
    // the room when it is wider; the font is at scale 1 again afterwards.
    static void fPrintFitted(KEL::KC_FONT& font, int x, int y, const std::wstring& text, int room);
};
