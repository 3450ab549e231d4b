// The game service's sound wiring: the device it creates and the sound thread
// that runs beside the main loop.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/kc_callback.h"
#include "engine/core/kc_input.h"
#include "engine/core/kc_lock.h"
#include "engine/core/kc_random.h"
#include "engine/core/kc_result.h"
#include "engine/render/kc_render_device.h"
#include "engine/resources/kc_file_system.h"
#include "engine/resources/kc_resource_loader.h"
#include "engine/service/kc_game.h"
#include "engine/sound/kc_sound.h"
#include "engine/sound/kc_sound_device.h"
#include "support/recorded_errors.h"
#include "support/sound_fixtures.h"
#include "support/test_support.h"

using namespace KEL;
using namespace SOUND_FIXTURES;

namespace
{
using CLOCK = std::chrono::steady_clock;

// Frame hooks handed to KC_GAME in SetUp; they do no work and return fixed values, 1 when a frame
// opens and 0 when it closes.
int fFrameOpened()
{
    return 1;
}
int fFrameClosed()
{
    return 0;
}

// What the update hook sees while the loop runs.
struct LOOP_STATE
{
    // The hook is a plain function with only an intptr_t argument, so the test and fOnUpdate share
    // this one global; each run resets it whole before calling fRun.
    KC_GAME* m_game = nullptr;
    KC_SOUND* m_sound = nullptr;
    int m_updates = 0;
    int m_threads_while_running = 0;
    bool m_finished_by_itself = false;
    // Upper bound on a run, so a sound that never stops cannot keep the loop going for ever.
    CLOCK::time_point m_deadline;
} gLoop;

// Runs on each loop tick through kcON_UPDATE. The first tick starts the sound and counts threads
// while the loop runs. Any tick on which the sound is not playing marks it finished and stops the
// loop.
void fOnUpdate(intptr_t)
{
    // The post-increment makes this true only on the very first call.
    if (gLoop.m_updates++ == 0)
    {
        gLoop.m_sound->fPlay();
        gLoop.m_threads_while_running = fRunningThreadCount();
    }
    if (!gLoop.m_sound->fIsPlaying())
    {
        gLoop.m_finished_by_itself = true;
        gLoop.m_game->fStop();
    }
    // Passing the deadline stops the loop without setting m_finished_by_itself, so a sound cut
    // short fails the test's expectation.
    if (CLOCK::now() > gLoop.m_deadline)
        gLoop.m_game->fStop();
}

// Points the game's globals at this fixture's members and opens a fresh sound device; TearDown
// clears every global again before the fixture's members go away.
class GAME_SOUND_TEST : public testing::Test
{
  protected:
    std::unique_ptr<KC_GAME> m_game;
    KC_INPUT m_input;
    KC_RENDER_DEVICE m_renderer;
    KC_RANDOM m_random{0};
    KC_CALLBACK m_update_hook{&fOnUpdate};

    void SetUp() override
    {
        fWaveOutputPath();
        fInitLocks();
        m_game = std::make_unique<KC_GAME>();
        m_game->fSetFrameFunctions(&fFrameOpened, &fFrameClosed);
        // At 200 updates a second, the four-second deadline of the first test allows at most about
        // 800 ticks.
        m_game->m_ups_limit = 200; // the loop sleeps between ticks
        kcGAME_INPUT = &m_input;
        kcGAME_RENDERER = &m_renderer;
        kcGAME_RANDOM = &m_random;
        kcON_UPDATE = &m_update_hook;
        // Created with new here and deleted in TearDown. Tests that delete it early set it to
        // null, so TearDown's delete then does nothing.
        kcGAME_SOUND_DEVICE = new KC_SOUND_DEVICE;
        ASSERT_EQ(kcGAME_SOUND_DEVICE->fOpen(), 0);
    }

