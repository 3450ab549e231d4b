// The real program started on damaged resources: a file missing from the
// Resources folder, a repository packed with another password, levels of
// garbage, pictures whose headers claim 100000 x 100000 pixels. Each must give
// a clear message and either go on without the thing or end with a non-zero
// status; none may crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

#include "started_program.h"
#include "support/test_support.h"

// This program and the one it starts are built alike: under AddressSanitizer
// (scripts/sanitize) both are.
#if defined(__SANITIZE_ADDRESS__)
#define VAVADID_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VAVADID_UNDER_ASAN 1
#endif
#endif

namespace
{
namespace fs = std::filesystem;
constexpr auto kcSTART_TIMEOUT = std::chrono::seconds(40);
constexpr int kcKILLED = STARTED_PROGRAM::kcKILLED;

const std::string kcResources = std::string(VAVADID_TEST_BUILD_DIR) + "/Resources";
const char* const kcConfigPassword = "k3-wQZ571-902tanfe86pol2";
const char* const kcLevelsPassword = "tanUEP47Hs518pxK27b-83Lqmf40726r";
const char* const kcTilesPassword = "QWe3816&kdsRT#%)pxz274MKL593gqqTRA_-";
// What the players file's report says when the constants, which name its
// folders, could not be read.
const char* const kcConstantsUnread = "The constants (consts.xml) could not be read";
// The test's own settings of the program that the started one must not see.
const std::vector<std::string> kcNOT_PASSED_ON = {"XDG_CONFIG_HOME", "KEL_*"};

// What the program is started with: its home, and its log for the tests.
std::vector<std::string> fEnvironment(const std::string& home)
{
    return {"KEL_LOG_INPUT=1", "KEL_NO_MESSAGE_BOX=1", "HOME=" + home};
}

// Mirrors the generated tree into the folder with links, except the path
// given (relative to Resources), whose folders become real ones so the entry
// can be left out or replaced.
void fLinkTreeExcept(const fs::path& from, const fs::path& to, const fs::path& changed)
{
    fs::create_directories(to);
    const std::string first = changed.begin()->string();
    for (const auto& entry : fs::directory_iterator(from))
    {
        const std::string name = entry.path().filename().string();
        if (name != first)
            fs::create_symlink(entry.path(), to / name);
        else if (fs::is_directory(entry.path()) && changed.has_parent_path())
            fLinkTreeExcept(entry.path(), to / name, changed.lexically_relative(first));
    }
}

// A start folder whose Resources/ is the build's, with the entry left out.
std::string fStartFolderWithout(const std::string& test_name, const std::string& entry)
{
    const std::string folder = TEST_SUPPORT::fMakeTempFolder(test_name);
    fLinkTreeExcept(kcResources, fs::path(folder) / "Resources", entry);
    return folder;
}

bool fRunHelper(const std::string& arguments)
{
    const std::string command = "/usr/bin/python3 '" + std::string(VAVADID_TEST_SOURCE_DIR) +
                                "/tests/e2e/bad_resources.py' " + arguments;
    return std::system(command.c_str()) == 0;
}

void fWriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// How a damaged start may end: at the title, running, or early with a non-zero status.
enum OUTCOME
{
    GOES_ON,
    GOES_ON_OR_EXITS_WITH_FAILURE,
    EXITS_WITH_FAILURE,
};

struct BAD_START
{
    const char* m_name;
    const char* m_entry;     // the path below Resources that is left out or replaced
    const char* m_mentioned; // what the message must name; null: read only later (a level's start)
    OUTCOME m_outcome;
    const char* m_consequence = nullptr; // a second text the messages must hold, when given
};

// The players file's folder in the home.
std::string fPlayersFolder(const std::string& home)
{
    return home + "/Documents/Vavadid/Vavadid Mahjong";
}

// Starts the program and checks how it ends: never by a signal, a failure with
// a non-zero status, and either way the message naming the damaged thing.
// Answers what the program said.
std::string fCheckStart(const BAD_START& start, const std::string& folder,
                        const std::string& home = std::string())
{
    SCOPED_TRACE(start.m_name);
    STARTED_PROGRAM program(
        fEnvironment(home.empty() ? TEST_SUPPORT::fMakeTempFolder(std::string(start.m_name) + "_home")
                                  : home),
        kcNOT_PASSED_ON, folder);
    EXPECT_GT(program.fPid(), 0);
    if (program.fPid() <= 0)
        return std::string();
    const bool at_title = program.fWaitForLine("state 4", kcSTART_TIMEOUT);
    if (at_title)
        program.fAskToEnd();
    const int status = program.fWaitForExit(kcSTART_TIMEOUT);
    EXPECT_NE(status, kcKILLED) << "the program neither ended nor answered:\n" << program.fOutputAndErrors();
    EXPECT_FALSE(status <= -1000 && status != kcKILLED)
        << "the program died of signal " << -1000 - status << ":\n"
        << program.fOutputAndErrors();
    if (at_title)
    {
        EXPECT_NE(start.m_outcome, EXITS_WITH_FAILURE) << program.fOutputAndErrors();
        EXPECT_EQ(status, 0) << program.fOutputAndErrors();
    }
    else
    {
        EXPECT_NE(start.m_outcome, GOES_ON) << program.fOutputAndErrors();
        EXPECT_GT(status, 0) << program.fOutputAndErrors();
    }
    for (const char* mentioned : {start.m_mentioned, start.m_consequence})
    {
        if (mentioned)
        {
            EXPECT_NE(program.fOutputAndErrors().find(mentioned), std::string::npos)
                << "no message names " << mentioned << ":\n"
                << program.fOutputAndErrors();
        }
    }
    // Every home here has its documents folder: a message blaming it would
    // send the player looking for the wrong fault.
    EXPECT_EQ(program.fOutputAndErrors().find("No documents folder"), std::string::npos)
        << program.fOutputAndErrors();
    // Every message names what it is about: none is its caption alone.
    EXPECT_EQ(program.fOutputAndErrors().find("] \n"), std::string::npos) << program.fOutputAndErrors();
    return program.fOutputAndErrors();
}

// Holds the programs started while it lives to a memory bound. An
// address-space limit does it, except under AddressSanitizer, whose shadow
// memory alone needs terabytes of address space: there the sanitizer's own
// allocator holds the bound, failing any one allocation above it and ending
// the process whose resident memory grows past it.
class MEMORY_BOUND
{
  public:
    explicit MEMORY_BOUND(uint64_t bytes)
    {
#ifdef VAVADID_UNDER_ASAN
        const char* options = std::getenv("ASAN_OPTIONS");
        m_had_options = options != nullptr;
        m_saved_options = options ? options : "";
        const std::string megabytes = std::to_string(bytes >> 20);
        const std::string bounded =
            m_saved_options + ":max_allocation_size_mb=" + megabytes + ":hard_rss_limit_mb=" + megabytes;
        m_held = setenv("ASAN_OPTIONS", bounded.c_str(), 1) == 0;
#else
        m_held = getrlimit(RLIMIT_AS, &m_saved_limit) == 0;
        struct rlimit limited = m_saved_limit;
        limited.rlim_cur = rlim_t(bytes);
        m_held = m_held && setrlimit(RLIMIT_AS, &limited) == 0;
#endif
    }
    ~MEMORY_BOUND()
    {
#ifdef VAVADID_UNDER_ASAN
        if (m_had_options)
            setenv("ASAN_OPTIONS", m_saved_options.c_str(), 1);
        else
            unsetenv("ASAN_OPTIONS");
#else
        if (m_held)
            setrlimit(RLIMIT_AS, &m_saved_limit);
#endif
    }
    MEMORY_BOUND(const MEMORY_BOUND&) = delete;
    MEMORY_BOUND& operator=(const MEMORY_BOUND&) = delete;

