// Resources the game cannot use, the game started on them as the program starts: each is told once
// a session, by the loader's box that names it, however many screens ask for it (the bold font's
// description is asked for by the splash and twice by the manager's fonts; the tile set's file by
// the options panel, the help panel and every level's start; the menus' effects and the trophies by
// the loading and every rebuilding of the menus; the balance by every level's start).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "game/data/vavadid_consts.h"
#include "game/screens/field_board.h"
#include "game/screens/screen_particles.h"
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

// The archive of the start folder made anew from the build's, its member's bytes those of the file.
void fRepack(const std::string& folder, const std::string& archive, const std::string& password,
             const std::string& member, const fs::path& file)
{
    const std::string built = std::string(VAVADID_TEST_BUILD_DIR) + "/Resources/" + archive;
    const std::string quoted = "'" + password + "'";
    const std::string command = "/usr/bin/python3 '" + std::string(VAVADID_TEST_SOURCE_DIR) +
                                "/tests/e2e/bad_resources.py' repack '" + built + "' " + quoted + " " +
                                quoted + " '" + folder + "/Resources/" + archive + "' '" + member + "=" +
                                file.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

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
    ASSERT_NO_FATAL_FAILURE(
        fRepack(folder, "XML/config", VAVADID_CONSTS::CONFIG_PASSWORD, "tiles.xml", tiles));
    ASSERT_NO_FATAL_FAILURE(fStartIn(folder));
    ASSERT_NO_FATAL_FAILURE(fOpenOptionsPanel());
    fShutPanels();
    m_run.fRunTicks(kcPANEL_SLIDE_TICKS);
    ASSERT_NO_FATAL_FAILURE(fStartTheFirstLevelTwice());
    fExpectOneBoxNaming("tiles.xml");
}

// Files the loader gives whole that lack what the game needs of them. The game tells of each through
// the loader's box, naming the file (or the picture) and saying what it lacks, once however many
// screens ask for it, and asks for no resource by no name.
enum class ASKED_BY
{
    OPTIONS_AND_LEVELS, // the options panel, then the first level started twice
    LEVELS,             // the first level started twice
    MENUS_REBUILT,      // the menus rebuilt twice, as after a level's end, with trophy 1 earned
};

struct DAMAGED_MEMBER
{
    const char* name; // the test's and its folder's
    const char* archive;
    const char* password;
    const char* member;
    const char* asset;       // its source under assets/xml, changed as below; null: the replacement alone
    const char* cut;         // the text of the source taken out
    const char* replacement; // and what is put in its place
    ASKED_BY asked_by;
    const char* told; // the one box: the resource it names, and the reason
    const char* why;
    size_t title_effects; // the menus' effects drawn: "particles.xml" names two
};

// A case is shown by its name in the test's output.
void PrintTo(const DAMAGED_MEMBER& damage, std::ostream* out)
{
    *out << damage.name;
}

constexpr const char* kcTROPHIES_PASSWORD =
    "rooa%%725tbx61947kPLqbvcyXGU+--3+8_-hzz512vk86431927613MRTTLpzqa";

const DAMAGED_MEMBER kcDAMAGED_MEMBERS[] = {
    {"TilesFileWithoutASet", "XML/config", VAVADID_CONSTS::CONFIG_PASSWORD, "tiles.xml", nullptr, "",
     "<?xml version=\"1.0\"?><tiles/>", ASKED_BY::OPTIONS_AND_LEVELS, "tiles.xml",
     "It names no tile set with a picture (a set with a pic): the tiles cannot be drawn.", 2},
    {"TileSetWithoutItsOptionsPicture", "XML/config", VAVADID_CONSTS::CONFIG_PASSWORD, "tiles.xml",
     "tiles.xml", " options_btn=\"tileset1_btn.png\"", "", ASKED_BY::OPTIONS_AND_LEVELS, "tiles.xml",
     "Its tile set number 1 names no picture for the options panel (options_btn).", 2},
    {"BalanceWithoutMultiplierSteps", "XML/config", VAVADID_CONSTS::CONFIG_PASSWORD, "balance.xml",
     "balance.xml", "multi_incr_ap=\"10\"", "multi_incr_ap=\"0\"", ASKED_BY::LEVELS, "balance.xml",
     "Its multi_incr_ap must be above 0: the multiplier's bar is not shown.", 2},
    {"ParticleDescriptionWithoutATexture", "data/particles", "947", "petals.xml", "particles/petals.xml",
     " texture=\"petal.png\"", "", ASKED_BY::MENUS_REBUILT, "petals.xml",
     "It names no texture: its effect is left out.", 1},
    {"TrophyWithoutItsPicture", "data/trophies", kcTROPHIES_PASSWORD, "trophies.xml", "trophies.xml",
     " pic=\"trophy01.png\"", "", ASKED_BY::MENUS_REBUILT, "trophies.xml",
     "It names no picture for trophy 1.", 2},
};