    void TearDown() override
    {
        kcON_UPDATE = nullptr;
        kcGAME_INPUT = nullptr;
        kcGAME_RENDERER = nullptr;
        kcGAME_RANDOM = nullptr;
        delete kcGAME_SOUND_DEVICE;
        kcGAME_SOUND_DEVICE = nullptr;
    }
};

TEST_F(GAME_SOUND_TEST, SoundThreadRefillsStreamsWhileTheLoopRunsAndIsJoinedAfterIt)
{
    TONE tone = fStereoTone(0.8f);
    std::vector<uint8_t> data = fEncodeTone(tone);
    // Four buffers, streamed: the true argument is the same one that makes long.ogg load as a
    // streamed sound further down.
    KC_SOUND* sound =
        kcGAME_SOUND_DEVICE->fCreateSound(data.data(), static_cast<int32_t>(data.size()), 4, true);
    ASSERT_NE(sound, nullptr);

    // Counted before the loop, so the one extra thread seen while it runs is the sound thread.
    int threadsBefore = fRunningThreadCount();
    // Designated initializers leave the counters and flags at their defaults, so nothing is left
    // over from an earlier run.
    gLoop = LOOP_STATE{
        .m_game = m_game.get(), .m_sound = sound, .m_deadline = CLOCK::now() + std::chrono::seconds(4)};
    m_game->fRun();

    EXPECT_EQ(gLoop.m_threads_while_running, threadsBefore + 1);
    EXPECT_EQ(fRunningThreadCount(), threadsBefore); // stopped and joined when the loop ended
    // Four buffers hold a fifth of a second: only the thread's refills carry the sound to its end.
    EXPECT_TRUE(gLoop.m_finished_by_itself);

    delete kcGAME_SOUND_DEVICE; // completes the wave file
    kcGAME_SOUND_DEVICE = nullptr;
    RECORDING recording;
    ASSERT_TRUE(fReadWave(fWaveOutputPath(), recording));
    // Frames above the 0.01 level, divided by the sample rate, give the audible seconds, which
    // must lie within 0.02 of the tone's 0.8.
    EXPECT_NEAR(static_cast<double>(recording.fAudibleFrames(0.01f)) / recording.m_rate, tone.m_seconds,
                0.02);
    EXPECT_EQ(recording.fBurstStarts(0.02, 441, 441).size(), 1u); // no gap where a refill came late
    delete sound;
}

// The same sound plays through two full runs; each run must start its own sound thread and join it
// again.
TEST_F(GAME_SOUND_TEST, LoopCanRunAgainAfterItsSoundThreadWasJoined)
{
    int threadsBefore = fRunningThreadCount();
    TONE tone;
    tone.m_seconds = 0.1f;
    std::vector<uint8_t> data = fEncodeTone(tone);
    KC_SOUND* sound =
        kcGAME_SOUND_DEVICE->fCreateSound(data.data(), static_cast<int32_t>(data.size()), 2, true);
    ASSERT_NE(sound, nullptr);
    for (int run = 0; run < 2; ++run)
    {
        gLoop = LOOP_STATE{
            .m_game = m_game.get(), .m_sound = sound, .m_deadline = CLOCK::now() + std::chrono::seconds(3)};
        m_game->fRun();
        EXPECT_TRUE(gLoop.m_finished_by_itself) << run;
        EXPECT_EQ(gLoop.m_threads_while_running, threadsBefore + 1) << run;
        EXPECT_EQ(fRunningThreadCount(), threadsBefore) << run;
    }
    // The device stays open until TearDown and lists the sound in m_sounds, so the sound is taken
    // off that list before it is deleted.
    kcGAME_SOUND_DEVICE->fRemoveSound(sound);
    delete sound;
}
// Sounds made by name from the resource loader's byte buffers.
constexpr int64_t kcLONG_FRAMES = KC_SOUND::kcLARGEST_DECODED / 4 + 1;

// Points the file system at a temporary resources folder, writes the sound files and a document
// there, and installs a loader over it. TearDown undoes these steps in reverse order.
class GAME_CREATE_SOUND_TEST : public GAME_SOUND_TEST
{
  protected:
    KC_RESOURCE_LOADER m_loader;
    std::string m_saved_resources;

