// Level files the board refuses, through the manager and the game's board: a
// level chosen on the levels screen, or replayed, whose file is missing,
// broken, lays out no tile or a single one, nests too deep or holds more than
// a level may, tells the player with a box and leaves the player on the
// levels screen with the profile as it was. The files are the reproducers
// kept beside the level fuzzer's inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/kc_callback.h"
#include "engine/resources/kc_file_system.h"
#include "engine/service/kc_game.h"
#include "game/board/board_report.h"
#include "game/screens/field_board.h"
#include "screen_run_fixture.h"
#include "support/test_support.h"

namespace
{
namespace fs = std::filesystem;

// Past the six shipped packs: no shipped file answers to its level names, so the test's own
// repository does.
constexpr int32_t kcFAULT_PACK = 7;
constexpr const char* kcFAULT_REPOSITORY = "level_refusal_run";

struct FAULT
{
    const char* what;
    const char* file; // a reproducer of tests/fuzz_game/regressions/level; empty: no level file at all
};
const FAULT kcFAULTS[] = {
    {"a tiles element with no tile", "notiles.xml"},
    {"a single tile", "onetile.xml"},
    {"another root element", "otherroot.xml"},
    {"a level nested twenty elements deep", "deep20_with_tiles.xml"},
    {"500 tiles stacked on one cell", "stack500.xml"},
    {"no level file", ""},
};

std::string fReproducer(const std::string& name)
{
    return TEST_SUPPORT::fReadFile(std::string(VAVADID_TEST_SOURCE_DIR) +
                                   "/tests/fuzz_game/regressions/level/" + name);
}

// Eight tiles in two rows: a level the board opens.
std::string fSmallLevel()
{
    std::string text = "<?xml version=\"1.0\"?>\n<tiles specsTotal=\"0\" tilesDistance=\"0\">\n";
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column)
            text += "\t<tile posx=\"" + std::to_string(13 + 2 * column) + "\" posy=\"" +
                    std::to_string(8 + 2 * row) + "\" level=\"0\" type=\"0\"/>\n";
    return text + "</tiles>\n";
}

class LevelRefusalRun : public SCREEN_RUN
{
  protected:
    void SetUp() override {}

    // The game started as the program starts it, with the game's own board, a returning player
    // who has seen the end comics (so a level's start would record itself as the last one played).
    void fStartWithTheGameBoard(const GAME_RUN::OPTIONS& options = GAME_RUN::OPTIONS())
    {
        fStart(options);
        if (HasFatalFailure())
            return;
        m_run.fSetBoardFactory([] { return std::make_unique<FIELD_BOARD>(); });
        fReturningPlayer();
        m_profile->seen_end_comics = true;
    }

    // The level files of the fault pack, written before the repository is listed.
    void fWriteFaultPack(const std::vector<std::string>& texts)
    {
        m_folder = fs::path(VAVADID_TEST_BUILD_DIR) / "Resources" / kcFAULT_REPOSITORY;
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        for (size_t n = 0; n < texts.size(); ++n)
            if (!texts[n].empty())
                fWriteLevel(int32_t(n) + 1, texts[n]);
        kcGAME->fAddPlainRepository(kcFAULT_REPOSITORY);
    }
    // Every file as long as the longest reproducer (padded with blanks after its end): the plain
    // repository keeps the sizes it listed, and a level that goes bad during the test keeps its size.
    void fWriteLevel(int32_t level, std::string text)
    {
        constexpr size_t kcPADDED_SIZE = 32768;
        text.resize(std::max(text.size(), kcPADDED_SIZE), ' ');
        std::ofstream(m_folder / VAVADID_GAME_MANAGER::fLevelFileName(kcFAULT_PACK, level), std::ios::binary)
            << text;
    }
    void TearDown() override
    {
        if (!m_folder.empty())
            fs::remove_all(m_folder);
    }

