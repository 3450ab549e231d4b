// The shelf's count-up of money and experience: the drawn amounts step from
// the level's start to the amounts reached, whatever the increment.
#include <gtest/gtest.h>

#include <vector>

#include "game/screens/shelf_count_up.h"

namespace
{
constexpr float kcFRAME = 0.05f;

struct STEPS
{
    std::vector<int32_t> money;    // drawn after each step
    std::vector<float> experience; // drawn after each step
    int money_sounds = 0;          // steps that raised the money
    bool finished = false;
};

// Runs updates until the count-up finishes (or a bound is hit) and records every step.
STEPS fRun(SHELF_COUNT_UP& count_up, int max_updates = 1000)
{
    STEPS steps;
    for (int i = 0; i < max_updates && !steps.finished; ++i)
    {
        const SHELF_COUNT_UP::TICK tick = count_up.fUpdate(kcFRAME);
        if (!tick.stepped)
            continue;
        steps.money.push_back(count_up.m_money);
        steps.experience.push_back(count_up.m_experience);
        steps.money_sounds += tick.money_rose;
        steps.finished = tick.finished;
    }
    return steps;
}

SHELF_COUNT_UP fCountUp(int32_t increment, float step_delay = kcFRAME, float delay = 0.0f)
{
    SHELF_COUNT_UP count_up;
    count_up.m_settings = {delay, step_delay, increment};
    return count_up;
}

TEST(ShelfCountUp, StepsOfTheIncrementUntilBothAmountsHaveArrived)
{
    SHELF_COUNT_UP count_up = fCountUp(10);
    count_up.fStart(0, 3.0f, 100, 12.5f);
    const STEPS steps = fRun(count_up);
    EXPECT_TRUE(steps.finished);
    EXPECT_EQ(steps.money, (std::vector<int32_t>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(steps.experience,
              (std::vector<float>{4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 11.0f, 12.0f, 12.5f}));
    EXPECT_EQ(steps.money_sounds, 10);
}

TEST(ShelfCountUp, StepsComeOnlyAfterTheEffectDelayAndAStepDelayApart)
{
    SHELF_COUNT_UP count_up = fCountUp(10, 0.05f, 0.6f);
    count_up.fStart(0, 0.0f, 30, 0.0f);
    std::vector<int> stepUpdates;
    for (int i = 1; i <= 40; ++i)
    {
        const SHELF_COUNT_UP::TICK tick = count_up.fUpdate(kcFRAME);
        if (tick.stepped)
            stepUpdates.push_back(i);
        if (tick.finished)
            break; // the shelf stops updating a finished count-up
    }
    ASSERT_EQ(stepUpdates.size(), 3u);
    EXPECT_GE(stepUpdates[0] * kcFRAME, 0.6f);
    EXPECT_LE(stepUpdates[0], 15);
    for (size_t i = 1; i < stepUpdates.size(); ++i)
        EXPECT_GE((stepUpdates[i] - stepUpdates[i - 1]) * kcFRAME, 0.05f);
}

// One count-up per row, in order, on the same count-up: the money step is kept between them.
TEST(ShelfCountUp, MoneyStepTable)
{
    struct ROW
    {
        int32_t from, to;
        std::vector<int32_t> money;
    };
    const ROW rows[] = {
        // The increment of 10, not below the target amount, shrinks to 0.4 x what is left (3.2): 3, 6,
        // then the target.
        {0, 8, {3, 6, 8}},
        // The smaller step stays for the next count-up of the run.
        {0, 20, {3, 6, 9, 12, 15, 18, 20}},
        {100, 106, {103, 106}},
    };
    SHELF_COUNT_UP count_up = fCountUp(10);
    for (const ROW& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.from << " to " << row.to);
        count_up.fStart(row.from, 0.0f, row.to, 0.0f);
        const STEPS steps = fRun(count_up);
        EXPECT_TRUE(steps.finished);
        EXPECT_EQ(steps.money, row.money);
        EXPECT_FLOAT_EQ(count_up.m_step, 3.2f);
    }
}

// Steps that would never raise the money still arrive: every step raises it by one at least.
TEST(ShelfCountUp, StepsBelowOneAndAnIncrementOfZeroStillFinish)
{
    struct ROW
    {
        int32_t increment;
        int32_t to;
        std::vector<int32_t> money;
    };
    const ROW rows[] = {
        {0, 4, {1, 2, 3, 4}}, // a step of 0
        {1, 1, {1}},          // 1 is not below the target 1: the step becomes 0.4
        {-5, 3, {1, 2, 3}},   // a negative increment from a damaged file
    };
    for (const ROW& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "increment " << row.increment);
        SHELF_COUNT_UP count_up = fCountUp(row.increment);
        count_up.fStart(0, 0.0f, row.to, 0.0f);
        const STEPS steps = fRun(count_up, 200);
        EXPECT_TRUE(steps.finished);
        EXPECT_EQ(steps.money, row.money);
    }
}

TEST(ShelfCountUp, ExperienceAloneCountsWithoutTheMoneySoundAndNeverPassesItsTarget)
{
    SHELF_COUNT_UP count_up = fCountUp(10);
    count_up.fStart(50, 2.0f, 50, 4.25f);
    const STEPS steps = fRun(count_up);
    EXPECT_TRUE(steps.finished);
    EXPECT_EQ(steps.experience, (std::vector<float>{3.0f, 4.0f, 4.25f}));
    EXPECT_EQ(steps.money_sounds, 0);
    EXPECT_EQ(count_up.m_money, 50);
}

TEST(ShelfCountUp, FinishPutsBothDrawnAmountsAtTheirTargets)
{
    SHELF_COUNT_UP count_up = fCountUp(10);
    count_up.fStart(0, 1.0f, 500, 30.5f);
    count_up.fUpdate(kcFRAME);
    count_up.fUpdate(kcFRAME);
    ASSERT_FALSE(count_up.fHasArrived());
    count_up.fFinish();
    EXPECT_EQ(count_up.m_money, 500);
    EXPECT_FLOAT_EQ(count_up.m_experience, 30.5f);
    EXPECT_TRUE(count_up.fHasArrived());
}
} // namespace
