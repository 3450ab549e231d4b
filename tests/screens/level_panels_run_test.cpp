// The level start and end panels in the running game with a scripted board:
// the task lines in task order, the slide in and the start of play, the end
// panel's stars, best scores, reset verdicts and where its Ok leads.
#include <gtest/gtest.h>

#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "game/data/player_profile.h"
#include "screen_run_fixture.h"
#include "screens/scripted_board.h"

namespace
{
constexpr int kcSLIDE_TICKS = 40;

class LevelPanelsRun : public SCREEN_RUN
{
  protected:
    void SetUp() override
    {
        SCREEN_RUN::SetUp();
        if (HasFatalFailure())
            return;
        m_board = fNewBoard<SCRIPTED_BOARD>();
        fAtLevel(1, 3);
    }

    SCRIPTED_BOARD* m_board = nullptr;
};

using TASK = PLAYING_BOARD::EXTRA_TASK;

TEST_F(LevelPanelsRun, TheStartPanelListsEveryTaskInTaskOrderSlidesInAndStartsPlay)
{
    m_board->m_tasks[0] = TASK{2, 50};
    m_board->m_tasks[1] = TASK{3, 50}; // the same value text: still two lines
    m_board->m_specials = 4;
    fOpenLevelStartPanel();
    ASSERT_EQ(m_manager->m_task_lines.size(), 2u);
    EXPECT_EQ(m_manager->m_task_lines[0].text, L"50");
    EXPECT_EQ(m_manager->m_task_lines[0].type, 2);
    EXPECT_EQ(m_manager->m_task_lines[1].text, L"50");
    EXPECT_EQ(m_manager->m_task_lines[1].type, 3);
    // A second level's build keeps its own lines: time first, then moves, as the level gives them.
    m_board->m_tasks[0] = TASK{1, 90};
    m_board->m_tasks[1] = TASK{2, 50};
    m_manager->fBuildLevelStartPanel();
    ASSERT_EQ(m_manager->m_task_lines.size(), 2u);
    EXPECT_EQ(m_manager->m_task_lines[0].text, L"01:30");
    EXPECT_EQ(m_manager->m_task_lines[1].text, L"50");
    // Enter while the side panel still slides in does nothing.
    fPress(GAME_RUN::KEY_RETURN, 3);
    EXPECT_FALSE(m_manager->m_panel_shown);
    m_run.fRunTicks(kcSLIDE_TICKS * 2);
    EXPECT_TRUE(m_manager->m_panel_shown);
    EXPECT_FLOAT_EQ(m_manager->m_panel_back->fGetPosition().y, static_cast<float>(m_manager->fHeight() / 2));
    m_run.fScreenshotAt(m_run.fTick(), "level_start_panel");
    fPress(GAME_RUN::KEY_RETURN, 3);
    EXPECT_EQ(m_manager->m_pending_state, SCREEN_PLAYING);
    ASSERT_TRUE(m_run.fRunUntilState(SCREEN_PLAYING, 100));
    EXPECT_EQ(m_board->m_calls.back(), "play");
}

TEST_F(LevelPanelsRun, LeavingALevelLetsTheTilesFlyOutBeforeTheLevelsScreen)
{
    fOpenLevelStartPanel();
    m_run.fRunTicks(kcSLIDE_TICKS * 2);
    fPress(GAME_RUN::KEY_RETURN, 3);
    ASSERT_TRUE(m_run.fRunUntilState(SCREEN_PLAYING, 100));
    m_board->m_results = {PLAYING_BOARD::MENU_MAIN_MENU};
    m_run.fRunTicks(kcSLIDE_TICKS);
    fPress(GAME_RUN::KEY_RETURN, 3);
    EXPECT_EQ(m_manager->m_state, SCREEN_LEVEL_START);
    SCRIPTED_BOARD* board = m_board;
    ASSERT_TRUE(m_run.fRunUntil(
        [&] { return m_manager->m_state == SCREEN_LEVELS || board->m_calls.back() == "fly out"; }, 100));
    EXPECT_EQ(board->m_calls.back(), "fly out");
    EXPECT_EQ(m_manager->m_state, SCREEN_LEVEL_START);
    ASSERT_TRUE(m_run.fRunUntilState(SCREEN_LEVELS, 100));
    EXPECT_EQ(m_manager->m_board, nullptr);
}

TEST_F(LevelPanelsRun, TheEndPanelLightsTheEarnedStarsAndShowsTheBestScore)
{
    m_board->m_tasks[0] = TASK{2, 50};
    m_board->m_tasks[1] = TASK{3, 1000};
    m_board->m_pairs_removed = 51; // the moves task missed
    m_board->m_score = 1000;       // the money task met exactly
    m_profile->fUpdateMaxScore(1, 3, 900);
    fOpenLevelEndPanel();
    EXPECT_EQ(m_manager->m_state, SCREEN_LEVEL_END);
    EXPECT_EQ(m_manager->m_level_score, 1000);
    EXPECT_EQ(m_manager->m_best_score, 1000);
    m_run.fRunTicks(kcSLIDE_TICKS * 3);
    EXPECT_FALSE(m_manager->m_task1_met);
    EXPECT_TRUE(m_manager->m_task2_met);
    EXPECT_EQ(m_manager->m_stars_lit, 3) << "the pulse goes from star 1 straight to star 3";
    m_run.fScreenshotAt(m_run.fTick(), "level_end_panel");
    m_run.fRunTicks(1);
}

TEST_F(LevelPanelsRun, BestScorePairsAndVerdictsResetAtEveryBuild)
{
    const struct
    {
        int64_t best_before;
        int32_t score;
        int64_t best_shown;
    } cases[] = {{900, 700, 900}, {900, 1200, 1200}, {0, 5, 5}};
    int level = 4;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.best_before << " then " << c.score);
        fAtLevel(1, level++);
        if (c.best_before)
            m_profile->fUpdateMaxScore(1, m_manager->m_level, c.best_before);
        m_board->m_score = c.score;
        // A previous level's verdicts must not light this level's stars.
        m_manager->m_task1_met = m_manager->m_task2_met = true;
        m_manager->m_stars_lit = 3;
        fOpenLevelEndPanel();
        EXPECT_FALSE(m_manager->m_task1_met);
        EXPECT_FALSE(m_manager->m_task2_met);
        EXPECT_EQ(m_manager->m_stars_lit, 1);
        EXPECT_EQ(m_manager->m_level_score, c.score);
        EXPECT_EQ(m_manager->m_best_score, c.best_shown);
        m_run.fRunTicks(kcSLIDE_TICKS * 2);
        EXPECT_EQ(m_manager->m_stars_lit, 1) << "no task: the pulse stays on the first star";
    }
}