    // Everything the players file would keep of the player, and the file itself.
    std::string fProfileNow()
    {
        const std::string copy = TEST_SUPPORT::fMakeTempFolder("level_refusal_profile") + "/player.xml";
        m_profile->fSavePlayer(copy);
        return TEST_SUPPORT::fReadFile(copy) + "\n--- on disk ---\n" +
               TEST_SUPPORT::fReadFile(m_run.fPlayersFile());
    }

    // The levels screen of a pack, its buttons at rest, the first `open` levels playable.
    void fOnTheLevelsScreen(int32_t pack, int32_t open)
    {
        for (int32_t level = 0; level < open - 1; ++level)
            m_profile->levels[size_t(std::min(pack, 6) - 1)][size_t(level)] = 1;
        fInPack(pack);
        fEnterScreen(SCREEN_TITLE, SCREEN_LEVELS); // the shelf and the levels slide in
        m_run.fRunTicks(kcPANEL_SLIDE_TICKS);
        ASSERT_FALSE(m_manager->m_menu_slide.fIsRunning());
        ASSERT_EQ(m_manager->m_state, SCREEN_LEVELS);
        ASSERT_FALSE(m_manager->m_screen_slide.fIsRunning());
    }

    // The box over the screen tells that the level could not be opened.
    void fExpectTheBox()
    {
        const STORE_MESSAGE_BOX& box = *m_manager->m_general_box;
        EXPECT_TRUE(box.fIsShown());
        EXPECT_EQ(box.m_id, STORE_MESSAGE_BOX::QUESTION_LEVEL_NOT_OPENED);
        EXPECT_EQ(box.m_text, m_manager->m_strings.m_texts[LOCALISED_TEXTS::TEXT_LEVEL_NOT_OPENED]);
        EXPECT_EQ(box.m_text, L"This level could not be opened.");
    }

    // A level clicked on the levels screen: the game's box and no other (the log says why), Ok, and
    // still the levels screen, no board, the profile as it was.
    void fChooseRefusedLevel(int32_t level, const std::string& screenshot = std::string())
    {
        const std::string profile = fProfileNow();
        const int reports = BOARD_REPORT::fCount();
        const std::vector<std::string> boxes = m_run.fMessageBoxTexts();
        fClick(m_manager->m_level_buttons[size_t(level - 1)].get(), 6);
        ASSERT_TRUE(m_run.fRunUntil([this] { return !m_manager->m_general_box->m_slide.fIsRunning(); },
                                    kcPANEL_SLIDE_TICKS));
        m_said = kcMESSAGE;
        EXPECT_EQ(m_run.fMessageBoxTexts(), boxes) << "the game's own box alone tells the player";
        if (!screenshot.empty())
        {
            m_run.fScreenshotAt(m_run.fTick(), screenshot);
            m_run.fRunTicks(1);
            EXPECT_NE(m_run.fScreenshot(screenshot), nullptr);
        }
        fExpectTheBox();
        EXPECT_GT(BOARD_REPORT::fCount(), reports) << "the board says why in the log";
        EXPECT_NE(
            m_said.find(VAVADID_GAME_MANAGER::fLevelFileName(m_manager->m_pack, level) + " is not started: "),
            std::string::npos)
            << m_said;
        EXPECT_EQ(m_manager->m_state, SCREEN_LEVELS);
        EXPECT_EQ(m_manager->m_pending_state, SCREEN_LEVELS);
        EXPECT_EQ(m_manager->m_board, nullptr);
        fPress(GAME_RUN::KEY_RETURN, 2);
        EXPECT_FALSE(m_manager->m_general_box->fIsShown());
        EXPECT_TRUE(
            m_run.fRunUntil([this] { return !m_manager->m_general_box->fIsVisible(); }, kcPANEL_SLIDE_TICKS));
        m_run.fRunTicks(kcPANEL_SLIDE_TICKS); // long enough for a level start to show itself
        EXPECT_EQ(m_manager->m_state, SCREEN_LEVELS);
        EXPECT_EQ(m_manager->m_pending_state, SCREEN_LEVELS);
        EXPECT_EQ(m_manager->m_board, nullptr);
        EXPECT_EQ(fProfileNow(), profile);
    }

