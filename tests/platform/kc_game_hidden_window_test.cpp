// The main loop with a real window that the desktop hides and shows again:
// nothing is drawn or presented while nobody can see the window, the update
// ticks go on five times a second with the loop waiting for the window's events
// between them, a sound device nobody hears is paused, and the first pass
// after the window shows again draws at once (and resumes the sound).
#include <gtest/gtest.h>

#include "support/test_display.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/kc_callback.h"
#include "engine/core/kc_input.h"
#include "engine/core/kc_timer.h"
#include "engine/platform/kc_window.h"
#include "engine/service/kc_game.h"
#include "engine/sound/kc_sound.h"
#include "engine/sound/kc_sound_device.h"
#include "support/sound_fixtures.h"
#include "support/test_support.h"

namespace
{
using KEL::KC_CALLBACK;
using KEL::KC_GAME;

std::vector<std::string> gEvents;
float gFrameTimeSum = 0.0f;          // the frame times the update ticks saw
std::vector<uint32_t> gUpdateClocks; // the clock at each update tick

int fCount(const std::string& event)
{
    int count = 0;
    for (const std::string& seen : gEvents)
        count += seen == event;
    return count;
}

class HiddenWindowLoopTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        KC_SKIP_WITHOUT_DISPLAY();
        ASSERT_EQ(m_window.fCreate("Vavadid hidden window test"), 1) << m_window.fLastError();
        gEvents.clear();
        kcFRAME_TIME = 0.0f;
        m_game = std::make_unique<KC_GAME>();
        m_game->fSetFrameFunctions(
            []
            {
                gEvents.push_back("begin");
                return 1;
            },
            []
            {
                gEvents.push_back("present");
                return 0;
            });
        m_frame_timer.fBindTarget(&kcFRAME_TIME);
        kcGAME_INPUT = &m_input;
        kcGAME_TIMER = &m_frame_timer;
        kcGAME_WINDOW = &m_window;
        kcON_UPDATE = &m_update_hook;
        kcON_DRAW = &m_draw_hook;
        m_game->m_fps_limit = 60;
        m_game->m_ups_limit = 0;
    }

    void TearDown() override
    {
        kcON_UPDATE = kcON_DRAW = nullptr;
        kcGAME_SOUND_DEVICE = nullptr;
        kcGAME_INPUT = nullptr;
        kcGAME_TIMER = nullptr;
        kcGAME_WINDOW = nullptr;
    }

    // One pass of the loop (its update tick pumps the window's events) after the clock moved on.
    void fPass(uint32_t elapsedMs)
    {
        m_clock.fAdvance(elapsedMs);
        m_game->fUpdateStep();
        m_game->fRenderStep();
    }

    TEST_SUPPORT::TEST_CLOCK m_clock;
    KEL::KC_WINDOW m_window;
    KEL::KC_INPUT m_input;
    KEL::KC_TIMER m_frame_timer;
    std::unique_ptr<KC_GAME> m_game;
    KC_CALLBACK m_update_hook{[](intptr_t)
                              {
                                  gEvents.push_back("update");
                                  gFrameTimeSum += kcFRAME_TIME;
                                  gUpdateClocks.push_back(KEL::fGetClock());
                              }};
    KC_CALLBACK m_draw_hook{[](intptr_t) { gEvents.push_back("draw"); }};
};

TEST_F(HiddenWindowLoopTest, NothingIsDrawnWhileHiddenAndTheFirstPassAfterShowingDrawsAtOnce)
{
    fPass(20);
    ASSERT_EQ(gEvents, (std::vector<std::string>{"update", "begin", "draw", "present"}));
    ASSERT_FALSE(m_window.fIsHidden());

    m_window.fHide();
    EXPECT_TRUE(m_window.fIsHidden());
    gEvents.clear();
    m_clock.fClearSleeps();
    for (int pass = 0; pass < 30; ++pass)
        fPass(20);
    EXPECT_EQ(fCount("update"), 30) << "the game goes on (and pauses itself)";
    EXPECT_EQ(fCount("begin"), 0);
    EXPECT_EQ(fCount("draw"), 0);
    EXPECT_EQ(fCount("present"), 0);
    EXPECT_TRUE(m_clock.fSleeps().empty());
    std::vector<int> waits(30, 180);
    waits[0] = 160; // 20 ms had passed since the last tick, shown, and 20 more since
    EXPECT_EQ(m_clock.fWaits(), waits) << "each pass waits for the window's events until 200 ms have passed";

    SDL_ShowWindow(static_cast<SDL_Window*>(m_window.fGetHandle()));
    EXPECT_FALSE(m_window.fIsHidden());
    gEvents.clear();
    fPass(1); // far less than a frame at 60 a second: only the return of the window draws it
    EXPECT_EQ(gEvents, (std::vector<std::string>{"update", "begin", "draw", "present"}));
    gEvents.clear();
    fPass(1);
    EXPECT_EQ(gEvents, std::vector<std::string>{"update"}) << "then the draw pacing holds again";
}

