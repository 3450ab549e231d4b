// What the tutorial and the trophies read and set on the game's board, on the
// first level of the first pack loaded and dealt in the running game: the
// tiles as the tutorial sees them, the pairs by the board's rule, the tiles
// locked but for a pair, the bonus slot made ready, the multiplier held at its
// threshold so that the next pair steps it up, and the multiplier bar's place.
#include <gtest/gtest.h>

#include "game/board/game_field.h"
#include "game/data/player_profile.h"
#include "game/screens/field_board.h"
#include "screen_run_fixture.h"

namespace
{
class FieldBoardTutorialRun : public SCREEN_RUN
{
  protected:
    void SetUp() override
    {
        SCREEN_RUN::SetUp();
        if (HasFatalFailure())
            return;
        VAVADID_GAME_MANAGER fresh; // its factory gives the game's board
        m_board = dynamic_cast<FIELD_BOARD*>(fUseBoard(fresh.m_board_factory()));
        ASSERT_NE(m_board, nullptr);
        ASSERT_TRUE(m_board->fLoadAndStartLevel("pk1lv1.xml"));
        fAtLevel(1, 1);
        fSetScreen(SCREEN_PLAYING);
        m_run.fRunTicks(300); // the tiles land
        ASSERT_FALSE(m_board->fIsFlying());
        m_board->fUpdateFreeTiles();
    }
    GAME_FIELD& fField() { return m_board->fGetField(); }

    FIELD_BOARD* m_board = nullptr;
};

// The first two selectable tiles that make a pair, as indexes of the tutorial's list.
std::pair<int32_t, int32_t> fFirstPair(const PLAYING_BOARD& board,
                                       const std::vector<PLAYING_BOARD::TUTORIAL_TILE>& tiles)
{
    for (size_t i = 0; i < tiles.size(); ++i)
        for (size_t j = i + 1; j < tiles.size(); ++j)
            if (tiles[i].selectable && tiles[j].selectable && board.fTilesMatch(tiles[i], tiles[j]))
                return {int32_t(i), int32_t(j)};
    return {-1, -1};
}
} // namespace

TEST_F(FieldBoardTutorialRun, TheTutorialSeesEveryTileAsTheBoardHoldsIt)
{
    const std::vector<PLAYING_BOARD::TUTORIAL_TILE> tiles = m_board->fGetTutorialTiles();
    ASSERT_EQ(tiles.size(), fField().m_tiles.size());
    ASSERT_FALSE(tiles.empty());
    for (size_t i = 0; i < tiles.size(); ++i)
    {
        const VAVADID_CHIP& chip = *fField().m_tiles[i];
        EXPECT_EQ(tiles[i].face, chip.fGetFace()) << i;
        EXPECT_EQ(tiles[i].place.layer, chip.m_layer) << i;
        EXPECT_EQ(tiles[i].place.x, chip.m_position.x) << i;
        EXPECT_EQ(tiles[i].selectable, chip.fIsSelectable()) << i;
        EXPECT_EQ(tiles[i].special, chip.fIsSpecial()) << i;
        EXPECT_EQ(tiles[i].bonus, chip.fIsBonus()) << i;
    }
    // The pairs the tutorial finds are the pairs the board removes.
    for (size_t i = 0; i < tiles.size(); ++i)
        for (size_t j = 0; j < tiles.size(); ++j)
            EXPECT_EQ(m_board->fTilesMatch(tiles[i], tiles[j]),
                      fField().m_tiles[i]->fMatches(*fField().m_tiles[j]))
                << i << " and " << j;
    EXPECT_EQ(m_board->fGetMultiplier(), 1);
}

TEST_F(FieldBoardTutorialRun, LockingKeepsOnlyTheShownPairSelectableUntilTheFreeFlagsAreCountedAgain)
{
    const std::vector<PLAYING_BOARD::TUTORIAL_TILE> before = m_board->fGetTutorialTiles();
    const std::pair<int32_t, int32_t> pair = fFirstPair(*m_board, before);
    ASSERT_GE(pair.first, 0);
    m_board->fLockTilesExcept(pair.first, pair.second);
    std::vector<PLAYING_BOARD::TUTORIAL_TILE> locked = m_board->fGetTutorialTiles();
    for (size_t i = 0; i < locked.size(); ++i)
        EXPECT_EQ(locked[i].selectable, int32_t(i) == pair.first || int32_t(i) == pair.second) << i;

    m_board->fLockTilesExcept(-1, -1);
    locked = m_board->fGetTutorialTiles();
    for (const PLAYING_BOARD::TUTORIAL_TILE& tile : locked)
        EXPECT_FALSE(tile.selectable);

    m_board->fUpdateFreeTiles();
    const std::vector<PLAYING_BOARD::TUTORIAL_TILE> after = m_board->fGetTutorialTiles();
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].selectable, before[i].selectable) << i;
}

TEST_F(FieldBoardTutorialRun, TheShuffleSlotMadeReadyIsReadyOnTheBoard)
{
    m_board->fDisableBonusButton();
    fField().fUpdateBonusReady();
    ASSERT_EQ(fField().m_bonus_ready, 0);
    m_board->fSetBonusSlotReady();
    EXPECT_TRUE(fField().m_panel->bonus_slot.ready_animation);
    EXPECT_EQ(fField().m_bonus_ready, 1);
}

TEST_F(FieldBoardTutorialRun, AMultiplierHeldAtItsThresholdStepsUpWithTheNextPair)
{
    ASSERT_TRUE(fField().m_balance.fHasMultiplierSteps());
    m_board->fHoldMultiplierAtThreshold();
    EXPECT_EQ(fField().m_progress, fField().m_balance.multi_incr_ap * 1);
    EXPECT_EQ(m_board->fGetMultiplier(), 1);

    // The next pair, taken as a player takes it: two clicks.
    const std::vector<PLAYING_BOARD::TUTORIAL_TILE> tiles = m_board->fGetTutorialTiles();
    const std::pair<int32_t, int32_t> pair = fFirstPair(*m_board, tiles);
    ASSERT_GE(pair.first, 0);
    for (int32_t index : {pair.first, pair.second})
    {
        const KEL::KC_VECTOR2 at = fField().m_tiles[size_t(index)]->fFacePoint();
        m_run.fClick(m_run.fTick(), int(at.x), int(at.y));
        m_run.fRunTicks(4);
    }
    EXPECT_EQ(fField().m_pairs_removed, 1);
    EXPECT_EQ(m_board->fGetMultiplier(), 2);
}

TEST_F(FieldBoardTutorialRun, TheMultiplierBarStandsOnTheSidePanel)
{
    float x = -1.0f, y = -1.0f;
    ASSERT_TRUE(m_board->fGetMultiplierBarPosition(x, y));
    const KEL::KC_VECTOR2 ring = fField().m_panel->multiplier_ring->fGetPosition();
    EXPECT_FLOAT_EQ(x, ring.x);
    EXPECT_FLOAT_EQ(y, ring.y);
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, float(m_manager->fWidth()));
    m_run.fScreenshotAt(m_run.fTick() + 1, "field_board_tutorial_pk1lv1");
    m_run.fRunTicks(3);
}
