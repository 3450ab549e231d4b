#pragma once
// The screen the manager shows, the values of m_state and m_pending_state.
// Values above 12 behave like NONE.
#include <cstdint>

enum SCREEN_STATE : int32_t
{
    SCREEN_PLAYING = 0,
    SCREEN_START_COMICS = 1,
    SCREEN_END_COMICS = 2,
    SCREEN_FIELD_ONLY = 3,
    SCREEN_TITLE = 4,
    SCREEN_CHANGE_PLAYER = 5,
    SCREEN_PACKS = 6,
    SCREEN_SHELF_ONLY = 7,
    SCREEN_TROPHIES = 8,
    SCREEN_NONE = 9,
    SCREEN_LEVEL_START = 10,
    SCREEN_LEVEL_END = 11,
    SCREEN_LEVELS = 12,
};
