/*
 * Tests behaviours that tie one transform to another. The rigid joint keeps a fixed offset, the
 * distance joint keeps a fixed distance in the x-y plane, and the follower closes part of the gap
 * each tick. Each rewrites the first transform from the second on every tick. Each ends after its
 * duration, or for the follower on arrival, and a duration of 0 runs for ever.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/kc_bot_distance_joint.h"
#include "engine/scene/kc_bot_follow.h"
#include "engine/scene/kc_bot_rigid_joint.h"
#include "scene_test_support.h"

using namespace KEL;
using namespace SCENE_TEST;

namespace
{
constexpr float kcPI = 3.1415927f;
}

TEST(KC_BOT_RIGID_JOINT, KeepsTheOffsetForItsDuration)
{
    KS_TRANSFORM3 a, b;
    a.fSetPosition(10, 0, 5);
    FIRE_COUNTER counter;
    // With no delay the offset (10, 0, 5) is taken at construction, so moving b to (3, 4, 0) puts
    // a at (13, 4, 5). Duration 0.5 gives two running ticks and finishes on the third.
    KC_BOT_RIGID_JOINT joint(&a, &b, 0.5f, 0);
    fAttach(joint, counter);
    EXPECT_TRUE(joint.fIsName("bot_rigid_joint"));
    b.fSetPosition(3, 4, 0);
    EXPECT_EQ(fTick(joint, 0.25f), 0);
    EXPECT_EQ(a.m_position, KC_VECTOR3(13, 4, 5));
    EXPECT_EQ(fTick(joint, 0.25f), 0);
    EXPECT_EQ(fTick(joint, 0.25f), KC_BASE_FINISHED);
    EXPECT_EQ(counter.m_count, 1);

    // Duration 0: for ever. The offset of the last delay tick holds.
    KC_BOT_RIGID_JOINT forever(&a, &b, 0, 0.25f);
    a.fSetPosition(3, 10, 0); // offset (0, 6, 0) taken on the delay tick
    fTick(forever, 0.25f);
    b.fSetPosition(0, 0, 1);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(fTick(forever, 0.25f), 0);
    EXPECT_EQ(a.m_position, KC_VECTOR3(0, 6, 1));
}

TEST(KC_BOT_DISTANCE_JOINT, KeepsTheDistanceInAnyDirection)
{
    KS_TRANSFORM3 a, b;
    a.fSetPosition(10, 0, 3);
    // The distance kept, 10, matches the x-y gap at construction and does not count z = 3. a is
    // placed along the direction from b toward its own current x-y position, with z set to 0.
    KC_BOT_DISTANCE_JOINT joint(&a, &b, 0, 0);
    a.fSetPosition(0, 5, 3);
    EXPECT_EQ(fTick(joint, 0.1f), 0);
    EXPECT_NEAR(a.m_position.x, 0, 1e-5);
    EXPECT_NEAR(a.m_position.y, 10, 1e-5);
    EXPECT_EQ(a.m_position.z, 0);

    a.fSetPosition(0, 0, 0); // on B: angle 0
    fTick(joint, 0.1f);
    EXPECT_NEAR(a.m_position.x, 10, 1e-5);
    EXPECT_NEAR(a.m_position.y, 0, 1e-5);

    struct CASE
    {
        float x, y, angle;
    } cases[] = {{1, 0, 0},
                 {1, 1, kcPI / 4},
                 {-1, -1, kcPI + kcPI / 4},
                 {0, -2, 3 * kcPI / 2},
                 {0, 2, kcPI / 2},
                 {1, -1, 2 * kcPI - kcPI / 4},
                 {-1, 0, kcPI},
                 {0, 0, 0}};
    // fAngle gives the counterclockwise angle from +x in the range 0 to 2π, and 0 for the zero
    // vector.
    for (const CASE& c : cases)
        EXPECT_NEAR(KC_BOT_DISTANCE_JOINT::fAngle(c.x, c.y), c.angle, 1e-5) << c.x << "," << c.y;
}

TEST(KC_BOT_FOLLOW, ClosesAFractionOfTheGapEachTick)
{
    KS_TRANSFORM3 follower, leader;
    leader.fSetPosition(8, 0, 0);
    FIRE_COUNTER counter;
    // With rate 2 and ticks of 0.25 s, each tick closes half the gap: from a gap of 8 the steps
    // are 4, 2, 1, 0.5.
    KC_BOT_FOLLOW follow(&follower, &leader, 2, 0, true, 0);
    fAttach(follow, counter);
    EXPECT_TRUE(follow.fIsName("bot_follow"));
    const float steps[] = {4, 2, 1, 0.5f};
    float x = 0;
    for (float step : steps)
    {
        ASSERT_EQ(fTick(follow, 0.25f), 0);
        x += step;
        EXPECT_FLOAT_EQ(follower.m_position.x, x);
    }
    // The gap measured on the last tick was 1: not below 1 yet. Next gap 0.5 < 1.
    EXPECT_EQ(fTick(follow, 0.25f), 0);
    EXPECT_FLOAT_EQ(follower.m_position.x, 7.75f);
    EXPECT_EQ(fTick(follow, 0.25f), KC_BASE_FINISHED);
    EXPECT_EQ(counter.m_count, 1);

    // Without stop on arrival and duration 0 it never ends.
    KS_TRANSFORM3 f2;
    // After its 0.5 s delay it keeps halving the gap and settles at the leader's x of 8.
    KC_BOT_FOLLOW endless(&f2, &leader, 2, 0, false, 0.5f);
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(fTick(endless, 0.25f), 0);
    EXPECT_NEAR(f2.m_position.x, 8, 1e-4);

    // A duration of 0.5 follows two ticks.
    KS_TRANSFORM3 f3;
    KC_BOT_FOLLOW timed(&f3, &leader, 1, 0.5f, false, 0);
    EXPECT_EQ(fTick(timed, 0.25f), 0);
    EXPECT_EQ(fTick(timed, 0.25f), 0);
    EXPECT_EQ(fTick(timed, 0.25f), KC_BASE_FINISHED);
}