    void SetUp() override
    {
        GAME_SOUND_TEST::SetUp();
        KC_FILE_SYSTEM* files = KC_FILE_SYSTEM::fGetFileSystem();
        // Kept so that TearDown can restore the folder for later tests.
        m_saved_resources = files->m_resources_folder;
        // The trailing slash is needed because file names are appended by plain concatenation.
        std::string resources = TEST_SUPPORT::fMakeTempFolder("sound-resources") + "/";
        files->fSetResourcesFolder(resources);
        fWrite(resources + "tone.ogg", fEncodeTone(fStereoTone(0.3f)));
        fWrite(resources + "audio/effect.ogg", fEncodeTone(TONE{}));
        // 3000 copies of one byte: loadable as a byte buffer, but not an Ogg Vorbis stream.
        fWrite(resources + "noise.ogg", std::vector<uint8_t>(3000, 0x5A));
        fWrite(resources + "doc.xml", std::vector<uint8_t>{'<', 'a', '/', '>'});
        // Small, but decoded whole it would take more than a sound may.
        fWrite(resources + "long.ogg", fEncodeSilence(kcLONG_FRAMES));
        ASSERT_EQ(m_loader.fAddRepository("", nullptr), KC_RESULT_OK);
        // Files of the "audio" repository are named with "audio " in front of the file name, as
        // the test's "audio effect.ogg" for audio/effect.ogg shows.
        ASSERT_EQ(m_loader.fAddRepository("audio", ""), KC_RESULT_OK);
        kcGAME_RESOURCE_LOADER = &m_loader;
    }

    void TearDown() override
    {
        kcGAME_RESOURCE_LOADER = nullptr;
        KC_FILE_SYSTEM::fGetFileSystem()->fSetResourcesFolder(m_saved_resources);
        GAME_SOUND_TEST::TearDown();
    }