    fs::path m_folder;
    std::string m_said; // what the log said last when the level was refused
};

TEST_F(LevelRefusalRun, EachRefusedLevelIsToldAndTheLevelsScreenStaysWithTheProfileAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(fStartWithTheGameBoard());
    std::vector<std::string> texts;
    for (const FAULT& fault : kcFAULTS)
        texts.push_back(*fault.file ? fReproducer(fault.file) : std::string());
    for (size_t n = 0; n + 1 < texts.size(); ++n)
        ASSERT_FALSE(texts[n].empty()) << kcFAULTS[n].file;
    ASSERT_NO_FATAL_FAILURE(fWriteFaultPack(texts));
    ASSERT_NO_FATAL_FAILURE(fOnTheLevelsScreen(kcFAULT_PACK, int32_t(std::size(kcFAULTS))));
    for (size_t n = 0; n < std::size(kcFAULTS); ++n)
    {
        SCOPED_TRACE(kcFAULTS[n].what);
        fChooseRefusedLevel(int32_t(n) + 1, n == 0 ? "level_not_opened" : "");
    }
}

TEST_F(LevelRefusalRun, AReplayOfALevelWhoseFileWentBadLeavesForTheLevelsScreen)
{
    GAME_RUN::OPTIONS options;
    options.draw_every = 5; // a long run that looks at no picture
    ASSERT_NO_FATAL_FAILURE(fStartWithTheGameBoard(options));
    // The pack past the shipped ones is no pack to record as the last one played: the levels screen
    // would put it back within the six when the level is left.
    m_profile->seen_end_comics = false;
    const std::string good = fSmallLevel();
    ASSERT_NO_FATAL_FAILURE(fWriteFaultPack({good}));
    ASSERT_NO_FATAL_FAILURE(fOnTheLevelsScreen(kcFAULT_PACK, 1));
    for (const FAULT& fault : kcFAULTS)
    {
        SCOPED_TRACE(fault.what);
        fWriteLevel(1, good);
        fClick(m_manager->m_level_buttons[0].get(), 3);
        ASSERT_TRUE(m_run.fRunUntilState(SCREEN_LEVEL_START, 100));
        m_run.fRunTicks(2 * kcPANEL_SLIDE_TICKS); // the tiles fly in, the start panel slides down
        fPress(GAME_RUN::KEY_RETURN);
        ASSERT_TRUE(m_run.fRunUntilState(SCREEN_PLAYING, 100));
        const std::string profile = fProfileNow();

        // The file goes bad (or goes) during the level; the player asks for the level again.
        if (*fault.file)
            fWriteLevel(1, fReproducer(fault.file));
        else
            fs::remove(m_folder / VAVADID_GAME_MANAGER::fLevelFileName(kcFAULT_PACK, 1));
        m_manager->m_general_box->fShowQuestion(STORE_MESSAGE_BOX::QUESTION_REPLAY_LEVEL, L"again?", 512.0f,
                                                384.0f);
        const std::vector<std::string> boxes = m_run.fMessageBoxTexts();
        fPress(GAME_RUN::KEY_RETURN);
        ASSERT_TRUE(m_run.fRunUntil(
            [this] { return m_manager->m_general_box->m_id == STORE_MESSAGE_BOX::QUESTION_LEVEL_NOT_OPENED; },
            2 * kcPANEL_SLIDE_TICKS));
        fExpectTheBox();
        EXPECT_EQ(m_run.fMessageBoxTexts(), boxes) << "the game's own box alone tells the player";
        m_run.fRunTicks(kcPANEL_SLIDE_TICKS);
        EXPECT_NE(m_manager->m_state, SCREEN_LEVEL_START) << "no start panel for a level that is not there";
        fPress(GAME_RUN::KEY_RETURN);
        ASSERT_TRUE(m_run.fRunUntilState(SCREEN_LEVELS, 2 * kcPANEL_SLIDE_TICKS));
        EXPECT_EQ(m_manager->m_board, nullptr);
        m_run.fRunTicks(kcPANEL_SLIDE_TICKS);
        EXPECT_EQ(m_manager->m_state, SCREEN_LEVELS);
        EXPECT_EQ(fProfileNow(), profile);
    }
}