    bool fHeld() const
    {
        return m_held;
    }

  private:
    bool m_held = false;
#ifdef VAVADID_UNDER_ASAN
    bool m_had_options = false;
    std::string m_saved_options;
#else
    struct rlimit m_saved_limit = {};
#endif
};

class BadInput : public STARTED_PROGRAM_TEST
{
};

TEST_F(BadInput, AResourceLeftOutIsNamedAndTheProgramGoesOnWithoutItOrFails)
{
    const BAD_START starts[] = {
        {"no_config", "XML/config", "consts.xml", GOES_ON_OR_EXITS_WITH_FAILURE, kcConstantsUnread},
        {"no_levels", "XML/levels", nullptr, GOES_ON_OR_EXITS_WITH_FAILURE},
        {"no_regular_font", "data/fonts/font_regular.fnt", "font_regular", GOES_ON_OR_EXITS_WITH_FAILURE},
        {"no_title_picture", "data/surfaces/title_screen.jpg", "title_screen.jpg", GOES_ON},
        {"no_strings", "data/localization", "localisation", GOES_ON_OR_EXITS_WITH_FAILURE},
    };
    for (const BAD_START& start : starts)
        fCheckStart(start, fStartFolderWithout(start.m_name, start.m_entry));
}

TEST_F(BadInput, ARepositoryPackedWithAnotherPasswordIsNamedAndNeverCrashes)
{
    const BAD_START starts[] = {
        {"config_wrong_password", "XML/config", "XML/config", GOES_ON_OR_EXITS_WITH_FAILURE,
         kcConstantsUnread},
        {"levels_wrong_password", "XML/levels", nullptr, GOES_ON_OR_EXITS_WITH_FAILURE},
    };
    for (const BAD_START& start : starts)
    {
        const std::string folder = fStartFolderWithout(start.m_name, start.m_entry);
        const std::string archive = std::string(start.m_entry);
        const char* password = archive == "XML/config" ? kcConfigPassword : kcLevelsPassword;
        ASSERT_TRUE(fRunHelper("repack '" + kcResources + "/" + archive + "' '" + password +
                               "' 'not-the-password' '" + folder + "/Resources/" + archive + "'"));
        fCheckStart(start, folder);
    }
}

TEST_F(BadInput, AConfigFileDamagedOrLeftOutIsNamedOnce)
{
    const struct
    {
        BAD_START m_start;
        const char* m_member;
        const char* m_bytes; // null: left out
    } cases[] = {
        {{"damaged_consts", "XML/config",
          "[Cant load content ] consts.xml\nThe document does not parse: ", GOES_ON_OR_EXITS_WITH_FAILURE},
         "consts.xml",
         "<vavadid_consts company_name='Vavadid'"},
        {{"no_tiles", "XML/config", "tiles.xml could not be read", GOES_ON_OR_EXITS_WITH_FAILURE},
         "tiles.xml",
         nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_start.m_name);
        const std::string folder = fStartFolderWithout(c.m_start.m_name, "XML/config");
        std::string replacement = std::string(c.m_member) + "=";
        if (c.m_bytes)
        {
            fWriteText(folder + "/" + c.m_member, c.m_bytes);
            replacement += folder + "/" + c.m_member;
        }
        ASSERT_TRUE(fRunHelper("repack '" + kcResources + "/XML/config' '" + kcConfigPassword + "' '" +
                               kcConfigPassword + "' '" + folder + "/Resources/XML/config' '" + replacement +
                               "'"));
        const std::string said = fCheckStart(c.m_start, folder);
        EXPECT_EQ(fTimes(said, c.m_start.m_mentioned), 1u) << said;
    }
}

TEST_F(BadInput, ATilePictureSmallerThanItsCellsIsRefusedForTheDefaultSet)
{
    const std::string folder = fStartFolderWithout("tiny_tile_set", "data/tiles");
    ASSERT_TRUE(fRunHelper("png '" + folder + "/tiny.png' 1 1"));
    ASSERT_TRUE(fRunHelper("repack '" + kcResources + "/data/tiles' '" + kcTilesPassword + "' '" +
                           kcTilesPassword + "' '" + folder +
                           "/Resources/data/tiles' 'tileset1.png=" + folder + "/tiny.png'"));
    const std::string home = TEST_SUPPORT::fMakeTempFolder("tiny_tile_set_home");
    fs::create_directories(fPlayersFolder(home));
    fWriteText(fPlayersFolder(home) + "/player.xml",
               "<lastplayer lpname='Ann'/><player name='Ann' tileset='1' seen_start_comics='true'/>");
    const BAD_START start = {"tiny_tile_set", "data/tiles",
                             "tiles.xml: the tile picture tileset1.png is 1 x 1 pixels; a tile set needs "
                             "504 x 420 at least; tileset2.png is used instead",
                             GOES_ON};
    fCheckStart(start, folder, home);
}

// The shipped bold font's description with every match of the pattern replaced.
std::string fBoldFontWith(const std::string& pattern, const std::string& replacement)
{
    const std::string shipped = TEST_SUPPORT::fReadFile(kcResources + "/data/fonts/font_bold.fnt");
    return std::regex_replace(shipped, std::regex(pattern), replacement);
}

// The tallest glyph's height of a font description.
int fTallestGlyph(const std::string& description)
{
    int tallest = 0;
    const std::regex height(" height=\"([0-9]+)\"");
    for (auto match = std::sregex_iterator(description.begin(), description.end(), height);
         match != std::sregex_iterator(); ++match)
        tallest = std::max(tallest, std::stoi((*match)[1]));
    return tallest;
}

// A font description refused for its numbers leaves every text drawn with it blank (the title's
// greeting, Players, Quit with the bold font): the player is told once, in the loader's box that
// names the file and says why, however many fonts the game builds from it.
TEST_F(BadInput, AFontRefusedForItsNumbersIsToldOnceInTheLoadersBox)
{
    const std::string shipped = TEST_SUPPORT::fReadFile(kcResources + "/data/fonts/font_bold.fnt");
    const int tallest = fTallestGlyph(shipped);
    ASSERT_GT(tallest, 1);
    const struct
    {
        const char* m_name;
        std::string m_description;
        std::string m_why;
    } cases[] = {
        {"font_line_height_huge",
         TEST_SUPPORT::fReadFile(std::string(VAVADID_TEST_SOURCE_DIR) +
                                 "/tests/fuzz/regressions/font/line_height_1500000000.fnt"),
         "common lineHeight=\"1500000000\" is outside 0 to 1024"},
        {"font_line_height_short",
         fBoldFontWith("lineHeight=\"[0-9]+\"", "lineHeight=\"" + std::to_string(tallest - 1) + "\""),
         "common lineHeight=\"" + std::to_string(tallest - 1) + "\" is less than " + std::to_string(tallest)},
        {"font_no_height", fBoldFontWith(" height=\"[0-9]+\"", " height=\"0\""),
         "every glyph has a width or a height of 0, so it would draw nothing"},
    };
    const char* const entry = "data/fonts/font_bold.fnt";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        const std::string folder = fStartFolderWithout(c.m_name, entry);
        fWriteText(folder + "/Resources/" + entry, c.m_description);
        const std::string told =
            "[Cant load content ] font_bold.fnt\nThe font DejaVuSans-Bold is refused: " + c.m_why;
        const std::string said =
            fCheckStart({c.m_name, entry, "[Cant load content ] font_bold.fnt", GOES_ON}, folder);
        EXPECT_EQ(fTimes(said, told), 1u) << said;
        EXPECT_EQ(fTimes(said, "is refused"), 1u) << said;
        EXPECT_EQ(fTimes(said, "[Cant load content ]"), 1u) << said;
    }
}

