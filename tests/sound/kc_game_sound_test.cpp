// The game service's sound wiring: the device it creates and the sound thread
// that runs beside the main loop.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/core/kc_callback.h"
#include "engine/core/kc_game.h"
#include "engine/core/kc_input.h"
#include "engine/core/kc_lock.h"
#include "engine/core/kc_random.h"
#include "engine/render/kc_render_device.h"
#include "engine/sound/kc_sound.h"
#include "engine/sound/kc_sound_device.h"
#include "sound_fixtures.h"

using namespace KEL;
using namespace SOUND_FIXTURES;

namespace
{
using CLOCK = std::chrono::steady_clock;

int fFrameOpened() { return 1; }
int fFrameClosed() { return 0; }

// What the update hook sees while the loop runs.
struct LOOP_STATE
{
    KC_GAME* m_game = nullptr;
    KC_SOUND* m_sound = nullptr;
    int m_updates = 0;
    int m_threads_while_running = 0;
    bool m_finished_by_itself = false;
    CLOCK::time_point m_deadline;
} gLoop;

void fOnUpdate(intptr_t)
{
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
    if (CLOCK::now() > gLoop.m_deadline)
        gLoop.m_game->fStop();
}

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
        m_game->m_ups_limit = 200; // the loop sleeps between ticks
        kcGAME_INPUT = &m_input;
        kcGAME_RENDERER = &m_renderer;
        kcGAME_RANDOM = &m_random;
        kcON_UPDATE = &m_update_hook;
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
    KC_SOUND* sound = kcGAME_SOUND_DEVICE->fCreateSound(data.data(), static_cast<int32_t>(data.size()), 4, true);
    ASSERT_NE(sound, nullptr);

    int threadsBefore = fRunningThreadCount();
    gLoop = LOOP_STATE{m_game.get(), sound};
    gLoop.m_deadline = CLOCK::now() + std::chrono::seconds(4);
    m_game->fRun();

    EXPECT_EQ(gLoop.m_threads_while_running, threadsBefore + 1);
    EXPECT_EQ(fRunningThreadCount(), threadsBefore); // stopped and joined when the loop ended
    // Four buffers hold a fifth of a second: only the thread's refills carry the sound to its end.
    EXPECT_TRUE(gLoop.m_finished_by_itself);

    delete kcGAME_SOUND_DEVICE; // completes the wave file
    kcGAME_SOUND_DEVICE = nullptr;
    RECORDING recording;
    ASSERT_TRUE(fReadWave(fWaveOutputPath(), recording));
    EXPECT_NEAR(static_cast<double>(recording.fAudibleFrames(0.01f)) / recording.m_rate, tone.m_seconds, 0.02);
    EXPECT_EQ(recording.fBurstStarts(0.02, 441, 441).size(), 1u); // no gap where a refill came late
    delete sound;
}

TEST_F(GAME_SOUND_TEST, LoopCanRunAgainAfterItsSoundThreadWasJoined)
{
    int threadsBefore = fRunningThreadCount();
    TONE tone;
    tone.m_seconds = 0.1f;
    std::vector<uint8_t> data = fEncodeTone(tone);
    KC_SOUND* sound = kcGAME_SOUND_DEVICE->fCreateSound(data.data(), static_cast<int32_t>(data.size()), 2, true);
    ASSERT_NE(sound, nullptr);
    for (int run = 0; run < 2; ++run)
    {
        gLoop = LOOP_STATE{m_game.get(), sound};
        gLoop.m_deadline = CLOCK::now() + std::chrono::seconds(3);
        m_game->fRun();
        EXPECT_TRUE(gLoop.m_finished_by_itself) << run;
        EXPECT_EQ(gLoop.m_threads_while_running, threadsBefore + 1) << run;
        EXPECT_EQ(fRunningThreadCount(), threadsBefore) << run;
    }
    kcGAME_SOUND_DEVICE->fRemoveSound(sound);
    delete sound;
}
} // namespace
