// The main loop's pacing and the order inside a tick, driven by a test clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/kc_callback.h"
#include "engine/core/kc_input.h"
#include "engine/core/kc_lock.h"
#include "engine/core/kc_random.h"
#include "engine/render/kc_render_device.h"
#include "engine/service/kc_game.h"
#include "support/test_support.h"

namespace
{
using KEL::KC_CALLBACK;
using KEL::KC_GAME;

// Every hook and frame function appends its name here, so tests can compare the exact order of
// calls within each pass.
std::vector<std::string> gEvents;
// What fBeginFrame returns; tests set 0 or a negative value to make a frame fail to begin, and
// SetUp restores 1.
int gBeginResult = 1;

void fOnUpdate(intptr_t)
{
    gEvents.push_back("update");
}
void fOnDraw(intptr_t)
{
    gEvents.push_back("draw");
}
int fBeginFrame()
{
    gEvents.push_back("begin");
    return gBeginResult;
}
int fEndFrame()
{
    gEvents.push_back("end");
    return 0;
}

int fCount(const std::string& event)
{
    int count = 0;
    for (const std::string& seen : gEvents)
        count += seen == event;
    return count;
}

class GameLoopTest : public testing::Test
{
  protected:
    // Each test gets a fresh game wired to the test frame functions, plus its own input and frame
    // timer installed in the engine globals; the timer is bound to kcFRAME_TIME, so each tick
    // publishes its delta there for the update hook to read.
    void SetUp() override
    {
        gEvents.clear();
        gBeginResult = 1;
        kcFRAME_TIME = 0.0f;
        m_game = std::make_unique<KC_GAME>();
        m_game->fSetFrameFunctions(&fBeginFrame, &fEndFrame);
        m_input = std::make_unique<KEL::KC_INPUT>();
        m_frame_timer = std::make_unique<KEL::KC_TIMER>();
        m_frame_timer->fBindTarget(&kcFRAME_TIME);
        kcGAME_INPUT = m_input.get();
        kcGAME_TIMER = m_frame_timer.get();
        kcON_UPDATE = &m_update_hook;
        kcON_DRAW = &m_draw_hook;
    }

    // The globals are cleared here so none keeps pointing at the fixture's objects once they are
    // destroyed; kcFRAME_TIME is reset in SetUp instead.
    void TearDown() override
    {
        kcON_UPDATE = nullptr;
        kcON_DRAW = nullptr;
        kcGAME_INPUT = nullptr;
        kcGAME_TIMER = nullptr;
    }

    // One pass of the loop after the clock moved on by the given milliseconds.
    void fPass(uint32_t elapsedMs)
    {
        // Time moves only through the test clock, so each pass sees exactly the given
        // milliseconds; update runs before render, which is the order gEvents records.
        m_clock.fAdvance(elapsedMs);
        m_game->fUpdateStep();
        m_game->fRenderStep();
    }

    TEST_SUPPORT::TEST_CLOCK m_clock;
    std::unique_ptr<KC_GAME> m_game;
    std::unique_ptr<KEL::KC_INPUT> m_input;
    std::unique_ptr<KEL::KC_TIMER> m_frame_timer;
    KC_CALLBACK m_update_hook{&fOnUpdate};
    KC_CALLBACK m_draw_hook{&fOnDraw};
};

TEST_F(GameLoopTest, DefaultsAreTheEngineSettings)
{
    EXPECT_EQ(m_game->m_game_name, "VortANE Game");
    EXPECT_EQ(m_game->m_company_name, "VortANE");
    EXPECT_EQ(m_game->fGetResolution(), KEL::KC_POINT(1024, 768));
    EXPECT_EQ(m_game->m_fps_limit, 60);
    EXPECT_EQ(m_game->m_ups_limit, 0);
    EXPECT_FALSE(m_game->m_running);
}

TEST_F(GameLoopTest, UnpacedLoopUpdatesAndDrawsEveryPassAndMeasuresEachSecond)
{
    m_game->m_fps_limit = 0;
    for (int pass = 0; pass < 3; ++pass)
        fPass(250);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"update", "begin", "draw", "end", "update", "begin", "draw",
                                                 "end", "update", "begin", "draw", "end"}));
    // 3 × 250 = 750 ms is still under a second, so no rate has been published yet.
    EXPECT_EQ(m_game->m_ups, 0);
    fPass(250); // the accumulators reach exactly 1 s here
    EXPECT_EQ(m_game->m_ups, 4);
    EXPECT_EQ(m_game->m_fps, 4);
    // Publishing the rates also restarts the per-second counters.
    EXPECT_EQ(m_game->m_updates, 0);
    EXPECT_EQ(m_game->m_draws, 0);
}