// A sound or a music track that cannot be read would only be silent: each is told once, naming it.
TEST_F(BadInput, ASoundAndATrackThatCannotBeReadAreEachToldOnce)
{
    const std::string folder = fStartFolderWithout("pipe_sounds", "button_click.ogg");
    for (const char* sound : {"button_click.ogg", "track01.ogg"})
    {
        const std::string pipe = folder + "/Resources/" + sound;
        ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0) << std::strerror(errno);
    }
    const std::string said = fCheckStart(
        {"pipe_sounds", "button_click.ogg", "[Cant load content ] button_click.ogg", GOES_ON}, folder);
    for (const char* sound : {"button_click.ogg", "track01.ogg"})
    {
        const std::string told = "[Cant load content ] " + std::string(sound) + "\n" + folder +
                                 "/Resources/" + sound + " is not a regular file (it is a named pipe)";
        EXPECT_EQ(fTimes(said, told), 1u) << said;
    }
    EXPECT_EQ(fTimes(said, "[Cant load content ]"), 2u) << said;
}

TEST_F(BadInput, APipeInThePlaceOfThePlayersFileIsNamedOnceAndNeverWaitedOn)
{
    const std::string home = TEST_SUPPORT::fMakeTempFolder("pipe_players_home");
    fs::create_directories(fPlayersFolder(home));
    const std::string pipe = fPlayersFolder(home) + "/player.xml";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0) << std::strerror(errno);
    const BAD_START start = {"pipe_players", "", "The players file is not a regular file", GOES_ON};
    const std::string said = fCheckStart(start, VAVADID_TEST_BUILD_DIR, home);
    EXPECT_EQ(fTimes(said, start.m_mentioned), 1u) << said;
    EXPECT_TRUE(fs::is_fifo(pipe)) << "the pipe is left as it is";
}

