// The main loop with a real window that the desktop hides and shows again:
// nothing is drawn or presented while nobody can see the window, the update
// ticks go on, and the first pass after it shows again draws at once.
#include <gtest/gtest.h>

#include "support/test_display.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/kc_callback.h"
#include "engine/core/kc_input.h"
#include "engine/core/kc_timer.h"
#include "engine/platform/kc_window.h"
#include "engine/service/kc_game.h"
#include "support/test_support.h"

namespace
{
using KEL::KC_CALLBACK;
using KEL::KC_GAME;

std::vector<std::string> gEvents;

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
    KC_CALLBACK m_update_hook{[](intptr_t) { gEvents.push_back("update"); }};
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
    EXPECT_EQ(m_clock.fSleeps().size(), 30u) << "an unpaced loop sleeps between the hidden ticks";

    SDL_ShowWindow(static_cast<SDL_Window*>(m_window.fGetHandle()));
    EXPECT_FALSE(m_window.fIsHidden());
    gEvents.clear();
    fPass(1); // far less than a frame at 60 a second: only the return of the window draws it
    EXPECT_EQ(gEvents, (std::vector<std::string>{"update", "begin", "draw", "present"}));
    gEvents.clear();
    fPass(1);
    EXPECT_EQ(gEvents, std::vector<std::string>{"update"}) << "then the draw pacing holds again";
}

TEST_F(HiddenWindowLoopTest, APacedLoopSleepsAtLeastAMillisecondWhileHidden)
{
    m_game->m_ups_limit = 60; // ticks due at 16.67 ms, 33.33 ms, ...
    m_window.fHide();
    m_clock.fClearSleeps();
    fPass(20); // due: the tick runs, nothing is slept
    EXPECT_EQ(gEvents, std::vector<std::string>{"update"});
    EXPECT_TRUE(m_clock.fSleeps().empty());
    fPass(13); // 0.33 ms short of the next tick: shown, the pass would only give up its time slice
    EXPECT_EQ(gEvents, std::vector<std::string>{"update"});
    EXPECT_EQ(m_clock.fSleeps(), std::vector<int>{1});
    fPass(1);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"update", "update"}));
}
} // namespace
