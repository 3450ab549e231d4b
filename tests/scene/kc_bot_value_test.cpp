#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/kc_geometry.h"
#include "engine/scene/kc_bot_blob.h"
#include "engine/scene/kc_bot_change_float.h"
#include "engine/scene/kc_bot_sleep.h"
#include "engine/scene/kc_bot_swing.h"
#include "scene_test_support.h"

using namespace KEL;
using namespace SCENE_TEST;

TEST(KC_BOT_SLEEP, WaitsThenWritesAndFires)
{
    struct CASE
    {
        float duration, dt;
        std::vector<int> answers;
    } cases[] = {
        {0.0f, 0.05f, {KC_BASE_FINISHED}},
        {0.1f, 0.05f, {0, KC_BASE_FINISHED}},
        {0.1f, 0.03f, {0, 0, 0, KC_BASE_FINISHED}},
    };
    for (const CASE& c : cases)
    {
        float target = 1.0f;
        FIRE_COUNTER counter;
        KC_BOT_SLEEP sleep(&target, &counter.m_callback, c.duration, 42.0f);
        EXPECT_TRUE(sleep.fIsName("bot_sleep"));
        for (size_t i = 0; i < c.answers.size(); ++i)
        {
            bool last = i + 1 == c.answers.size();
            EXPECT_EQ(fTick(sleep, c.dt), c.answers[i]) << c.duration << " tick " << i;
            EXPECT_EQ(target, last ? 42.0f : 1.0f);
            EXPECT_EQ(counter.m_count, last ? 1 : 0);
        }
    }
    // Without a target it is a plain timer.
    FIRE_COUNTER counter;
    KC_BOT_SLEEP timer(nullptr, &counter.m_callback, 0.1f, 5.0f);
    EXPECT_EQ(fTick(timer, 0.1f), KC_BASE_FINISHED);
    EXPECT_EQ(counter.m_count, 1);
}

TEST(KC_BOT_CHANGE_FLOAT, TimeAndRateRule)
{
    struct CASE
    {
        float amount, time, rate;
        float expectedTime, expectedRate;
    } cases[] = {
        {5, 0, 0, 1, 5},
        {1, 0.5f, 0, 0.5f, 2},
        {6, 0, 3, 2, 3},
        {9, 2, 4, 2, 4},
    };
    for (const CASE& c : cases)
    {
        float target = 0;
        KC_BOT_CHANGE_FLOAT change(&target, c.amount, c.time, c.rate, 0);
        EXPECT_FLOAT_EQ(change.m_time, c.expectedTime);
        EXPECT_FLOAT_EQ(change.m_rate, c.expectedRate);
        EXPECT_TRUE(change.fIsName("bot_blink_change_float"));
    }
}

TEST(KC_BOT_CHANGE_FLOAT, ChangesOnTicksThatLeaveTimeOver)
{
    float target = 0;
    FIRE_COUNTER counter;
    KC_BOT_CHANGE_FLOAT change(&target, 1, 0.5f, 0, 0);
    fAttach(change, counter);
    // Ticks of 0.125 s (exact in binary): three add 0.25 each, the fourth ends.
    for (int i = 1; i <= 3; ++i)
    {
        EXPECT_EQ(fTick(change, 0.125f), 0);
        EXPECT_FLOAT_EQ(target, 0.25f * i);
    }
    EXPECT_EQ(fTick(change, 0.125f), KC_BASE_FINISHED);
    EXPECT_FLOAT_EQ(target, 0.75f); // the last tick adds nothing
    EXPECT_EQ(counter.m_count, 1);

    // Time 0, rate 0 and amount 5: 5 per second for one second.
    float grow = 0;
    KC_BOT_CHANGE_FLOAT perSecond(&grow, 5, 0, 0, 0);
    int ticks = 0;
    while (fTick(perSecond, 0.125f) == 0)
        ++ticks;
    EXPECT_EQ(ticks, 7);
    EXPECT_NEAR(grow, 5 * 0.875f, 1e-5);
}

TEST(KC_BOT_CHANGE_FLOAT, DelayTicksChangeNothing)
{
    float target = 3;
    KC_BOT_CHANGE_FLOAT change(&target, 1, 0.05f, 0, 0.02f);
    EXPECT_EQ(fTick(change, 0.01f), 0);
    EXPECT_EQ(fTick(change, 0.01f), 0);
    EXPECT_EQ(target, 3);
    EXPECT_EQ(fTick(change, 0.01f), 0);
    EXPECT_NEAR(target, 3.2f, 1e-5);

    // The board's shake: a step of 0.01 s at ticks of 0.01 s finishes on its first active tick.
    float shake = 0;
    KC_BOT_CHANGE_FLOAT step(&shake, 2, 0.01f, 0, 0);
    EXPECT_EQ(fTick(step, 0.01f), KC_BASE_FINISHED);
    EXPECT_EQ(shake, 0);
}

TEST(KC_BOT_SWING, SwingsAboutItsValueForever)
{
    float target = 10;
    KC_BOT_SWING swing(&target, 2, 0, 0.5f, 0);
    EXPECT_TRUE(swing.fIsName("bot_swing"));
    float lowest = target, highest = target;
    for (int i = 0; i < 2000; ++i)
    {
        ASSERT_EQ(fTick(swing, 0.005f), 0);
        lowest = std::min(lowest, target);
        highest = std::max(highest, target);
    }
    EXPECT_NEAR(highest, 12, 0.05);
    EXPECT_NEAR(lowest, 8, 0.05);

    // With no delay the start phase is not used.
    float a = 0, b = 0;
    KC_BOT_SWING phaseZero(&a, 1, 0, 1, 0), phaseThree(&b, 1, 3, 1, 0);
    for (int i = 0; i < 10; ++i)
    {
        fTick(phaseZero, 0.1f);
        fTick(phaseThree, 0.1f);
        ASSERT_EQ(a, b);
    }

    // After a delay the float jumps once by 0.85 x amplitude x phase / period.
    float delayed = 0;
    KC_BOT_SWING late(&delayed, 2, 1, 0.5f, 0.1f);
    EXPECT_EQ(fTick(late, 0.05f), 0);
    EXPECT_EQ(delayed, 0);
    EXPECT_EQ(fTick(late, 0.05f), 0);
    EXPECT_FLOAT_EQ(delayed, 0.85f * 2 * 1 / 0.5f);
    EXPECT_EQ(late.message(KC_MSG_SET_FINISH_CALLBACK, 0, 0, 0, 1), 0);
    EXPECT_EQ(late.fGetFinishCallback(), nullptr); // the swing takes no callback
}

