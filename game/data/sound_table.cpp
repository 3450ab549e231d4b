/*
 * Builds a name-to-sound map when constructed, then plays entries by name and gives one clamped
 * volume to all of them. Missing names and null entries are skipped by both, so a failed load only
 * silences that one effect.
 */
#include "game/data/sound_table.h"

#include <algorithm>

#include "engine/service/kc_game.h"
#include "engine/sound/kc_sound.h"
#include "game/data/music_player.h"

SOUND_TABLE::SOUND_TABLE(bool sound_on)
{
    if (!sound_on)
        return;
    // Registered before the loop, so the repository is in place when the first sound loads.
    KEL::KC_GAME::fGetGame()->fAddRepository(MUSIC_PLAYER::AUDIO_REPOSITORY, MUSIC_PLAYER::AUDIO_PASSWORD);
    for (const char* file : SOUND_FILES)
        fAddSound(file);
}

void SOUND_TABLE::fAddSound(const char* file_name)
{
    // A name already present, even one holding null, is never loaded again.
    if (m_sounds.count(file_name))
        return;
    m_sounds.emplace(file_name, fLoadSound(file_name, SOUND_BUFFERS, false));
}

KEL::KC_SOUND* SOUND_TABLE::fLoadSound(const char* file_name, int buffer_count, bool streamed)
{
    // Bytes the loader cannot give, and bytes the sound device refuses, the engine tells of.
    KEL::KC_GAME* game = KEL::KC_GAME::fGetGame();
    game->fLoadByteBuffer(file_name);
    return game->fCreateSound(file_name, buffer_count, streamed);
}

void SOUND_TABLE::fPlaySound(const std::string& file_name)
{
    auto found = m_sounds.find(file_name);
    if (found != m_sounds.end() && found->second)
        found->second->fReplay();
}

void SOUND_TABLE::fSetVolume(float volume)
{
    const float gain = fClampVolume(volume);
    for (auto& [name, sound] : m_sounds)
        if (sound)
            sound->fSetVolume(gain);
}

float SOUND_TABLE::fClampVolume(float volume)
{
    // Every comparison with NaN is false, so -0.3 and NaN both give 0, 1.7 gives 1, and 0.4 stays
    // 0.4.
    if (!(volume > 0.0f)) // NaN too
        return 0.0f;
    return std::min(volume, 1.0f);
}
