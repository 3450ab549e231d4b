// Files of 2 GB where the game reads files whole, named by no table of
// bounds: the logo's description and a loose sound in the Resources folder.
// Each is refused on its size before a byte of it is read, and the title
// comes as it always does, within the memory it always takes.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/kc_platform.h"
#include "started_program.h"
#include "support/test_support.h"

namespace
{
namespace fs = std::filesystem;

const std::string kcResources = std::string(VAVADID_TEST_BUILD_DIR) + "/Resources";
constexpr uint64_t kcTWO_GB = 2000000000; // within the 2 GiB that no read may pass

// A start folder whose Resources/ links the build's entries, with sparse
// files of 2 GB (they take no disk) in place of or beside them.
std::string fStartFolderWithHugeFiles(const std::vector<std::string>& huge)
{
    const std::string folder = TEST_SUPPORT::fMakeTempFolder("huge_files");
    const fs::path resources = fs::path(folder) / "Resources";
    fs::create_directories(resources);
    for (const auto& entry : fs::directory_iterator(kcResources))
        if (std::find(huge.begin(), huge.end(), entry.path().filename()) == huge.end())
            fs::create_symlink(entry.path(), resources / entry.path().filename());
    for (const std::string& name : huge)
    {
        std::ofstream(resources / name, std::ios::binary);
        fs::resize_file(resources / name, kcTWO_GB);
    }
    return folder;
}

TEST(HugeFiles, AHugeLogoDescriptionAndAHugeLooseSoundAreRefusedUnreadAndTheTitleComes)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "the program needs a display (scripts/test runs these under Xvfb)";
    if (!fs::exists(kcResources + "/game.xml"))
        GTEST_SKIP() << "the generated resources are missing (build the resources target)";
    const std::string folder = fStartFolderWithHugeFiles({"title_screen_logo.xml", "button_click.ogg"});
    const std::string home = TEST_SUPPORT::fMakeTempFolder("huge_files_home");
    STARTED_PROGRAM program({"KEL_LOG_INPUT=1", "KEL_NO_MESSAGE_BOX=1", "HOME=" + home},
                            {"XDG_CONFIG_HOME", "KEL_*"}, folder);
    ASSERT_GT(program.fPid(), 0);
    ASSERT_TRUE(program.fWaitForLine("state 4", std::chrono::seconds(40))) << program.fOutputAndErrors();
    program.fAskToEnd();
    EXPECT_EQ(program.fWaitForExit(std::chrono::seconds(40)), 0) << program.fOutputAndErrors();
    const std::string said = program.fOutputAndErrors();
    const std::string resources = folder + "/Resources/";
    const std::pair<const char*, uint64_t> refused[] = {
        {"title_screen_logo.xml", KEL::PLATFORM::LARGEST_XML},
        {"button_click.ogg", KEL::PLATFORM::LARGEST_SOUND},
    };
    for (const auto& [name, largest] : refused)
        EXPECT_NE(said.find(resources + name + " holds " + std::to_string(kcTWO_GB) +
                            " bytes, more than the " + std::to_string(largest) +
                            " a file of its kind may hold"),
                  std::string::npos)
            << said;
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // The largest child this test waited for is the program (its helpers are
    // smaller); read whole, either file would take 2 GB.
    struct rusage children;
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &children), 0);
    EXPECT_LT(children.ru_maxrss, 400L << 10) << "kilobytes at the peak";
#endif
}
} // namespace