TEST(KC_BOT_SWING, WithoutAPeriodTheTargetStaysStill)
{
    for (float delay : {0.0f, 0.1f}) // the delay's end divides by the period too
    {
        float target = 5;
        KC_BOT_SWING swing(&target, 2, 1, 0, delay);
        for (int i = 0; i < 5; ++i)
            ASSERT_EQ(fTick(swing, 0.05f), 0) << i;
        EXPECT_EQ(target, 5) << delay;
    }
}

TEST(KC_BOT_BLOB, RampsThenOscillatesAboutTheEndScale)
{
    KS_TRANSFORM3 t;
    FIRE_COUNTER counter;
    KC_BOT_BLOB blob(&t, 1.0f, 0.5f, 2.0f, 1.0f, 1.0f, 2.0f, 0.0f, false);
    fAttach(blob, counter);
    EXPECT_EQ(t.m_scale, KC_VECTOR3(1, 1, 0)); // set at construction, z 0
    const float dt = 0.125f;
    // Ramp: start + (end - start) x u x frequency, reached at u = 0.5.
    const float ramp[] = {1.0f, 1.25f, 1.5f, 1.75f, 2.0f};
    for (float expected : ramp)
    {
        ASSERT_EQ(fTick(blob, dt), 0);
        EXPECT_FLOAT_EQ(t.m_scale.x, expected);
        EXPECT_EQ(t.m_scale.z, 0);
    }
    EXPECT_TRUE(blob.m_reached);
    for (float u : {0.625f, 0.75f, 0.875f, 1.0f})
    {
        ASSERT_EQ(fTick(blob, dt), 0);
        EXPECT_NEAR(t.m_scale.y, 2.0f + fDampedOscillation(u, 2, 0.5f, 1), 1e-6) << u;
    }
    EXPECT_EQ(counter.m_count, 0);
    EXPECT_EQ(fTick(blob, dt), KC_BASE_FINISHED);
    EXPECT_EQ(counter.m_count, 1);

    // The game's reuse: point it elsewhere and clear the clocks.
    KS_TRANSFORM3 other;
    blob.m_transform = &other;
    blob.m_elapsed = 0;
    blob.m_pause_left = 0;
    EXPECT_EQ(fTick(blob, dt), 0);
    EXPECT_FLOAT_EQ(other.m_scale.x, 2.0f); // reached stays set: oscillation from u = 0
}

TEST(KC_BOT_BLOB, APulseOfNoLengthIsAtItsEndAtOnce)
{
    KS_TRANSFORM3 t;
    FIRE_COUNTER counter;
    KC_BOT_BLOB blob(&t, 0.0f, 0.5f, 1.0f, 1.0f, 1.0f, 2.0f, 0.0f, false);
    fAttach(blob, counter);
    EXPECT_EQ(fTick(blob, 0.125f), 0);
    EXPECT_FLOAT_EQ(t.m_scale.x, 2.0f); // the ramp at u = 1, not 0/0
    EXPECT_TRUE(blob.m_reached);
    EXPECT_EQ(fTick(blob, 0.125f), KC_BASE_FINISHED);
    EXPECT_EQ(counter.m_count, 1);

    // Repeating, the oscillation about the end scale stays a number too.
    KC_BOT_BLOB again(&t, 0.0f, 0.5f, 1.0f, 1.0f, 1.0f, 2.0f, 0.0f, true);
    for (int i = 0; i < 4; ++i)
    {
        ASSERT_EQ(fTick(again, 0.125f), 0) << i;
        ASSERT_TRUE(std::isfinite(t.m_scale.x)) << i;
    }
}

TEST(KC_BOT_BLOB, EqualScalesOscillateAndRepeatingNeverEnds)
{
    KS_TRANSFORM3 t;
    KC_BOT_BLOB blob(&t, 0.5f, 0.3f, 1.0f, 0.0f, 1.0f, 1.0f, 0.25f, true);
    // Pause before the first pulse.
    EXPECT_EQ(fTick(blob, 0.125f), 0);
    EXPECT_EQ(fTick(blob, 0.125f), 0);
    EXPECT_EQ(blob.m_elapsed, 0);
    EXPECT_EQ(fTick(blob, 0.125f), 0);
    EXPECT_FLOAT_EQ(t.m_scale.x, 1.0f); // the first tick sets the start scale itself
    EXPECT_TRUE(blob.m_reached);
    EXPECT_EQ(fTick(blob, 0.125f), 0);
    EXPECT_NEAR(t.m_scale.x, 1.0f + 0.3f * std::sin(6.2831855f * 0.25f), 1e-6);

    int pausedTicks = 0;
    for (int i = 0; i < 400; ++i)
    {
        ASSERT_EQ(fTick(blob, 0.125f), 0) << i;
        if (blob.m_pause_left > 0)
            ++pausedTicks;
    }
    EXPECT_GT(pausedTicks, 0); // every repeat waits the pause again
}
