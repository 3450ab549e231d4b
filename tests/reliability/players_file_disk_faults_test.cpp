// The players file on a real disk that is full or read-only: a small file
// system of its own (tmpfs) is mounted for each test in a mount namespace of
// this process alone, so nothing outside the test sees it. Mounting needs root
// (CI runs as root); elsewhere the tests are skipped and say why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/mount.h>

#include "engine/resources/kc_file_system.h"
#include "game/data/player_profile.h"
#include "game/data/players_file.h"
#include "game/data/vavadid_consts.h"
#include "support/test_support.h"

namespace
{
const char* const kOldFile = "<?xml version=\"1.0\"?>\n<lastplayer lpname='Ann'/>"
                             "<player name='Ann' money='10' totalscore='20'/>"
                             "<player name='Bob' money='30' totalscore='40'/>";

void fWriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The names in the folder other than the ones given.
std::vector<std::string> fOtherEntries(const std::string& folder, const std::vector<std::string>& known)
{
    std::vector<std::string> others;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        const std::string name = entry.path().filename().string();
        if (std::find(known.begin(), known.end(), name) == known.end())
            others.push_back(name);
    }
    return others;
}

// Fills the file system that holds the folder until no byte is left.
void fFillTheDisk(const std::string& folder)
{
    FILE* filler = std::fopen((folder + "/filler").c_str(), "wb");
    ASSERT_NE(filler, nullptr);
    std::vector<char> block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size())
    {
    }
    std::fclose(filler);
    // The last partial block too.
    filler = std::fopen((folder + "/filler.tail").c_str(), "wb");
    if (filler)
    {
        while (std::fwrite(block.data(), 1, 1, filler) == 1 && std::fflush(filler) == 0)
        {
        }
        std::fclose(filler);
    }
}

bool fAnyMessageMentions(const std::string& text)
{
    for (const auto& box : TEST_SUPPORT::fMessageBoxes())
        if (box.m_text.find(text) != std::string::npos)
            return true;
    return false;
}

std::string fAllMessages()
{
    std::string all;
    for (const auto& box : TEST_SUPPORT::fMessageBoxes())
        all += box.m_caption + ": " + box.m_text + "\n";
    return all;
}

