#pragma once
// The game's globals that every layer of the game reads: the sound table, the
// music player, the string table, the loading flags and the effect durations
// from "fx_params.xml". The entry, the init hook and the manager set them; the
// screens own the manager and the splash globals.
namespace KEL
{
class KC_STRING_TABLE;
}
class SOUND_TABLE;
class MUSIC_PLAYER;

// Exists before any screen or the board runs.
extern SOUND_TABLE* g_sound_table;
// Null unless the constants' MUSIC switch is on.
extern MUSIC_PLAYER* g_music_player;
// The manager's string table, for the parts that look texts up without the
// manager (the trophy cards, the store items); null until the manager loads it.
extern KEL::KC_STRING_TABLE* g_string_table;

extern bool g_loading_done;
extern int g_loading_progress;

// Durations in seconds, 0 until the first loading step reads them.
extern float g_fade_in_out_time; // every slide and fade of screens, panels and boxes
extern float g_show_level_time;  // the tiles' fly-in
extern float g_hide_level_time;  // the tiles' fly-out