TEST_F(BadInput, APipeOrADeviceInThePlaceOfAnArchiveIsNamedAndTheTitleIsReached)
{
    struct PLACE
    {
        const char* m_name;
        const char* m_archive;
        const char* m_kind;
    };
    const PLACE places[] = {
        {"pipe_levels", "XML/levels", "it is a named pipe"},
        {"pipe_buttons", "data/btns", "it is a named pipe"},
        {"zero_levels", "XML/levels", "it is a device"},
    };
    for (const PLACE& place : places)
    {
        const std::string folder = fStartFolderWithout(place.m_name, place.m_archive);
        const std::string path = folder + "/Resources/" + place.m_archive;
        if (std::string(place.m_kind) == "it is a device")
            fs::create_symlink("/dev/zero", path);
        else
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
        const std::string said = fCheckStart(
            {place.m_name, place.m_archive, "[Cant load content ]", GOES_ON, place.m_kind}, folder);
        // Told in the loader's box, once, however often the game registers it.
        EXPECT_EQ(fTimes(said, "[Cant load content ] " + std::string(place.m_archive) + "\n" + path +
                                   " is not a regular file (" + place.m_kind + ")"),
                  1u)
            << said;
    }
}

TEST_F(BadInput, AHugePlayersFileIsKeptAsideUnreadAndTheTitleIsReached)
{
    const std::string home = TEST_SUPPORT::fMakeTempFolder("huge_players_home");
    fs::create_directories(fPlayersFolder(home));
    const std::string path = fPlayersFolder(home) + "/player.xml";
    // Sparse: it takes no disk. Read whole it would take 8 GB, more than the
    // program may take here (a machine of less memory).
    constexpr uintmax_t kcSIZE = uintmax_t(8) << 30;
    {
        std::ofstream(path, std::ios::binary);
    }
    fs::resize_file(path, kcSIZE);
    const BAD_START start = {"huge_players", "", "larger than any players file this game writes", GOES_ON,
                             "player.xml.damaged"};
    std::string said;
    {
        const MEMORY_BOUND bound(uint64_t(6) << 30);
        ASSERT_TRUE(bound.fHeld());
        said = fCheckStart(start, VAVADID_TEST_BUILD_DIR, home);
    }
    EXPECT_EQ(said.find("bad_alloc"), std::string::npos) << said;
    EXPECT_EQ(fs::file_size(path + ".damaged"), kcSIZE) << "kept aside whole";
}

