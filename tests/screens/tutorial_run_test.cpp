// The tutorial in the running game over a stand-in board with tiles: the
// step after each removed pair, the tiles locked at steps 3 and 7 until the
// slot is used, the shuffle bonus found by its type, and a confirmed skip
// saved at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "game/data/player_profile.h"
#include "harness/game_run.h"
#include "screen_run_fixture.h"
#include "screens/scripted_board.h"

namespace
{
constexpr int kcSETTLE_TICKS = 200;

// A board of tiles in rows: locking clears their free flags until the board
// recomputes them (when asked, and after every removed pair), and a removed
// pair is answered by the board's next step.
class TUTORIAL_BOARD : public SCRIPTED_BOARD
{
  public:
    struct TILE
    {
        int32_t face;
        bool bonus = false;
        bool special = false;
        bool locked = false;
    };
    std::vector<TILE> m_tiles;
    int m_multiplier_holds = 0;
    int m_bonus_ready = 0;

    std::vector<TUTORIAL_TILE> fGetTutorialTiles() const override
    {
        std::vector<TUTORIAL_TILE> tiles;
        for (size_t i = 0; i < m_tiles.size(); ++i)
        {
            TUTORIAL_TILE tile;
            tile.place.x = 120.0f + 50.0f * static_cast<float>(i % 16);
            tile.place.y = 200.0f + 90.0f * static_cast<float>(i / 16);
            tile.face = m_tiles[i].face;
            tile.bonus = m_tiles[i].bonus;
            tile.special = m_tiles[i].special;
            tile.selectable = !m_tiles[i].locked;
            tiles.push_back(tile);
        }
        return tiles;
    }
    void fLockTilesExcept(int32_t keep_first, int32_t keep_second) override
    {
        for (size_t i = 0; i < m_tiles.size(); ++i)
            m_tiles[i].locked =
                static_cast<int32_t>(i) != keep_first && static_cast<int32_t>(i) != keep_second;
    }
    void fUpdateFreeTiles() override
    {
        for (TILE& tile : m_tiles)
            tile.locked = false;
    }
    void fSetBonusSlotReady() override { ++m_bonus_ready; }
    void fHoldMultiplierAtThreshold() override { ++m_multiplier_holds; }
    bool fGetMultiplierBarPosition(float& x, float& y) const override
    {
        x = 40.0f;
        y = 300.0f;
        return true;
    }

    bool fAnySelectable() const
    {
        return std::any_of(m_tiles.begin(), m_tiles.end(), [](const TILE& tile) { return !tile.locked; });
    }
    // The player takes the two free tiles of a face: the board answers a removed pair.
    bool fRemovePair(int32_t face_a, int32_t face_b)
    {
        auto first = std::find_if(m_tiles.begin(), m_tiles.end(),
                                  [&](const TILE& tile) { return tile.face == face_a && !tile.locked; });
        if (first == m_tiles.end())
            return false;
        m_tiles.erase(first);
        auto second = std::find_if(m_tiles.begin(), m_tiles.end(),
                                   [&](const TILE& tile) { return tile.face == face_b && !tile.locked; });
        if (second == m_tiles.end())
            return false;
        m_tiles.erase(second);
        fUpdateFreeTiles(); // as the board does after every removed pair
        m_results.push_back(PAIR_REMOVED);
        return true;
    }
};

// Faces: pairs of 0 to 7, two seasons, two flowers, a bonus pair (10) and a special pair (12).
std::vector<TUTORIAL_BOARD::TILE> fTutorialTiles()
{
    std::vector<TUTORIAL_BOARD::TILE> tiles;
    for (int32_t face = 0; face <= 7; ++face)
        tiles.insert(tiles.end(), 2, TUTORIAL_BOARD::TILE{face});
    tiles.push_back({38});
    tiles.push_back({41});
    tiles.push_back({34});
    tiles.push_back({36});
    tiles.push_back({10, true});
    tiles.push_back({10});
    tiles.push_back({12, false, true});
    tiles.push_back({12});
    return tiles;
}

class TutorialRun : public SCREEN_RUN
{
  protected:
    void SetUp() override
    {
        SCREEN_RUN::SetUp();
        if (HasFatalFailure())
            return;
        fInAWindow();
        m_profile->tutorial_show = true;
        // The levels screen of the first pack: its room is the level's background.
        fInPack(1);
        fEnterScreen(SCREEN_TITLE, SCREEN_LEVELS);
        m_board = fNewBoard<TUTORIAL_BOARD>();
        m_board->m_tiles = fTutorialTiles();
        fAtLevel(1, 1);
    }

    // The levels screen's start of the first level with the tutorial on.
    void fStartFirstLevel()
    {
        m_manager->fBuildTutorial();
        fOpenLevelStartPanel();
    }

    // Until the text of a step has come to rest on the screen.
    bool fTextShown() { return fRunUntilTutorialTextShown(kcSETTLE_TICKS); }
    // Until the text has gone (and, for the steps that move on by themselves, the next one is shown).
    void fSettle() { m_run.fRunTicks(kcSETTLE_TICKS / 2); }

