/*
 * Tests the tween bots (move, move-on, move-loop, rotate, scale and switch), each stepped by fTick
 * with fixed tick lengths. Each test checks what the constructor derives from time, speed and the
 * change: time, speed and direction. It then checks the value after each tick, the tick that
 * returns KC_BASE_FINISHED, and how often a FIRE_COUNTER attached with fAttach fires.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/kc_bot_move.h"
#include "engine/scene/kc_bot_move_loop.h"
#include "engine/scene/kc_bot_move_on.h"
#include "engine/scene/kc_bot_rotate_on.h"
#include "engine/scene/kc_bot_rotate_to.h"
#include "engine/scene/kc_bot_scale.h"
#include "engine/scene/kc_bot_switch.h"
#include "scene_test_support.h"

using namespace KEL;
using namespace SCENE_TEST;

TEST(KC_BOT_MOVE, MovesInEqualStepsThenSnapsOntoTheTarget)
{
    KS_TRANSFORM3 t;
    FIRE_COUNTER counter;
    // Time and speed both 0 with a distance of 10: time becomes 1 s and speed 10 / 1 = 10.
    KC_BOT_MOVE move(&t, 0, 0, 10, 0, 0, 0);
    fAttach(move, counter);
    EXPECT_TRUE(move.fIsName("bot_move"));
    EXPECT_FLOAT_EQ(move.m_time, 1);
    EXPECT_FLOAT_EQ(move.m_speed, 10);
    // Each 0.25 s tick moves speed × tick = 2.5 along +x, so four ticks cover the 10 units without
    // finishing.
    for (float x : {2.5f, 5.0f, 7.5f, 10.0f})
    {
        EXPECT_EQ(fTick(move, 0.25f), 0);
        EXPECT_FLOAT_EQ(t.m_position.x, x);
    }
    EXPECT_EQ(counter.m_count, 0);
    t.m_position.x = 9.5f; // the end is exact, whatever happened on the way
    // The fifth tick finishes: it writes the target exactly over the nudged 9.5 and fires the
    // callback once.
    EXPECT_EQ(fTick(move, 0.25f), KC_BASE_FINISHED);
    EXPECT_EQ(t.m_position, KC_VECTOR3(10, 0, 0));
    EXPECT_EQ(counter.m_count, 1);
}

TEST(KC_BOT_MOVE, TimeAndSpeedRule)
{
    struct CASE
    {
        float time, speed;
        float expectedTime, expectedSpeed;
    } cases[] = {{0, 0, 1, 5}, {0, 2.5f, 2, 2.5f}, {0.5f, 0, 0.5f, 10}, {3, 7, 3, 7}};
    for (const CASE& c : cases)
    {
        KS_TRANSFORM3 t;
        KC_BOT_MOVE move(&t, c.time, c.speed, 3, 4, 0, 0);
        EXPECT_FLOAT_EQ(move.m_time, c.expectedTime);
        EXPECT_FLOAT_EQ(move.m_speed, c.expectedSpeed);
        EXPECT_FLOAT_EQ(move.m_direction.fLength(), 1); // always a unit direction
    }
    KS_TRANSFORM3 t;
    KC_BOT_MOVE still(&t, 0, 0, 0, 0, 0, 0); // no distance: runs its time without moving
    EXPECT_TRUE(still.m_direction.fIsZero());
}

TEST(KC_BOT_MOVE, DirectionIsTakenWhenTheDelayEnds)
{
    KS_TRANSFORM3 t;
    FIRE_COUNTER counter;
    // Time 1 s after a 0.5 s delay: two 0.25 s ticks of delay, four moving ticks, then the
    // finishing tick.
    KC_BOT_MOVE move(&t, 1, 0, 10, 0, 0, 0.5f);
    EXPECT_EQ(fTick(move, 0.25f), 0);
    fAttach(move, counter); // set during the delay, still fires
    t.fSetPosition(0, 10, 0);
    EXPECT_EQ(fTick(move, 0.25f), 0); // the delay ends: direction from (0, 10)
    EXPECT_EQ(t.m_position, KC_VECTOR3(0, 10, 0));
    // The direction (10, −10) / |(10, −10)| is taken from the position when the delay ends, not
    // the position at construction, and that tick moves nothing.
    EXPECT_NEAR(move.m_direction.x, 0.7071068f, 1e-6);
    EXPECT_NEAR(move.m_direction.y, -0.7071068f, 1e-6);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(fTick(move, 0.25f), 0);
    EXPECT_EQ(fTick(move, 0.25f), KC_BASE_FINISHED);
    EXPECT_EQ(counter.m_count, 1);
}

TEST(KC_BOT_MOVE_ON, MovesByTheOffsetAndKeepsTheBaseValues)
{
    KS_TRANSFORM3 t;
    t.fSetPosition(0, 0, 7);
    // Speed 50 is the length of (30, 40) alone. The 99 in z leaves z at 7, and the delay of 5 is
    // never waited.
    KC_BOT_MOVE_ON move(&t, 1, 0, 30, 40, 99, 5);
    EXPECT_TRUE(move.fIsName("nonamed"));
    EXPECT_EQ(move.m_draw_level, 1);
    EXPECT_EQ(move.m_sort_key, 0);
    EXPECT_FLOAT_EQ(move.m_speed, 50);
    for (int i = 1; i <= 3; ++i)
    {
        EXPECT_EQ(fTick(move, 0.25f), 0) << i; // the delay argument is not waited
        EXPECT_FLOAT_EQ(t.m_position.x, 7.5f * i);
        EXPECT_FLOAT_EQ(t.m_position.y, 10.0f * i);
    }
    // The fourth tick ends the 1 s run without moving, so the bot stops at three quarters of the
    // offset.
    EXPECT_EQ(fTick(move, 0.25f), KC_BASE_FINISHED);
    EXPECT_FLOAT_EQ(t.m_position.x, 22.5f); // the last tick does not move
    EXPECT_EQ(t.m_position.z, 7);
    FIRE_COUNTER counter;
    fAttach(move, counter);
    // Move-on keeps no finish callback: attaching one leaves it null, so it never fires.
    EXPECT_EQ(move.fGetFinishCallback(), nullptr);
}

TEST(KC_BOT_MOVE_LOOP, LegsAlternateUntilStopped)
{
    KS_TRANSFORM3 t;
    FIRE_COUNTER counter;
    // Legs of 0.5 s between (0, 0, 0) and (100, 0, 0) with no delay; at 0.25 s ticks a leg needs
    // two moving ticks plus a snapping tick.
    KC_BOT_MOVE_LOOP loop(&t, 0.5f, 0, 0, 0, 0, 100, 0, 0, 0);
    fAttach(loop, counter);
    EXPECT_TRUE(loop.fIsName("bot_move_loop"));
    std::vector<float> ends;
    // Only ticks that leave the transform exactly on an end point are recorded.
    for (int i = 0; i < 12; ++i)
    {
        ASSERT_EQ(fTick(loop, 0.25f), 0);
        if (t.m_position.x == 0 || t.m_position.x == 100)
            ends.push_back(t.m_position.x);
    }
    // Each leg: two moving ticks and a snapping tick; the next leg starts on the following tick.
    EXPECT_EQ(ends, (std::vector<float>{100, 100, 0, 0, 100, 100, 0, 0}));

    // The thirteenth tick is the first moving tick of a leg out from 0: 100 × 0.25 / 0.5 = 50.
    fTick(loop, 0.25f); // halfway out on the next leg
    float where = t.m_position.x;
    EXPECT_EQ(where, 50);
    // A stop message answers 0, fires the finish callback once and freezes the transform where it
    // is.
    EXPECT_EQ(loop.message(KC_MSG_STOP, 0, 0, 0, 0), 0);
    EXPECT_EQ(counter.m_count, 1);
    EXPECT_EQ(t.m_position.x, where);
    loop.fStop(); // already stopped: nothing
    EXPECT_EQ(counter.m_count, 1);
    // After a stop the loop reports finished on its next tick instead of moving on.
    EXPECT_EQ(fTick(loop, 0.25f), KC_BASE_FINISHED);
}

TEST(KC_BOT_ROTATE, RotateToTurnsByTheDifferenceAtConstruction)
{
    KS_TRANSFORM3 t;
    t.fSetRotation(0, 0, 1);
    FIRE_COUNTER counter;
    // Rotation z is 1 and the target is 3, so the change of 2 is fixed now; over a time of 1 s
    // that is a speed of 2.
    KC_BOT_ROTATE_TO rotate(&t, 1, 0, 0, 0, 3, 0.25f);
    fAttach(rotate, counter);
    EXPECT_TRUE(rotate.fIsName("bot_rotate"));
    EXPECT_FLOAT_EQ(rotate.m_speed, 2);
    t.fSetAngle(5); // changes during the delay do not matter
    int ticks = 0;
    while (fTick(rotate, 0.25f) == 0)
        ++ticks;
    EXPECT_EQ(ticks, 5); // one delay tick, four turning ticks
    // 5 + 2 = 7: the bot turns by the stored difference from wherever the angle is once the delay
    // ends, not to the target 3.
    EXPECT_NEAR(t.m_rotation.z, 7, 1e-5);
    EXPECT_EQ(counter.m_count, 1);

    // Both given: the change itself times the speed per second.
    KS_TRANSFORM3 u;
    // Time 0.5 s and speed 2 are both given: the direction is the change (0, 0, 0.5) itself, not
    // normalised.
    KC_BOT_ROTATE_ON on(&u, 0.5f, 2, 0, 0, 0.5f, 0);
    EXPECT_FLOAT_EQ(on.m_direction.z, 0.5f);
    fTick(on, 0.25f);
    // One 0.25 s tick adds direction × speed × tick = 0.5 × 2 × 0.25 = 0.25.
    EXPECT_FLOAT_EQ(u.m_rotation.z, 0.25f);
    // Speed only, change (0, 3, 4): time is length / speed = 5 and the direction is normalised.
    KC_BOT_ROTATE_ON unit(&u, 0, 1, 0, 3, 4, 0);
    EXPECT_FLOAT_EQ(unit.m_time, 5);
    EXPECT_FLOAT_EQ(unit.m_direction.fLength(), 1);
}

TEST(KC_BOT_SCALE, ReachesTheTargetTogetherAndSetsItExactly)
{
    KS_TRANSFORM3 t;
    // From the default scale 1 to 2 on every axis with neither time nor speed: time 1 s and
    // direction (1, 1, 1). This lets every axis arrive on the same tick.
    KC_BOT_SCALE scale(&t, 0, 0, 2, 2, 2, 0);
    EXPECT_TRUE(scale.fIsName("bot_scale"));
    EXPECT_EQ(scale.m_direction, KC_VECTOR3(1, 1, 1)); // not normalised
    for (int i = 1; i <= 4; ++i)
    {
        EXPECT_EQ(fTick(scale, 0.25f), 0);
        // Each 0.25 s tick adds 0.25 on each axis; the fifth tick finishes and writes the target
        // exactly.
        EXPECT_EQ(t.m_scale, KC_VECTOR3(1 + 0.25f * i));
    }
    EXPECT_EQ(fTick(scale, 0.25f), KC_BASE_FINISHED);
    EXPECT_EQ(t.m_scale, KC_VECTOR3(2, 2, 2));

    KS_TRANSFORM3 u;
    KC_BOT_SCALE bySpeed(&u, 0, 0.5f, 1, 4, 5, 0); // change (0, 3, 4): time 10 s
    EXPECT_FLOAT_EQ(bySpeed.m_time, 10);
    // From scale (1, 1, 1) to (1, 4, 5) with a speed given, the direction is normalised: 3 / 5 =
    // 0.6.
    EXPECT_FLOAT_EQ(bySpeed.m_direction.y, 0.6f);
}

TEST(KC_BOT_SWITCH, BlendsBetweenStatesOnRequest)
{
    KS_TRANSFORM3 t, a, b;
    a.fSetPosition(0, 0, 0);
    b.fSetPosition(100, 0, 0);
    b.fSetScale(2, 2, 2);
    t.fSetPosition(50, 50, 0);
    // Blend time 1 s between states A and B, no delay. The update level stays 0, which leaves the
    // transform untouched until a switch is asked for.
    KC_BOT_SWITCH toggle(&t, 1, a, b, 0);
    EXPECT_TRUE(toggle.fIsName("bot_switch"));
    EXPECT_EQ(toggle.m_update_level, 0);
    EXPECT_EQ(fTick(toggle, 0.25f), 0);
    EXPECT_EQ(t.m_position, KC_VECTOR3(50, 50, 0)); // nothing before the first switch

    t.fSetPosition(0, 0, 0);
    // Switching to B raises the update level to 1 so that ticks blend.
    toggle.fSwitch(true);
    EXPECT_EQ(toggle.m_update_level, 1);
    fTick(toggle, 0.25f);
    fTick(toggle, 0.25f);
    // Half of the 1 s blend: the position is halfway to 100 and the scale halfway from 1 to 2.
    EXPECT_FLOAT_EQ(t.m_position.x, 50);
    EXPECT_FLOAT_EQ(t.m_scale.x, 1.5f);

    toggle.fToggle(); // halfway: back to A in 0.5 s
    // The way back takes as long as has already been blended: 0.5 s out means 0.5 s back.
    EXPECT_FLOAT_EQ(toggle.m_switch_time, 0.5f);
    fTick(toggle, 0.25f);
    EXPECT_FLOAT_EQ(t.m_position.x, 25);
    fTick(toggle, 0.25f);
    EXPECT_EQ(t.m_position, KC_VECTOR3(0, 0, 0));
    EXPECT_EQ(t.m_scale, KC_VECTOR3(1, 1, 1));
    // Arriving at A drops the update level back to 0 until the next switch.
    EXPECT_EQ(toggle.m_update_level, 0); // resting
    EXPECT_EQ(fTick(toggle, 0.25f), 0);

    KC_BOT_SWITCH delayed(&t, 1, a, b, 0.5f);
    delayed.fToggle(); // target was A: goes to B
    // The two 0.25 s ticks use up the 0.5 s delay, so the position is still A's 0 afterwards.
    EXPECT_EQ(fTick(delayed, 0.25f), 0);
    EXPECT_EQ(fTick(delayed, 0.25f), 0);
    EXPECT_EQ(t.m_position.x, 0);
    for (int i = 0; i < 4; ++i)
        fTick(delayed, 0.25f);
    EXPECT_EQ(t.m_position, KC_VECTOR3(100, 0, 0));
}
