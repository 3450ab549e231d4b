/*
 * Runs the tests inside a private home folder made by mkdtemp, so settings and temporary files
 * land there and are removed at the end. Message boxes the engine would show are recorded under a
 * mutex instead, for the tests to inspect.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <unistd.h>

#include "engine/platform/kc_platform.h"
#include "support/test_support.h"

namespace TEST_SUPPORT
{
namespace
{
std::mutex gRecordGuard;
std::string gHome;

void fRecordMessageBox(const char* text, const char* caption)
{
    std::lock_guard<std::mutex> guard(gRecordGuard);
    // A null text or caption is stored as an empty string.
    fMessageBoxes().push_back({text ? text : "", caption ? caption : ""});
}
} // namespace

std::vector<RECORDED_MESSAGE_BOX>& fMessageBoxes()
{
    static std::vector<RECORDED_MESSAGE_BOX> boxes;
    return boxes;
}

void fClearMessageBoxes()
{
    std::lock_guard<std::mutex> guard(gRecordGuard);
    fMessageBoxes().clear();
}

const std::string& fHomeFolder()
{
    return gHome;
}

std::string fMakeTempFolder(const std::string& name)
{
    std::filesystem::path folder = std::filesystem::path(gHome) / "tmp" / name;
    // Any old content is removed first, so each call starts empty.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}
} // namespace TEST_SUPPORT

int main(int argc, char** argv)
{
    char pattern[] = "/tmp/vavadid-test-XXXXXX";
    const char* home = mkdtemp(pattern);
    if (home)
    {
        TEST_SUPPORT::gHome = home;
        // Pointing HOME here and unsetting XDG_CONFIG_HOME makes configuration paths resolve
        // inside the temporary folder.
        setenv("HOME", home, 1);
        unsetenv("XDG_CONFIG_HOME");
    }
    KEL::fSetMessageBoxHandler(&TEST_SUPPORT::fRecordMessageBox);
    testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    if (home)
    {
        std::error_code error;
        // The error_code overload does not throw if the removal fails.
        std::filesystem::remove_all(home, error);
    }
    return result;
}