    void fPlay()
    {
        fStartFirstLevel();
        ASSERT_TRUE(fTextShown());
        ASSERT_EQ(m_manager->m_tutorial_step, 1);
        m_run.fPressKey(m_run.fTick(), GAME_RUN::KEY_RETURN);
        ASSERT_TRUE(m_run.fRunUntilState(SCREEN_PLAYING, kcSETTLE_TICKS));
        ASSERT_TRUE(fTextShown());
    }

    TUTORIAL_BOARD* m_board = nullptr;
};

TEST_F(TutorialRun, EveryRemovedPairOrUsedSlotLeadsToItsStep)
{
    fStartFirstLevel();
    ASSERT_TRUE(fTextShown());
    EXPECT_EQ(m_manager->m_tutorial_step, 1);
    ASSERT_EQ(m_manager->m_tutorial_arrow_points.size(), 1u) << "an arrow at the level's tasks";
    m_run.fScreenshotAt(m_run.fTick(), "tutorial_step1");
    m_run.fRunTicks(1);
    m_run.fPressKey(m_run.fTick(), GAME_RUN::KEY_RETURN);
    ASSERT_TRUE(m_run.fRunUntilState(SCREEN_PLAYING, kcSETTLE_TICKS));
    ASSERT_TRUE(fTextShown());
    EXPECT_EQ(m_manager->m_tutorial_step, 2);
    EXPECT_EQ(m_manager->m_tutorial_frame_points.size(), 2u) << "the first free pair framed";
    m_run.fScreenshotAt(m_run.fTick(), "tutorial_step2");
    m_run.fRunTicks(1);

    enum ACTION
    {
        PAIR,
        ABILITY,
        SHUFFLE
    };
    const struct
    {
        ACTION action;
        int32_t face_a, face_b;
        int32_t step; // after the text of the action's step has gone and the next has settled
        bool tiles_locked;
    } script[] = {
        {PAIR, 0, 0, 3, true},     // step 2 ends with its pair; 3 locks every tile
        {ABILITY, 0, 0, 4, false}, // the ability slot frees them; 4 frames a pair
        {PAIR, 1, 1, 4, false},    // slides 4's text out
        {PAIR, 2, 2, 5, false},    // two different seasons are free: 5
        {PAIR, 38, 41, 5, false},  // slides 5's text out
        {PAIR, 3, 3, 6, false},    // two different flowers are free: 6
        {PAIR, 34, 36, 7, true},   // 6 ends with its pair; 7 charges the shuffle and locks
        {SHUFFLE, 0, 0, 7, false}, // the shuffle frees the tiles and slides 7's text out
        {PAIR, 4, 4, 8, false},    // a bonus pair is free: 8
        {PAIR, 10, 10, 8, false},  // slides 8's text out
        {PAIR, 5, 5, 9, false},    // a special pair is free: 9
        {PAIR, 12, 12, 10, false}, // 9 ends with its pair
        {PAIR, 6, 6, 11, false},   // 10 ends with its pair: the tutorial is over
    };
    for (const auto& line : script)
    {
        SCOPED_TRACE(testing::Message() << "at step " << m_manager->m_tutorial_step << ", action "
                                        << line.action << " faces " << line.face_a << "/" << line.face_b);
        switch (line.action)
        {
        case PAIR:
            ASSERT_TRUE(m_board->fRemovePair(line.face_a, line.face_b)) << "no such free pair";
            break;
        case ABILITY:
            m_board->m_results.push_back(PLAYING_BOARD::SKILL_SLOT_CLICKED);
            break;
        case SHUFFLE:
            m_board->m_results.push_back(PLAYING_BOARD::SHUFFLE_USED);
            break;
        }
        fSettle();
        EXPECT_EQ(m_manager->m_tutorial_step, line.step);
        EXPECT_EQ(!m_board->fAnySelectable(), line.tiles_locked);
        if (line.step == 7)
        {
            EXPECT_EQ(m_board->m_bonus_ready, 1);
        }
        if (line.step == 9)
        {
            EXPECT_GT(m_board->m_multiplier_holds, 0);
        }
    }
    EXPECT_FALSE(m_manager->m_tutorial_on);
    EXPECT_FALSE(m_profile->tutorial_show);
}

TEST_F(TutorialRun, TheLockedTilesOfStepsThreeAndSevenWaitForTheirSlot)
{
    fPlay();
    ASSERT_TRUE(m_board->fRemovePair(0, 0));
    fSettle();
    ASSERT_EQ(m_manager->m_tutorial_step, 3);
    m_run.fScreenshotAt(m_run.fTick(), "tutorial_step3");
    // Pairs removed elsewhere (another shuffle, another bonus) change nothing: only the ability frees the
    // tiles.
    m_board->m_results.push_back(PLAYING_BOARD::SHUFFLE_USED);
    fSettle();
    EXPECT_EQ(m_manager->m_tutorial_step, 3);
    EXPECT_FALSE(m_board->fAnySelectable());
    m_board->m_results.push_back(PLAYING_BOARD::SKILL_SLOT_CLICKED);
    fSettle();
    EXPECT_EQ(m_manager->m_tutorial_step, 4);
    EXPECT_TRUE(m_board->fAnySelectable());
}

TEST_F(TutorialRun, TheShuffleIsFoundByItsTypeAndSkippedWithoutOne)
{
    // The shuffle first in the list: found there, and the bonus at its old place is left alone.
    std::vector<PLAYER_BONUS>& bonuses = m_profile->bonuses;
    auto shuffle = std::find_if(bonuses.begin(), bonuses.end(),
                                [](const PLAYER_BONUS& bonus) { return bonus.id == BONUS_TOSSCHIPS; });
    ASSERT_NE(shuffle, bonuses.end());
    std::rotate(bonuses.begin(), shuffle, shuffle + 1);
    ASSERT_EQ(bonuses[0].id, BONUS_TOSSCHIPS);
    bonuses[0].recover = 6;
    bonuses[0].charge = 0;
    bonuses[1].recover = 9;
    bonuses[1].charge = 0;
    m_manager->fBuildTutorial();
    fSetScreen(SCREEN_PLAYING);
    m_manager->m_tutorial_step = 6; // the flowers' text has gone
    m_manager->fTutorialStep();
    EXPECT_EQ(m_manager->m_tutorial_step, 7);
    EXPECT_EQ(bonuses[0].charge, 6);
    EXPECT_EQ(bonuses[1].charge, 0);
    EXPECT_EQ(m_board->m_bonus_ready, 1);

    // No shuffle at all: the step that would wait for it is left out.
    bonuses.erase(bonuses.begin());
    m_manager->fBuildTutorial();
    m_board->fUpdateFreeTiles();
    m_manager->m_tutorial_step = 6;
    m_manager->fTutorialStep();
    EXPECT_EQ(m_manager->m_tutorial_step, 8);
    EXPECT_TRUE(m_board->fAnySelectable());
    EXPECT_EQ(m_manager->m_tutorial_frame_points.size(), 2u) << "the bonus pair framed";
}

TEST_F(TutorialRun, AConfirmedSkipIsSavedAtOnce)
{
    fPlay();
    ASSERT_TRUE(m_manager->m_tutorial_on);
    ASSERT_NE(m_manager->m_skip_tutorial_button.get(), nullptr);
    m_run.fClickButton(m_run.fTick(), m_manager->m_skip_tutorial_button.get());
    ASSERT_TRUE(m_run.fRunUntil([this] { return m_manager->m_general_box->fIsShown(); }, 20));
    EXPECT_EQ(m_manager->m_general_box->m_id, STORE_MESSAGE_BOX::QUESTION_SKIP_TUTORIAL);
    EXPECT_EQ(m_manager->m_general_box->m_text, m_manager->m_skip_tutorial_text);
    const int32_t step = m_manager->m_tutorial_step;
    m_run.fRunTicks(40); // the box has slid in
    m_run.fScreenshotAt(m_run.fTick(), "tutorial_skip_question");
    m_run.fRunTicks(1);
    // While the question is open the steps wait, however the board goes on.
    EXPECT_EQ(m_manager->m_tutorial_step, step);
    EXPECT_TRUE(PLAYER_PROFILE(m_run.fPlayersFile(), m_profile->name).tutorial_show);
    m_run.fPressKey(m_run.fTick(), GAME_RUN::KEY_RETURN);
    m_run.fRunTicks(3);
    EXPECT_FALSE(m_manager->m_tutorial_on);
    EXPECT_FALSE(m_profile->tutorial_show);
    EXPECT_FALSE(PLAYER_PROFILE(m_run.fPlayersFile(), m_profile->name).tutorial_show) << "saved at once";
    EXPECT_TRUE(m_board->fAnySelectable());
    EXPECT_EQ(m_manager->m_state, SCREEN_PLAYING);
}

TEST_F(TutorialRun, ADeclinedSkipKeepsTheTutorialGoing)
{
    fPlay();
    m_run.fClickButton(m_run.fTick(), m_manager->m_skip_tutorial_button.get());
    ASSERT_TRUE(m_run.fRunUntil([this] { return m_manager->m_general_box->fIsShown(); }, 20));
    m_run.fRunTicks(40);
    m_run.fPressKey(m_run.fTick(), GAME_RUN::KEY_ESCAPE);
    m_run.fRunTicks(3);
    EXPECT_TRUE(m_manager->m_tutorial_on);
    EXPECT_TRUE(m_profile->tutorial_show);
    ASSERT_TRUE(m_board->fRemovePair(0, 0));
    fSettle();
    EXPECT_EQ(m_manager->m_tutorial_step, 3);
}
} // namespace
