// The tutorial's pair search over the board's tiles: the pair each step
// frames, and the pair of the next step's kind that lets a removal move on.
#include <gtest/gtest.h>

#include "game/screens/tutorial_pairs.h"
#include "screens/scripted_board.h"

namespace
{
using TILE = PLAYING_BOARD::TUTORIAL_TILE;

TILE fTile(float x, int32_t face, bool selectable = true, bool bonus = false, bool special = false)
{
    TILE tile;
    tile.place.x = x;
    tile.place.y = 100.0f;
    tile.face = face;
    tile.selectable = selectable;
    tile.bonus = bonus;
    tile.special = special;
    return tile;
}

class TutorialPairs : public testing::Test
{
  protected:
    SCRIPTED_BOARD m_board;
};

TEST_F(TutorialPairs, EachStepFramesTheFirstFreePairOfItsKind)
{
    const std::vector<TILE> tiles = {
        fTile(0, 5, false),               // 0: blocked
        fTile(10, 38),                    // 1: season
        fTile(20, 38),                    // 2: the same season
        fTile(30, 40),                    // 3: another season
        fTile(40, 34),                    // 4: flower
        fTile(50, 36),                    // 5: another flower
        fTile(60, 5),                     // 6: a free partner for the blocked 0
        fTile(70, 7, true, true),         // 7: bonus tile
        fTile(80, 7),                     // 8: its partner
        fTile(90, 9, true, false, true),  // 9: special tile
        fTile(100, 9, true, false, true), // 10: its partner
    };
    const struct
    {
        int32_t step;
        int32_t first, second;
    } cases[] = {
        {2, 1, 2},   // any pair: the first free tile with a partner
        {4, 1, 2},   //
        {5, 1, 3},   // two different seasons
        {6, 4, 5},   // two different flowers
        {8, 7, 8},   // the bonus tile's pair
        {9, 9, 10},  // the special tile's pair
        {1, -1, -1}, // steps without a pair
        {3, -1, -1}, {7, -1, -1}, {10, -1, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "step " << c.step);
        const TUTORIAL_PAIRS::PAIR pair = TUTORIAL_PAIRS::fFindFramedPair(c.step, tiles, m_board);
        EXPECT_EQ(pair.first, c.first);
        EXPECT_EQ(pair.second, c.second);
    }
}

TEST_F(TutorialPairs, ATileNeverPairsWithItselfOrWithATileInItsOwnSlot)
{
    std::vector<TILE> tiles = {fTile(10, 38), fTile(10, 38)}; // one slot given twice
    EXPECT_FALSE(TUTORIAL_PAIRS::fFindFramedPair(2, tiles, m_board).fFound());
    tiles[1].place.layer = 1;
    EXPECT_TRUE(TUTORIAL_PAIRS::fFindFramedPair(2, tiles, m_board).fFound());
}

TEST_F(TutorialPairs, SeasonsOfOnePictureStandInOnlyWhereNoTwoPicturesDiffer)
{
    // The deal can draw two fixed seasons as one picture: the step shows that
    // pair rather than wait for ever, but two pictures that differ come first.
    std::vector<TILE> tiles = {fTile(0, 38), fTile(10, 38)};
    TUTORIAL_PAIRS::PAIR pair = TUTORIAL_PAIRS::fFindFramedPair(5, tiles, m_board);
    EXPECT_EQ(pair.first, 0);
    EXPECT_EQ(pair.second, 1);
    EXPECT_TRUE(TUTORIAL_PAIRS::fNextPairReady(4, tiles, m_board));
    tiles.push_back(fTile(20, 39));
    pair = TUTORIAL_PAIRS::fFindFramedPair(5, tiles, m_board);
    EXPECT_EQ(pair.first, 0);
    EXPECT_EQ(pair.second, 2);
    tiles = {fTile(0, 34), fTile(10, 34, false), fTile(20, 34)};
    pair = TUTORIAL_PAIRS::fFindFramedPair(6, tiles, m_board);
    EXPECT_EQ(pair.first, 0);
    EXPECT_EQ(pair.second, 2) << "a blocked flower never stands in";
}

TEST_F(TutorialPairs, ARemovalMovesOnOnlyWhenTheNextStepsPairIsFree)
{
    const struct
    {
        int32_t step;
        std::vector<TILE> tiles;
        bool ready;
    } cases[] = {
        {4, {fTile(0, 38), fTile(10, 41)}, true},
        {4, {fTile(0, 38), fTile(10, 38)}, true},         // one season's picture twice stands in
        {4, {fTile(0, 38), fTile(10, 41, false)}, false}, // the other season is blocked
        {5, {fTile(0, 35), fTile(10, 37)}, true},
        {5, {fTile(0, 38), fTile(10, 41)}, false}, // seasons are not flowers
        {7, {fTile(0, 3, true, true), fTile(10, 3)}, true},
        {7, {fTile(0, 3), fTile(10, 3)}, false},
        {8, {fTile(0, 3, true, false, true), fTile(10, 3)}, true},
        {8, {fTile(0, 3, true, true), fTile(10, 3)}, false},
        {2, {fTile(0, 3), fTile(10, 3)}, false}, // the other steps move on by themselves
        {6, {fTile(0, 35), fTile(10, 37)}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "step " << c.step << ", " << c.tiles.size() << " tiles");
        EXPECT_EQ(TUTORIAL_PAIRS::fNextPairReady(c.step, c.tiles, m_board), c.ready);
    }
}
} // namespace