TEST_F(LevelPanelsRun, TheEndPanelsOkLeadsByPackLevelAndEndComics)
{
    const struct
    {
        int32_t pack, level;
        bool seen_end_comics;
        int32_t next;
    } cases[] = {
        {1, 5, false, SCREEN_LEVELS},  {1, 20, false, SCREEN_PACKS},      {5, 20, true, SCREEN_PACKS},
        {6, 19, false, SCREEN_LEVELS}, {6, 20, false, SCREEN_END_COMICS}, {6, 20, true, SCREEN_PACKS},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "pack " << c.pack << " level " << c.level << " seen " << c.seen_end_comics);
        m_board = fNewBoard<SCRIPTED_BOARD>();
        fAtLevel(c.pack, c.level);
        m_profile->seen_end_comics = c.seen_end_comics;
        m_manager->m_unlock_queue = {3};
        fOpenLevelEndPanel();
        m_run.fRunTicks(kcSLIDE_TICKS);
        fPress(GAME_RUN::KEY_ESCAPE, 3);
        ASSERT_TRUE(m_run.fRunUntil([this] { return m_manager->m_state != SCREEN_LEVEL_END; }, 300));
        EXPECT_EQ(m_manager->m_state, c.next);
        if (c.next == SCREEN_PACKS)
        {
            EXPECT_TRUE(m_manager->m_unlock_queue.empty());
        }
        m_run.fRunTicks(kcSLIDE_TICKS);
    }
}

TEST_F(LevelPanelsRun, TheEndPanelQueuesTheNextLockedLevelOnlyOnce)
{
    auto& levels = m_profile->levels;
    levels[0].fill(PLAYER_PROFILE::LEVEL_LOCKED);
    levels[0][2] = 1;
    m_manager->m_unlock_queue.clear();
    fOpenLevelEndPanel();
    EXPECT_EQ(m_manager->m_unlock_queue, std::deque<int32_t>{3});
    EXPECT_EQ(m_profile->lastlevel, 4);
    EXPECT_EQ(m_profile->lastpack, 1);
    // Won before: the next level is open already.
    m_manager->m_unlock_queue.clear();
    levels[0][3] = 0;
    m_profile->lastlevel = 9;
    fOpenLevelEndPanel();
    EXPECT_TRUE(m_manager->m_unlock_queue.empty());
    EXPECT_EQ(m_profile->lastlevel, 9);
}
} // namespace
