// The score arithmetic of a level: pair points, the multiplier's growth and
// decay, the extra tasks, the stars and the experience a win adds.
#include <gtest/gtest.h>

#include "game/board/board_scoring.h"
#include "game/board/level_file.h"

namespace
{
// The balance with multi_pair 3, multi_incr_ap 10 and score_pair 10, as the
// board keeps them (growth values times ten).
BALANCE fWorkedBalance()
{
    BALANCE balance;
    balance.multi_pair = 30;
    balance.multi_incr_ap = 100;
    balance.multi_time_decr = 20;
    balance.score_pair = 10;
    balance.score_pair_spec = 25;
    return balance;
}
} // namespace

TEST(BOARD_SCORING, PairPointsAreTheBaseTimesMultiplierAndFactor)
{
    struct CASE
    {
        bool both_special;
        int32_t multiplier;
        int32_t factor;
        int32_t points;
    };
    const BALANCE balance = fWorkedBalance();
    for (const CASE& c : {CASE{false, 1, 1, 10}, CASE{true, 1, 1, 25}, CASE{false, 3, 1, 30},
                          CASE{true, 3, 1, 75}, CASE{false, 2, 2, 40}, CASE{true, 4, 0, 0}})
        EXPECT_EQ(BOARD_SCORING::fPairPoints(balance, c.both_special, c.multiplier, c.factor), c.points)
            << c.both_special << " x" << c.multiplier << " factor " << c.factor;
}

TEST(BOARD_SCORING, MultiplierGrowsByItsBandsWithTheWorkedNumbers)
{
    const BALANCE balance = fWorkedBalance();
    BOARD_SCORING::MULTIPLIER multiplier;
    struct STEP
    {
        int32_t points;
        int32_t progress_after;
        int32_t multiplier_after;
        bool stepped_up;
    };
    // Four pairs at x1 bring the progress to 120 and the multiplier to 2;
    // the fifth pair scores 20. The next step needs 200.
    const STEP steps[] = {{10, 30, 1, false},  {10, 60, 1, false},  {10, 90, 1, false}, {10, 120, 2, true},
                          {20, 150, 2, false}, {20, 180, 2, false}, {20, 210, 3, true}, {30, 240, 3, false}};
    int pair = 0;
    for (const STEP& step : steps)
    {
        ++pair;
        EXPECT_EQ(BOARD_SCORING::fPairPoints(balance, false, multiplier.value, 1), step.points)
            << "pair " << pair;
        EXPECT_EQ(BOARD_SCORING::fAddPair(balance, multiplier), step.stepped_up) << "pair " << pair;
        EXPECT_EQ(multiplier.progress, step.progress_after) << "pair " << pair;
        EXPECT_EQ(multiplier.value, step.multiplier_after) << "pair " << pair;
    }
}

TEST(BOARD_SCORING, MultiplierDecaysToTheBottomOfItsBandThenStepsDown)
{
    const BALANCE balance = fWorkedBalance();
    struct CASE
    {
        BOARD_SCORING::MULTIPLIER before;
        int periods;
        BOARD_SCORING::MULTIPLIER after;
    };
    // 130 at x2 falls to 100 in 30 periods; the 31st takes the multiplier to 1.
    const CASE cases[] = {
        {{2, 130}, 1, {2, 129}}, {{2, 130}, 30, {2, 100}}, {{2, 130}, 31, {1, 100}},
        {{1, 5}, 5, {1, 0}},     {{1, 5}, 9, {1, 0}},      {{3, 200}, 1, {2, 200}},
    };
    for (const CASE& c : cases)
    {
        BOARD_SCORING::MULTIPLIER multiplier = c.before;
        for (int n = 0; n < c.periods; ++n)
            BOARD_SCORING::fDecay(balance, multiplier);
        EXPECT_EQ(multiplier.value, c.after.value)
            << c.before.value << "/" << c.before.progress << " x" << c.periods;
        EXPECT_EQ(multiplier.progress, c.after.progress)
            << c.before.value << "/" << c.before.progress << " x" << c.periods;
    }
}

