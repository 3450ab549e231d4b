// Videos opened by resource name through the loader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/kc_callback.h"
#include "engine/core/kc_result.h"
#include "engine/core/kc_timer.h"
#include "engine/resources/kc_file_system.h"
#include "engine/resources/kc_resource_loader.h"
#include "engine/resources/ks_resource.h"
#include "engine/sound/kc_video.h"
#include "support/recorded_errors.h"
#include "support/test_support.h"
#include "video_fixtures.h"

using namespace KEL;

namespace
{
class VIDEO_LOADING_TEST : public testing::Test
{
  protected:
    KC_RESOURCE_LOADER m_loader;
    TEST_SUPPORT::RECORDED_ERRORS m_errors;
    std::string m_saved_resources;

    void SetUp() override
    {
        KC_FILE_SYSTEM* files = KC_FILE_SYSTEM::fGetFileSystem();
        m_saved_resources = files->m_resources_folder;
        std::string resources = TEST_SUPPORT::fMakeTempFolder("video-resources") + "/";
        files->fSetResourcesFolder(resources);
        fWrite(resources + "clip.ogv", VIDEO_FIXTURES::fEncodeClip(VIDEO_FIXTURES::CLIP{}));
        fWrite(resources + "movies/intro.ogv", VIDEO_FIXTURES::fEncodeClip(VIDEO_FIXTURES::CLIP{}));
        fWrite(resources + "broken.ogv", std::vector<uint8_t>(5000, 0x33));
        // Two repositories are registered, one with the name "" and one with the name "movies";
        // the test below opens "movies intro.ogv" through the second one.
        ASSERT_EQ(m_loader.fAddRepository("", nullptr), KC_RESULT_OK);
        ASSERT_EQ(m_loader.fAddRepository("movies", ""), KC_RESULT_OK);
        m_errors.fClear();
        TEST_SUPPORT::fClearMessageBoxes();
        // The countdown is a static shared by every player, so each test resets it to zero and
        // puts the frame time back at a thirtieth of a second; the first playing update then shows
        // a frame at once.
        KC_VIDEO::sm_countdown = 0.0f;
        kcFRAME_TIME = 1.0f / 30.0f;
    }

    // The resources folder belongs to the shared file system, so the folder saved in SetUp is put
    // back for the tests that follow.
    void TearDown() override { KC_FILE_SYSTEM::fGetFileSystem()->fSetResourcesFolder(m_saved_resources); }

    // Writes the bytes to the file, making any missing parent folders first so that
    // "movies/intro.ogv" can be written.
    static void fWrite(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

// Opening a name that is already open returns the same player and raises the record's reference
// count from 1 to 2, with no error recorded and no message box shown.
TEST_F(VIDEO_LOADING_TEST, OpensOnceAndCountsReferences)
{
    KC_VIDEO* video = m_loader.fOpenVideo("clip.ogv");
    ASSERT_NE(video, nullptr);
    KS_RESOURCE* record = m_loader.fResolveName("clip.ogv");
    EXPECT_EQ(record->m_type, KC_RESOURCE_VIDEO);
    EXPECT_EQ(record->m_references, 1);
    EXPECT_EQ(m_loader.fOpenVideo("clip.ogv"), video);
    EXPECT_EQ(record->m_references, 2);
    EXPECT_FALSE(video->m_loop);
    EXPECT_FLOAT_EQ(video->m_period, 1.0f / 30.0f);
    video->m_playing = true;
    EXPECT_EQ(video->fUpdate(), KC_RESULT_OK);

    KC_VIDEO* intro = m_loader.fOpenVideo("movies intro.ogv");
    ASSERT_NE(intro, nullptr);
    EXPECT_NE(intro, video);
    EXPECT_TRUE(m_errors.fMessages().empty());
    EXPECT_TRUE(TEST_SUPPORT::fMessageBoxes().empty());
}

// Each failed open is recorded under its resource name and shows its own message box. The broken
// file leaves a record that is neither loaded nor typed as a video.
TEST_F(VIDEO_LOADING_TEST, MissingOrUnplayableFilesAreReported)
{
    EXPECT_EQ(m_loader.fOpenVideo("none.ogv"), nullptr);
    EXPECT_EQ(m_loader.fOpenVideo("broken.ogv"), nullptr);
    EXPECT_EQ(m_errors.fMessages(), (std::vector<std::string>{"none.ogv", "broken.ogv"}));
    ASSERT_EQ(TEST_SUPPORT::fMessageBoxes().size(), 2u);
    EXPECT_EQ(TEST_SUPPORT::fMessageBoxes()[0].m_caption, "Resource not found ");
    EXPECT_EQ(TEST_SUPPORT::fMessageBoxes()[1].m_text, "broken.ogv");
    KS_RESOURCE* broken = m_loader.fResolveName("broken.ogv");
    EXPECT_FALSE(broken->m_loaded);
    EXPECT_NE(broken->m_type, KC_RESOURCE_VIDEO);
}

// Dropping the last reference and releasing the record unloads it. A later open reads the file
// again and gives a player that plays from the start.
TEST_F(VIDEO_LOADING_TEST, ReleasedVideoOpensAgainFromItsFile)
{
    KC_VIDEO* video = m_loader.fOpenVideo("clip.ogv");
    ASSERT_NE(video, nullptr);
    video->m_playing = true;
    ASSERT_EQ(video->fUpdate(), KC_RESULT_OK);
    KS_RESOURCE* record = m_loader.fResolveName("clip.ogv");
    KS_RESOURCE::fDropReference(record);
    KS_RESOURCE::fRelease(record);
    EXPECT_FALSE(record->m_loaded);

    KC_VIDEO* again = m_loader.fOpenVideo("clip.ogv");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->fIsOpen());
    again->m_playing = true;
    int frames = 0;
    // Counts updates until one gives a result other than OK; the default clip gives 10 frames.
    while (again->fUpdate() == KC_RESULT_OK)
        ++frames;
    EXPECT_EQ(frames, 10);
}

// A record already loaded as raw bytes is not turned into a video: the open gives null and leaves
// the byte buffer where it was.
TEST_F(VIDEO_LOADING_TEST, RecordLoadedAsBytesStaysBytes)
{
    ASSERT_EQ(m_loader.fLoadByteBuffer("clip.ogv"), KC_RESULT_OK);
    void* bytes = m_loader.fGetByteBuffer("clip.ogv");
    EXPECT_EQ(m_loader.fOpenVideo("clip.ogv"), nullptr);
    EXPECT_EQ(m_loader.fGetByteBuffer("clip.ogv"), bytes);
}
} // namespace
