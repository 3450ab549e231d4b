#pragma once
// What a step of the board tells the manager: one list for the board, which
// answers it, and the screens, which read it through PLAYING_BOARD. The
// values are plain integers too, as the manager keeps and compares them.
#include <cstdint>

struct FIELD_STEP
{
    enum RESULT : int32_t
    {
        NONE = 0,
        PAIR_REMOVED = 100501,
        SHUFFLE_USED = 100502,
        LEVEL_FINISHED = 100503,
        MENU_OPTIONS = 100504,
        MENU_REPLAY = 100505,
        MENU_TUTORIALS = 100506,
        NO_MOVES = 100507,
        NO_MOVES_BONUS_READY = 100508,
        BOARD_EMPTY = 100509,
        SKILL_SLOT_CLICKED = 100512,
        MENU_MAIN_MENU = -108,
    };
};
using FIELD_STEP_RESULT = FIELD_STEP::RESULT;
