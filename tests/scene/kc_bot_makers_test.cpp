/*
 * Checks the fCreateBot makers: each returns a new bot, which is owned here by a unique_ptr. The
 * tests check each bot's name, draw level and sort key, and that the arguments reach the right
 * fields. They also check that the loop-from-transform maker builds its two end points from a
 * transform's position and the angle it faces.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/kc_bot_blink_analog.h"
#include "engine/scene/kc_bot_blink_pulse.h"
#include "engine/scene/kc_bot_blob.h"
#include "engine/scene/kc_bot_change_float.h"
#include "engine/scene/kc_bot_color.h"
#include "engine/scene/kc_bot_distance_joint.h"
#include "engine/scene/kc_bot_follow.h"
#include "engine/scene/kc_bot_lazy_blinker.h"
#include "engine/scene/kc_bot_makers.h"
#include "engine/scene/kc_bot_move.h"
#include "engine/scene/kc_bot_move_bezier.h"
#include "engine/scene/kc_bot_move_cubebezier.h"
#include "engine/scene/kc_bot_move_loop.h"
#include "engine/scene/kc_bot_move_on.h"
#include "engine/scene/kc_bot_move_quadbezier.h"
#include "engine/scene/kc_bot_rigid_joint.h"
#include "engine/scene/kc_bot_rotate_on.h"
#include "engine/scene/kc_bot_rotate_to.h"
#include "engine/scene/kc_bot_scale.h"
#include "engine/scene/kc_bot_sleep.h"
#include "engine/scene/kc_bot_swing.h"
#include "engine/scene/kc_bot_switch.h"
#include "scene_test_support.h"

using namespace KEL;
using namespace SCENE_TEST;

TEST(KC_BOT_MAKERS, EveryMakerNamesItsBehaviour)
{
    KS_TRANSFORM3 t, u;
    float value = 0;
    KC_VECTOR3 p(1, 2, 3), q(4, 5, 6);
    KC_VERTEX_ARRAY mesh;
    // The colour and blink makers are handed this array, so it gets four vertices before they see
    // it.
    mesh.fAllocate(4);
    struct CASE
    {
        std::unique_ptr<KC_BASE> bot;
        const char* name;
    };
    // The expected names are the literal names each bot reports, so both rotate makers share
    // "bot_rotate" and change-float reports "bot_blink_change_float".
    CASE cases[] = {
        {std::unique_ptr<KC_BASE>(fCreateBotMove(&t, 1, 0, 1, 1, 1, 0)), "bot_move"},
        {std::unique_ptr<KC_BASE>(fCreateBotMoveLoop(&t, 1, 0, 0, 0, 0, 1, 1, 1, 0)), "bot_move_loop"},
        {std::unique_ptr<KC_BASE>(fCreateBotMoveOn(&t, 1, 0, 1, 1, 0, 0)), "nonamed"},
        {std::unique_ptr<KC_BASE>(fCreateBotRotateTo(&t, 1, 0, 1, 1, 1, 0)), "bot_rotate"},
        {std::unique_ptr<KC_BASE>(fCreateBotRotateOn(&t, 1, 0, 1, 1, 1, 0)), "bot_rotate"},
        {std::unique_ptr<KC_BASE>(fCreateBotScale(&t, 1, 0, 2, 2, 2, 0)), "bot_scale"},
        {std::unique_ptr<KC_BASE>(fCreateBotSwitch(&t, 1, t, u, 0)), "bot_switch"},
        {std::unique_ptr<KC_BASE>(fCreateBotBlob(&u, 1, 1, 1, 1, 1, 1, 0, false)), "bot_blob"},
        {std::unique_ptr<KC_BASE>(fCreateBotSleep(&value, nullptr, 1, 0)), "bot_sleep"},
        {std::unique_ptr<KC_BASE>(fCreateBotSwing(&value, 1, 0, 1, 0)), "bot_swing"},
        {std::unique_ptr<KC_BASE>(fCreateBotMoveQuadBezier(&t, &p, &q, 1, 0, 0)), "bot_move_quadbezier"},
        {std::unique_ptr<KC_BASE>(fCreateBotMoveCubeBezier(&t, &p, &p, &q, 1, 0, 0)), "bot_move_cubebezier"},
        {std::unique_ptr<KC_BASE>(fCreateBotMoveBezier(&t, {p}, &q, 1, 0, 0)), "bot_move_bezier"},
        {std::unique_ptr<KC_BASE>(fCreateBotChangeFloat(&value, 1, 1, 0, 0)), "bot_blink_change_float"},
        {std::unique_ptr<KC_BASE>(fCreateBotRigidJoint(&t, &u, 1, 0)), "bot_rigid_joint"},
        {std::unique_ptr<KC_BASE>(fCreateBotDistanceJoint(&t, &u, 1, 0)), "bot_distance_joint"},
        {std::unique_ptr<KC_BASE>(fCreateBotFollow(&t, &u, 1, 1, false, 0)), "bot_follow"},
        {std::unique_ptr<KC_BASE>(fCreateBotColor(&mesh, 1, KC_COLOR(0xFFFFFFFF), 0)), "bot_color"},
        {std::unique_ptr<KC_BASE>(fCreateBotBlinkPulse(&mesh, 0, 255, 0.1f, 0.2f, 0, 0, true, 1, 0)),
         "bot_blink_pulse"},
        {std::unique_ptr<KC_BASE>(fCreateBotBlinkAnalog(&mesh, 0, 255, 0.1f, 0.2f, 0, 0, true, 1, 0)),
         "bot_blink_analog"},
        {std::unique_ptr<KC_BASE>(fCreateBotLazyBlinker(&mesh, 0, 1, 1)), "bot_lazy_blinker"},
    };
    for (const CASE& c : cases)
    {
        // ASSERT rather than EXPECT: a null maker result would otherwise be dereferenced on the
        // next lines.
        ASSERT_NE(c.bot, nullptr) << c.name;
        EXPECT_EQ(c.bot->m_name, std::string(c.name));
        // Move-on is the one exception in the table: it is unnamed, drawn at level 1 and has sort
        // key 0. Every other maker gives level 0 and kcBOT_SORT_KEY.
        bool moveOn = std::string(c.name) == "nonamed";
        EXPECT_EQ(c.bot->m_draw_level, moveOn ? 1 : 0) << c.name;
        EXPECT_EQ(c.bot->m_sort_key, moveOn ? 0.0f : kcBOT_SORT_KEY) << c.name;
    }
}

TEST(KC_BOT_MAKERS, MakersPassTheirArgumentsInOrder)
{
    KS_TRANSFORM3 t;
    float value = 0;
    // Arguments are target, amount, time, rate, delay: amount 4 over time 2 with rate 0 gives a
    // derived rate of 4 / 2 = 2.
    std::unique_ptr<KC_BOT_CHANGE_FLOAT> change(fCreateBotChangeFloat(&value, 4, 2, 0, 0.5f));
    EXPECT_EQ(change->m_target, &value);
    EXPECT_FLOAT_EQ(change->m_rate, 2);
    EXPECT_FLOAT_EQ(change->m_delay, 0.5f);

    FIRE_COUNTER counter;
    // A null target makes the sleep a plain timer: a 0.1 s tick reaches its 0.1 s duration, so it
    // finishes and fires once, and the value 3 goes nowhere.
    std::unique_ptr<KC_BOT_SLEEP> sleep(fCreateBotSleep(nullptr, &counter.m_callback, 0.1f, 3));
    EXPECT_EQ(fTick(*sleep, 0.1f), KC_BASE_FINISHED); // a plain timer
    EXPECT_EQ(counter.m_count, 1);

    // Same transform as target and leader; only the stored speed, duration, stop flag and delay
    // are checked, in the order given.
    std::unique_ptr<KC_BOT_FOLLOW> follow(fCreateBotFollow(&t, &t, 3, 4, true, 5));
    EXPECT_FLOAT_EQ(follow->m_speed, 3);
    EXPECT_FLOAT_EQ(follow->m_duration, 4);
    EXPECT_TRUE(follow->m_stop_on_arrival);
    EXPECT_FLOAT_EQ(follow->m_delay, 5);
}

TEST(KC_BOT_MAKERS, LoopFromTransformFollowsTheWayItFaces)
{
    // A null transform gives no bot at all rather than a bot with nothing to move.
    EXPECT_EQ(fCreateBotMoveLoopFromTransform(nullptr, 1, 0, 50, 0), nullptr);

    KS_TRANSFORM3 t;
    t.fSetPosition(100, 200, 7);
    std::unique_ptr<KC_BOT_MOVE_LOOP> up(fCreateBotMoveLoopFromTransform(&t, 1, 0, 50, 0));
    // Point A is the position with z dropped, so the loop stays in the z = 0 plane.
    EXPECT_EQ(up->m_point_a, KC_VECTOR3(100, 200, 0));
    // At angle 0 the point 50 units ahead has y decreasing: facing up on screen is −y.
    EXPECT_EQ(up->m_point_b, KC_VECTOR3(100, 150, 0));

    t.fSetAngle(3.1415927f / 2); // facing +x
    // Both cases fit B = A + 50 × (sin angle, −cos angle): at a quarter turn that is (150, 200).
    std::unique_ptr<KC_BOT_MOVE_LOOP> right(fCreateBotMoveLoopFromTransform(&t, 1, 0, 50, 0));
    EXPECT_NEAR(right->m_point_b.x, 150, 1e-4);
    EXPECT_NEAR(right->m_point_b.y, 200, 1e-4);
}
