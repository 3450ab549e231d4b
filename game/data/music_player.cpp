/*
 * Plays the background music. The constructor loads each listed track as a streamed sound and
 * starts track 0 silently, and fUpdate moves to a shuffled next track once the current one stops
 * sounding. m_played holds one flag per loaded track for fShuffle. m_current_index and
 * m_current_sound name the track in play. m_playing tells a stopped or paused player apart from
 * one whose track simply ran out. A volume change is set on every track at once, so later tracks
 * keep it.
 */
#include "game/data/music_player.h"

#include <algorithm>
#include <cstdlib>

#include "engine/service/kc_game.h"
#include "engine/sound/kc_sound.h"
#include "game/data/game_xml.h"
#include "game/data/sound_table.h"

int MUSIC_PLAYER::fShuffle(std::vector<int>& played, int current)
{
    // Only the first SHUFFLED_TRACKS indices take part: with six tracks the pool is 4, so tracks 4
    // and 5 are never picked by the shuffle.
    const int pool = std::min<int>(int(played.size()), SHUFFLED_TRACKS);
    if (pool == 0)
        return -1;
    auto candidates = [&]()
    {
        std::vector<int> free_tracks;
        for (int index = 0; index < pool; ++index)
            if (!played[index] && index != current)
                free_tracks.push_back(index);
        return free_tracks;
    };
    // Example: pool 4, played {1,0,1,0}, current 1 gives candidates {3}, because index 1 is
    // skipped as current although its flag is 0.
    std::vector<int> free_tracks = candidates();
    // Every pool track has been played, or the only one is current. The flags are cleared and the
    // search runs again; with a pool of 1 and current 0 it is still empty.
    if (free_tracks.empty())
    {
        std::fill(played.begin(), played.begin() + pool, 0);
        free_tracks = candidates();
    }
    // A single track can only follow itself.
    int chosen = free_tracks.empty() ? 0 : free_tracks[size_t(std::rand()) % free_tracks.size()];
    played[chosen] = 1;
    return chosen;
}

MUSIC_PLAYER::MUSIC_PLAYER(const char* music_list)
{
    KEL::KC_GAME* game = KEL::KC_GAME::fGetGame();
    // The audio repository is registered before any track is loaded.
    game->fAddRepository(AUDIO_REPOSITORY, AUDIO_PASSWORD);
    std::vector<std::string> files = {"track01.ogg", "track02.ogg", "track03.ogg", "track04.ogg"};
    if (music_list)
        files = fReadTrackNames(GAME_XML::fLoadWhole(music_list), music_list); // a broken list plays nothing
    for (const std::string& file : files)
        fAddTrack(file.c_str(), TRACK_BUFFERS, true);
    // One flag per loaded sound, not per listed file, because a file that fails to load adds no
    // entry. Track 0 is not flagged, but fShuffle still skips it as the current track.
    m_played.assign(m_tracks.size(), 0);
    m_current_index = 0;
    fSetVolume(0.0f);
    // The first track starts at once, silent until the player's volume is applied.
    fPlayTrack(0);
}

std::vector<std::string> MUSIC_PLAYER::fReadTrackNames(const pugi::xml_document* list, const char* list_name)
{
    std::vector<std::string> files;
    if (!list)
        return files;
    // The walk starts at first_track and takes every later sibling, whatever its element name.
    for (pugi::xml_node track = list->child("MUSIC").child("first_track"); track;
         track = track.next_sibling())
    {
        if (track.type() != pugi::node_element)
            continue;
        // A missing attribute reads as "", so an element without a file is skipped and is reported
        // only when the list has a name.
        if (const char* file = track.attribute("file").as_string(); *file)
            files.push_back(file);
        else if (list_name)
            KEL::KC_GAME::fTellUnusable(list_name, std::string("Its track <") + track.name() +
                                                       "> names no file: it is not played.");
    }
    return files;
}

void MUSIC_PLAYER::fAddTrack(const char* file_name, int buffer_count, bool streamed)
{
    // A sound that fails to load leaves no gap, so track indices always match m_tracks.
    if (KEL::KC_SOUND* sound = SOUND_TABLE::fLoadSound(file_name, buffer_count, streamed))
        m_tracks.push_back(sound);
}

void MUSIC_PLAYER::fPlayTrack(int index)
{
    if (index < 0 || index >= int(m_tracks.size()))
        return;
    KEL::KC_SOUND* current = fTrack(m_current_index);
    // Rewinding the sounding track keeps only one playing. Asking for the current index restarts
    // it.
    if (current && current->fIsPlaying())
        current->fRewind();
    m_tracks[index]->fReplay();
    m_current_index = index;
    m_playing = true;
    m_current_sound = m_tracks[index];
}

void MUSIC_PLAYER::fPlayNext()
{
    int next = fShuffle(m_played, m_current_index);
    if (next < 0)
        return;
    // Only one track sounds at a time, also when the step comes early.
    KEL::KC_SOUND* current = fTrack(m_current_index);
    // When the shuffle returns the same sound, as with a single track, it is replayed without a
    // rewind first.
    if (current && current != m_tracks[next] && current->fIsPlaying())
        current->fRewind();
    m_current_index = next;
    m_tracks[next]->fReplay();
    m_playing = true;
    m_current_sound = m_tracks[next];
}

void MUSIC_PLAYER::fUpdate()
{
    // m_playing is false after fStop or a pause, so a stopped track is not taken as ended and
    // skipped.
    if (!m_tracks.empty() && m_playing && m_current_sound && !m_current_sound->fIsPlaying())
        fPlayNext();
}

void MUSIC_PLAYER::fSetVolume(float volume)
{
    // The volume is clamped once and then applied to every track, not only the one sounding.
    const float gain = SOUND_TABLE::fClampVolume(volume);
    for (KEL::KC_SOUND* track : m_tracks)
        track->fSetVolume(gain);
}

void MUSIC_PLAYER::fStop()
{
    if (KEL::KC_SOUND* current = fTrack(m_current_index))
        current->fRewind();
    // fUpdate now leaves the player alone until a track is played again.
    m_playing = false;
}

void MUSIC_PLAYER::fTogglePause()
{
    KEL::KC_SOUND* current = fTrack(m_current_index);
    if (!current)
        return;
    // A pause calls the sound's fStop; fStop above rewinds instead. The flag flips only when there
    // is a current track.
    if (m_playing)
        current->fStop();
    else
        current->fPlay();
    m_playing = !m_playing;
}

KEL::KC_SOUND* MUSIC_PLAYER::fTrack(int index) const
{
    // Null for any index outside m_tracks, so the callers also work with an empty player.
    return (index >= 0 && index < int(m_tracks.size())) ? m_tracks[index] : nullptr;
}
