/*
 * Tests that KC_HIT_SHAPE::fContains tells whether a point lies inside a circle or rectangle
 * placed by a KS_TRANSFORM3. Each test builds a table of points with expected answers and runs it
 * through fExpectCases. The expectations show that points on an edge count as outside and that the
 * pivot shifts the rectangle. They also show that scale is ignored, that position comes from the
 * parent chain, and that an unknown kind or a null transform contains nothing.
 */
#include <gtest/gtest.h>

#include "engine/core/ks_transform3.h"
#include "engine/render/kc_hit_shape.h"

using namespace KEL;

namespace
{
// One point to probe and whether the shape should contain it; m_name labels the failure message.
struct HIT_CASE
{
    const char* m_name;
    float m_x;
    float m_y;
    bool m_inside;
};

void fExpectCases(const KC_HIT_SHAPE& shape, const std::vector<HIT_CASE>& cases)
{
    // EXPECT_EQ records a mismatch and continues, so every failing case is reported, not just the
    // first.
    for (const HIT_CASE& c : cases)
        EXPECT_EQ(shape.fContains(c.m_x, c.m_y), c.m_inside)
            << c.m_name << " (" << c.m_x << ", " << c.m_y << ")";
}
} // namespace

TEST(KC_HIT_SHAPE_TEST, CircleOfRadius15AtHundredHundred)
{
    KS_TRANSFORM3 transform;
    transform.fSetPosition(100.0f, 100.0f, 0.0f);
    // The cases treat the radius as strict: (115, 100) lies exactly 15 away and is outside, and
    // (114, 114) lies about 19.8 away, outside the circle though within its bounding square.
    KC_HIT_SHAPE circle(KC_HIT_SHAPE::KIND_CIRCLE, &transform, 15.0f, 15.0f);
    fExpectCases(circle, {
                             {"centre", 100.0f, 100.0f, true},
                             {"diagonal inside", 110.0f, 110.0f, true},
                             {"on the right edge", 115.0f, 100.0f, false},
                             {"on the top edge", 100.0f, 85.0f, false},
                             {"corner of the bounding square", 114.0f, 114.0f, false},
                             {"just inside left", 85.5f, 100.0f, true},
                             {"far away", 300.0f, 10.0f, false},
                         });
}

TEST(KC_HIT_SHAPE_TEST, RectangleWithPivotAtItsCentre)
{
    KS_TRANSFORM3 transform;
    // A pivot of (20, 10) on a 40 x 20 rectangle centres it on the position, so it spans x 180 to
    // 220 and y 90 to 110; hence 219 is inside while 221, 180 and 110 are outside.
    transform.fSetPivot(20.0f, 10.0f, 0.0f);
    transform.fSetPosition(200.0f, 100.0f, 0.0f);
    KC_HIT_SHAPE rectangle(KC_HIT_SHAPE::KIND_RECTANGLE, &transform, 40.0f, 20.0f);
    fExpectCases(rectangle, {
                                {"centre", 200.0f, 100.0f, true},
                                {"upper left quarter", 190.0f, 95.0f, true},
                                {"past the right edge", 221.0f, 100.0f, false},
                                {"on the bottom edge", 200.0f, 110.0f, false},
                                {"on the left edge", 180.0f, 100.0f, false},
                                {"inside the quick square, below the rectangle", 200.0f, 115.0f, false},
                                {"near the bottom right corner", 219.0f, 109.0f, true},
                            });
}

TEST(KC_HIT_SHAPE_TEST, ScalingTheTransformChangesNeitherArea)
{
    KS_TRANSFORM3 transform;
    transform.fSetPivot(20.0f, 10.0f, 0.0f);
    transform.fSetPosition(200.0f, 100.0f, 0.0f);
    KC_HIT_SHAPE rectangle(KC_HIT_SHAPE::KIND_RECTANGLE, &transform, 40.0f, 20.0f);
    KC_HIT_SHAPE circle(KC_HIT_SHAPE::KIND_CIRCLE, &transform, 15.0f, 0.0f);
    const std::vector<HIT_CASE> rectangleCases = {
        {"upper left quarter", 190.0f, 95.0f, true},
        {"past the right edge", 221.0f, 100.0f, false},
        {"on the bottom edge", 200.0f, 110.0f, false},
        {"near the bottom right corner", 219.0f, 109.0f, true},
    };
    const std::vector<HIT_CASE> circleCases = {
        {"inside", 210.0f, 110.0f, true},
        {"on the edge", 215.0f, 100.0f, false},
        {"where a scaled circle would reach", 225.0f, 100.0f, false},
    };
    fExpectCases(rectangle, rectangleCases);
    fExpectCases(circle, circleCases);
    // The same expectations must hold after scaling by 2: (225, 100) would fall inside a radius
    // doubled to 30, so sizes are taken unscaled.
    transform.fSetScale(2.0f, 2.0f, 1.0f);
    fExpectCases(rectangle, rectangleCases);
    fExpectCases(circle, circleCases);
}

TEST(KC_HIT_SHAPE_TEST, PlacementComesFromTheParentChain)
{
    KS_TRANSFORM3 parent;
    parent.fSetPosition(100.0f, 50.0f, 0.0f);
    KS_TRANSFORM3 child;
    child.fSetPosition(10.0f, 20.0f, 0.0f);
    child.fSetParent(&parent);
    KC_HIT_SHAPE circle(KC_HIT_SHAPE::KIND_CIRCLE, &child, 5.0f, 0.0f);
    // The child's local (10, 20) plus the parent's (100, 50) places the circle at (110, 70); the
    // local position alone is not a hit.
    EXPECT_TRUE(circle.fContains(110.0f, 70.0f));
    EXPECT_FALSE(circle.fContains(10.0f, 20.0f));
}

TEST(KC_HIT_SHAPE_TEST, ShapesWithoutAKnownTypeOrTransformContainNothing)
{
    KC_HIT_SHAPE empty;
    EXPECT_FALSE(empty.fContains(0.0f, 0.0f));
    KS_TRANSFORM3 transform;
    // Kind 3 is no known kind, so even points well within a size of 100 are not contained.
    KC_HIT_SHAPE unknown(3, &transform, 100.0f, 100.0f);
    EXPECT_FALSE(unknown.fContains(0.0f, 0.0f));
    EXPECT_FALSE(unknown.fContains(1.0f, 1.0f));
    KC_HIT_SHAPE withoutTransform(KC_HIT_SHAPE::KIND_CIRCLE, nullptr, 100.0f, 0.0f);
    EXPECT_FALSE(withoutTransform.fContains(0.0f, 0.0f));
}

TEST(KC_HIT_SHAPE_TEST, RadiusAndWidthAreOneField)
{
    KC_HIT_SHAPE shape;
    shape.fSetRadius(12.0f);
    EXPECT_EQ(shape.fGetWidth(), 12.0f);
    shape.fSetWidth(30.0f);
    EXPECT_EQ(shape.fGetRadius(), 30.0f);
}
