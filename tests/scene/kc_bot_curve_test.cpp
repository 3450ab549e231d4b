/*
 * Tests the Bezier move behaviours on a KS_TRANSFORM3: quadratic, cubic and a general one built
 * from a list of control points. Each takes its start from the transform's position, advances a
 * curve parameter m_t each tick and writes the curve point back. The tests compare positions
 * against fQuadBezier3 and fCubicBezier3. On finishing, the quadratic snaps to its end point,
 * while the cubic and general moves stay at the overshooting parameter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/kc_interpolation.h"
#include "engine/scene/kc_bot_move_bezier.h"
#include "engine/scene/kc_bot_move_cubebezier.h"
#include "engine/scene/kc_bot_move_quadbezier.h"
#include "scene_test_support.h"

using namespace KEL;
using namespace SCENE_TEST;

TEST(KC_BOT_CURVE_MOVES, QuadraticEndsOnItsEndPoint)
{
    KS_TRANSFORM3 t;
    FIRE_COUNTER counter;
    KC_VECTOR3 control(0, 100, 0), end(100, 0, 0);
    KC_BOT_MOVE_QUADBEZIER move(&t, &control, &end, 1, 0, 0);
    fAttach(move, counter);
    EXPECT_TRUE(move.fIsName("bot_move_quadbezier"));
    std::vector<float> ts;
    for (int i = 0; i < 4; ++i)
    {
        // After tick i the parameter is 0.3 * i, so it reaches 1.2 after four ticks while still
        // running. The fifth tick finishes and places the transform exactly on the end point.
        ASSERT_EQ(fTick(move, 0.3f), 0);
        KC_VECTOR3 expected = fQuadBezier3(KC_VECTOR3(), control, end, move.m_t);
        EXPECT_NEAR(t.m_position.x, expected.x, 1e-3);
        EXPECT_NEAR(t.m_position.y, expected.y, 1e-3);
    }
    EXPECT_NEAR(move.m_t, 1.2f, 1e-5);
    EXPECT_EQ(fTick(move, 0.3f), KC_BASE_FINISHED);
    EXPECT_EQ(t.m_position, end);
    EXPECT_EQ(counter.m_count, 1);
}

TEST(KC_BOT_CURVE_MOVES, ControlHalfwayMovesStraight)
{
    KS_TRANSFORM3 t;
    t.fSetPosition(10, 10, 0);
    // The control point is the midpoint of start and end, so the path is a straight line of slope
    // 2 from (10, 10). Duration 2 at 0.25 s per tick gives eight running ticks.
    KC_VECTOR3 control(15, 20, 0), end(20, 30, 0);
    KC_BOT_MOVE_QUADBEZIER move(&t, &control, &end, 2, 99, 0); // both given: the time holds
    int ticks = 0;
    while (fTick(move, 0.25f) == 0)
    {
        ++ticks;
        EXPECT_NEAR((t.m_position.y - 10) / (t.m_position.x - 10), 2.0f, 1e-4);
    }
    EXPECT_EQ(ticks, 8);
    EXPECT_EQ(t.m_position, end);
}

TEST(KC_BOT_CURVE_MOVES, CubicAndGeneralEndSlightlyBeyond)
{
    KS_TRANSFORM3 a, b;
    KC_VECTOR3 c1(0, 50, 0), c2(100, 50, 0), end(100, 0, 0);
    KC_BOT_MOVE_CUBEBEZIER cubic(&a, &c1, &c2, &end, 1, 0, 0);
    KC_BOT_MOVE_BEZIER general(&b, {c1, c2}, &end, 1, 0, 0);
    EXPECT_TRUE(general.fIsName("bot_move_bezier"));
    EXPECT_EQ(general.m_points.size(), 4u); // start, controls, end
    for (int i = 0; i < 4; ++i)
    {
        ASSERT_EQ(fTick(cubic, 0.3f), 0);
        ASSERT_EQ(fTick(general, 0.3f), 0);
        EXPECT_NEAR(a.m_position.x, b.m_position.x, 1e-3);
        EXPECT_NEAR(a.m_position.y, b.m_position.y, 1e-3);
    }
    // Both finish at parameter 1.2, past the end point, as the check against fCubicBezier3 at 1.2
    // shows.
    EXPECT_EQ(fTick(cubic, 0.3f), KC_BASE_FINISHED);
    EXPECT_EQ(fTick(general, 0.3f), KC_BASE_FINISHED);
    KC_VECTOR3 beyond = fCubicBezier3(KC_VECTOR3(), c1, c2, end, 1.2f);
    EXPECT_NEAR(a.m_position.x, beyond.x, 1e-3);
    EXPECT_NE(a.m_position, end);
}

TEST(KC_BOT_CURVE_MOVES, EmptyControlListIsAStraightLine)
{
    KS_TRANSFORM3 t;
    KC_VECTOR3 end(40, 20, 0);
    // With no controls the path is the line from the origin to (40, 20), so tick i of 0.25 s puts
    // the transform at (10i, 5i).
    KC_BOT_MOVE_BEZIER move(&t, {}, &end, 1, 0, 0);
    for (int i = 1; i <= 4; ++i)
    {
        fTick(move, 0.25f);
        EXPECT_NEAR(t.m_position.x, 10.0f * i, 1e-4);
        EXPECT_NEAR(t.m_position.y, 5.0f * i, 1e-4);
    }
}

TEST(KC_BOT_CURVE_MOVES, StartIsTakenWhenTheDelayEnds)
{
    KS_TRANSFORM3 t;
    KC_VECTOR3 control(50, 50, 0), end(100, 0, 0);
    KC_BOT_MOVE_QUADBEZIER move(&t, &control, &end, 1, 0, 0.5f);
    fTick(move, 0.25f);
    t.fSetPosition(100, 100, 0);
    // After the delay the parameter starts again from 0, so the next tick evaluates the curve at
    // 0.25 from the new start.
    fTick(move, 0.25f); // the delay ends here: the curve starts from (100, 100)
    EXPECT_EQ(move.m_start, KC_VECTOR3(100, 100, 0));
    EXPECT_FLOAT_EQ(move.m_time, 1);
    fTick(move, 0.25f);
    KC_VECTOR3 expected = fQuadBezier3(KC_VECTOR3(100, 100, 0), control, end, 0.25f);
    EXPECT_NEAR(t.m_position.x, expected.x, 1e-4);
    EXPECT_NEAR(t.m_position.y, expected.y, 1e-4);
}
