/*
 * Turns a level's task data into the text the level panels draw and decides which tasks count as
 * met. Values pass from fTaskValueText through fTimeText and the local fTwoDigits padding. fFill
 * drops a value into a localised line, and fPrintFitted measures that line with fFitScale before
 * printing it scaled down to its room.
 */
#include "game/screens/level_panel_texts.h"

#include <cwchar>

#include "engine/render/kc_font.h"

namespace
{
std::wstring fTwoDigits(int32_t number)
{
    std::wstring text = std::to_wstring(number);
    // Only 0 to 9 gain a zero: 5 gives "05", while 42 and 130 stay as they are.
    return number < 10 ? L"0" + text : text;
}
} // namespace

std::wstring LEVEL_PANEL_TEXTS::fTimeText(int32_t seconds)
{
    if (seconds < 0)
        seconds = 0;
    // For 125 seconds, 125 / 60 = 2 and 125 % 60 = 5, giving "02:05". The clamp above keeps both
    // parts from being negative.
    return fTwoDigits(seconds / 60) + L":" + fTwoDigits(seconds % 60);
}

std::wstring LEVEL_PANEL_TEXTS::fTaskValueText(int32_t type, int32_t value)
{
    return type == TASK_TIME ? fTimeText(value) : std::to_wstring(value);
}

bool LEVEL_PANEL_TEXTS::fTaskMet(int32_t type, int32_t value, int32_t pairs_removed, int64_t score,
                                 float level_time)
{
    switch (type)
    {
    case TASK_MOVES:
        return pairs_removed <= value;
    case TASK_MONEY:
        return score >= value;
    case TASK_TIME:
        return level_time <= static_cast<float>(value);
    default:
        return false;
    }
}

int32_t LEVEL_PANEL_TEXTS::fNextStar(int32_t current, bool task1_met, bool task2_met)
{
    if (current == 1 && task1_met)
        return 2;
    if ((current == 1 || current == 2) && task2_met)
        return 3;
    return current;
}

std::wstring LEVEL_PANEL_TEXTS::fFill(const std::wstring& text, const wchar_t* placeholder,
                                      const std::wstring& value)
{
    std::wstring result = text;
    const size_t at = result.find(placeholder);
    // With no placeholder, an empty text yields the value alone; otherwise "Goal" with "05:00"
    // gives "Goal 05:00".
    if (at == std::wstring::npos)
        return result.empty() ? value : result + L" " + value;
    result.replace(at, std::wcslen(placeholder), value);
    return result;
}

float LEVEL_PANEL_TEXTS::fFitScale(int text_width, int room)
{
    if (text_width <= room || text_width <= 0)
        return 1.0f;
    // A room of nothing still draws the line, at its smallest.
    constexpr float kcSMALLEST = 0.25f;
    // A width of 400 in a room of 300 gives 0.75. A room of 50 gives 0.125, which is raised to
    // 0.25, and a room of zero or less is raised to 0.25 as well.
    const float scale = static_cast<float>(room) / static_cast<float>(text_width);
    return scale > kcSMALLEST ? scale : kcSMALLEST;
}

void LEVEL_PANEL_TEXTS::fPrintFitted(KEL::KC_FONT& font, int x, int y, const std::wstring& text, int room)
{
    font.fSetScale(1.0f);
    const float scale = fFitScale(font.fWideTextWidth(text.c_str()), room);
    font.fSetScale(scale);
    // A smaller line is drawn down from the same top: lowered by half of the height it lost,
    // its middle stays on the line.
    const int drop = static_cast<int>((1.0f - scale) * static_cast<float>(font.fGetLineHeight()) / 2.0f);
    font.fPrintWide(x, y + drop, L"%ls", text.c_str());
    // Restoring scale 1 keeps later prints with this shared font from being drawn shrunk.
    font.fSetScale(1.0f);
}
