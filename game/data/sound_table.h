#pragma once
// The game's sixteen sound effects, played by file name from anywhere in the
// board and the screens. The sounds belong to the engine's sound device; the
// table only refers to them. With sound off the table stays empty and every
// play request does nothing.
#include <array>
#include <map>
#include <string>

namespace KEL
{
class KC_SOUND;
}

class SOUND_TABLE
{
  public:
    static constexpr int SOUND_BUFFERS = 2;
    // In loading order.
    static constexpr std::array<const char*, 16> SOUND_FILES = {"button_click.ogg",
                                                                "button_play_click.ogg",
                                                                "button_level_click.ogg",
                                                                "button_pack_click.ogg",
                                                                "error.ogg",
                                                                "trophie.ogg",
                                                                "inc_multiplier.ogg",
                                                                "bonus_ready.ogg",
                                                                "use_bonus_shuffle.ogg",
                                                                "tile_collapse.ogg",
                                                                "tile_select.ogg",
                                                                "level_normal.ogg",
                                                                "level_good.ogg",
                                                                "level_excellent.ogg",
                                                                "pack_lock_broken.ogg",
                                                                "money.ogg"};

    // A sound that could not be made is kept as null.
    std::map<std::string, KEL::KC_SOUND*> m_sounds;

    // With sound on, registers "data/audio" and loads the sixteen sounds.
    explicit SOUND_TABLE(bool sound_on);

    // Loads the resource and adds it under its name; an existing entry is kept.
    void fAddSound(const char* file_name);
    // Plays the sound from its beginning (a playing sound restarts).
    void fPlaySound(const std::string& file_name);
    // Gives every sound the volume, clamped to 0..1.
    void fSetVolume(float volume);

    static float fClampVolume(float volume);
    // The sound of the resource through the game's loader and sound device, or null when there is none
    // (the engine has told the player why).
    static KEL::KC_SOUND* fLoadSound(const char* file_name, int buffer_count, bool streamed);
};
