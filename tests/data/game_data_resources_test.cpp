// The game data read through the engine's game service, loader and sound
// device from a Resources folder of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/kc_file_system.h"
#include "engine/resources/kc_resource_loader.h"
#include "engine/service/kc_game.h"
#include "engine/sound/kc_sound.h"
#include "game/data/music_player.h"
#include "game/data/sound_table.h"
#include "game/data/vavadid_consts.h"
#include "game_data_fixtures.h"
#include "support/test_support.h"

namespace
{
void fWrite(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void fWriteTone(const std::string& path)
{
    const std::vector<uint8_t>& tone = GAME_DATA_FIXTURES::fToneBytes();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(tone.data()), std::streamsize(tone.size()));
}

// The Resources folder of this test: the constants, the effect timings, the
// developer file, two of the sixteen sounds and a music list naming one
// missing track. The engine's file system and loader are pointed at it.
void fMakeResources()
{
    const std::string folder = TEST_SUPPORT::fMakeTempFolder("Resources") + "/";
    fWrite(folder + "XML/config/consts.xml",
           "<?xml version='1.0'?><vavadid_consts window_header='Fixture' company_name='Studio'"
           " documents_folder_name='Game' SOUND='true' MUSIC='true' FPS_LIMIT='30'/><yes_no_wdgt/>");
    fWrite(folder + "XML/config/fx_params.xml",
           "<effects><tilestrail chip_trail_frequency='0.5' chip_trail_length='4'/></effects>");
    fWrite(folder + "cheating.txt", "");
    fWriteTone(folder + "data/audio/button_click.ogg");
    fWriteTone(folder + "data/audio/tile_select.ogg");
    for (const char* track : {"one.ogg", "two.ogg", "three.ogg"})
        fWriteTone(folder + "data/audio/" + track);
    fWrite(folder + "data/audio/music.xml", "<MUSIC><first_track file='one.ogg'/><t file='two.ogg'/>"
                                            "<t file='missing.ogg'/><t file='three.ogg'/></MUSIC>");

    KEL::KC_GAME::fGetGame();
    kcGAME_FILE_SYSTEM->fSetResourcesFolder(folder);
    kcGAME_FILE_SYSTEM->fSetCurrentFolder(folder);
    if (!kcGAME_RESOURCE_LOADER)
        kcGAME_RESOURCE_LOADER = new KEL::KC_RESOURCE_LOADER;
}
} // namespace

TEST(GAME_DATA_RESOURCES, ConstantsSoundsAndMusicFromTheRepositories)
{
    GAME_DATA_REQUIRE_DEVICE();
    fMakeResources();
    TEST_SUPPORT::fClearMessageBoxes();

    VAVADID_CONSTS* consts = VAVADID_CONSTS::fGetConsts();
    ASSERT_NE(consts, nullptr);
    EXPECT_EQ(consts->window_header, "Fixture");
    EXPECT_EQ(consts->company_name, "Studio");
    EXPECT_TRUE(consts->SOUND);
    EXPECT_TRUE(consts->MUSIC);
    EXPECT_EQ(consts->FPS_LIMIT, 30);
    EXPECT_EQ(consts->title, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(consts->chip_trail_frequency, 0.5f);
    EXPECT_TRUE(consts->developer_mode);
    // Built once: a change is kept and nothing is read again.
    consts->fps_overlay = true;
    EXPECT_EQ(VAVADID_CONSTS::fGetConsts(), consts);
    EXPECT_TRUE(VAVADID_CONSTS::fGetConsts()->fps_overlay);
    consts->fps_overlay = false;

    SOUND_TABLE table(consts->SOUND);
    ASSERT_EQ(table.m_sounds.size(), 16u);
    for (const auto& [name, sound] : table.m_sounds)
        EXPECT_EQ(sound != nullptr, name == "button_click.ogg" || name == "tile_select.ogg") << name;
    table.fSetVolume(0.0f);
    table.fPlaySound("tile_select.ogg");
    EXPECT_TRUE(table.m_sounds["tile_select.ogg"]->fIsPlaying());
    table.m_sounds["tile_select.ogg"]->fStop();

    MUSIC_PLAYER music("music.xml");
    ASSERT_EQ(music.m_tracks.size(), 3u); // the missing track is left out
    EXPECT_EQ(music.m_played, (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(music.m_playing);
    EXPECT_EQ(music.m_current_index, 0);
    EXPECT_EQ(music.m_current_sound, music.m_tracks[0]);
    EXPECT_TRUE(music.m_tracks[0]->fIsPlaying());
    float gain = -1.0f;
    alGetSourcef(music.m_tracks[0]->m_source, AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.0f); // silent until the player's volume is applied
    music.fStop();
    EXPECT_TRUE(TEST_SUPPORT::fMessageBoxes().empty());
}
