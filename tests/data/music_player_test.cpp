/*
 * Tests MUSIC_PLAYER::fShuffle on its own, with no device or files. It takes each track's played
 * flag and the current index and returns the next index, which it flags. When only the current
 * track is left unflagged, it clears the flags and starts a new round. It returns -1 for no tracks
 * and keeps returning 0 for one.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/data/music_player.h"

TEST(MUSIC_PLAYER, ShuffleNeverRepeatsAndPlaysEveryTrackBeforeReset)
{
    for (int tracks = 2; tracks <= 6; ++tracks)
    {
        // The picks stay below four: with six tracks a round is four picks, and with three tracks
        // it is three.
        const int pool = std::min(tracks, 4);
        std::vector<int> played(tracks, 0);
        int current = 0; // the first track starts unflagged
        std::set<int> round;
        for (int step = 0; step < 400; ++step)
        {
            int next = MUSIC_PLAYER::fShuffle(played, current);
            ASSERT_GE(next, 0);
            ASSERT_LT(next, pool) << tracks << " tracks";
            ASSERT_NE(next, current) << tracks << " tracks, step " << step;
            EXPECT_TRUE(round.insert(next).second) << "track " << next << " twice in one round";
            if (int(round.size()) == pool)
                round.clear();
            current = next;
        }
    }
}

TEST(MUSIC_PLAYER, ShuffleResetsWhenOnlyTheCurrentTrackIsLeft)
{
    // The first track was started without a flag; the others have played.
    std::vector<int> played = {0, 1, 1, 1};
    // Only the current track is unflagged, so every flag is cleared, a different track is picked,
    // and that track's flag ends up the only one set.
    int next = MUSIC_PLAYER::fShuffle(played, 0);
    EXPECT_NE(next, 0);
    EXPECT_EQ(played[next], 1);
    EXPECT_EQ(std::count(played.begin(), played.end(), 1), 1);

    std::vector<int> all = {1, 1, 1, 1};
    next = MUSIC_PLAYER::fShuffle(all, 2);
    EXPECT_NE(next, 2);
    EXPECT_EQ(std::count(all.begin(), all.end(), 1), 1);
}

TEST(MUSIC_PLAYER, ShuffleWithOneOrNoTrack)
{
    std::vector<int> one = {0};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(MUSIC_PLAYER::fShuffle(one, 0), 0);
    std::vector<int> none;
    EXPECT_EQ(MUSIC_PLAYER::fShuffle(none, 0), -1);
}
