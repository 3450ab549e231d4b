// Resources the game cannot use, the game started on them as the program starts: each is told once
// a session, by the loader's box that names it, however many screens ask for it (the bold font's
// description is asked for by the splash and twice by the manager's fonts; the tile set's file by
// the options panel and by every level's start).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/data/vavadid_consts.h"
#include "game/screens/field_board.h"
#include "screen_run_fixture.h"
#include "support/test_support.h"

namespace
{
namespace fs = std::filesystem;

// Links the tree's entries into the folder, except along the changed path (relative to the tree),
// whose folders become real ones and whose last part is left out for the test to put in place.
void fLinkTreeExcept(const fs::path& from, const fs::path& to, const fs::path& changed)
{
    fs::create_directories(to);
    const fs::path first = *changed.begin();
    for (const auto& entry : fs::directory_iterator(from))
    {
        if (entry.path().filename() != first)
            fs::create_symlink(entry.path(), to / entry.path().filename());
        else if (changed.has_parent_path())
            fLinkTreeExcept(entry.path(), to / first, changed.lexically_relative(first));
    }
}

// A start folder whose Resources/ is the build's with the entry left out.
std::string fStartFolderWithout(const std::string& name, const fs::path& entry)
{
    const std::string folder = TEST_SUPPORT::fMakeTempFolder(name);
    fLinkTreeExcept(fs::path(VAVADID_TEST_BUILD_DIR) / "Resources", fs::path(folder) / "Resources", entry);
    return folder;
}

class ResourceRefusalRun : public SCREEN_RUN
{
  protected:
    void SetUp() override {}

    // The game started on the folder as a returning player's, its title reached.
    void fStartIn(const std::string& folder)
    {
        GAME_RUN::OPTIONS options;
        options.start_folder = folder;
        options.draw_every = 5; // a run that looks at no picture
        ASSERT_NO_FATAL_FAILURE(fStartOnTheTitle(options));
        fReturningPlayer();
        m_run.fSetBoardFactory([] { return std::make_unique<FIELD_BOARD>(); });
    }

    // Level 1 of the first pack started from its levels screen and left again, twice: the game's
    // board reads the tile set at each start.
    void fStartTheFirstLevelTwice()
    {
        fInPack(1);
        fEnterScreen(SCREEN_TITLE, SCREEN_LEVELS);
        m_run.fRunTicks(kcPANEL_SLIDE_TICKS);
        ASSERT_EQ(m_manager->m_state, SCREEN_LEVELS);
        for (int start = 0; start < 2; ++start)
        {
            fClick(m_manager->m_level_buttons[0].get(), 3);
            ASSERT_TRUE(m_run.fRunUntilState(SCREEN_LEVEL_START, 100));
            m_run.fRunTicks(2 * kcPANEL_SLIDE_TICKS);
            fEnterScreen(SCREEN_LEVEL_START, SCREEN_LEVELS);
            m_run.fRunTicks(kcPANEL_SLIDE_TICKS);
        }
    }

    // The one box shown so far: the loader's, naming the resource.
    void fExpectOneBoxNaming(const std::string& name)
    {
        const std::vector<std::string> boxes = m_run.fMessageBoxTexts();
        ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
        EXPECT_EQ(boxes[0].rfind("Cant load content : " + name + "\n", 0), 0u) << boxes[0];
    }
};

// A sparse file far past the bound of its kind stands for any description the loader refuses.
void fWriteFarPastItsBound(const fs::path& path)
{
    std::ofstream(path, std::ios::binary) << "<font>";
    fs::resize_file(path, 64u << 20);
}

TEST_F(ResourceRefusalRun, ARefusedFontDescriptionIsToldOnceASession)
{
    const std::string folder = fStartFolderWithout("refused_font", "data/fonts/font_bold.fnt");
    fWriteFarPastItsBound(fs::path(folder) / "Resources/data/fonts/font_bold.fnt");
    ASSERT_NO_FATAL_FAILURE(fStartIn(folder));
    ASSERT_NO_FATAL_FAILURE(fStartTheFirstLevelTwice());
    fExpectOneBoxNaming("font_bold.fnt");
}

TEST_F(ResourceRefusalRun, ARefusedTilesFileIsToldOnceASession)
{
    const std::string folder = fStartFolderWithout("refused_tiles", "XML/config");
    const fs::path tiles = fs::path(folder) / "tiles.xml";
    fWriteFarPastItsBound(tiles);
    const std::string config = std::string(VAVADID_TEST_BUILD_DIR) + "/Resources/XML/config";
    const std::string password = std::string("'") + VAVADID_CONSTS::CONFIG_PASSWORD + "'";
    const std::string command = "/usr/bin/python3 '" + std::string(VAVADID_TEST_SOURCE_DIR) +
                                "/tests/e2e/bad_resources.py' repack '" + config + "' " + password + " " +
                                password + " '" + folder +
                                "/Resources/XML/config' 'tiles.xml=" + tiles.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    ASSERT_NO_FATAL_FAILURE(fStartIn(folder));
    ASSERT_NO_FATAL_FAILURE(fOpenOptionsPanel());
    fShutPanels();
    m_run.fRunTicks(kcPANEL_SLIDE_TICKS);
    ASSERT_NO_FATAL_FAILURE(fStartTheFirstLevelTwice());
    fExpectOneBoxNaming("tiles.xml");
}
} // namespace
