// The screens that show what the players file holds (the players' list, the
// title's name check, the trophies' ranks, the packs' catalogues) read it with
// the checks of the start: a pipe in its place never blocks them, and a file
// nested deeper than any the game writes shows nothing of what it holds (the
// catalogues the game ships stand in for its own).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "game/screens/trophy_rules.h"
#include "screen_run_fixture.h"

namespace
{
// Far longer than the screens take to read a file; a read still running then waits on the pipe.
constexpr auto kcLONGEST_READ = std::chrono::seconds(5);

// While it lives, frees any read that waits on the pipe longer than a read may take,
// by opening the pipe's other end, so that a test of a blocked read fails instead
// of hanging; counts the reads it had to free.
class PIPE_WATCH
{
  public:
    explicit PIPE_WATCH(const std::string& path) : m_thread([this, path] { fWatch(path); }) {}
    ~PIPE_WATCH()
    {
        m_done = true;
        m_thread.join();
    }
    int fFreed() const { return m_freed; }

  private:
    void fWatch(const std::string& path)
    {
        const auto deadline = std::chrono::steady_clock::now() + kcLONGEST_READ;
        while (!m_done)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (std::chrono::steady_clock::now() < deadline)
                continue;
            // Succeeds only while a reader holds the pipe open; closing it ends that read.
            const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0)
            {
                ++m_freed;
                close(writer);
            }
        }
    }

    std::atomic<bool> m_done{false};
    std::atomic<int> m_freed{0};
    std::thread m_thread;
};

// Players, a last player, catalogues and a trophy rank: all a screen could show, below an element
// nested deeper than any players file the game writes.
std::string fDeepFile()
{
    std::string deep;
    for (int level = 0; level < 20; ++level)
        deep += "<n>";
    for (int level = 0; level < 20; ++level)
        deep += "</n>";
    return "<lastplayer lpname='Deep'/><player name='Deep' XP='50'>" + deep +
           "</player><packs><pack id='1' name='Spring' rank='Novice' price='0'/></packs>"
           "<ranks><rank title='Novice' xp='40'/></ranks>";
}

std::string fXml(const pugi::xml_node& node)
{
    std::ostringstream text;
    node.print(text);
    return text.str();
}

using PlayersFileReadsRun = SCREEN_RUN;

TEST_F(PlayersFileReadsRun, APipeOrADeepFileInItsPlaceShowsNothingAndNeverBlocks)
{
    const std::string path = m_run.fPlayersFile();
    ASSERT_FALSE(path.empty());
    const struct
    {
        const char* name;
        void (*make)(const std::string& path);
    } places[] = {
        {"a pipe",
         [](const std::string& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0) << std::strerror(errno); }},
        {"a deep file", [](const std::string& at) { std::ofstream(at, std::ios::binary) << fDeepFile(); }},
    };
    for (const auto& place : places)
    {
        SCOPED_TRACE(place.name);
        std::filesystem::remove(path);
        place.make(path);
        int freed = 0;
        {
            PIPE_WATCH watch(path);
            m_manager->fBuildChangePlayerScreen();
            EXPECT_TRUE(m_manager->fPlayerNamesInFile().empty());
            m_manager->fBuildTrophiesScreen();
            m_manager->fBuildPacksScreens();
            freed = watch.fFreed();
        }
        EXPECT_EQ(freed, 0) << "reads waited on the pipe";
        EXPECT_TRUE(m_manager->m_player_rows.empty());
        const pugi::xml_document* shipped = kcGAME->fLoadXmlDoc("default_player.xml");
        ASSERT_NE(shipped, nullptr);
        EXPECT_EQ(m_manager->m_trophy_rank_xp, TROPHY_RULES::fRankExperience(*shipped));
        for (const char* catalogue : {"packs", "ranks"})
            EXPECT_EQ(fXml(m_manager->m_pack_catalogues.child(catalogue)), fXml(shipped->child(catalogue)))
                << catalogue;
    }
}

class PipeAsPlayersFileRun : public SCREEN_RUN
{
  protected:
    void SetUp() override {} // the test starts the game on a home of its own
};

// A whole session on a pipe: the start, the players' list, a new player from Play's prompt into the
// start comics and on to the packs, and the saves on the way, each of which reads the file first.
TEST_F(PipeAsPlayersFileRun, ThePlayerIsToldOnceASessionThatProgressIsNotSaved)
{
    const std::string home = TEST_SUPPORT::fMakeTempFolder("pipe_players_session");
    const std::string folder = home + "/Documents/Vavadid/Vavadid Mahjong";
    std::filesystem::create_directories(folder);
    ASSERT_EQ(mkfifo((folder + "/player.xml").c_str(), 0600), 0) << std::strerror(errno);
    ASSERT_NO_FATAL_FAILURE(fStartOnTheTitle(GAME_RUN::OPTIONS::fAtHome(home)));
    ASSERT_EQ(m_run.fPlayersFile(), folder + "/player.xml");
    fClick(m_manager->m_players_button.get(), 3);
    m_run.fRunTicks(kcPANEL_SLIDE_TICKS);
    fPress(GAME_RUN::KEY_ESCAPE, kcPANEL_SLIDE_TICKS);
    fClick(m_manager->m_play_button.get(), kcPANEL_SLIDE_TICKS);
    m_run.fType(m_run.fTick(), L"Ann");
    m_run.fRunTicks(10);
    fPress(GAME_RUN::KEY_RETURN, 2);
    m_run.fRunTicks(4 * kcPANEL_SLIDE_TICKS);
    m_manager->m_profile->fSavePlayer();
    m_manager->m_profile->fSavePlayer();
    const std::vector<std::string> boxes = m_run.fMessageBoxTexts();
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_EQ(boxes[0],
              "Players file: The players file is not a regular file (it is a named pipe) and is left as it "
              "is; the players' progress is not saved:\n" +
                  m_run.fPlayersFile());
    EXPECT_TRUE(std::filesystem::is_fifo(m_run.fPlayersFile())) << "the pipe is left as it is";
}
} // namespace