// A level of 64 MiB of blanks after its tiles, packed in 64 KB with a password: it is refused on
// the size its archive declares before anything is allocated or inflated for it (before, the game
// read it whole, twice, and opened it; the same level of 512 MiB froze the game for 12 s and took
// 1.7 GB).
TEST_F(LevelRefusalRun, ALevelThatInflatesFarPastItsBoundIsRefusedUnread)
{
    ASSERT_NO_FATAL_FAILURE(fStartWithTheGameBoard());
    const fs::path archive = fs::path(VAVADID_TEST_BUILD_DIR) / "Resources" / "level_refusal_run_bomb";
    const std::string command = "/usr/bin/python3 '" + std::string(VAVADID_TEST_SOURCE_DIR) +
                                "/tests/screens/level_zip_bomb.py' '" + VAVADID_TEST_SOURCE_DIR + "' '" +
                                archive.string() + "' " +
                                VAVADID_GAME_MANAGER::fLevelFileName(kcFAULT_PACK, 1) + " bomb-password 64";
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_LT(fs::file_size(archive), 100000u);
    ASSERT_EQ(kcGAME->fAddRepository("level_refusal_run_bomb", "bomb-password"), 1);
    const int reads = kcGAME_FILE_SYSTEM->fReadCount(VAVADID_GAME_MANAGER::fLevelFileName(kcFAULT_PACK, 1));
    ASSERT_NO_FATAL_FAILURE(fOnTheLevelsScreen(kcFAULT_PACK, 1));
    fChooseRefusedLevel(1);
    fs::remove(archive);
    EXPECT_EQ(kcGAME_FILE_SYSTEM->fReadCount(VAVADID_GAME_MANAGER::fLevelFileName(kcFAULT_PACK, 1)),
              reads + 1);
    // The loader's reason is the log's.
    EXPECT_NE(m_said.find("holds " + std::to_string(67110538) + " bytes, more than the 262144 allowed"),
              std::string::npos)
        << m_said;
}

// A level is read from its repository once when it starts: the loader's parse tells whether it
// parsed whole, so nothing reads the file a second time to check.
TEST_F(LevelRefusalRun, ALevelIsReadOnceWhenItStarts)
{
    ASSERT_NO_FATAL_FAILURE(fStartWithTheGameBoard());
    m_profile->seen_end_comics = false;
    ASSERT_NO_FATAL_FAILURE(fWriteFaultPack({fSmallLevel()}));
    ASSERT_NO_FATAL_FAILURE(fOnTheLevelsScreen(kcFAULT_PACK, 1));
    const std::string name = VAVADID_GAME_MANAGER::fLevelFileName(kcFAULT_PACK, 1);
    const int reads = kcGAME_FILE_SYSTEM->fReadCount(name);
    fClick(m_manager->m_level_buttons[0].get(), 3);
    ASSERT_TRUE(m_run.fRunUntilState(SCREEN_LEVEL_START, 100));
    EXPECT_NE(m_manager->m_board, nullptr);
    EXPECT_EQ(kcGAME_FILE_SYSTEM->fReadCount(name), reads + 1);
}

