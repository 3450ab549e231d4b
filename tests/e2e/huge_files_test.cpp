// Files of 2 GB where the game reads files whole, named by no table of
// bounds: the logo's description and a loose sound in the Resources folder.
// Each is refused on its size before a byte of it is read, and the title
// comes as it always does, within the memory it always takes. So does a
// small sound that would take gigabytes decoded.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/kc_platform.h"
#include "engine/sound/kc_sound.h"
#include "started_program.h"
#include "support/sound_fixtures.h"
#include "support/test_support.h"

namespace
{
namespace fs = std::filesystem;

const std::string kcResources = std::string(VAVADID_TEST_BUILD_DIR) + "/Resources";
constexpr uint64_t kcTWO_GB = 2000000000; // within the 2 GiB that no read may pass

// A start folder whose Resources/ links the build's entries but the named
// ones, which the test writes in place of or beside them.
std::string fStartFolderWithout(const std::string& test_name, const std::vector<std::string>& names)
{
    const std::string folder = TEST_SUPPORT::fMakeTempFolder(test_name);
    const fs::path resources = fs::path(folder) / "Resources";
    fs::create_directories(resources);
    for (const auto& entry : fs::directory_iterator(kcResources))
        if (std::find(names.begin(), names.end(), entry.path().filename()) == names.end())
            fs::create_symlink(entry.path(), resources / entry.path().filename());
    return folder;
}

// With sparse files of 2 GB (they take no disk) of those names.
std::string fStartFolderWithHugeFiles(const std::vector<std::string>& huge)
{
    const std::string folder = fStartFolderWithout("huge_files", huge);
    for (const std::string& name : huge)
    {
        const std::string path = folder + "/Resources/" + name;
        std::ofstream(path, std::ios::binary);
        fs::resize_file(path, kcTWO_GB);
    }
    return folder;
}

// With files of those names holding the bytes.
std::string fStartFolderWith(const std::vector<std::string>& names, const std::vector<uint8_t>& bytes)
{
    const std::string folder = fStartFolderWithout("long_sounds", names);
    for (const std::string& name : names)
        std::ofstream(folder + "/Resources/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return folder;
}

// The largest child this test program has waited for is the program (its
// helpers are smaller): what it held at its peak, in kilobytes.
long fLargestChildKilobytes()
{
    struct rusage children;
    return getrusage(RUSAGE_CHILDREN, &children) == 0 ? children.ru_maxrss : -1;
}

// The program started in the folder, run to its title and asked to end:
// what it said on its way.
void fRunToTheTitle(const std::string& folder, std::string& said)
{
    const std::string home = TEST_SUPPORT::fMakeTempFolder("huge_files_home");
    STARTED_PROGRAM program({"KEL_LOG_INPUT=1", "KEL_NO_MESSAGE_BOX=1", "HOME=" + home},
                            {"XDG_CONFIG_HOME", "KEL_*"}, folder);
    ASSERT_GT(program.fPid(), 0);
    ASSERT_TRUE(program.fWaitForLine("state 4", std::chrono::seconds(40))) << program.fOutputAndErrors();
    program.fAskToEnd();
    EXPECT_EQ(program.fWaitForExit(std::chrono::seconds(40)), 0) << program.fOutputAndErrors();
    said = program.fOutputAndErrors();
}

class HugeFiles : public STARTED_PROGRAM_TEST
{
};

TEST_F(HugeFiles, AHugeLogoDescriptionAndAHugeLooseSoundAreRefusedUnreadAndTheTitleComes)
{
    const std::string folder = fStartFolderWithHugeFiles({"title_screen_logo.xml", "button_click.ogg"});
    std::string said;
    ASSERT_NO_FATAL_FAILURE(fRunToTheTitle(folder, said));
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
    // Read whole, either file would take 2 GB.
    EXPECT_LT(fLargestChildKilobytes(), 400L << 10) << "kilobytes at the peak";
#endif
}

// 18.5 hours of 8 kHz silence in 4.4 MB, well within the bound of a sound
// file, in place of one sound effect and of two: decoded whole, each would
// take 2.1 GB. Each is refused on the length it gives and told once.
TEST_F(HugeFiles, ASmallSoundOfHoursIsRefusedOnItsLengthToldOnceAndTheTitleComes)
{
    const int64_t frames = int64_t{SOUND_FIXTURES::kcSILENCE_RATE} * 3600 * 37 / 2;
    const std::vector<uint8_t> hours = SOUND_FIXTURES::fEncodeSilence(frames);
    ASSERT_GT(hours.size(), 0u);
    ASSERT_LT(hours.size(), KEL::PLATFORM::LARGEST_SOUND);
    const std::string reason =
        "the sound would take " + std::to_string(frames * 4) + " bytes decoded, more than the " +
        std::to_string(KEL::KC_SOUND::kcLARGEST_DECODED) + " a sound decoded whole may take";
    const std::vector<std::string> starts[] = {{"button_click.ogg"}, {"button_click.ogg", "error.ogg"}};
    for (const std::vector<std::string>& long_sounds : starts)
    {
        SCOPED_TRACE(std::to_string(long_sounds.size()) + " long sound(s)");
        std::string said;
        ASSERT_NO_FATAL_FAILURE(fRunToTheTitle(fStartFolderWith(long_sounds, hours), said));
        for (const std::string& name : long_sounds)
            EXPECT_EQ(fTimes(said, "[Cant load content ] " + name + "\n" + reason + "\n"), 1u) << said;
        EXPECT_EQ(fTimes(said, "[Cant load content ]"), long_sounds.size()) << said;
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
        // Decoded whole, each sound would take 2.1 GB.
        EXPECT_LT(fLargestChildKilobytes(), 400L << 10) << "kilobytes at the peak";
#endif
    }
}
} // namespace
