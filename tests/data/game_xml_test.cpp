// Game files a player or a level author can break are refused when they did
// not parse, never read in part.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/kc_callback.h"
#include "engine/resources/kc_file_system.h"
#include "engine/resources/kc_resource_loader.h"
#include "engine/service/kc_game.h"
#include "game/data/game_xml.h"
#include "game/data/music_player.h"
#include "game/data/sound_table.h"
#include "game/data/vavadid_consts.h"
#include "game_data_fixtures.h"
#include "support/recorded_errors.h"
#include "support/test_support.h"

namespace
{
// A Resources folder and a loader of the test's own behind the game service,
// with the error hook recorded; everything is put back afterwards.
class GAME_XML_TEST : public testing::Test
{
  protected:
    // Ends in a slash, so paths relative to the Resources folder are simply appended to it.
    std::string m_folder;
    KEL::KC_RESOURCE_LOADER m_loader;
    // The game's loader from before SetUp. TearDown puts it back before m_loader is destroyed, so
    // the global never points at a dead loader.
    KEL::KC_RESOURCE_LOADER* m_saved_loader = nullptr;
    std::string m_saved_resources;
    std::string m_saved_working;
    // Gathers what the error hook reports during the test; fMessages gives it back in order.
    TEST_SUPPORT::RECORDED_ERRORS m_errors;

    void SetUp() override
    {
        // Must come before anything is saved: building the game service clears the engine's
        // globals, and that would wipe whatever SetUp had just set.
        KEL::KC_GAME::fGetGame();
        m_folder = TEST_SUPPORT::fMakeTempFolder("game_xml_resources") + "/";
        m_saved_resources = kcGAME_FILE_SYSTEM->m_resources_folder;
        // The current folder is changed below, so the working directory is saved here and TearDown
        // restores it.
        m_saved_working = std::filesystem::current_path().string();
        kcGAME_FILE_SYSTEM->fSetResourcesFolder(m_folder);
        kcGAME_FILE_SYSTEM->fSetCurrentFolder(m_folder);
        m_saved_loader = kcGAME_RESOURCE_LOADER;
        kcGAME_RESOURCE_LOADER = &m_loader;
        // Clears the recorded boxes so that each count below sees only this test's boxes.
        TEST_SUPPORT::fClearMessageBoxes();
    }

    void TearDown() override
    {
        kcGAME_RESOURCE_LOADER = m_saved_loader;
        kcGAME_FILE_SYSTEM->fSetResourcesFolder(m_saved_resources);
        kcGAME_FILE_SYSTEM->fSetCurrentFolder(m_saved_working);
    }

    // The boxes shown so far whose text names the resource, as "caption|text".
    static std::vector<std::string> fBoxesAbout(const std::string& name)
    {
        std::vector<std::string> boxes;
        // This is a substring match, so a name that is part of a longer file's name would pick up
        // that file's boxes too.
        for (const TEST_SUPPORT::RECORDED_MESSAGE_BOX& box : TEST_SUPPORT::fMessageBoxes())
            if (box.m_text.find(name) != std::string::npos)
                boxes.push_back(box.m_caption + "|" + box.m_text);
        return boxes;
    }

    void fWrite(const std::string& relative, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(m_folder + relative).parent_path());
        // Binary mode with a std::string writes every byte unchanged, including the NUL byte that
        // cut.xml embeds.
        std::ofstream(m_folder + relative, std::ios::binary) << text;
    }
};

