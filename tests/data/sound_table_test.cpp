/*
 * Checks SOUND_TABLE and MUSIC_PLAYER against an OpenAL device: volume clamping, named playback,
 * reading tracks from XML and moving between tracks. Tests that need real sources call
 * GAME_DATA_REQUIRE_DEVICE and put fixture tone sounds straight into m_sounds or m_tracks, so no
 * sound files are needed. Gains are read back with alGetSourcef to see what fSetVolume set.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "engine/sound/kc_sound.h"
#include "engine/sound/kc_sound_device.h"
#include "game/data/music_player.h"
#include "game/data/sound_table.h"
#include "game_data_fixtures.h"

namespace
{
using GAME_DATA_FIXTURES::fDevice;
using GAME_DATA_FIXTURES::fToneSound;

float fGain(KEL::KC_SOUND* sound)
{
    // Starts at -1, outside every expected gain, so a read that leaves it unchanged cannot pass
    // for a clamped 0.
    float gain = -1.0f;
    alGetSourcef(sound->m_source, AL_GAIN, &gain);
    return gain;
}

// Volumes paired with the gain each source must end with: above 1 clamps to 1, below 0 to 0, and
// NAN gives 0.
const struct VOLUME_CASE
{
    float volume;
    float gain;
} VOLUME_CASES[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.4f, 0.4f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {NAN, 0.0f}};
} // namespace

TEST(SOUND_TABLE, SoundOffKeepsTheTableEmpty)
{
    // With sound off the table creates no entries, and neither playing every known name nor
    // setting the volume adds any.
    SOUND_TABLE table(false);
    EXPECT_TRUE(table.m_sounds.empty());
    for (const char* file : SOUND_TABLE::SOUND_FILES)
        table.fPlaySound(file);
    table.fSetVolume(0.5f);
    EXPECT_TRUE(table.m_sounds.empty());
}

TEST(SOUND_TABLE, SoundOnListsTheSixteenSoundsEvenWhenMissing)
{
    SOUND_TABLE table(true);
    // The key set is fixed at the sixteen names of SOUND_FILES whatever files exist.
    ASSERT_EQ(table.m_sounds.size(), 16u);
    for (const char* file : SOUND_TABLE::SOUND_FILES)
        EXPECT_EQ(table.m_sounds.count(file), 1u) << file;
    // Sounds that could not be made are kept as null and play nothing.
    for (const char* file : SOUND_TABLE::SOUND_FILES)
        table.fPlaySound(file);
    table.fPlaySound("not_a_sound.ogg");
    table.fSetVolume(0.5f);
}

TEST(SOUND_TABLE, VolumeIsClampedOnEverySound)
{
    GAME_DATA_REQUIRE_DEVICE();
    SOUND_TABLE table(false);
    KEL::KC_SOUND* click = fToneSound();
    KEL::KC_SOUND* select = fToneSound();
    ASSERT_TRUE(click && select);
    // The null entry checks that fSetVolume passes over a sound that failed to load and still
    // reaches the others.
    table.m_sounds = {{"button_click.ogg", click}, {"tile_select.ogg", select}, {"error.ogg", nullptr}};
    for (const VOLUME_CASE& c : VOLUME_CASES)
    {
        table.fSetVolume(c.volume);
        EXPECT_FLOAT_EQ(fGain(click), c.gain) << c.volume;
        EXPECT_FLOAT_EQ(fGain(select), c.gain) << c.volume;
    }
}

TEST(SOUND_TABLE, PlayingByNameStartsAndRestartsTheSound)
{
    GAME_DATA_REQUIRE_DEVICE();
    SOUND_TABLE table(false);
    KEL::KC_SOUND* select = fToneSound();
    KEL::KC_SOUND* collapse = fToneSound();
    table.m_sounds = {{"tile_select.ogg", select}, {"tile_collapse.ogg", collapse}};
    table.fSetVolume(0.0f);
    table.fPlaySound("tile_select.ogg");
    EXPECT_TRUE(select->fIsPlaying());
    EXPECT_FALSE(collapse->fIsPlaying());
    // The output mixes at its own pace: wait until it has played a little.
    ALint before = 0;
    // Caps the wait at five seconds, so a stalled mixer fails the EXPECT_GT below instead of
    // hanging.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (before <= 0 && std::chrono::steady_clock::now() < give_up)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        alGetSourcei(select->m_source, AL_SAMPLE_OFFSET, &before);
    }
    table.fPlaySound("tile_select.ogg"); // restarts from its beginning
    ALint after = -1;
    alGetSourcei(select->m_source, AL_SAMPLE_OFFSET, &after);
    EXPECT_GT(before, 0);
    // A replay must put the sample offset back below where it had reached, which tells a restart
    // from a continued play.
    EXPECT_LT(after, before);
    table.fPlaySound("tile_collapse.ogg"); // two names overlap
    EXPECT_TRUE(select->fIsPlaying());
    EXPECT_TRUE(collapse->fIsPlaying());
    select->fStop();
    collapse->fStop();
}

TEST(MUSIC_PLAYER, TrackListReading)
{
    pugi::xml_document list;
    ASSERT_TRUE(list.load_string("<MUSIC><intro file='intro.ogg'/><first_track file='a.ogg'/><!-- b -->"
                                 "<second file='b.ogg'/><third/><x file='c.ogg'><y file='nested.ogg'/></x>"
                                 "</MUSIC>"));
    // Only direct children of the root with a file attribute are listed, in order; intro, the
    // comment, third and the nested y are left out.
    EXPECT_EQ(MUSIC_PLAYER::fReadTrackNames(&list), (std::vector<std::string>{"a.ogg", "b.ogg", "c.ogg"}));
    pugi::xml_document empty;
    EXPECT_TRUE(MUSIC_PLAYER::fReadTrackNames(&empty).empty());
    EXPECT_TRUE(MUSIC_PLAYER::fReadTrackNames(nullptr).empty());
}

TEST(MUSIC_PLAYER, WithoutTracksNothingPlays)
{
    MUSIC_PLAYER player("no_such_music.xml");
    EXPECT_TRUE(player.m_tracks.empty());
    // m_playing is forced on so fUpdate runs its playing path with no tracks; fStop must still
    // clear the flag and the current sound.
    player.m_playing = true;
    player.fUpdate();
    player.fPlayNext();
    player.fSetVolume(1.0f);
    player.fStop();
    EXPECT_FALSE(player.m_playing);
    EXPECT_EQ(player.m_current_sound, nullptr);
}

TEST(MUSIC_PLAYER, MovesOnWhenATrackEndsAndStaysSilentAfterStop)
{
    GAME_DATA_REQUIRE_DEVICE();
    MUSIC_PLAYER player("no_such_music.xml");
    for (int i = 0; i < 4; ++i)
        player.m_tracks.push_back(fToneSound(true));
    // m_played is sized to the four tracks pushed by hand, since the constructor found no list.
    player.m_played.assign(4, 0);
    player.fSetVolume(0.0f);
    player.fPlayTrack(0);
    ASSERT_EQ(player.m_current_sound, player.m_tracks[0]);
    EXPECT_TRUE(player.m_tracks[0]->fIsPlaying());

    player.fUpdate(); // still playing: nothing changes
    EXPECT_EQ(player.m_current_index, 0);

    int previous = 0;
    for (int round = 0; round < 8; ++round)
    {
        // Stopping the source is how the test ends a track; fUpdate must then pick an index other
        // than the one just played.
        player.m_current_sound->fStop(); // the track has ended
        player.fUpdate();
        ASSERT_NE(player.m_current_index, previous);
        EXPECT_TRUE(player.m_current_sound->fIsPlaying());
        EXPECT_EQ(player.m_current_sound, player.m_tracks[player.m_current_index]);
        previous = player.m_current_index;
    }

    player.fStop();
    // Several frames after fStop must not restart any track.
    for (int frame = 0; frame < 5; ++frame)
        player.fUpdate();
    for (KEL::KC_SOUND* track : player.m_tracks)
        EXPECT_FALSE(track->fIsPlaying());

    player.fPlayNext();
    EXPECT_NE(player.m_current_index, previous);
    EXPECT_TRUE(player.m_playing);
    // Only one track sounds at a time, even when the next one is asked for early.
    player.fPlayNext();
    int playing = 0;
    for (KEL::KC_SOUND* track : player.m_tracks)
        playing += track->fIsPlaying() ? 1 : 0;
    // Counted over all four tracks, so the second fPlayNext must have stopped the one the first
    // started.
    EXPECT_EQ(playing, 1);

    for (const VOLUME_CASE& c : VOLUME_CASES)
    {
        player.fSetVolume(c.volume);
        for (KEL::KC_SOUND* track : player.m_tracks)
            EXPECT_FLOAT_EQ(fGain(track), c.gain) << c.volume;
    }
    player.fStop();
}
