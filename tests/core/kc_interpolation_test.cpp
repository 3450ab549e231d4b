/*
 * Checks the interpolation helpers on scalars, vectors and KS_TRANSFORM3: straight lerps,
 * quadratic and cubic Bezier curves, and general Bezier curves over any number of control points.
 * The general forms are compared with the fixed-degree ones at several values of t, the ends are
 * checked to land exactly on the control values, and transform blending is checked to write only
 * the parts that differ and to keep the output's parent.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/kc_interpolation.h"
#include "engine/core/ks_transform3.h"

using namespace KEL;

TEST(KC_INTERPOLATION, EndsAreExactOrClamped)
{
    struct CASE
    {
        float t;
        float lerp;   // exact ends: extrapolates outside [0, 1]
        float lerp2x; // clamped
        float quad;   // fQuadBezier(0, 10, 0, t)
    } cases[] = {
        {0.0f, 2, 2, 0}, {0.5f, 4, 4, 5}, {1.0f, 6, 6, 0}, {1.5f, 8, 6, -15}, {-0.5f, 0, 2, -15},
    };
    // fLerp extrapolates (t = 1.5 gives 8), the vector lerps clamp t to [0, 1] (6), and the
    // quadratic over 0, 10, 0 reduces to 20·t·(1 − t), which gives −15 at t = 1.5, so it is not
    // clamped either.
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(fLerp(2, 6, c.t), c.lerp);
        EXPECT_FLOAT_EQ(fLerp2(KC_VECTOR2(2, 0), KC_VECTOR2(6, 0), c.t).x, c.lerp2x);
        EXPECT_FLOAT_EQ(fLerp3(KC_VECTOR3(2, 0, 2), KC_VECTOR3(6, 0, 6), c.t).z, c.lerp2x);
        EXPECT_FLOAT_EQ(fQuadBezier(0, 10, 0, c.t), c.quad);
        EXPECT_FLOAT_EQ(fQuadBezier2(KC_VECTOR2(0, 0), KC_VECTOR2(0, 10), KC_VECTOR2(0, 0), c.t).y, c.quad);
    }
    // Exact ends even where the formula would round.
    EXPECT_EQ(fLerp(0.1f, 1e8f, 1.0f), 1e8f);
    EXPECT_EQ(fCubicBezier(0.3f, 1, 2, 0.7f, 1.0f), 0.7f);
}

TEST(KC_INTERPOLATION, CubicAndGeneralCurvesAgree)
{
    const float values[] = {0, 10, -4, 7};
    const std::vector<KC_VECTOR2> two = {KC_VECTOR2(0, 0), KC_VECTOR2(10, 0)};
    const std::vector<KC_VECTOR2> three = {KC_VECTOR2(0, 0), KC_VECTOR2(5, 10), KC_VECTOR2(10, 0)};
    const std::vector<KC_VECTOR3> four = {KC_VECTOR3(0, 0, 1), KC_VECTOR3(1, 2, 3), KC_VECTOR3(4, -2, 0),
                                          KC_VECTOR3(8, 8, 8)};
    // With two control points the general curve is a straight line.
    EXPECT_FLOAT_EQ(fBezier2(two, 0.5f).x, 5.0f);
    EXPECT_FLOAT_EQ(fBezier2(two, 0.5f).y, 0.0f);
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f})
    {
        SCOPED_TRACE(t);
        KC_VECTOR2 general = fBezier2(three, t);
        KC_VECTOR2 quad = fQuadBezier2(three[0], three[1], three[2], t);
        EXPECT_NEAR(general.x, quad.x, 1e-5);
        EXPECT_NEAR(general.y, quad.y, 1e-5);
        // fBezier takes an array and a count; with four values it must agree with the cubic.
        EXPECT_NEAR(fBezier(values, 4, t), fCubicBezier(0, 10, -4, 7, t), 1e-5);
        KC_VECTOR3 general3 = fBezier3(four, t);
        KC_VECTOR3 cubic3 = fCubicBezier3(four[0], four[1], four[2], four[3], t);
        EXPECT_NEAR(general3.y, cubic3.y, 1e-5);
        EXPECT_NEAR(fCubicBezier2(three[0], three[1], three[2], three[0], t).x, fCubicBezier(0, 5, 10, 0, t),
                    1e-6);
    }
    // Fewer than two values give 0, not the single value.
    EXPECT_EQ(fBezier(values, 0, 0.5f), 0.0f);
    EXPECT_EQ(fBezier(values, 1, 0.5f), 0.0f);
}

TEST(KC_INTERPOLATION, TransformLerpTouchesOnlyDifferingComponents)
{
    KS_TRANSFORM3 a, b, out;
    a.fSetPosition(0, 0, 0);
    b.fSetPosition(10, 20, 0);
    out.fSetScale(7, 7, 7); // a and b share their scale: out keeps its own
    out.m_tag = 3;
    // At t = 0.5 only position differs between a and b, so position is the only part written.
    fLerpTransform(out, a, b, 0.5f);
    EXPECT_EQ(out.m_position, KC_VECTOR3(5, 10, 0));
    EXPECT_EQ(out.m_scale, KC_VECTOR3(7, 7, 7));

    fLerpTransform(out, a, b, 1.5f); // clamped: all twelve of b
    EXPECT_EQ(out.m_position, KC_VECTOR3(10, 20, 0));
    // Scale takes b's default (1,1,1), while m_tag stays 3 because it is not one of the blended
    // components.
    EXPECT_EQ(out.m_scale, KC_VECTOR3(1, 1, 1));
    EXPECT_EQ(out.m_tag, 3);
}

TEST(KC_INTERPOLATION, TransformCurvesFollowTheirControlTransforms)
{
    KS_TRANSFORM3 controls[4];
    controls[1].fSetPosition(0, 10, 0);
    controls[2].fSetPosition(10, 10, 0);
    controls[3].fSetPosition(10, 0, 0);
    controls[3].fSetAngle(1.0f);
    KS_TRANSFORM3 parent, out;
    out.fSetParent(&parent);

    // Control positions (0,0), (0,10), (10,10) at t = 0.5 weigh 0.25, 0.5, 0.25: x = 0.25 × 10 =
    // 2.5, y = 0.5 × 10 + 0.25 × 10 = 7.5; out's parent is kept.
    fQuadBezierTransform(out, controls[0], controls[1], controls[2], 0.5f);
    EXPECT_FLOAT_EQ(out.m_position.x, 2.5f);
    EXPECT_FLOAT_EQ(out.m_position.y, 7.5f);
    EXPECT_EQ(out.m_parent, &parent);

    fCubicBezierTransform(out, controls[0], controls[1], controls[2], controls[3], 0.5f);
    EXPECT_FLOAT_EQ(out.m_position.x, 5.0f);
    EXPECT_FLOAT_EQ(out.m_position.y, 7.5f);
    // The angle runs 0, 0, 0, 1 across the controls, so at t = 0.5 only the last term counts: 0.5³
    // = 0.125.
    EXPECT_FLOAT_EQ(out.m_rotation.z, 0.125f);

    // The general curve moves between its ends (it must not leave out as it was).
    for (float t : {0.25f, 0.5f, 0.9f})
    {
        KS_TRANSFORM3 general, cubic;
        fBezierTransform(general, controls, 4, t);
        fCubicBezierTransform(cubic, controls[0], controls[1], controls[2], controls[3], t);
        EXPECT_NEAR(general.m_position.x, cubic.m_position.x, 1e-5) << t;
        EXPECT_NEAR(general.m_position.y, cubic.m_position.y, 1e-5) << t;
        EXPECT_NEAR(general.m_rotation.z, cubic.m_rotation.z, 1e-5) << t;
    }
    // A t outside [0, 1] lands on the end controls' positions.
    fBezierTransform(out, controls, 4, 2.0f);
    EXPECT_EQ(out.m_position, KC_VECTOR3(10, 0, 0));
    fBezierTransform(out, controls, 4, -1.0f);
    EXPECT_EQ(out.m_position, KC_VECTOR3(0, 0, 0));
}