    // Parent folders are made first, so "audio/effect.ogg" can be written. Binary mode keeps the
    // bytes exactly as given.
    static void fWrite(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(GAME_CREATE_SOUND_TEST, MakesSoundsFromLoadedByteBuffersOnly)
{
    // Listed but not loaded yet: there are no bytes to decode.
    EXPECT_EQ(m_game->fCreateSound("tone.ogg", 2, false), nullptr);
    EXPECT_EQ(m_game->fCreateSound("missing.ogg", 2, false), nullptr);
    // A null name yields no sound rather than a failed lookup.
    EXPECT_EQ(m_game->fCreateSound(nullptr, 2, false), nullptr);
    // Loaded as a document, not as a byte buffer.
    ASSERT_NE(m_loader.fLoadXmlDoc("doc.xml"), nullptr);
    EXPECT_EQ(m_game->fCreateSound("doc.xml", 2, false), nullptr);
    EXPECT_TRUE(kcGAME_SOUND_DEVICE->m_sounds.empty());

    ASSERT_EQ(m_game->fLoadByteBuffer("tone.ogg"), KC_RESULT_OK);
    ASSERT_EQ(m_game->fLoadByteBuffer("audio effect.ogg"), KC_RESULT_OK);
    KC_SOUND* tone = m_game->fCreateSound("tone.ogg", 2, false);
    KC_SOUND* effect = m_game->fCreateSound("audio effect.ogg", 4, true);
    ASSERT_TRUE(tone && effect);
    EXPECT_TRUE(tone->fIsLoaded());
    // fStereoTone gives a stereo format, while the default TONE gives a mono one.
    EXPECT_EQ(tone->m_format, AL_FORMAT_STEREO16);
    EXPECT_EQ(effect->m_format, AL_FORMAT_MONO16);
    EXPECT_EQ(effect->m_buffer_count, 4);
    // The device lists the sounds it made, in the order they were created.
    EXPECT_EQ(kcGAME_SOUND_DEVICE->m_sounds, (std::vector<KC_SOUND*>{tone, effect}));

    // Bytes that are not Ogg Vorbis make no sound.
    ASSERT_EQ(m_game->fLoadByteBuffer("noise.ogg"), KC_RESULT_OK);
    EXPECT_EQ(m_game->fCreateSound("noise.ogg", 2, false), nullptr);
    // A refused sound is never added to the device's list.
    EXPECT_EQ(kcGAME_SOUND_DEVICE->m_sounds.size(), 2u);

    EXPECT_FALSE(tone->fPlay());
    EXPECT_TRUE(tone->fPlay());
    // The device goes first and the sounds after it; TearDown then deletes only a null pointer.
    delete kcGAME_SOUND_DEVICE;
    kcGAME_SOUND_DEVICE = nullptr;
    delete tone;
    delete effect;
}

TEST_F(GAME_CREATE_SOUND_TEST, ARefusedSoundIsToldOnceInTheLoadersBoxWithItsReason)
{
    const std::string notVorbis = "the data is not an Ogg Vorbis sound, or its headers are damaged";
    // kcLONG_FRAMES * 4 always exceeds kcLARGEST_DECODED. With a limit of 1000, for example, it
    // gives 251 frames, which need 1004 bytes.
    const std::string tooLong =
        "the sound would take " + std::to_string(kcLONG_FRAMES * 4) + " bytes decoded, more than the " +
        std::to_string(KC_SOUND::kcLARGEST_DECODED) + " a sound decoded whole may take";
    const TEST_SUPPORT::RECORDED_ERRORS recorded;
    // Cleared so that only this test's boxes are counted.
    TEST_SUPPORT::fClearMessageBoxes();
    for (const char* name : {"noise.ogg", "long.ogg", "tone.ogg"})
        ASSERT_EQ(m_game->fLoadByteBuffer(name), KC_RESULT_OK) << name;
    // Each bad file is tried twice, to show that the box appears once per name while the error
    // hook hears every attempt.
    for (int time = 0; time < 2; ++time)
    {
        EXPECT_EQ(m_game->fCreateSound("noise.ogg", 2, false), nullptr);
        EXPECT_EQ(m_game->fCreateSound("long.ogg", 2, false), nullptr);
    }
    // Streamed, the same sound keeps only its small buffers: it loads, and nothing is told.
    KC_SOUND* streamed = m_game->fCreateSound("long.ogg", 4, true);
    KC_SOUND* tone = m_game->fCreateSound("tone.ogg", 2, false);
    ASSERT_TRUE(streamed && tone);
    EXPECT_TRUE(streamed->fIsLoaded());

    const std::vector<TEST_SUPPORT::RECORDED_MESSAGE_BOX>& boxes = TEST_SUPPORT::fMessageBoxes();
    // One box per refused name. The streamed long.ogg is not refused and adds none.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].m_text, "noise.ogg\n" + notVorbis);
    EXPECT_EQ(boxes[1].m_text, "long.ogg\n" + tooLong);
    for (const auto& box : boxes)
        EXPECT_EQ(box.m_caption, "Cant load content ");
    // The error hook hears of every refusal.
    const std::string toldNoise = "Cant decode sound noise.ogg: " + notVorbis;
    const std::string toldLong = "Cant decode sound long.ogg: " + tooLong;
    // The hook's messages come in call order: noise, long, then both again from the second pass.
    EXPECT_EQ(recorded.fMessages(), (std::vector<std::string>{toldNoise, toldLong, toldNoise, toldLong}));
    delete kcGAME_SOUND_DEVICE;
    kcGAME_SOUND_DEVICE = nullptr;
    delete streamed;
    delete tone;
}
} // namespace
