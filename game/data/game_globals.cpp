/*
 * Defines the shared globals: every pointer starts null, the flag false and each number zero.
 */
#include "game/data/game_globals.h"

SOUND_TABLE* g_sound_table = nullptr;
MUSIC_PLAYER* g_music_player = nullptr;
KEL::KC_STRING_TABLE* g_string_table = nullptr;

bool g_loading_done = false;
int g_loading_progress = 0;

float g_fade_in_out_time = 0.0f;
float g_show_level_time = 0.0f;
float g_hide_level_time = 0.0f;