TEST_F(GAME_XML_TEST, BrokenConstantsStayZero)
{
    // The first element is whole, but the trailing "<cut" stops the document parsing. Nothing may
    // be taken from the part that did parse.
    fWrite("XML/config/consts.xml", "<vavadid_consts window_header='Half' FPS_LIMIT='30' SOUND='true'/><cut");
    fWrite("XML/config/fx_params.xml", "<effects><tilestrail chip_trail_frequency='0.5'/></effects>");
    VAVADID_CONSTS consts = VAVADID_CONSTS::fLoadFromResources();
    EXPECT_EQ(consts.window_header, "");
    EXPECT_EQ(consts.FPS_LIMIT, 0);
    EXPECT_FALSE(consts.SOUND);
    EXPECT_EQ(consts.chip_trail_frequency, 0.0f) << "without the constants the timings are not read";
    ASSERT_EQ(m_errors.fMessages().size(), 1u);
    // rfind with position 0 tests for a prefix: the parser's own reason follows the colon.
    EXPECT_EQ(m_errors.fMessages()[0].rfind("Cant parse XML/config consts.xml: ", 0), 0u)
        << m_errors.fMessages()[0];
    ASSERT_EQ(TEST_SUPPORT::fMessageBoxes().size(), 1u);
    EXPECT_EQ(TEST_SUPPORT::fMessageBoxes()[0].m_text.rfind("consts.xml\nThe document does not parse: ", 0),
              0u)
        << TEST_SUPPORT::fMessageBoxes()[0].m_text;
}

TEST_F(GAME_XML_TEST, BrokenEffectTimingsStayZero)
{
    fWrite("XML/config/consts.xml", "<vavadid_consts window_header='Whole' FPS_LIMIT='30'/>");
    // The closing </oops> does not match <effects>, so the timings file fails to parse even though
    // every attribute inside it is well formed.
    fWrite("XML/config/fx_params.xml",
           "<effects><tilestrail chip_trail_frequency='0.5'/><remove_chip_level_complete "
           "remove_chip_level_complete='0.25'/></oops>");
    VAVADID_CONSTS consts = VAVADID_CONSTS::fLoadFromResources();
    // The constants still load: a broken timings file leaves only the timings at zero.
    EXPECT_EQ(consts.window_header, "Whole");
    EXPECT_EQ(consts.FPS_LIMIT, 30);
    EXPECT_EQ(consts.chip_trail_frequency, 0.0f);
    EXPECT_EQ(consts.remove_chip_level_complete, 0.0f);
    ASSERT_EQ(m_errors.fMessages().size(), 1u);
    EXPECT_NE(m_errors.fMessages()[0].find("fx_params.xml"), std::string::npos) << m_errors.fMessages()[0];
}

TEST_F(GAME_XML_TEST, WholeDocumentsAreGivenAndDamagedOnesRefused)
{
    std::string deep;
    // Nests MAX_DEPTH + 1 elements, one level past the limit. With a limit of 16, for example,
    // that makes 17 <a> elements.
    for (size_t level = 0; level <= GAME_XML::MAX_DEPTH; ++level)
        deep += "<a>";
    for (size_t level = 0; level <= GAME_XML::MAX_DEPTH; ++level)
        deep += "</a>";
    std::string cut = "<level><tile/></level>";
    // Everything before the NUL is a whole document, so a reader that stopped at the NUL would
    // accept the file. The test expects it refused.
    cut += '\0';
    cut += "<tile/>";
    fWrite("XML/levels/whole.xml", "<level><tile x='1'/></level>");
    fWrite("XML/levels/broken.xml", "<level><tile x='1'/>");
    fWrite("XML/levels/cut.xml", cut);
    fWrite("XML/levels/deep.xml", deep);
    ASSERT_EQ(KEL::KC_GAME::fGetGame()->fAddPlainRepository("XML/levels"), 1);

    const pugi::xml_document* whole = GAME_XML::fLoadWhole("whole.xml");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->child("level").child("tile").attribute("x").as_int(), 1);
    for (const char* name : {"broken.xml", "cut.xml", "deep.xml"})
    {
        EXPECT_EQ(GAME_XML::fLoadWhole(name), nullptr) << name;
        // A second request is refused as well, and the checks below show that it raises no second
        // box.
        EXPECT_EQ(GAME_XML::fLoadWhole(name), nullptr) << name << ", asked again";
    }
    EXPECT_EQ(GAME_XML::fLoadWhole("absent.xml"), nullptr);
    // A null name gives null and raises no box about it.
    EXPECT_EQ(GAME_XML::fLoadWhole(nullptr), nullptr);
    // The loader tells of what it could not parse or find; the file nested too deeply, which it parsed
    // whole, the game tells of through the loader's box, once however often it is asked for.
    for (const char* broken : {"broken.xml", "cut.xml"})
    {
        ASSERT_EQ(fBoxesAbout(broken).size(), 1u) << broken;
        EXPECT_EQ(fBoxesAbout(broken)[0].rfind(
                      std::string("Cant load content |") + broken + "\nThe document does not parse: ", 0),
                  0u)
            << fBoxesAbout(broken)[0];
    }
    // deep.xml parsed, so the refusal comes from the depth check. It is told only in this one box,
    // even though the file was asked for twice.
    EXPECT_EQ(fBoxesAbout("deep.xml"),
              (std::vector<std::string>{"Cant load content |deep.xml\nIts elements nest deeper than 16 "
                                        "levels: it is not read."}));
    EXPECT_EQ(fBoxesAbout("absent.xml"), (std::vector<std::string>{"Resource not found |absent.xml"}));
    // No error-hook message names deep.xml: the hook reports only parse failures, and deep.xml
    // parsed.
    for (const std::string& message : m_errors.fMessages())
        EXPECT_EQ(message.find("deep.xml"), std::string::npos) << message;
}