TEST_F(BadInput, LevelsOfGarbageLeaveTheProgramRunning)
{
    const std::string folder = fStartFolderWithout("garbage_levels", "XML/levels");
    const std::string garbage = folder + "/garbage.xml";
    fWriteText(garbage, "<tiles specsTotal='99999999999'><tile posx='nan' posy='1e308' level='-2147483648'/>"
                        "\x01\x02 <<< not a level");
    std::string replacements;
    for (int level = 1; level <= 20; ++level)
        replacements += " 'pk1lv" + std::to_string(level) + ".xml=" + garbage + "'";
    ASSERT_TRUE(fRunHelper("repack '" + kcResources + "/XML/levels' '" + kcLevelsPassword + "' '" +
                           kcLevelsPassword + "' '" + folder + "/Resources/XML/levels'" + replacements));
    STARTED_PROGRAM program(fEnvironment(TEST_SUPPORT::fMakeTempFolder("garbage_levels_home")),
                            kcNOT_PASSED_ON, folder);
    ASSERT_TRUE(program.fWaitForLine("state 4", kcSTART_TIMEOUT)) << program.fOutputAndErrors();
    program.fAskToEnd();
    EXPECT_EQ(program.fWaitForExit(kcSTART_TIMEOUT), 0) << program.fOutputAndErrors();
}

