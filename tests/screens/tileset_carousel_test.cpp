// The tile-set carousel: where the pictures stand for one to five sets,
// wrapping at both ends, and only the previous selection moved away.
#include <gtest/gtest.h>

#include "game/screens/tileset_carousel.h"

namespace
{
// Every fSelect gets this centre; neighbours stand 70 px apart along x, on the centre's y.
constexpr float kcX = 512.0f, kcY = 489.0f;
constexpr float kcOFF = TILESET_CAROUSEL::OFF_SCREEN;

struct EXPECTED
{
    float x, y, scale;
};

// The count is asserted first so fPlace is never asked for a picture past the end; each picture's
// x, y and scale are then compared in set order.
void fExpectPlaces(const TILESET_CAROUSEL& carousel, const std::vector<EXPECTED>& expected)
{
    ASSERT_EQ(carousel.fCount(), static_cast<int32_t>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(testing::Message() << "picture " << i);
        const TILESET_CAROUSEL::PLACE& place = carousel.fPlace(static_cast<int32_t>(i));
        EXPECT_FLOAT_EQ(place.x, expected[i].x);
        EXPECT_FLOAT_EQ(place.y, expected[i].y);
        EXPECT_FLOAT_EQ(place.scale, expected[i].scale);
    }
}

// A single set stands 70 px right of the centre at scale 1, and any selection wraps back to set 0.
TEST(TilesetCarousel, OneSetEndsSeventyPixelsRightOfTheCentreAtFullSize)
{
    TILESET_CAROUSEL carousel(1);
    carousel.fSelect(0, kcX, kcY);
    EXPECT_EQ(carousel.fIndex(), 0);
    fExpectPlaces(carousel, {{kcX + 70.0f, kcY, 1.0f}});
    carousel.fSelect(1, kcX, kcY); // wraps to the only set
    EXPECT_EQ(carousel.fIndex(), 0);
    fExpectPlaces(carousel, {{kcX + 70.0f, kcY, 1.0f}});
}

// With two sets the unselected one stands at +70 with scale 0.8, whether it comes before or after
// the selection; selecting 2 wraps to 0.
TEST(TilesetCarousel, TwoSetsPutTheOtherSetOnTheRight)
{
    TILESET_CAROUSEL carousel(2);
    carousel.fSelect(1, kcX, kcY);
    fExpectPlaces(carousel, {{kcX + 70.0f, kcY, 0.8f}, {kcX, kcY, 1.0f}});
    carousel.fSelect(2, kcX, kcY); // past the end: the first
    EXPECT_EQ(carousel.fIndex(), 0);
    fExpectPlaces(carousel, {{kcX, kcY, 1.0f}, {kcX + 70.0f, kcY, 0.8f}});
}

// With three sets, set 0 selected puts set 1 at +70 and set 2, its wrapped previous, at -70;
// selecting -1 wraps to set 2, so set 0 moves to +70 and set 1 to -70.
TEST(TilesetCarousel, ThreeSetsShowOneNeighbourOnEachSideAndTheLeftArrowWraps)
{
    TILESET_CAROUSEL carousel(3);
    carousel.fSelect(0, kcX, kcY);
    fExpectPlaces(carousel, {{kcX, kcY, 1.0f}, {kcX + 70.0f, kcY, 0.8f}, {kcX - 70.0f, kcY, 0.8f}});
    carousel.fSelect(-1, kcX, kcY); // the left arrow at the first set: the last
    EXPECT_EQ(carousel.fIndex(), 2);
    fExpectPlaces(carousel, {{kcX + 70.0f, kcY, 0.8f}, {kcX - 70.0f, kcY, 0.8f}, {kcX, kcY, 1.0f}});
}

// With five sets two neighbours stand on each side: for set 0, sets 1 and 2 go to +70 and +140,
// and sets 4 and 3 wrap to -70 and -140.
TEST(TilesetCarousel, FiveSetsShowTwoNeighboursOnEachSide)
{
    TILESET_CAROUSEL carousel(5);
    carousel.fSelect(0, kcX, kcY);
    fExpectPlaces(carousel, {{kcX, kcY, 1.0f},
                             {kcX + 70.0f, kcY, 0.8f},
                             {kcX + 140.0f, kcY, 0.8f},
                             {kcX - 140.0f, kcY, 0.8f},
                             {kcX - 70.0f, kcY, 0.8f}});
    // Selecting set 1 shifts every picture one step: set 0 goes to -70 and set 4, now two behind,
    // to -140.
    carousel.fSelect(1, kcX, kcY);
    fExpectPlaces(carousel, {{kcX - 70.0f, kcY, 0.8f},
                             {kcX, kcY, 1.0f},
                             {kcX + 70.0f, kcY, 0.8f},
                             {kcX + 140.0f, kcY, 0.8f},
                             {kcX - 140.0f, kcY, 0.8f}});
}

// With six sets, set 3 lies three steps from set 0 on either side, beyond the two neighbours, so
// it keeps its starting place off screen at START_Y.
TEST(TilesetCarousel, OnlyThePreviousSelectionIsMovedAway)
{
    TILESET_CAROUSEL carousel(6);
    carousel.fSelect(0, kcX, kcY);
    EXPECT_FLOAT_EQ(carousel.fPlace(3).x, kcOFF) << "never a neighbour yet";
    EXPECT_FLOAT_EQ(carousel.fPlace(3).y, TILESET_CAROUSEL::START_Y);
    // Selecting set 2 puts sets 0, 1, 3 and 4 at -140, -70, +70 and +140; set 5, the -70 neighbour
    // of set 0, is three steps away now and keeps x at -70.
    carousel.fSelect(2, kcX, kcY);
    // Set 1 was selected: away. Set 5 was a neighbour and is none now: it keeps its old place.
    fExpectPlaces(carousel, {{kcX - 140.0f, kcY, 0.8f},
                             {kcX - 70.0f, kcY, 0.8f},
                             {kcX, kcY, 1.0f},
                             {kcX + 70.0f, kcY, 0.8f},
                             {kcX + 140.0f, kcY, 0.8f},
                             {kcX - 70.0f, kcY, 0.8f}});
    // Set 2 is now the left neighbour of set 3, so it stands at -70 with scale 0.8.
    carousel.fSelect(3, kcX, kcY);
    EXPECT_FLOAT_EQ(carousel.fPlace(2).x, kcX - 70.0f) << "the previous selection, now a neighbour";
    EXPECT_FLOAT_EQ(carousel.fPlace(2).scale, 0.8f);
}

// With no sets the index stays -1 whatever is selected, and fMoveBy must not fail with no pictures
// to move.
TEST(TilesetCarousel, NoSetsMeansNoCarousel)
{
    TILESET_CAROUSEL carousel(0);
    EXPECT_TRUE(carousel.fIsEmpty());
    carousel.fSelect(0, kcX, kcY);
    carousel.fSelect(-1, kcX, kcY);
    EXPECT_EQ(carousel.fIndex(), -1);
    carousel.fMoveBy(10.0f);
}

TEST(TilesetCarousel, TheSlideMovesEveryPicture)
{
    TILESET_CAROUSEL carousel(3);
    carousel.fSelect(1, kcX, kcY);
    // fMoveBy shifts only y, by -300 for every picture; x and scale keep the places set 1's
    // selection gave.
    carousel.fMoveBy(-300.0f);
    fExpectPlaces(
        carousel,
        {{kcX - 70.0f, kcY - 300.0f, 0.8f}, {kcX, kcY - 300.0f, 1.0f}, {kcX + 70.0f, kcY - 300.0f, 0.8f}});
}
} // namespace
