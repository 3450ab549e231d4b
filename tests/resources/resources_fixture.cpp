/*
 * Shared helpers behind the resource fixture. fFileSystem builds the program's single
 * KC_FILE_SYSTEM on its first call, from a fresh temporary start folder. It notes in gConstruction
 * the start folder, whether a Resources folder already existed there, and the working folder right
 * after construction, then returns to the earlier working folder. SetUp points that file system at
 * a new Resources folder for each test, clears message boxes and recorded errors, and hooks
 * kcON_ERROR to a recorder that copies kcMESSAGE. TearDown unhooks the recorder and restores the
 * saved folder.
 */
#include "resources_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/kc_callback.h"
#include "support/test_support.h"

namespace RESOURCES_TEST
{
namespace
{
CONSTRUCTION gConstruction;

// The callback argument is ignored; each error is known only by the kcMESSAGE text at the moment
// it fires.
void fRecordError(intptr_t)
{
    fRaisedErrors().push_back(kcMESSAGE);
}

// Quotes for a POSIX shell: the text goes inside single quotes, and each embedded quote becomes
// '\'' (close, escaped quote, reopen), so it's turns into 'it'\''s'.
std::string fQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}
} // namespace

KEL::KC_FILE_SYSTEM* fFileSystem()
{
    // A function-local static is initialised once, on the first call, so the lambda and the file
    // system construction run a single time for the whole test program.
    static KEL::KC_FILE_SYSTEM* fileSystem = []
    {
        std::filesystem::path saved = std::filesystem::current_path();
        std::string start = TEST_SUPPORT::fMakeTempFolder("start");
        std::filesystem::current_path(start);
        // The path is read back from the process rather than taken from start, so it has the same
        // form as m_working_after.
        gConstruction.m_start = std::filesystem::current_path().string();
        gConstruction.m_resources_existed = std::filesystem::exists(start + "/Resources");
        KEL::KC_FILE_SYSTEM* made = KEL::KC_FILE_SYSTEM::fGetFileSystem();
        gConstruction.m_working_after = std::filesystem::current_path().string();
        // The working folder is restored so later tests do not run inside the start folder.
        std::filesystem::current_path(saved);
        return made;
    }();
    return fileSystem;
}

const CONSTRUCTION& fConstruction()
{
    // Ensures the first construction has happened, and gConstruction been filled, before it is
    // returned.
    fFileSystem();
    return gConstruction;
}

void fWriteFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A fatal gtest assertion in a helper only leaves the helper; the calling test continues,
    // marked as failed.
    ASSERT_TRUE(file.good()) << path;
}

bool fZip(const std::string& folder, const std::string& archive, const std::string& options,
          const std::vector<std::string>& members)
{
    // zip -q stays quiet and -X leaves out extra file attributes; options go in unquoted so they
    // can hold several words such as "-P pw".
    std::string command = "cd " + fQuoted(folder) + " && zip -q -X " + options + " " + fQuoted(archive);
    for (const std::string& member : members)
        command += " " + fQuoted(member);
    // std::system reports zero when the shell command succeeded.
    return std::system(command.c_str()) == 0;
}

std::string fCompressibleText(size_t size)
{
    std::string text;
    // The 17 line variants repeat, which gives deflate plenty of matches; the text is then cut to
    // the exact size asked for.
    for (size_t line = 0; text.size() < size; ++line)
        text += "line " + std::to_string(line % 17) + " of a text that repeats itself\n";
    text.resize(size);
    return text;
}

std::vector<std::string>& fRaisedErrors()
{
    // Kept across tests; SetUp empties it so each test sees only its own errors.
    static std::vector<std::string> errors;
    return errors;
}

void RESOURCES_FIXTURE::SetUp()
{
    m_file_system = fFileSystem();
    m_saved_resources = m_file_system->m_resources_folder;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // The folder is named after the suite and the test so no two tests share files.
    m_resources = TEST_SUPPORT::fMakeTempFolder(std::string(test->test_suite_name()) + "." + test->name()) +
                  "/Resources/";
    std::filesystem::create_directories(m_resources);
    m_file_system->fSetResourcesFolder(m_resources);
    TEST_SUPPORT::fClearMessageBoxes();
    fRaisedErrors().clear();
    kcMESSAGE.clear();
    // The recorder is built once and installed again by each SetUp.
    static KEL::KC_CALLBACK recorder(&fRecordError);
    kcON_ERROR = &recorder;
}

void RESOURCES_FIXTURE::TearDown()
{
    // Unhooked first so errors raised after the test are no longer recorded.
    kcON_ERROR = nullptr;
    m_file_system->fSetResourcesFolder(m_saved_resources);
}
} // namespace RESOURCES_TEST