TEST_F(BadInput, APictureClaimingTenBillionPixelsIsRefusedAndTheProgramGoesOn)
{
    const BAD_START starts[] = {
        {"huge_title_picture", "data/surfaces/title_screen.jpg", "title_screen.jpg", GOES_ON},
        // The splash pictures are optional: one that cannot be shown is left out without a word.
        {"huge_splash", "spl1.jpg", nullptr, GOES_ON},
    };
    for (const BAD_START& start : starts)
    {
        const std::string folder = fStartFolderWithout(start.m_name, start.m_entry);
        ASSERT_TRUE(fRunHelper("huge-png '" + folder + "/Resources/" + start.m_entry + "' 100000 100000"));
        fCheckStart(start, folder);
    }
}

TEST_F(BadInput, ADamagedPlayersFileIsKeptAsideAndReportedAtStart)
{
    const std::string home = TEST_SUPPORT::fMakeTempFolder("damaged_players_home");
    const std::string folder = fPlayersFolder(home);
    fs::create_directories(folder);
    const std::string damaged = "<lastplayer lpname='Ann'/><player name='Ann' money='5'><bonuses></player>";
    fWriteText(folder + "/player.xml", damaged);

    STARTED_PROGRAM program(fEnvironment(home), kcNOT_PASSED_ON, VAVADID_TEST_BUILD_DIR);
    ASSERT_TRUE(program.fWaitForLine("state 4", kcSTART_TIMEOUT)) << program.fOutputAndErrors();
    program.fAskToEnd();
    EXPECT_EQ(program.fWaitForExit(kcSTART_TIMEOUT), 0) << program.fOutputAndErrors();
    EXPECT_NE(program.fOutputAndErrors().find("player.xml.damaged"), std::string::npos)
        << program.fOutputAndErrors();
    EXPECT_EQ(TEST_SUPPORT::fReadFile(folder + "/player.xml.damaged"), damaged);
}
} // namespace

// One fault, one word: a resource the program cannot use is told once, however many of its parts ask
// for it (the bold font's description: the splash, the manager's bold and outlined fonts).
namespace
{
TEST_F(BadInput, AFontDescriptionPastItsBoundIsToldOnce)
{
    const char* const entry = "data/fonts/font_bold.fnt";
    const std::string folder = fStartFolderWithout("font_past_its_bound", entry);
    const std::string path = folder + "/Resources/" + entry;
    fWriteText(path, "<font>");
    fs::resize_file(path, 64u << 20); // sparse: far past the bound of a font's description
    const BAD_START start = {"font_past_its_bound", entry, "[Cant load content ] font_bold.fnt\n", GOES_ON};
    const std::string said = fCheckStart(start, folder);
    EXPECT_EQ(fTimes(said, "[Cant load content ]"), 1u) << said;
}
} // namespace