TEST_F(GameLoopTest, MeasuredSecondRestartsAndDropsTheExcess)
{
    m_game->m_fps_limit = 0;
    // 1030 ms passes a whole second in one pass: one update and one draw are published, and the 30
    // ms remainder is dropped, not carried into the next second.
    fPass(1030);
    EXPECT_EQ(m_game->m_ups, 1);
    EXPECT_EQ(m_game->m_fps, 1);
    EXPECT_FLOAT_EQ(m_game->m_update_time, 0.0f);
    EXPECT_FLOAT_EQ(m_game->m_draw_time, 0.0f);
}

TEST_F(GameLoopTest, UpdatePacingSleepsTheWholeMillisecondsLeftAndSkipsTheTick)
{
    m_game->m_ups_limit = 60; // the first tick of a second is due after 16.67 ms
    struct PASS
    {
        uint32_t m_elapsed_ms;
        int m_sleep_ms; // -1: no sleep, the tick runs
    };
    // Trace: at 0 ms 16.67 remain, so it sleeps 16; at 16 ms 0.67 remain, so it sleeps 0 and still
    // skips; at 17 ms the tick runs. The second tick becomes due between 33 and 34 ms: it sleeps 6
    // at 27 ms, 0 at 33 ms, and runs at 34 ms.
    const PASS passes[] = {{0, 16}, {16, 0}, {1, -1}, {10, 6}, {6, 0}, {1, -1}};
    int expectedUpdates = 0;
    for (const PASS& pass : passes)
    {
        SCOPED_TRACE(testing::Message() << "after " << pass.m_elapsed_ms << " ms");
        m_clock.fClearSleeps();
        fPass(pass.m_elapsed_ms);
        if (pass.m_sleep_ms < 0)
        {
            EXPECT_TRUE(m_clock.fSleeps().empty());
            ++expectedUpdates;
        }
        else
        {
            EXPECT_EQ(m_clock.fSleeps(), std::vector<int>{pass.m_sleep_ms});
        }
        EXPECT_EQ(fCount("update"), expectedUpdates);
    }
}

TEST_F(GameLoopTest, DrawAccumulatorGrowsOnlyOnPassesWhoseUpdateRan)
{
    // At 10 updates a second, a tick is due every 100 ms.
    m_game->m_ups_limit = 10;
    m_game->m_fps_limit = 0;
    fPass(100); // due: publishes 0.1 s
    EXPECT_FLOAT_EQ(kcFRAME_TIME, 0.1f);
    EXPECT_FLOAT_EQ(m_game->m_draw_time, 0.1f);
    fPass(50); // not due: the frame time still holds 0.1 but is not counted again
    EXPECT_EQ(fCount("update"), 1);
    EXPECT_FLOAT_EQ(m_game->m_draw_time, 0.1f);
    fPass(50); // due: the frame time covers both passes
    EXPECT_FLOAT_EQ(kcFRAME_TIME, 0.1f);
    // m_draw_time adds the published frame time only on passes whose update ran: 0.1 + 0.1.
    EXPECT_FLOAT_EQ(m_game->m_draw_time, 0.2f);
}

TEST_F(GameLoopTest, DrawPacingNeverSleepsAndDrawsWhenItsMomentHasCome)
{
    // With 10 ms passes against a 16.67 ms frame interval, the draw falls due on every second
    // pass, while the update, unpaced, runs on all six.
    m_game->m_fps_limit = 60;
    const bool drawn[] = {false, true, false, true, false, true};
    for (bool expected : drawn)
    {
        int before = fCount("draw");
        fPass(10);
        EXPECT_EQ(fCount("draw") - before, expected ? 1 : 0);
    }
    EXPECT_EQ(fCount("update"), 6);
    EXPECT_TRUE(m_clock.fSleeps().empty());
}

TEST_F(GameLoopTest, FrameThatCannotBeginIsSkippedAndRetried)
{
    m_game->m_fps_limit = 0;
    // A zero result counts as failure just as a negative one does: render stops after begin,
    // skipping draw and end, and the next pass tries again.
    for (int result : {-1, -110, 0})
    {
        SCOPED_TRACE(result);
        gEvents.clear();
        gBeginResult = result;
        fPass(10);
        EXPECT_EQ(gEvents, (std::vector<std::string>{"update", "begin"}));
        EXPECT_EQ(m_game->m_draws, 0);
    }
    gEvents.clear();
    gBeginResult = 1;
    fPass(10);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"update", "begin", "draw", "end"}));
    EXPECT_EQ(m_game->m_draws, 1);
}

