/*
 * Tests KC_POINT_LIST as a polygon. Points are appended in order and fContains tests a point
 * against the polygon they outline. Translate, rotate and transform rewrite the stored points, so
 * later fContains calls see the moved shape.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ks_transform3.h"
#include "engine/scene/kc_point_list.h"

using namespace KEL;

TEST(KC_POINT_LIST, PolygonTestsFollowTheEdits)
{
    KC_POINT_LIST empty;
    EXPECT_EQ(empty.fGetCount(), 0);
    // An empty list contains no point and has a zero origin.
    EXPECT_FALSE(empty.fContains(0, 0));
    EXPECT_TRUE(empty.fGetOrigin().fIsZero());

    KC_POINT_LIST square;
    // fAddPoint answers the new count of points.
    EXPECT_EQ(square.fAddPoint(KC_VECTOR2(0, 0)), 1);
    square.fAddPoint(KC_VECTOR2(10, 0));
    square.fAddPoint(KC_VECTOR2(10, 10));
    EXPECT_EQ(square.fAddPoint(KC_VECTOR2(0, 10)), 4);
    EXPECT_TRUE(square.fContains(5, 5));
    EXPECT_FALSE(square.fContains(15, 5));
    square.fTranslate(10, 0);
    EXPECT_TRUE(square.fContains(15, 5));
    EXPECT_FALSE(square.fContains(5, 5));

    const std::vector<KC_VECTOR2> before = square.fGetPoints();
    square.fRotate(3, 4, 0);
    for (size_t i = 0; i < before.size(); ++i) // no turn, no rounding either
    {
        EXPECT_EQ(square.fGetPoints()[i].x, before[i].x) << i;
        EXPECT_EQ(square.fGetPoints()[i].y, before[i].y) << i;
    }

    // A quarter turn about (3, 4): (x, y) goes to (3 - (y - 4), 4 + (x - 3)).
    square.fRotate(3, 4, 1.5707964f);
    // Before this turn the corner was (20, 0): 3 − (0 − 4) = 7 and 4 + (20 − 3) = 21.
    EXPECT_NEAR(square.fGetPoints()[1].x, 7, 1e-4); // (20, 0)
    EXPECT_NEAR(square.fGetPoints()[1].y, 21, 1e-4);
    EXPECT_NEAR(square.fGetPoints()[0].x, 7, 1e-4); // (10, 0)
    EXPECT_NEAR(square.fGetPoints()[0].y, 11, 1e-4);
    // After the quarter turn the square spans x −3 to 7 and y 11 to 21, so (2, 16) is inside.
    EXPECT_TRUE(square.fContains(2, 16));
    EXPECT_FALSE(square.fContains(15, 5));
    square.fRotate(7, 11, 3.1415927f); // half a turn about the first corner
    // Half a turn about (7, 11) maps (x, y) to (14 − x, 22 − y): the square now spans x 7 to 17
    // and y 1 to 11.
    EXPECT_TRUE(square.fContains(12, 6));
    EXPECT_FALSE(square.fContains(2, 16));

    KC_POINT_LIST mapped;
    mapped.fAddPoint(KC_VECTOR2(90, 40));
    KS_TRANSFORM3 t;
    t.fSetPosition(100, 50, 0);
    t.fSetScale(2, 1, 1);
    // The point is mapped through the whole transform, using both position and scale: (90, 40)
    // ends at (20, 10).
    mapped.fTransform(t);
    EXPECT_FLOAT_EQ(mapped.fGetPoints()[0].x, 20);
    EXPECT_FLOAT_EQ(mapped.fGetPoints()[0].y, 10);
}