TEST_F(GAME_XML_TEST, ABrokenMusicListPlaysNothing)
{
    GAME_DATA_REQUIRE_DEVICE();
    const std::vector<uint8_t>& tone = GAME_DATA_FIXTURES::fToneBytes();
    fWrite("data/audio/one.ogg", std::string(tone.begin(), tone.end()));
    // The list has no closing </MUSIC>, so it fails to parse and nothing plays, even though
    // one.ogg is a valid tone.
    fWrite("data/audio/music.xml", "<MUSIC><first_track file='one.ogg'/><t file='one.ogg'/>");
    MUSIC_PLAYER music("music.xml");
    EXPECT_TRUE(music.m_tracks.empty());
    EXPECT_FALSE(music.m_playing);
    ASSERT_EQ(m_errors.fMessages().size(), 1u);
    EXPECT_NE(m_errors.fMessages()[0].find("music.xml"), std::string::npos) << m_errors.fMessages()[0];
}

// Sounds the loader gives that the sound device cannot play, and a track the list names by no file: each
// told once, by the file's name, however often it is asked for; the list's other tracks play.
TEST_F(GAME_XML_TEST, SoundsAndTracksTheGameCannotPlayAreToldOnce)
{
    GAME_DATA_REQUIRE_DEVICE();
    const std::vector<uint8_t>& tone = GAME_DATA_FIXTURES::fToneBytes();
    fWrite("data/audio/one.ogg", std::string(tone.begin(), tone.end()));
    // Starts with the Ogg magic bytes but is no Vorbis stream, so the file is found and then fails
    // only at decoding.
    fWrite("data/audio/noise.ogg", "OggS is what it is not");
    // One <track> has no file attribute and noise.ogg is listed twice. Each fault must still give
    // exactly one box.
    fWrite("data/audio/music.xml", "<MUSIC><first_track file='one.ogg'/><track/><track file='noise.ogg'/>"
                                   "<track file='noise.ogg'/></MUSIC>");
    MUSIC_PLAYER music("music.xml");
    // Only one.ogg loads. The fileless entry and both noise.ogg entries are dropped.
    EXPECT_EQ(music.m_tracks.size(), 1u);
    // A third request for noise.ogg, made directly, still fails and adds no box, as the check
    // below shows.
    EXPECT_EQ(SOUND_TABLE::fLoadSound("noise.ogg", SOUND_TABLE::SOUND_BUFFERS, false), nullptr);
    EXPECT_EQ(fBoxesAbout("noise.ogg"),
              (std::vector<std::string>{"Cant load content |noise.ogg\nthe data is "
                                        "not an Ogg Vorbis sound, or its headers are "
                                        "damaged"}));
    // A track with no file is reported under the list's own name, since it has no file name of its
    // own.
    EXPECT_EQ(fBoxesAbout("music.xml"),
              (std::vector<std::string>{"Cant load content |music.xml\nIts track <track> names no file: it "
                                        "is not played."}));
    // The playable track raises no box.
    EXPECT_TRUE(fBoxesAbout("one.ogg").empty());
    music.fStop();
}
} // namespace