class DamagedMemberRun : public ResourceRefusalRun, public ::testing::WithParamInterface<DAMAGED_MEMBER>
{
  protected:
    // The member's bytes, in a file of the start folder.
    static fs::path fWriteMember(const std::string& folder, const DAMAGED_MEMBER& damage)
    {
        std::string text = damage.replacement;
        if (damage.asset)
        {
            text =
                TEST_SUPPORT::fReadFile(std::string(VAVADID_TEST_SOURCE_DIR) + "/assets/xml/" + damage.asset);
            const size_t at = text.find(damage.cut);
            EXPECT_NE(at, std::string::npos) << damage.cut;
            if (at != std::string::npos)
                text.replace(at, std::string(damage.cut).size(), damage.replacement);
        }
        const fs::path file = fs::path(folder) / damage.member;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    // The menus rebuilt as the end of a level leaves them for the packs screen, and the title entered.
    void fRebuildTheMenus()
    {
        fEnterScreen(SCREEN_LEVEL_END, SCREEN_PACKS);
        m_run.fRunTicks(kcPANEL_SLIDE_TICKS);
    }
};

TEST_P(DamagedMemberRun, IsToldOnceASessionByTheFileThatLacksIt)
{
    const DAMAGED_MEMBER& damage = GetParam();
    const std::string folder = fStartFolderWithout(damage.name, fs::path(damage.archive));
    const fs::path member = fWriteMember(folder, damage);
    ASSERT_NO_FATAL_FAILURE(fRepack(folder, damage.archive, damage.password, damage.member, member));
    ASSERT_NO_FATAL_FAILURE(fStartIn(folder));
    switch (damage.asked_by)
    {
    case ASKED_BY::OPTIONS_AND_LEVELS:
        ASSERT_NO_FATAL_FAILURE(fOpenOptionsPanel());
        m_run.fScreenshotAt(m_run.fTick(), std::string("options_after_") + damage.name);
        m_run.fRunTicks(1);
        fShutPanels();
        m_run.fRunTicks(kcPANEL_SLIDE_TICKS);
        [[fallthrough]];
    case ASKED_BY::LEVELS:
        ASSERT_NO_FATAL_FAILURE(fStartTheFirstLevelTwice());
        break;
    case ASKED_BY::MENUS_REBUILT:
        m_profile->trophies = {1};
        fRebuildTheMenus();
        fRebuildTheMenus();
        // The screens as the player sees them after: the trophies, and the title with its effects.
        fEnterScreen(SCREEN_PACKS, SCREEN_TROPHIES);
        m_run.fScreenshotAt(m_run.fTick() + kcPANEL_SLIDE_TICKS,
                            std::string("trophies_after_") + damage.name);
        m_run.fRunTicks(kcPANEL_SLIDE_TICKS + 1);
        fEnterScreen(SCREEN_TROPHIES, SCREEN_TITLE);
        m_run.fScreenshotAt(m_run.fTick() + kcPANEL_SLIDE_TICKS, std::string("title_after_") + damage.name);
        m_run.fRunTicks(kcPANEL_SLIDE_TICKS + 1);
        break;
    }
    fExpectOneBoxNaming(damage.told);
    EXPECT_EQ(m_manager->m_title_particles.m_systems.size(), damage.title_effects);
    EXPECT_EQ(
        m_run.fMessageBoxTexts(),
        std::vector<std::string>{"Cant load content : " + std::string(damage.told) + "\n" + damage.why});
}

INSTANTIATE_TEST_SUITE_P(, DamagedMemberRun, ::testing::ValuesIn(kcDAMAGED_MEMBERS),
                         [](const ::testing::TestParamInfo<DAMAGED_MEMBER>& info)
                         { return info.param.name; });

} // namespace