TEST_F(GameLoopTest, UpdateHookSeesTheNewFrameTimeAndTheUnagedKeys)
{
    // Static so the captureless hook lambda can write them.
    static float frameTimeInHook;
    static int keyInHook;
    KC_CALLBACK hook(
        [](intptr_t)
        {
            frameTimeInHook = kcFRAME_TIME;
            keyInHook = kcGAME_INPUT->fGetKey('A');
        });
    kcON_UPDATE = &hook;
    m_input->fOnKeyDown('A'); // as the pump of the previous tick would
    fPass(40);
    // The update publishes the new frame time before it calls the hook.
    EXPECT_FLOAT_EQ(frameTimeInHook, 0.04f);
    EXPECT_EQ(keyInHook, 1);
    EXPECT_EQ(m_input->fGetKey('A'), 2); // aged after the hook
    fPass(40);
    // The second hook sees 2, the value the key was aged to at the end of the first pass.
    EXPECT_EQ(keyInHook, 2);
}

TEST_F(GameLoopTest, DisplayModeIsStoredWithoutAWindow)
{
    m_game->fSetDisplayMode(800, 600, true);
    EXPECT_EQ(m_game->fGetResolution(), KEL::KC_POINT(800, 600));
    EXPECT_TRUE(m_game->m_fullscreen);
}

TEST_F(GameLoopTest, RunReturnsAtOnceWithoutTheEngineObjects)
{
    // fRun checks the engine globals first; with the input missing, start never fires and
    // m_running stays false.
    kcGAME_INPUT = nullptr;
    m_game->fRun();
    EXPECT_TRUE(gEvents.empty());
    EXPECT_FALSE(m_game->m_running);
}

TEST_F(GameLoopTest, RunFiresStartLoopsUntilStoppedAndFinishesThePass)
{
    // Static so the captureless update hook can reach the game and stop it.
    static KC_GAME* game;
    game = m_game.get();
    KEL::KC_RENDER_DEVICE renderer;
    KEL::KC_RANDOM random(0);
    // fRun also needs a renderer and a random source besides the input and timer that SetUp
    // installs.
    kcGAME_RENDERER = &renderer;
    kcGAME_RANDOM = &random;
    KC_CALLBACK start([](intptr_t) { gEvents.push_back("start"); });
    KC_CALLBACK update(
        [](intptr_t)
        {
            gEvents.push_back("update");
            // Stopping inside the third update still lets that pass finish its begin, draw and
            // end, as the expected trailing events show.
            if (fCount("update") == 3)
                game->fStop();
        });
    kcON_START = &start;
    kcON_UPDATE = &update;
    m_game->m_fps_limit = 0;
    m_game->fRun();
    // Cleared here because TearDown does not reset these globals.
    kcON_START = nullptr;
    kcGAME_RENDERER = nullptr;
    kcGAME_RANDOM = nullptr;
    EXPECT_FALSE(m_game->m_running);
    EXPECT_EQ(KEL::fRunningThreadCount(), 0); // every thread the loop started has been joined
    EXPECT_EQ(gEvents, (std::vector<std::string>{"start", "update", "begin", "draw", "end", "update", "begin",
                                                 "draw", "end", "update", "begin", "draw", "end"}));
}

TEST(FrameTimerTest, DeltasAcrossTheClockWrapAndWithinOneMillisecond)
{
    // 16 ms up to the wrap plus 16 ms after it make 32 ms, or 0.032 s.
    TEST_SUPPORT::TEST_CLOCK clock(0xFFFFFFF0u);
    KEL::KC_TIMER timer;
    float bound = -1.0f;
    timer.fBindTarget(&bound);
    clock.fSet(0x10u);
    EXPECT_FLOAT_EQ(timer.fTick(), 0.032f);
    EXPECT_FLOAT_EQ(bound, 0.032f);
    // A tick with no clock movement reports 0 and also writes 0 into the bound float.
    EXPECT_FLOAT_EQ(timer.fTick(), 0.0f);
    EXPECT_FLOAT_EQ(bound, 0.0f);
}

TEST(FrameTimerTest, UnboundTimerStillAccumulatesAndHonoursItsCap)
{
    TEST_SUPPORT::TEST_CLOCK clock(5000);
    KEL::KC_TIMER timer;
    // The timer was created at 5000, so this first tick covers 250 ms even though no target is
    // bound.
    clock.fAdvance(250);
    timer.fTick();
    timer.m_cap = 0.1f;
    clock.fAdvance(500);
    // The 500 ms tick is capped at 0.1 s, and m_total adds the capped value: 0.25 + 0.1 = 0.35.
    EXPECT_FLOAT_EQ(timer.fTick(), 0.1f);
    EXPECT_FLOAT_EQ(timer.m_total, 0.35f);
}
} // namespace
