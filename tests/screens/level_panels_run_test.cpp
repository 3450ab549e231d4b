// The level start and end panels in the running game with a scripted board:
// the task lines in task order, the slide in and the start of play, the end
// panel's stars, best scores, reset verdicts and where its Ok leads, and
// their lines clear of their icons and of each other at the longest values.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/render/kc_render_device.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "engine/resources/kc_string_table.h"
#include "engine/service/kc_game.h"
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

    // What a panel draws, taken apart: the ink of its texts alone, and the ink its icons and
    // stars add. Both are drawn over nothing: the backdrop, the background and the Ok button
    // are left out.
    struct PANEL_INK
    {
        int width = 0, height = 0;
        std::vector<bool> text, icons;
    };
    PANEL_INK fPanelInk(KEL::KC_SPRITE* background, const std::function<void()>& draw)
    {
        VAVADID_GAME_MANAGER& m = *m_manager;
        // The parts left out are taken from the manager for the two drawings and given back after.
        std::unique_ptr<KEL::KC_SPRITE>* const iconSlots[] = {&m.m_icon_time, &m.m_icon_step,
                                                              &m.m_icon_special, &m.m_icon_money, &m.m_star};
        std::unique_ptr<KEL::KC_SPRITE> icons[std::size(iconSlots)];
        std::unique_ptr<KEL::KC_SPRITE> mask = std::move(m.m_dark_mask);
        std::unique_ptr<KEL::KC_SPRITE_BUTTON> ok = std::move(m.m_panel_ok);
        const KEL::KC_COLOR backColour(background->fGetColor(0));
        background->fSetColor(KEL::KC_COLOR(0x00FFFFFFu));
        m.m_end_ok = nullptr;
        PANEL_INK ink;
        ink.width = kcGAME->fGetResolution().x;
        ink.height = kcGAME->fGetResolution().y;
        std::vector<uint32_t> withIcons, textOnly;
        fDrawInto(draw, withIcons);
        for (size_t i = 0; i < std::size(iconSlots); ++i)
            icons[i] = std::move(*iconSlots[i]);
        fDrawInto(draw, textOnly);
        for (size_t i = 0; i < std::size(iconSlots); ++i)
            *iconSlots[i] = std::move(icons[i]);
        m.m_dark_mask = std::move(mask);
        m.m_panel_ok = std::move(ok);
        m.m_end_ok = m.m_panel_ok.get();
        background->fSetColor(backColour);
        const size_t count = static_cast<size_t>(ink.width) * static_cast<size_t>(ink.height);
        if (withIcons.size() != count || textOnly.size() != count)
            return ink;
        ink.text.resize(count);
        ink.icons.resize(count);
        for (size_t i = 0; i < count; ++i)
        {
            ink.text[i] = fIsInk(textOnly[i]);
            ink.icons[i] = (withIcons[i] & 0xFFFFFFu) != (textOnly[i] & 0xFFFFFFu);
        }
        return ink;
    }
    static bool fIsInk(uint32_t pixel)
    {
        return ((pixel >> 16) & 0xFFu) > 12 || ((pixel >> 8) & 0xFFu) > 12 || (pixel & 0xFFu) > 12;
    }
    static void fDrawInto(const std::function<void()>& draw, std::vector<uint32_t>& pixels)
    {
        KEL::KC_RENDER_DEVICE* renderer = kcGAME_RENDERER;
        renderer->fBeginFrame();
        draw();
        renderer->fFlush();
        const KEL::KC_POINT size = kcGAME->fGetResolution();
        EXPECT_TRUE(renderer->fReadPixels(0, 0, size.x, size.y, pixels));
        renderer->fEndFrame();
    }
    // The rows that hold text, in runs: one run a line, when no two lines touch.
    static std::vector<std::pair<int, int>> fTextRows(const PANEL_INK& ink)
    {
        std::vector<std::pair<int, int>> runs;
        for (int y = 0; y < ink.height; ++y)
        {
            bool any = false;
            for (int x = 0; x < ink.width && !any; ++x)
                any = ink.text[static_cast<size_t>(y * ink.width + x)];
            if (!any)
                continue;
            if (!runs.empty() && runs.back().second == y - 1)
                runs.back().second = y;
            else
                runs.push_back({y, y});
        }
        return runs;
    }
    // The icon ink that comes closer to some text than the clearance (in pixels, either way),
    // as "x,y" of the first such pixel; empty when every icon keeps clear.
    static std::string fIconTouchingText(const PANEL_INK& ink, int clearance)
    {
        for (int y = 0; y < ink.height; ++y)
            for (int x = 0; x < ink.width; ++x)
            {
                if (!ink.icons[static_cast<size_t>(y * ink.width + x)])
                    continue;
                for (int dy = -clearance; dy <= clearance; ++dy)
                    for (int dx = -clearance; dx <= clearance; ++dx)
                    {
                        const int tx = x + dx, ty = y + dy;
                        if (tx >= 0 && ty >= 0 && tx < ink.width && ty < ink.height &&
                            ink.text[static_cast<size_t>(ty * ink.width + tx)])
                            return std::to_string(x) + "," + std::to_string(y);
                    }
            }
        return std::string();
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

// The longest values the panels show: a time of 59:59, 999 moves, a money task of 1 000 000,
// in both languages. Each line keeps clear of its icon and star, and of the lines around it.
TEST_F(LevelPanelsRun, NoLineTouchesAnIconOrAnotherLineAtTheLongestValues)
{
    constexpr int kcCLEARANCE = 2;
    const struct
    {
        TASK first, second;
    } levels[] = {{{1, 3599}, {2, 999}}, {{3, 1000000}, {1, 3599}}, {{2, 999}, {3, 1000000}}};
    for (int column : {2, 3})
    {
        ASSERT_NO_FATAL_FAILURE(fUseLanguage(column));
        for (const auto& level : levels)
        {
            SCOPED_TRACE(testing::Message() << "language column " << column << ", tasks " << level.first.type
                                            << " and " << level.second.type);
            m_board = fNewBoard<SCRIPTED_BOARD>();
            m_board->m_tasks[0] = level.first;
            m_board->m_tasks[1] = level.second;
            m_board->m_specials = 99;
            m_board->m_pairs_removed = 999;
            m_board->m_score = 1000000;
            m_board->m_level_time = 3599.0f;
            fOpenLevelStartPanel();
            m_run.fRunTicks(kcSLIDE_TICKS * 2);
            ASSERT_TRUE(m_manager->m_panel_shown);
            const PANEL_INK start =
                fPanelInk(m_manager->m_panel_back.get(), [this] { m_manager->fDrawLevelStartPanel(); });
            if (column == 2 && level.first.type == 3)
            {
                m_run.fScreenshotAt(m_run.fTick(), "level_start_panel_longest");
                m_run.fRunTicks(1);
            }
            ASSERT_FALSE(start.text.empty());
            // The title, the special tiles and the two tasks.
            EXPECT_EQ(fTextRows(start).size(), 4u) << "two lines of the start panel touch";
            EXPECT_EQ(fIconTouchingText(start, kcCLEARANCE), "")
                << "an icon of the start panel touches a line";

            fOpenLevelEndPanel();
            m_run.fRunTicks(kcSLIDE_TICKS * 2);
            const PANEL_INK end =
                fPanelInk(m_manager->m_end_panel_back.get(), [this] { m_manager->fDrawLevelEndPanel(); });
            ASSERT_FALSE(end.text.empty());
            // The title, the special tiles, the two tasks and the four lines of the scores.
            EXPECT_EQ(fTextRows(end).size(), 8u) << "two lines of the end panel touch";
            EXPECT_EQ(fIconTouchingText(end, kcCLEARANCE), "") << "an icon of the end panel touches a line";
            if (column == 2 && level.first.type == 3)
                m_run.fScreenshotAt(m_run.fTick(), "level_end_panel_longest");
            fPress(GAME_RUN::KEY_ESCAPE, 3);
            ASSERT_TRUE(m_run.fRunUntil([this] { return m_manager->m_state != SCREEN_LEVEL_END; }, 300));
        }
    }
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