class PlayersFileOnASmallDisk : public testing::Test
{
  protected:
    void SetUp() override
    {
        m_folder =
            TEST_SUPPORT::fMakeTempFolder(testing::UnitTest::GetInstance()->current_test_info()->name());
        // A namespace of our own keeps the mount away from everything else on
        // the machine, and it goes when the test program ends.
        if (unshare(CLONE_NEWNS) != 0)
            GTEST_SKIP() << "a mount namespace cannot be made (" << std::strerror(errno)
                         << "): these tests mount a small file system and need root";
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("vavadid-test", m_folder.c_str(), "tmpfs", 0, "size=256k,mode=0755") != 0)
            GTEST_SKIP() << "a small file system cannot be mounted (" << std::strerror(errno)
                         << "): these tests need root";
        m_mounted = true;
        m_path = m_folder + "/player.xml";
        fWriteFile(m_path, kOldFile);
        TEST_SUPPORT::fClearMessageBoxes();
    }

    void TearDown() override
    {
        if (m_mounted)
            umount2(m_folder.c_str(), MNT_DETACH);
    }

    void fMakeReadOnly()
    {
        ASSERT_EQ(mount(nullptr, m_folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
            << std::strerror(errno);
    }

    // Writable and empty again, for the next case of a table.
    void fStartAfresh()
    {
        ASSERT_EQ(mount(nullptr, m_folder.c_str(), nullptr, MS_REMOUNT, nullptr), 0) << std::strerror(errno);
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            std::filesystem::remove_all(entry.path());
        TEST_SUPPORT::fClearMessageBoxes();
    }

    // Ann as the game holds her, with enough changed to make the file grow.
    PLAYER_PROFILE fAnnWithNewMoney()
    {
        PLAYER_PROFILE ann(m_path, L"Ann");
        ann.money = 777;
        TEST_SUPPORT::fClearMessageBoxes();
        return ann;
    }

    std::string m_folder;
    std::string m_path;
    bool m_mounted = false;
};

TEST_F(PlayersFileOnASmallDisk, ASaveOnAFullDiskFailsWithTheReasonAndKeepsTheOldFileWhole)
{
    PLAYER_PROFILE ann = fAnnWithNewMoney();
    fFillTheDisk(m_folder);

    EXPECT_EQ(ann.fSavePlayer(m_path), -1);
    EXPECT_EQ(TEST_SUPPORT::fReadFile(m_path), kOldFile);
    EXPECT_TRUE(fAnyMessageMentions("cannot be saved")) << fAllMessages();
    EXPECT_TRUE(fAnyMessageMentions(std::strerror(ENOSPC))) << fAllMessages();
    EXPECT_TRUE(fAnyMessageMentions("the old file is kept")) << fAllMessages();
    EXPECT_EQ(fOtherEntries(m_folder, {"player.xml", "filler", "filler.tail"}), std::vector<std::string>{})
        << "a failed save leaves no temporary file";

    // Room again: the same save goes through.
    std::filesystem::remove(m_folder + "/filler");
    EXPECT_EQ(ann.fSavePlayer(m_path), 1);
    EXPECT_EQ(PLAYER_PROFILE(m_path, L"Ann").money, 777);
    EXPECT_EQ(PLAYER_PROFILE(m_path, L"Bob").money, 30);
}

TEST_F(PlayersFileOnASmallDisk, ASaveOnAReadOnlyDiskFailsWithTheReasonAndKeepsTheOldFileWhole)
{
    PLAYER_PROFILE ann = fAnnWithNewMoney();
    fMakeReadOnly();

    EXPECT_EQ(ann.fSavePlayer(m_path), -1);
    EXPECT_EQ(TEST_SUPPORT::fReadFile(m_path), kOldFile);
    EXPECT_TRUE(fAnyMessageMentions("cannot be saved")) << fAllMessages();
    EXPECT_TRUE(fAnyMessageMentions(std::strerror(EROFS))) << fAllMessages();
    EXPECT_EQ(PLAYER_PROFILE(m_path, L"Ann").money, 10) << "the old file still reads";
}

TEST_F(PlayersFileOnASmallDisk, ADamagedFileOnAFullDiskIsKeptAsideAndReported)
{
    const std::string damaged = "<lastplayer lpname='Ann'/><player name='Ann' money='5'><bonuses></player>";
    fWriteFile(m_path, damaged);
    fFillTheDisk(m_folder);

    PLAYER_PROFILE start(m_path, L""); // what the game does at start
    EXPECT_TRUE(fAnyMessageMentions("damaged")) << fAllMessages();
    EXPECT_EQ(TEST_SUPPORT::fReadFile(m_path + ".damaged"), damaged);

    // The first save cannot find room: the kept file stays as it was.
    start.name = L"Ann";
    EXPECT_EQ(start.fSavePlayer(m_path), -1);
    EXPECT_EQ(TEST_SUPPORT::fReadFile(m_path + ".damaged"), damaged);
}

TEST_F(PlayersFileOnASmallDisk, ADamagedFileOnAReadOnlyDiskIsReportedAndNeverWrittenOver)
{
    const std::string damaged = "<player name='Ann' money='5'><bonuses></player>";
    fWriteFile(m_path, damaged);
    fMakeReadOnly();

    PLAYER_PROFILE start(m_path, L"");
    EXPECT_TRUE(fAnyMessageMentions("could not be moved aside")) << fAllMessages();
    EXPECT_TRUE(fAnyMessageMentions(m_path)) << fAllMessages();

    start.name = L"Ann";
    EXPECT_EQ(start.fSavePlayer(m_path), -1);
    EXPECT_EQ(TEST_SUPPORT::fReadFile(m_path), damaged);

    // Once the disk can be written, the damaged file goes aside before anything is saved.
    ASSERT_EQ(mount(nullptr, m_folder.c_str(), nullptr, MS_REMOUNT, nullptr), 0) << std::strerror(errno);
    TEST_SUPPORT::fClearMessageBoxes();
    EXPECT_EQ(start.fSavePlayer(m_path), 1);
    EXPECT_EQ(TEST_SUPPORT::fReadFile(m_path + ".damaged"), damaged);
    EXPECT_TRUE(fAnyMessageMentions("kept as")) << fAllMessages();
}

// What a failed save says must be what happened: the folder's own error when
// the players file's folder cannot be made, and "the old file is kept" only
// when there was an old file.
TEST_F(PlayersFileOnASmallDisk, AFailedSaveNamesItsRealReasonAndAnOldFileOnlyWhenThereIsOne)
{
    enum FAULT
    {
        FULL,
        READ_ONLY,
    };
    enum WHAT_IS_THERE
    {
        NOTHING,    // not even the game's folders under the documents folder
        THE_FOLDER, // the folders, no players file yet
        A_FILE,     // the players file of an earlier run
    };
    const struct
    {
        const char* m_name;
        FAULT m_fault;
        WHAT_IS_THERE m_there;
        int m_reason;
    } cases[] = {
        {"read-only, first start", READ_ONLY, NOTHING, EROFS},
        {"read-only, folders only", READ_ONLY, THE_FOLDER, EROFS},
        {"read-only, old file", READ_ONLY, A_FILE, EROFS},
        {"full, first start", FULL, NOTHING, ENOSPC},
        {"full, folders only", FULL, THE_FOLDER, ENOSPC},
        {"full, old file", FULL, A_FILE, ENOSPC},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        fStartAfresh();
        const std::string documents = m_folder + "/Documents";
        const std::string game_folder = documents + "/Studio/Mahjong";
        const std::string path = PLAYERS_FILE::fMakePath(documents, "Studio", "Mahjong");
        std::filesystem::create_directories(c.m_there == NOTHING ? documents : game_folder);
        if (c.m_there == A_FILE)
            fWriteFile(path, kOldFile);
        PLAYER_PROFILE ann(path, L"Ann");
        ann.money = 777;
        if (c.m_fault == FULL)
            fFillTheDisk(m_folder);
        else
            fMakeReadOnly();
        TEST_SUPPORT::fClearMessageBoxes();

        EXPECT_EQ(ann.fSavePlayer(path), -1);
        EXPECT_TRUE(fAnyMessageMentions("cannot be saved")) << fAllMessages();
        EXPECT_TRUE(fAnyMessageMentions(std::strerror(c.m_reason))) << fAllMessages();
        EXPECT_FALSE(fAnyMessageMentions(std::strerror(ENOENT))) << fAllMessages();
        EXPECT_EQ(fAnyMessageMentions("the old file is kept"), c.m_there == A_FILE) << fAllMessages();
        if (c.m_there == A_FILE)
        {
            EXPECT_EQ(TEST_SUPPORT::fReadFile(path), kOldFile);
        }
        else
        {
            EXPECT_FALSE(std::filesystem::exists(path));
        }
        if (std::filesystem::exists(game_folder))
        {
            EXPECT_EQ(fOtherEntries(game_folder, {"player.xml"}), std::vector<std::string>{})
                << "a failed save leaves no temporary file";
        }
    }
}

// The start folder on a read-only disk: the Resources folder cannot be made,
// and the log says why in the system's words, naming the folder that failed.
TEST_F(PlayersFileOnASmallDisk, AResourcesFolderOnAReadOnlyDiskIsReportedWithTheRealReason)
{
    const struct
    {
        const char* m_name;
        bool m_start_folder_there;
    } cases[] = {{"the start folder is there", true}, {"not even the start folder", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        fStartAfresh();
        const std::string start = m_folder + "/start";
        if (c.m_start_folder_there)
            std::filesystem::create_directory(start);
        fMakeReadOnly();

        testing::internal::CaptureStderr();
        const bool made = KEL::KC_FILE_SYSTEM::fCreateResourcesFolder(start + "/Resources/");
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(made);
        EXPECT_NE(log.find("Cant create \"Resources\" directory"), std::string::npos) << log;
        EXPECT_NE(log.find(std::strerror(EROFS)), std::string::npos) << log;
        EXPECT_EQ(log.find(std::strerror(ENOENT)), std::string::npos) << log;
        // The first folder that could not be made is named.
        const std::string first = c.m_start_folder_there ? start + "/Resources/" : start + "/";
        EXPECT_NE(log.find("cannot make the folder " + first), std::string::npos) << log;
    }
}

// A home on a read-only disk without a documents folder: the players file has
// no place, and the player is told why in the system's words.
TEST_F(PlayersFileOnASmallDisk, AReadOnlyHomeWithoutADocumentsFolderSaysWhy)
{
    fStartAfresh();
    fMakeReadOnly();
    const std::string kept_home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", m_folder.c_str(), 1);
    VAVADID_CONSTS consts;
    consts.consts_read = true;
    consts.company_name = "Studio";
    consts.documents_folder_name = "Game";
    const std::string path = PLAYERS_FILE::fUserPath(consts);
    const std::string reason = PLAYERS_FILE::fWhyNoUserPath(consts);
    setenv("HOME", kept_home.c_str(), 1);
    EXPECT_EQ(path, "");
    EXPECT_EQ(
        reason.rfind("No documents folder (" + m_folder + "/Documents: " + std::strerror(EROFS) + ")", 0), 0u)
        << reason;
}

// The atomic writer says a missing folder of its own words, never a bare
// "No such file or directory" that reads as if the file itself were meant.
TEST(AtomicWriter, AMissingFolderIsNamedAsTheFolder)
{
    const std::string folder = TEST_SUPPORT::fMakeTempFolder("writer_missing_folder") + "/missing";
    std::string failure;
    EXPECT_EQ(KEL::KC_FILE_SYSTEM::fWriteFileAtomically(folder + "/config.xml", "x", 1, &failure), -1);
    EXPECT_EQ(failure, "the folder " + folder + " does not exist");
}
} // namespace