TEST(BOARD_SCORING, ProgressBarFillsWithinTheCurrentBand)
{
    BALANCE balance = fWorkedBalance();
    EXPECT_FLOAT_EQ(BOARD_SCORING::fProgressPercent(balance, {1, 30}), 30.0f);
    EXPECT_FLOAT_EQ(BOARD_SCORING::fProgressPercent(balance, {2, 150}), 50.0f);
    // Without multiplier steps in the balance there is no bar to fill (and no division).
    balance.multi_incr_ap = 0;
    EXPECT_FLOAT_EQ(BOARD_SCORING::fProgressPercent(balance, {2, 150}), 0.0f);
}

TEST(BOARD_SCORING, StarsCountTheTasksMetAtAndPastTheirLimits)
{
    using TASK = BOARD_SCORING::TASK;
    const TASK none{};
    const TASK time90{LEVEL_FILE::TASK_TIME, 90};
    const TASK moves20{LEVEL_FILE::TASK_MOVES, 20};
    const TASK money500{LEVEL_FILE::TASK_MONEY, 500};
    struct CASE
    {
        TASK first;
        TASK second;
        float level_time;
        int32_t pairs;
        int32_t score;
        int32_t stars;
    };
    const CASE cases[] = {
        {none, none, 10.0f, 5, 0, 1},
        {time90, none, 90.4f, 50, 0, 2},   // rounds to 90: met
        {time90, none, 90.5f, 50, 0, 1},   // rounds to 91: missed
        {moves20, none, 500.0f, 20, 0, 2}, // at the limit
        {moves20, none, 500.0f, 21, 0, 1}, // past it
        {money500, none, 1.0f, 1, 500, 2}, // at the limit
        {money500, none, 1.0f, 1, 499, 1}, // below it
        {time90, moves20, 60.0f, 18, 0, 3},
        {moves20, money500, 60.0f, 30, 600, 2},
        {TASK{LEVEL_FILE::TASK_MOVES, 0}, none, 1.0f, 0, 0, 1}, // value 0: no task
        {TASK{7, 100}, none, 1.0f, 0, 0, 1},                    // unknown type: never met
    };
    int row = 0;
    for (const CASE& c : cases)
    {
        const int32_t seconds = BOARD_SCORING::fRoundSeconds(c.level_time);
        EXPECT_EQ(BOARD_SCORING::fStars(c.first, c.second, seconds, c.pairs, c.score), c.stars)
            << "row " << row;
        ++row;
    }
}

TEST(BOARD_SCORING, ExperienceGrowsOnlyByABetterResult)
{
    struct CASE
    {
        int32_t stored;
        int32_t stars;
        int32_t stored_after;
        int32_t xp_gained;
    };
    const CASE cases[] = {
        {3, 2, 3, 0},  // no better: nothing changes
        {1, 3, 3, 2},  // better: the difference
        {0, 2, 2, 2},  // the first win of an open level
        {-1, 1, 1, 1}, // a locked level counts as 0
        {2, 2, 2, 0},
    };
    for (const CASE& c : cases)
    {
        const BOARD_SCORING::RECORD record = BOARD_SCORING::fRecordStars(c.stored, c.stars);
        EXPECT_EQ(record.stored, c.stored_after) << c.stored << " then " << c.stars;
        EXPECT_EQ(record.xp_gained, c.xp_gained) << c.stored << " then " << c.stars;
    }
}

TEST(BOARD_SCORING, TimeTextAndSounds)
{
    EXPECT_EQ(BOARD_SCORING::fTimeText(0.0f), "00:00");
    EXPECT_EQ(BOARD_SCORING::fTimeText(59.9f), "00:59");
    EXPECT_EQ(BOARD_SCORING::fTimeText(61.0f), "01:01");
    EXPECT_EQ(BOARD_SCORING::fTimeText(3600.0f), "60:00");
    EXPECT_STREQ(BOARD_SCORING::fStarsSound(1), "level_normal.ogg");
    EXPECT_STREQ(BOARD_SCORING::fStarsSound(2), "level_good.ogg");
    EXPECT_STREQ(BOARD_SCORING::fStarsSound(3), "level_excellent.ogg");
}
