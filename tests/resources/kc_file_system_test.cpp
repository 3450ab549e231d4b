/*
 * Tests KC_FILE_SYSTEM against real files written under the fixture's Resources folder: existence
 * checks, creating files and folders, listing, probing and listing archives, whole-file reads from
 * folder repositories, the top folder and password-protected zip archives, streaming opens, raw
 * byte reads and writes, and size bounds per kind of file. Records come from fRecord and are read
 * with fReadFile or fOpenFile, and each successful read is paired with fFreeBuffer or fCloseFile.
 * Failures are checked both by result code and by the text of fLastReadFailure. The two
 * FILE_SYSTEM_START tests look at the instance made at start through fConstruction rather than
 * through the fixture.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/kc_result.h"
#include "engine/resources/kc_file_system.h"
#include "engine/resources/ks_resource.h"
#include "resources_fixture.h"

using namespace KEL;
using namespace RESOURCES_TEST;

namespace
{
// Adds fRecord to the resources fixture, whose m_file_system, m_resources, fPath, fWrite and fZip
// the tests below use throughout.
class FILE_SYSTEM : public RESOURCES_FIXTURE
{
  protected:
    // A record as the loader leaves it for a file of a repository.
    static KS_RESOURCE fRecord(const std::string& folder, const std::string& name,
                               const std::string& key = "")
    {
        KS_RESOURCE record(name);
        record.m_name = name;
        record.m_folder = folder;
        // The key is the archive password; folder reads leave it empty, and an archive member read
        // with an empty or wrong key fails with KC_RESULT_FAIL.
        record.m_key = key;
        return record;
    }
};

TEST(FILE_SYSTEM_START, CreatesResourcesAndMakesItTheWorkingFolder)
{
    // fConstruction reports what happened when the file system was made: Resources did not exist,
    // was created and became the working folder; fGetStartFolder ends in a slash while
    // m_working_after does not.
    const CONSTRUCTION& made = fConstruction();
    EXPECT_FALSE(made.m_resources_existed);
    EXPECT_EQ(made.m_working_after, made.m_start + "/Resources");
    EXPECT_TRUE(std::filesystem::is_directory(made.m_start + "/Resources"));
    EXPECT_EQ(kcFILE_SYSTEM, fFileSystem());
    EXPECT_EQ(KC_FILE_SYSTEM::fGetFileSystem(), fFileSystem());
    EXPECT_EQ(std::string(fFileSystem()->fGetStartFolder()), made.m_start + "/");
}

TEST(FILE_SYSTEM_START, RelativeNamesAreTakenInsideResources)
{
    const CONSTRUCTION& made = fConstruction();
    // The test changes the process's working folder, so it keeps the old one and puts it back at
    // the end; only non-fatal checks come before that, so the restore always runs.
    std::filesystem::path saved = std::filesystem::current_path();
    fWriteFile(made.m_start + "/Resources/cheating.txt", "");
    fFileSystem()->fSetCurrentFolder(made.m_start + "/Resources/");
    EXPECT_EQ(fFileSystem()->fExists("cheating.txt"), 1);
    // The current folder comes back without the trailing slash it was set with.
    EXPECT_STREQ(fFileSystem()->fGetCurrentFolder(), (made.m_start + "/Resources").c_str());
    std::filesystem::current_path(saved);
}

TEST_F(FILE_SYSTEM, ExistsTellsNothingFileAndFolder)
{
    fWrite("a.txt", "x");
    // fExists returns 1 for a file, 2 for a folder and 0 for nothing there.
    EXPECT_EQ(m_file_system->fExists(fPath("a.txt")), 1);
    EXPECT_EQ(m_file_system->fExists(m_resources), 2);
    EXPECT_EQ(m_file_system->fExists(fPath("missing")), 0);
}

TEST_F(FILE_SYSTEM, CreateFileMakesFoldersButNeverANewFile)
{
    std::string path = fPath("a/b/player.xml");
    // A missing file is not made: the call fails yet leaves the parent folders a/b in place.
    EXPECT_FALSE(m_file_system->fCreateFile(path));
    EXPECT_EQ(m_file_system->fExists(fPath("a/b")), 2);
    EXPECT_EQ(m_file_system->fExists(path), 0);

    fWriteFile(path, "old contents");
    // An existing file is emptied and the call succeeds.
    EXPECT_TRUE(m_file_system->fCreateFile(path));
    EXPECT_EQ(fReadFile(path), "");

    // A bare relative name fails.
    EXPECT_FALSE(m_file_system->fCreateFile("player.xml"));
}

TEST_F(FILE_SYSTEM, CreateFoldersBuildsTheWholeChain)
{
    // A trailing slash is accepted, and a backslash counts as a separator, so x\q makes q inside
    // x.
    EXPECT_TRUE(m_file_system->fCreateFolders(fPath("x/y/z/")));
    EXPECT_EQ(m_file_system->fExists(fPath("x/y/z")), 2);
    EXPECT_TRUE(m_file_system->fCreateFolders(fPath("x\\q")));
    EXPECT_EQ(m_file_system->fExists(fPath("x/q")), 2);
    fWrite("file", "");
    // The chain cannot pass through an existing file.
    EXPECT_FALSE(m_file_system->fCreateFolders(fPath("file/below")));
}

TEST_F(FILE_SYSTEM, ListFolderSeparatesFilesFromFolders)
{
    fWrite("b.png", "");
    fWrite("a.xml", "");
    fWrite("sub/inner.txt", "");
    std::vector<std::string> files, folders, pngs;
    // Names come back without their folder and in name order, not in the order written; the filter
    // "*" takes all, "png" takes by ending, and the last-but-one argument picks folders instead of
    // files.
    KC_FILE_SYSTEM::fListFolder(m_resources, files, false, "*");
    KC_FILE_SYSTEM::fListFolder(m_resources, folders, true, "*");
    KC_FILE_SYSTEM::fListFolder(m_resources, pngs, false, "png");
    EXPECT_EQ(files, (std::vector<std::string>{"a.xml", "b.png"}));
    EXPECT_EQ(folders, (std::vector<std::string>{"sub"}));
    EXPECT_EQ(pngs, (std::vector<std::string>{"b.png"}));
}

TEST_F(FILE_SYSTEM, ArchiveProbeReadsTheFirstFourBytes)
{
    // The probe returns a number made from the file's first four bytes; a two-byte file gives the
    // same value as plain text, and a missing file gives -1.
    fWrite("image.png", std::string("\x89PNG\r\n\x1a\n", 8));
    fWrite("text.txt", "just text");
    fWrite("short", "PK");
    fWrite("archive.rar", "Rar!\x1a\x07");
    fWrite("member.txt", "hello");
    ASSERT_TRUE(fZip(m_resources, "pack.zip", "", {"member.txt"}));
    EXPECT_EQ(KC_FILE_SYSTEM::fIsArchive(fPath("image.png")), 0x474E5089);
    EXPECT_EQ(KC_FILE_SYSTEM::fIsArchive(fPath("text.txt")), 0x474E508A);
    EXPECT_EQ(KC_FILE_SYSTEM::fIsArchive(fPath("short")), 0x474E508A);
    EXPECT_EQ(KC_FILE_SYSTEM::fIsArchive(fPath("archive.rar")), 0x21726152);
    EXPECT_EQ(KC_FILE_SYSTEM::fIsArchive(fPath("pack.zip")), 0x04034B50);
    EXPECT_EQ(KC_FILE_SYSTEM::fIsArchive(fPath("nothing")), -1);
}

TEST_F(FILE_SYSTEM, ListArchiveGivesFullNamesAndFolders)
{
    fWrite("x/a.png", "1");
    fWrite("y/a.png", "2");
    // The archive has a password, yet listing with an empty key succeeds; folder entries appear
    // with their trailing slash.
    ASSERT_TRUE(fZip(m_resources, "pack.zip", "-P secret", {"x/", "x/a.png", "y/a.png"}));
    std::vector<std::string> names;
    KC_FILE_SYSTEM::fListArchive(fPath("pack.zip"), "", names, false, "*");
    EXPECT_EQ(names, (std::vector<std::string>{"x/", "x/a.png", "y/a.png"}));

    fWrite("x.png", std::string("\x89PNG\r\n\x1a\n", 8));
    std::vector<std::string> none;
    // A file that is not an archive lists nothing.
    KC_FILE_SYSTEM::fListArchive(fPath("x.png"), "", none, false, "*");
    EXPECT_TRUE(none.empty());
}

TEST_F(FILE_SYSTEM, FolderReadCountsATrailingZeroArchiveReadDoesNot)
{
    fWrite("data/hello.txt", "hello");
    // Zipping from inside data into ../pack.zip puts the archive in Resources with a member named
    // hello.txt and no folder part.
    ASSERT_TRUE(fZip(fPath("data"), "../pack.zip", "-P pw", {"hello.txt"}));

    KS_RESOURCE fromFolder = fRecord("data", "hello.txt");
    ASSERT_EQ(m_file_system->fReadFile(&fromFolder), KC_RESULT_OK);
    // A folder read holds one zero byte after the contents, so five bytes of hello give m_size 6;
    // an archive read gives just 5.
    EXPECT_EQ(fromFolder.m_size, 6);
    EXPECT_EQ(fromFolder.m_type, KC_RESOURCE_RAW);
    EXPECT_FALSE(fromFolder.m_loaded);
    EXPECT_EQ(std::memcmp(fromFolder.m_object, "hello\0", 6), 0);
    KC_FILE_SYSTEM::fFreeBuffer(&fromFolder);
    // fFreeBuffer resets the type to KC_RESOURCE_NONE as well as freeing.
    EXPECT_EQ(fromFolder.m_type, KC_RESOURCE_NONE);

    KS_RESOURCE fromArchive = fRecord("pack.zip", "hello.txt", "pw");
    ASSERT_EQ(m_file_system->fReadFile(&fromArchive), KC_RESULT_OK);
    EXPECT_EQ(fromArchive.m_size, 5);
    EXPECT_EQ(std::string(static_cast<char*>(fromArchive.m_object), 5), "hello");
    KC_FILE_SYSTEM::fFreeBuffer(&fromArchive);
}

TEST_F(FILE_SYSTEM, AnArchiveChangedOnDiskIsReadAfresh)
{
    // Each call uses a new record and frees it, so nothing from one read carries into the next.
    auto readMember = [&](const std::string& expected)
    {
        KS_RESOURCE record = fRecord("pack.zip", "note.txt", "pw");
        ASSERT_EQ(m_file_system->fReadFile(&record), KC_RESULT_OK);
        EXPECT_EQ(std::string(static_cast<char*>(record.m_object), static_cast<size_t>(record.m_size)),
                  expected);
        KC_FILE_SYSTEM::fFreeBuffer(&record);
    };
    fWrite("src/note.txt", "first");
    ASSERT_TRUE(fZip(fPath("src"), "../pack.zip", "-P pw", {"note.txt"}));
    readMember("first");
    // Rewritten in place with the same size and its times put back, so that
    // nothing the file system keeps about it tells the change; then replaced
    // by a new file.
    std::string first = fReadFile(fPath("pack.zip"));
    fWrite("src/note.txt", "secnd");
    ASSERT_TRUE(fZip(fPath("src"), "../second.zip", "-P pw", {"note.txt"}));
    std::string second = fReadFile(fPath("second.zip"));
    // first and secnd are both five bytes, so the two archives are the same size and an in-place
    // rewrite keeps the size unchanged.
    ASSERT_EQ(second.size(), first.size());
    auto rewriteInPlace = [&](const std::string& bytes)
    {
        struct stat before;
        ASSERT_EQ(stat(fPath("pack.zip").c_str(), &before), 0);
        fWriteFile(fPath("pack.zip"), bytes);
        // utimensat restores the access and modification times taken before the write, and the
        // checks below confirm the inode and the modification time in nanoseconds are as before.
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(utimensat(AT_FDCWD, fPath("pack.zip").c_str(), times, 0), 0);
        struct stat after;
        ASSERT_EQ(stat(fPath("pack.zip").c_str(), &after), 0);
        ASSERT_EQ(after.st_ino, before.st_ino);
        ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    };
    rewriteInPlace(second);
    readMember("secnd");
    // Switching back to the first bytes checks that a read never serves contents seen earlier.
    rewriteInPlace(first);
    readMember("first");
    rewriteInPlace(second);
    readMember("secnd");
    fWrite("src/another.txt", "x");
    ASSERT_TRUE(fZip(fPath("src"), "../new.zip", "-P pw", {"another.txt", "note.txt"}));
    // rename puts a new file with two members at pack.zip; another.txt, which the old archive
    // lacked, must now be found.
    std::filesystem::rename(fPath("new.zip"), fPath("pack.zip"));
    readMember("secnd");
    KS_RESOURCE other = fRecord("pack.zip", "another.txt", "pw");
    EXPECT_EQ(m_file_system->fReadFile(&other), KC_RESULT_OK);
    KC_FILE_SYSTEM::fFreeBuffer(&other);
}

TEST_F(FILE_SYSTEM, MainRepositoryFilesAreReadFromResources)
{
    fWrite("top.txt", "abc");
    // With no folder set, the record is read from the top Resources folder; three bytes give
    // m_size 4 with the trailing zero.
    KS_RESOURCE record("top.txt");
    ASSERT_EQ(m_file_system->fReadFile(&record), KC_RESULT_OK);
    EXPECT_EQ(record.m_size, 4);
    KC_FILE_SYSTEM::fFreeBuffer(&record);
}

TEST_F(FILE_SYSTEM, FailedReadsLeaveTheRecordAlone)
{
    fWrite("data/one.txt", "1");
    fWrite("data/sub/x", "");
    ASSERT_TRUE(fZip(fPath("data"), "../pack.zip", "-P pw", {"one.txt"}));
    struct CASE
    {
        const char* m_folder;
        const char* m_name;
        const char* m_key;
        int m_result;
    };
    // A repository place that does not exist gives KC_RESULT_FAIL, while a missing file or member
    // in an existing place gives KC_RESULT_NOT_FOUND; password trouble is KC_RESULT_FAIL.
    const CASE cases[] = {
        {"nowhere", "one.txt", "", KC_RESULT_FAIL},         // nothing at the repository's place
        {"data", "two.txt", "", KC_RESULT_NOT_FOUND},       // no such file
        {"data", "sub", "", KC_RESULT_NOT_FOUND},           // a folder is no file
        {"pack.zip", "one.txt", "", KC_RESULT_FAIL},        // an archive needs a password
        {"pack.zip", "two.txt", "pw", KC_RESULT_NOT_FOUND}, // no such member
        {"pack.zip", "one.txt", "wrong", KC_RESULT_FAIL},   // wrong password
    };
    for (const CASE& each : cases)
    {
        KS_RESOURCE record = fRecord(each.m_folder, each.m_name, each.m_key);
        EXPECT_EQ(m_file_system->fReadFile(&record), each.m_result) << each.m_folder << " " << each.m_name;
        // Every failure leaves the record empty, so there is nothing to free afterwards.
        EXPECT_EQ(record.m_type, KC_RESOURCE_NONE);
        EXPECT_EQ(record.m_object, nullptr);
        EXPECT_EQ(record.m_size, 0);
    }
}

TEST_F(FILE_SYSTEM, OpenFileStreamsFolderFilesOnly)
{
    fWrite("video/clip.ogv", "0123456789");
    ASSERT_TRUE(fZip(fPath("video"), "../pack.zip", "-P pw", {"clip.ogv"}));
    KS_RESOURCE record = fRecord("video", "clip.ogv");
    // fOpenFile sets m_size to the file's 10 bytes without a trailing zero, and fCloseFile sets it
    // back to 0; an archive member cannot be opened this way.
    ASSERT_EQ(m_file_system->fOpenFile(&record), KC_RESULT_OK);
    EXPECT_EQ(record.m_size, 10);
    EXPECT_EQ(record.m_type, KC_RESOURCE_RAW);
    KC_FILE_SYSTEM::fCloseFile(&record);
    EXPECT_EQ(record.m_size, 0);

    KS_RESOURCE member = fRecord("pack.zip", "clip.ogv", "pw");
    EXPECT_EQ(m_file_system->fOpenFile(&member), KC_RESULT_FAIL);
    KS_RESOURCE missing = fRecord("video", "other.ogv");
    EXPECT_EQ(m_file_system->fOpenFile(&missing), KC_RESULT_NOT_FOUND);
}

TEST_F(FILE_SYSTEM, ReadBytesReportsAShortRead)
{
    fWrite("five", "12345");
    char buffer[8] = {};
    // Asking for 8 bytes from a five-byte file gives KC_RESULT_SHORT_READ, not KC_RESULT_FAIL.
    EXPECT_EQ(KC_FILE_SYSTEM::fReadBytes(fPath("five"), buffer, 5), KC_RESULT_OK);
    EXPECT_EQ(KC_FILE_SYSTEM::fReadBytes(fPath("five"), buffer, 8), KC_RESULT_SHORT_READ);
    EXPECT_EQ(KC_FILE_SYSTEM::fReadBytes(fPath("none"), buffer, 1), KC_RESULT_FAIL);
}

TEST_F(FILE_SYSTEM, WriteBytesReplacesWholeOrAppends)
{
    std::string path = fPath("out.txt");
    // The default mode replaces the whole file; out with app appends instead.
    EXPECT_EQ(KC_FILE_SYSTEM::fWriteBytes(path, "first", 5), KC_RESULT_OK);
    EXPECT_EQ(KC_FILE_SYSTEM::fWriteBytes(path, "2nd", 3), KC_RESULT_OK);
    EXPECT_EQ(fReadFile(path), "2nd");
    EXPECT_EQ(KC_FILE_SYSTEM::fWriteBytes(path, "+", 1, std::ios_base::out | std::ios_base::app),
              KC_RESULT_OK);
    EXPECT_EQ(fReadFile(path), "2nd+");
    // No temporary file is left beside it.
    std::vector<std::string> names;
    // Only out.txt is listed, so the write left no other file beside it.
    KC_FILE_SYSTEM::fListFolder(m_resources, names, false, "*");
    EXPECT_EQ(names, (std::vector<std::string>{"out.txt"}));
}

TEST_F(FILE_SYSTEM, FailedWriteKeepsTheOldFile)
{
    // A file-size limit makes the write fail half-way, as a full disk would.
    std::string path = fPath("keep.txt");
    fWriteFile(path, "old");
    rlimit saved;
    // The soft limit drops to 8 bytes and SIGXFSZ is ignored, so passing the limit makes the write
    // fail instead of ending the process; both are restored straight after the one call.
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tight = saved;
    tight.rlim_cur = 8;
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    int result = KC_FILE_SYSTEM::fWriteBytes(path, "much longer than eight bytes", 28);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(result, KC_RESULT_FAIL);
    // The old contents survive, and no partial or temporary file is listed.
    EXPECT_EQ(fReadFile(path), "old");
    std::vector<std::string> names;
    KC_FILE_SYSTEM::fListFolder(m_resources, names, false, "*");
    EXPECT_EQ(names, (std::vector<std::string>{"keep.txt"}));
    // A missing parent folder is not made: the write fails.
    EXPECT_EQ(KC_FILE_SYSTEM::fWriteBytes(fPath("nowhere/x.txt"), "x", 1), KC_RESULT_FAIL);
}

TEST_F(FILE_SYSTEM, DocumentsFolderFollowsHome)
{
    // Only checks that a folder is returned and that it exists.
    const char* documents = KC_FILE_SYSTEM::fGetDocumentsFolder();
    ASSERT_NE(documents, nullptr);
    EXPECT_EQ(m_file_system->fExists(documents), 2);
}
} // namespace

namespace
{
TEST_F(FILE_SYSTEM, AResourcesFolderThatCannotBeMadeIsSeenOnStderrAndByTheHook)
{
    // Not even the superuser can make a folder here.
    const std::string impossible = "/proc/no-such-process/Resources/";
    testing::internal::CaptureStderr();
    bool made = m_file_system->fCreateResourcesFolder(impossible);
    std::string written = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(made);
    // stderr carries the path, while the hook receives the message without it.
    EXPECT_NE(written.find("Cant create \"Resources\" directory " + impossible), std::string::npos)
        << written;
    EXPECT_EQ(fRaisedErrors(), (std::vector<std::string>{"Cant create \"Resources\" directory"}));

    testing::internal::CaptureStderr();
    // A folder that can be made prints nothing, and its missing parent folders are made too.
    EXPECT_TRUE(m_file_system->fCreateResourcesFolder(fPath("made/Resources/")));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(m_file_system->fExists(fPath("made/Resources/")), 2);
}
} // namespace

namespace
{
TEST_F(FILE_SYSTEM, APipeInAFolderRepositoryIsRefusedNotWaitedOn)
{
    fWrite("data/real.txt", "x");
    // Opening a pipe for reading with no writer blocks, so this test would hang if the pipe were
    // opened before its type was checked.
    ASSERT_EQ(mkfifo(fPath("data/pipe.ogg").c_str(), 0644), 0);
    KS_RESOURCE pipe = fRecord("data", "pipe.ogg");
    EXPECT_EQ(m_file_system->fReadFile(&pipe), KC_RESULT_FAIL);
    EXPECT_EQ(m_file_system->fLastReadFailure(),
              fPath("data") + "/pipe.ogg is not a regular file (it is a named pipe)");
    EXPECT_EQ(pipe.m_object, nullptr);
    // Nor is it opened as a stream (a video), or taken for an archive.
    EXPECT_EQ(m_file_system->fOpenFile(&pipe), KC_RESULT_FAIL);
    EXPECT_EQ(pipe.m_object, nullptr);
    std::string why;
    // fIsArchive gives -1 and fills why with the same text as fLastReadFailure.
    EXPECT_EQ(KC_FILE_SYSTEM::fIsArchive(fPath("data/pipe.ogg"), &why), -1);
    EXPECT_EQ(why, fPath("data") + "/pipe.ogg is not a regular file (it is a named pipe)");
    std::vector<std::string> names;
    KC_FILE_SYSTEM::fListArchive(fPath("data/pipe.ogg"), "pw", names, false, "*", &why);
    EXPECT_TRUE(names.empty());
}
} // namespace

namespace
{
// A sparse file of that many bytes: it takes no disk, and reads as zeros.
void fWriteSparse(const std::string& path, uint64_t size)
{
    // truncate stretches the empty file to size without writing any data; the ASSERT inside a void
    // helper is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    fWriteFile(path, "");
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(size)), 0) << std::strerror(errno);
}

// Every kind of file that is read whole has a bound far below 2 GiB, also
// when no table gave its record one: a file of 2 GB of any kind is refused
// on its size, unread, in the top folder or a folder repository alike, and
// the message names it by its path, without a double slash. One at its
// kind's bound is read.
TEST_F(FILE_SYSTEM, AFileOfAnyKindPastItsKindsBoundIsRefusedOnItsSizeUnread)
{
    struct KIND
    {
        const char* m_name;
        uint64_t m_largest;
    };
    const KIND kinds[] = {
        {"title_screen_logo.xml", PLATFORM::LARGEST_XML}, {"TROPHIES.XML", PLATFORM::LARGEST_XML},
        {"font_big.fnt", PLATFORM::LARGEST_FONT},         {"title_screen.jpg", PLATFORM::LARGEST_PICTURE},
        {"photo.jpeg", PLATFORM::LARGEST_PICTURE},        {"Board.png", PLATFORM::LARGEST_PICTURE},
        {"button_click.ogg", PLATFORM::LARGEST_SOUND},    {"chime.wav", PLATFORM::LARGEST_SOUND},
        {"intro.ogv", PLATFORM::LARGEST_VIDEO},           {"notes.txt", PLATFORM::LARGEST_OTHER},
        {"no_ending", PLATFORM::LARGEST_OTHER},
    };
    // 2,000,000,000 stays under 2 GiB, which is 2,147,483,648 bytes.
    constexpr uint64_t kcTWO_GB = 2000000000; // within the 2 GiB that no read may pass
    for (const KIND& kind : kinds)
        for (const std::string folder : {"", "data"})
        {
            SCOPED_TRACE(folder + "/" + kind.m_name);
            // The top folder takes the bare name and data takes data/name, so the message path has
            // a single slash either way.
            const std::string path = fPath(folder.empty() ? kind.m_name : folder + "/" + kind.m_name);
            // Each bound times eight is still below 2 GB, so the sparse file lies far past every
            // bound.
            EXPECT_LT(kind.m_largest * 8, kcTWO_GB);
            ASSERT_NO_FATAL_FAILURE(fWriteSparse(path, kcTWO_GB));
            KS_RESOURCE record = fRecord(folder, kind.m_name);
            EXPECT_EQ(m_file_system->fReadFile(&record), KC_RESULT_FAIL);
            EXPECT_EQ(m_file_system->fLastReadFailure(),
                      path + " holds " + std::to_string(kcTWO_GB) + " bytes, more than the " +
                          std::to_string(kind.m_largest) + " a file of its kind may hold");
            EXPECT_EQ(record.m_object, nullptr);

            // The same record is read again after its failed read, and a file at exactly the bound
            // is accepted; m_size is the bound plus the trailing zero.
            ASSERT_NO_FATAL_FAILURE(fWriteSparse(path, kind.m_largest));
            ASSERT_EQ(m_file_system->fReadFile(&record), KC_RESULT_OK) << m_file_system->fLastReadFailure();
            EXPECT_EQ(uint64_t(record.m_size), kind.m_largest + 1);
            KC_FILE_SYSTEM::fFreeBuffer(&record);
            // Removing the file stops every kind's 2 GB sparse file from staying behind for the
            // next pass.
            std::remove(path.c_str());
        }
}

// A bound set for the record wins over that of its kind, above or below it,
// and a member of an archive is held to its kind's bound as a file is.
TEST_F(FILE_SYSTEM, ARecordsOwnBoundWinsAndAnArchiveMemberHasItsKindsBound)
{
    ASSERT_NO_FATAL_FAILURE(fWriteSparse(fPath("big.xml"), PLATFORM::LARGEST_XML + 1));
    KS_RESOURCE above = fRecord("", "big.xml");
    // m_largest on the record overrides its kind's bound: raised by one it lets the file through,
    // and set to 100 it refuses it.
    above.m_largest = PLATFORM::LARGEST_XML + 1;
    ASSERT_EQ(m_file_system->fReadFile(&above), KC_RESULT_OK) << m_file_system->fLastReadFailure();
    KC_FILE_SYSTEM::fFreeBuffer(&above);
    KS_RESOURCE below = fRecord("", "big.xml");
    below.m_largest = 100;
    EXPECT_EQ(m_file_system->fReadFile(&below), KC_RESULT_FAIL);
    EXPECT_NE(m_file_system->fLastReadFailure().find("more than the 100 a file"), std::string::npos)
        << m_file_system->fLastReadFailure();

    ASSERT_NO_FATAL_FAILURE(fWriteSparse(fPath("sounds/button_click.ogg"), PLATFORM::LARGEST_SOUND + 1));
    ASSERT_TRUE(fZip(fPath("sounds"), "../audio.zip", "-P pw", {"button_click.ogg"}));
    KS_RESOURCE member = fRecord("audio.zip", "button_click.ogg", "pw");
    // An archive member is held to its kind's bound too, with a message naming the archive path
    // and the member.
    EXPECT_EQ(m_file_system->fReadFile(&member), KC_RESULT_FAIL);
    EXPECT_EQ(m_file_system->fLastReadFailure(),
              "archive " + fPath("audio.zip") + ": member button_click.ogg holds " +
                  std::to_string(PLATFORM::LARGEST_SOUND + 1) + " bytes, more than the " +
                  std::to_string(PLATFORM::LARGEST_SOUND) + " allowed");
}

// A file of the top folder is named by the Resources folder and its name.
TEST_F(FILE_SYSTEM, TheTopFoldersFilesAreNamedWithoutADoubleSlash)
{
    // m_resources ends in a slash, so adding another before the name would double it; the message
    // and fPathIn must give Resources followed directly by the name.
    ASSERT_EQ(m_resources.back(), '/');
    KS_RESOURCE missing = fRecord("", "button_click.ogg");
    EXPECT_EQ(m_file_system->fReadFile(&missing), KC_RESULT_NOT_FOUND);
    EXPECT_EQ(m_file_system->fLastReadFailure(), "no file " + m_resources + "button_click.ogg");
    ASSERT_EQ(mkfifo(fPath("pipe.ogg").c_str(), 0644), 0);
    KS_RESOURCE pipe = fRecord("", "pipe.ogg");
    EXPECT_EQ(m_file_system->fReadFile(&pipe), KC_RESULT_FAIL);
    EXPECT_EQ(m_file_system->fLastReadFailure(),
              m_resources + "pipe.ogg is not a regular file (it is a named pipe)");
    EXPECT_EQ(m_file_system->fOpenFile(&pipe), KC_RESULT_FAIL);
    EXPECT_EQ(m_file_system->fLastReadFailure(),
              m_resources + "pipe.ogg is not a regular file (it is a named pipe)");
    EXPECT_EQ(KC_FILE_SYSTEM::fPathIn(m_resources, "a.ogg"), m_resources + "a.ogg");
    // fPathIn joins a folder without a trailing slash and a name with exactly one slash.
    EXPECT_EQ(KC_FILE_SYSTEM::fPathIn(fPath("data"), "a.ogg"), fPath("data/a.ogg"));
}
} // namespace
