// Which levels the levels screen lets the player start, its page, and the
// names of the pictures and the level file of a level.
#include <gtest/gtest.h>

#include "game/screens/level_choice.h"
#include "game/screens/vavadid_game_manager.h"

namespace
{
LEVEL_CHOICE::LEVEL_STARS fStars(int won, int32_t stars = 1)
{
    LEVEL_CHOICE::LEVEL_STARS levels;
    levels.fill(-1);
    for (int i = 0; i < won; ++i)
        levels[static_cast<size_t>(i)] = stars;
    return levels;
}

TEST(LevelChoice, PlayableLevelsAndPageTable)
{
    struct ROW
    {
        const char* profile;
        LEVEL_CHOICE::LEVEL_STARS stars;
        int playable_up_to; // levels 1..n playable, the rest not
        int page;
    };
    const ROW rows[] = {
        {"a fresh pack", fStars(0), 1, 1},
        {"level 1 open without stars", fStars(1, 0), 2, 1},
        {"levels 1 to 9 won", fStars(9), 10, 1},
        {"levels 1 to 10 won", fStars(10), 11, 2},
        {"levels 1 to 12 won", fStars(12, 3), 13, 2},
        {"all twenty won", fStars(20, 2), 20, 1},
    };
    for (const ROW& row : rows)
    {
        SCOPED_TRACE(row.profile);
        const LEVEL_CHOICE::PLAYABLE playable = LEVEL_CHOICE::fPlayable(row.stars);
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(playable.levels[static_cast<size_t>(i)], i < row.playable_up_to) << "level " << i + 1;
        EXPECT_EQ(playable.page, row.page);
    }
}

TEST(LevelChoice, OnlyTheFirstGapAfterAWonLevelOpens)
{
    LEVEL_CHOICE::LEVEL_STARS stars = fStars(3);
    stars[5] = 2; // level 6 won, levels 4 and 5 never
    const LEVEL_CHOICE::PLAYABLE playable = LEVEL_CHOICE::fPlayable(stars);
    EXPECT_TRUE(playable.levels[3]);  // level 4, the next after level 3
    EXPECT_FALSE(playable.levels[4]); // level 5
    EXPECT_TRUE(playable.levels[5]);  // won before
    EXPECT_FALSE(playable.levels[6]); // level 7: the search stopped at level 4
}

TEST(LevelChoice, PictureRoomAndLevelFileNames)
{
    EXPECT_EQ(LEVEL_CHOICE::fPictureName(2, 13), "bgnd/Levels/2/13.png");
    EXPECT_STREQ(LEVEL_CHOICE::fRoomPicture(3), "Bamboo_room3.jpg");
    EXPECT_STREQ(LEVEL_CHOICE::fRoomPicture(6), "Dragon_room6.jpg");
    EXPECT_STREQ(LEVEL_CHOICE::fRoomPicture(9), "Lotus_room.jpg");
    EXPECT_EQ(VAVADID_GAME_MANAGER::fLevelFileName(3, 7), "pk3lv7.xml");
    EXPECT_EQ(VAVADID_GAME_MANAGER::fLevelFileName(1, 12), "pk1lv12.xml");
}
} // namespace