// A start folder whose levels archive is a text file: every level is missing.
std::string fStartFolderWithoutALevelsArchive()
{
    const fs::path built = fs::path(VAVADID_TEST_BUILD_DIR) / "Resources";
    const fs::path folder = TEST_SUPPORT::fMakeTempFolder("levels_not_a_zip");
    fs::create_directories(folder / "Resources" / "XML");
    for (const auto& entry : fs::directory_iterator(built))
        if (entry.path().filename() != "XML")
            fs::create_symlink(entry.path(), folder / "Resources" / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(built / "XML"))
        if (entry.path().filename() != "levels")
            fs::create_symlink(entry.path(), folder / "Resources" / "XML" / entry.path().filename());
    std::ofstream(folder / "Resources" / "XML" / "levels")
        << "These are not the levels you are looking for.\n";
    return folder.string();
}

TEST_F(LevelRefusalRun, ALevelsArchiveThatIsNoZipIsToldAtTheLevelChoice)
{
    GAME_RUN::OPTIONS options;
    options.start_folder = fStartFolderWithoutALevelsArchive();
    ASSERT_NO_FATAL_FAILURE(fStartWithTheGameBoard(options));
    ASSERT_NO_FATAL_FAILURE(fOnTheLevelsScreen(1, 2));
    fChooseRefusedLevel(2);
}
// A start folder whose tiles archive holds both tile pictures as given: the file's bytes, or none.
std::string fStartFolderWithTilePictures(const std::string& name, const std::string& picture)
{
    const fs::path built = fs::path(VAVADID_TEST_BUILD_DIR) / "Resources";
    const fs::path folder = TEST_SUPPORT::fMakeTempFolder(name);
    fs::create_directories(folder / "Resources" / "data");
    for (const auto& entry : fs::directory_iterator(built))
        if (entry.path().filename() != "data")
            fs::create_symlink(entry.path(), folder / "Resources" / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(built / "data"))
        if (entry.path().filename() != "tiles")
            fs::create_symlink(entry.path(), folder / "Resources" / "data" / entry.path().filename());
    const std::string password = "'QWe3816&kdsRT#%)pxz274MKL593gqqTRA_-'";
    const std::string command = "/usr/bin/python3 '" + std::string(VAVADID_TEST_SOURCE_DIR) +
                                "/tests/e2e/bad_resources.py' repack '" +
                                (built / "data" / "tiles").string() + "' " + password + " " + password +
                                " '" + (folder / "Resources" / "data" / "tiles").string() +
                                "' 'tileset1.png=" + picture + "' 'tileset2.png=" + picture + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return folder.string();
}

TEST_F(LevelRefusalRun, TilePicturesOfOnePixelAreToldOnceAsAResourceThatCannotBeLoaded)
{
    GAME_RUN::OPTIONS options;
    options.start_folder =
        fStartFolderWithTilePictures("tile_pictures_of_one_pixel", std::string(VAVADID_TEST_SOURCE_DIR) +
                                                                       "/tests/screens/tile_set/px1.png");
    ASSERT_NO_FATAL_FAILURE(fStartWithTheGameBoard(options));
    ASSERT_NO_FATAL_FAILURE(fOnTheLevelsScreen(1, 1));
    // Level 1 chosen twice: the pictures are looked for at each start, and told of once.
    for (int start = 0; start < 2; ++start)
    {
        fClick(m_manager->m_level_buttons[0].get(), 3);
        ASSERT_TRUE(m_run.fRunUntilState(SCREEN_LEVEL_START, 100));
        m_run.fRunTicks(2 * kcPANEL_SLIDE_TICKS);
        if (start == 0)
        {
            m_run.fScreenshotAt(m_run.fTick(), "tile_pictures_of_one_pixel");
            m_run.fRunTicks(1);
        }
        fEnterScreen(SCREEN_LEVEL_START, SCREEN_LEVELS);
        m_run.fRunTicks(kcPANEL_SLIDE_TICKS);
    }
    const std::vector<std::string> boxes = m_run.fMessageBoxTexts();
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_EQ(boxes[0],
              "Cant load content : tileset2.png\nThe tile picture is 1 x 1 pixels; a tile set needs "
              "504 x 420 at least, and no other set is that large.");
}
} // namespace
