/*
 * Checks the 2D geometry helpers against hand-computed values: rotating a point about a centre,
 * mapping points into a KS_TRANSFORM3's frame (including through a parent), even-odd polygon
 * containment, clamping, damped oscillation and random points drawn from a point set. The integer
 * variants are expected to truncate toward zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/kc_geometry.h"
#include "engine/core/kc_random.h"
#include "engine/core/ks_transform3.h"

using namespace KEL;

namespace
{
constexpr float kcPI = 3.1415927f;
}

TEST(KC_GEOMETRY, RotationAboutACentre)
{
    // Arguments are centre x and y, then the point, then the angle: a quarter turn moves (1,0) to
    // (0,1).
    KC_VECTOR2 p = fRotatePoint(0, 0, 1, 0, kcPI / 2);
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.y, 1, 1e-6);
    KC_VECTOR2 same = fRotatePoint(5, 5, 1.25f, -3, 0);
    EXPECT_EQ(same.x, 1.25f);
    EXPECT_EQ(same.y, -3);

    float x = 12, y = 10;
    fRotateAround(10, 10, x, y, kcPI);
    EXPECT_NEAR(x, 8, 1e-5);
    EXPECT_NEAR(y, 10, 1e-5);

    KC_POINT ip(3, 0);
    fRotateAroundInt(0, 0, ip, 0.5f); // (2.63, 1.44) truncated
    EXPECT_EQ(ip, KC_POINT(2, 1));
    KC_POINT negative(-3, 0);
    fRotateAroundInt(0, 0, negative, 0.5f); // (-2.63, -1.44) truncated towards zero
    EXPECT_EQ(negative, KC_POINT(-2, -1));
}

TEST(KC_GEOMETRY, MappingIntoATransformsFrame)
{
    KS_TRANSFORM3 t;
    t.fSetPosition(100, 50, 0);
    t.fSetPivot(4, 2, 0);
    t.fSetScale(2, 3, 1);
    float x = 90, y = 40;
    // The expected mapping is (position − point + pivot) × scale per axis: (100 − 90 + 4) × 2 = 28
    // and (50 − 40 + 2) × 3 = 36.
    fApplyTransform2D(x, y, t);
    EXPECT_FLOAT_EQ(x, (100 - 90 + 4) * 2.0f);
    EXPECT_FLOAT_EQ(y, (50 - 40 + 2) * 3.0f);

    // Unlike fApplyTransform2D this expects point − position + pivot with no scale applied: 110 −
    // 100 + 4 = 14 and 60 − 50 + 2 = 12.
    EXPECT_EQ(fToLocalInt(KC_POINT(110, 60), t), KC_POINT(14, 12));
    t.fSetAngle(kcPI / 2); // the point is turned back by the transform's angle first
    // The offset (0,10) turned back a quarter turn becomes (10,0), and adding the pivot gives
    // (14,2).
    EXPECT_EQ(fToLocalInt(KC_POINT(100, 60), t), KC_POINT(14, 2));
}

TEST(KC_GEOMETRY, EvenOddPolygonTest)
{
    const std::vector<KC_VECTOR2> square = {KC_VECTOR2(0, 0), KC_VECTOR2(10, 0), KC_VECTOR2(10, 10),
                                            KC_VECTOR2(0, 10)};
    const std::vector<KC_POINT> squareInt = {KC_POINT(0, 0), KC_POINT(10, 0), KC_POINT(10, 10),
                                             KC_POINT(0, 10)};
    struct CASE
    {
        int x, y;
        bool inside;
    } cases[] = {{5, 5, true}, {15, 5, false}, {5, 0, false}, {5, 10, true}, {-1, 5, false}};
    // The edge cases pin down the boundary rule: a point on the bottom edge counts as outside and
    // one on the top edge as inside.
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(fPointInPolygon(square, float(c.x), float(c.y)), c.inside);
        EXPECT_EQ(fPointInPolygonInt(squareInt, c.x, c.y), c.inside);
    }
    // An empty polygon contains no point.
    EXPECT_FALSE(fPointInPolygon({}, 0, 0));

    KS_TRANSFORM3 parent, t;
    parent.fSetPosition(100, 0, 0);
    t.fSetPosition(0, 100, 0);
    t.fSetParent(&parent);
    // The offsets of t and its parent add up to (100,100), so (105,105) lands inside the square
    // and the untransformed (5,5) does not.
    EXPECT_TRUE(fPointInPolygonAt(square, 105, 105, t));
    EXPECT_FALSE(fPointInPolygonAt(square, 5, 5, t));
    EXPECT_TRUE(fPointInPolygonAtInt(squareInt, 105, 105, t));
}

TEST(KC_GEOMETRY, ClampAndDampedOscillation)
{
    EXPECT_EQ(fClamp(5, 0, 3), 3);
    EXPECT_EQ(fClamp(-1, 0, 3), 0);
    EXPECT_EQ(fClamp(2, 0, 3), 2);

    EXPECT_EQ(fDampedOscillation(0, 2, 5, 1), 0);
    // 2π × 1 × 0.125 = π/4, so the undamped value is 5·sin(π/4); with damping 1 the expected value
    // is further divided by e^(π/4).
    EXPECT_NEAR(fDampedOscillation(0.125f, 1, 5, 0), 5 * std::sin(kcPI / 4), 1e-5);
    float damped = fDampedOscillation(0.125f, 1, 5, 1);
    EXPECT_NEAR(damped, 5 * std::sin(kcPI / 4) / std::exp(kcPI / 4), 1e-5);
    // A divisor below 0.001 (negative damping) gives 0 instead of a huge value.
    EXPECT_EQ(fDampedOscillation(2, 1.1f, 5, -1), 0);
}

TEST(KC_GEOMETRY, RandomPointsLieInsideThePointSet)
{
    KC_RANDOM random(0);
    const std::vector<KC_VECTOR2> triangle = {KC_VECTOR2(0, 0), KC_VECTOR2(10, 0), KC_VECTOR2(0, 10)};
    for (int i = 0; i < 50; ++i)
    {
        // Every point of this triangle has x ≥ 0, y ≥ 0 and x + y ≤ 10; the small margin allows
        // for float rounding.
        KC_VECTOR2 p = fRandomPointIn2(triangle);
        ASSERT_GE(p.x, 0);
        ASSERT_GE(p.y, 0);
        ASSERT_LE(p.x + p.y, 10.0001f);
    }
    // An empty set gives a zero vector, and a single point is returned as it is.
    KC_VECTOR2 none = fRandomPointIn2({});
    EXPECT_TRUE(none.fIsZero());
    KC_POINT single = fRandomPointInInt({KC_POINT(4, 9)});
    EXPECT_EQ(single, KC_POINT(4, 9));
    EXPECT_EQ(fRandomPointInInt({}), KC_POINT(0, 0));

    KC_VECTOR3 v(1, 2, 3);
    EXPECT_TRUE(fZeroVector3(v).fIsZero());
}