// Paced as the game is (60 ticks a second) and unpaced: over one second of the
// clock a hidden loop wakes five times, once for each tick, and its ticks still
// see the whole real time pass.
TEST_F(HiddenWindowLoopTest, AHiddenLoopWaitsForEventsBetweenFiveTicksASecond)
{
    for (int limit : {60, 0})
    {
        m_game->m_ups_limit = limit;
        fPass(20);
        m_window.fHide();
        fPass(20); // the first hidden pass
        m_clock.fLetSleepsPass(true);
        m_clock.fClearSleeps();
        m_clock.fClearWaits();
        gEvents.clear();
        gFrameTimeSum = 0.0f;
        const uint32_t lastTickBefore = gUpdateClocks.back();
        const uint32_t start = m_clock.fNow();
        int passes = 0;
        while (m_clock.fNow() - start < 1000)
        {
            fPass(0); // a pass takes no time of its own: only sleeps and waits move the clock
            ++passes;
        }
        EXPECT_EQ(fCount("update"), 5) << "limit " << limit;
        EXPECT_EQ(passes, 5) << "limit " << limit << ": one wake-up a tick";
        EXPECT_TRUE(m_clock.fSleeps().empty()) << "limit " << limit;
        EXPECT_EQ(m_clock.fWaits(), std::vector<int>(5, 200)) << "limit " << limit;
        EXPECT_NEAR(gFrameTimeSum, static_cast<float>(gUpdateClocks.back() - lastTickBefore) / 1000.0f,
                    0.0005f)
            << "limit " << limit << ": the ticks' frame times add up to the real time passed";
        EXPECT_EQ(gUpdateClocks.back() - lastTickBefore, 1000u) << "limit " << limit;
        m_clock.fLetSleepsPass(false);
        SDL_ShowWindow(static_cast<SDL_Window*>(m_window.fGetHandle()));
    }
}

// A device that plays only muted or stopped sounds is paused while the window
// is hidden, and resumed when it shows again; a sound that can be heard keeps
// the device going.
TEST_F(HiddenWindowLoopTest, TheSoundDeviceIsPausedWhileHiddenAndMutedAndResumedOnShowing)
{
    setenv("ALSOFT_DRIVERS", "null", 0); // before the first OpenAL call: no real output for a test
    KEL::KC_SOUND_DEVICE device;
    ASSERT_EQ(device.fOpen(), 0);
    kcGAME_SOUND_DEVICE = &device;
    const std::vector<uint8_t> tone = SOUND_FIXTURES::fEncodeTone(SOUND_FIXTURES::fStereoTone(5.0f));
    KEL::KC_SOUND* music = device.fCreateSound(tone.data(), static_cast<int32_t>(tone.size()), 4, true);
    ASSERT_NE(music, nullptr);
    music->fPlay();

    fPass(20);
    EXPECT_FALSE(device.fIsPaused()) << "shown";
    m_window.fHide();
    fPass(20);
    EXPECT_FALSE(device.fIsPaused()) << "hidden, but the music can be heard";
    music->fSetVolume(0.0f); // what the game does when it loses the focus
    fPass(20);
    EXPECT_TRUE(device.fIsPaused()) << "hidden and muted";
    EXPECT_TRUE(music->fIsPlaying()) << "paused where it was, not stopped";
    music->fSetVolume(0.5f);
    fPass(20);
    EXPECT_FALSE(device.fIsPaused()) << "a sound made audible while hidden";
    music->fSetVolume(0.0f);
    fPass(20);
    ASSERT_TRUE(device.fIsPaused());

    SDL_ShowWindow(static_cast<SDL_Window*>(m_window.fGetHandle()));
    fPass(1);
    EXPECT_FALSE(device.fIsPaused()) << "shown again";
    EXPECT_TRUE(music->fIsPlaying());
    delete music;
}
} // namespace
