/*
 * Checks the small value types. For KC_VECTOR2, KC_VECTOR3 and KC_POINT it covers the text form
 * and parsing; for vectors, normalising, angles and length-based comparison; for points, ordering
 * by sum. KC_COLOR arithmetic wraps in each channel on its own, and KC_COLORF packs into 32 bits
 * with clamping and NaN rules.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/kc_color.h"
#include "engine/core/kc_point.h"
#include "engine/core/kc_vector2.h"
#include "engine/core/kc_vector3.h"

using namespace KEL;

namespace
{
constexpr float kcPI = 3.1415927f;
}

TEST(KC_VECTOR2, TextFormAndParsing)
{
    EXPECT_STREQ(KC_VECTOR2(1.5f, -2.0f).fToString(), "1.500 -2.000");
    struct CASE
    {
        const char* text;
        float x, y;
    } cases[] = {{"3 4", 3, 4}, {"7", 9, 9}, {"1  2", 1, 0}, {"1 2 3", 1, 2}, {"", 9, 9}};
    for (const CASE& c : cases)
    {
        // Starting at (9,9) shows which cases leave the vector untouched.
        KC_VECTOR2 v(9.0f, 9.0f);
        v.fFromString(c.text);
        EXPECT_FLOAT_EQ(v.x, c.x) << c.text;
        EXPECT_FLOAT_EQ(v.y, c.y) << c.text;
    }
}

TEST(KC_VECTOR2, NormalizeAnglesAndLengthComparisons)
{
    KC_VECTOR2 v(3, 4);
    // fNormalize returns the length before scaling: (3,4) has length 5 and becomes (0.6, 0.8). A
    // zero vector returns 0 and stays zero.
    EXPECT_FLOAT_EQ(v.fNormalize(), 5.0f);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);
    KC_VECTOR2 zero;
    EXPECT_EQ(zero.fNormalize(), 0.0f);
    EXPECT_TRUE(zero.fIsZero());

    // fAngle is measured from +x within [0, 2π): (0,-1) gives 3π/2 rather than -π/2, and the zero
    // vector gives 0.
    EXPECT_FLOAT_EQ(KC_VECTOR2(0, -1).fAngle(), 3 * kcPI / 2);
    EXPECT_FLOAT_EQ(KC_VECTOR2(-1, 0).fAngle(), kcPI);
    EXPECT_FLOAT_EQ(KC_VECTOR2(0, 0).fAngle(), 0.0f);
    EXPECT_FLOAT_EQ(KC_VECTOR2(1, -1).fAngle(), 7 * kcPI / 4);
    // fAngleTo is the turn from this vector to the other, so the reversed pair gives 3π/2 and
    // parallel vectors give 2π, not 0.
    EXPECT_NEAR(KC_VECTOR2(1, 0).fAngleTo(KC_VECTOR2(0, 1)), kcPI / 2, 1e-6);
    EXPECT_NEAR(KC_VECTOR2(0, 1).fAngleTo(KC_VECTOR2(1, 0)), 3 * kcPI / 2, 1e-6);
    EXPECT_NEAR(KC_VECTOR2(1, 0).fAngleTo(KC_VECTOR2(2, 0)), 2 * kcPI, 1e-6);

    // KC_VECTOR2 compares by length, both with vectors and with numbers. (3,4) has length 5, so it
    // beats 4.5 and equals (5,0) even though the components differ.
    EXPECT_TRUE(KC_VECTOR2(3, 4) > KC_VECTOR2(0, 4.5f));
    EXPECT_TRUE(KC_VECTOR2(3, 4) > 4);
    EXPECT_TRUE(KC_VECTOR2(3, 4) == KC_VECTOR2(5, 0));
    EXPECT_TRUE(KC_VECTOR2(3, 4) == 5);
    // Index 2 is past y and reads as 0.
    EXPECT_EQ(KC_VECTOR2(1, 2)[2], 0.0f);
    EXPECT_FLOAT_EQ((KC_VECTOR2(1, 2) + 1.0f).y, 3.0f);
    EXPECT_FLOAT_EQ((KC_VECTOR2(2, 6) / KC_VECTOR2(2, 3)).y, 2.0f);
}

TEST(KC_VECTOR3, ParsingEqualityAndCross)
{
    KC_VECTOR3 v(5, 5, 5);
    // fFromString needs three parts; with two, the vector keeps its old value.
    v.fFromString("1 2");
    EXPECT_EQ(v, KC_VECTOR3(5, 5, 5));
    v.fFromString("0 1 2");
    EXPECT_STREQ(v.fToString(), "0.000 1.000 2.000");
    EXPECT_FALSE(KC_VECTOR3(0, 0, 1).fIsZero());
    EXPECT_FALSE(KC_VECTOR3(1, 0, 0) == KC_VECTOR3(0, 1, 0)); // same length, different components
    EXPECT_EQ(KC_VECTOR3(1, 0, 0).fCross(KC_VECTOR3(0, 1, 0)), KC_VECTOR3(0, 0, 1));
    EXPECT_EQ(KC_VECTOR3(1, 7, -2).fMin(), -2.0f);
    EXPECT_EQ(KC_VECTOR3(1, 7, -2).fMax(), 7.0f);
}

TEST(KC_POINT, TextFormsAndSumOrdering)
{
    EXPECT_STREQ(KC_POINT(1024, 768).fToString(), "1024 768");
    // Each number is padded to three digits, with the sign outside the padding, so -7 is written
    // -007.
    EXPECT_STREQ(KC_POINT(5, -7).fToString(), "005 -007");
    EXPECT_STREQ(KC_POINT(0, 0).fToString(), "000 000");
    KC_POINT p(1, 1);
    p.fFromString("640 480");
    EXPECT_EQ(p, KC_POINT(640, 480));

    // Points order by x + y: (5,0) sums to 5, more than 4. (1,3) and (3,1) both sum to 4, so
    // neither is greater or less, while == compares components and finds them unequal.
    EXPECT_TRUE(KC_POINT(5, 0) > KC_POINT(2, 2));
    KC_POINT a(1, 3), b(3, 1);
    EXPECT_FALSE(a > b);
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(a == b);
    // Division truncates toward zero (-7/2 is -3), and an index past y reads as 0.
    EXPECT_EQ(KC_POINT(-7, 7) / 2, KC_POINT(-3, 3));
    EXPECT_EQ(KC_POINT(1, 2)[5], 0);
}

TEST(KC_COLOR, ChannelArithmeticWrapsPerChannel)
{
    // The first argument is alpha. Each channel wraps modulo 256 with no carry, so 200 + 100 gives
    // 44.
    EXPECT_EQ((KC_COLOR(200, 0, 0, 0) + KC_COLOR(100, 0, 0, 0)).fA(), 44);
    // 128 * 2 wraps to 0 in alpha; 255 * 2 = 510 wraps to 254 in red.
    KC_COLOR doubled = KC_COLOR(128, 255, 0, 0) * 2;
    EXPECT_EQ(doubled.fA(), 0);
    EXPECT_EQ(doubled.fR(), 254);
    EXPECT_EQ(KC_COLOR(255, 100, 50, 200) / 2, KC_COLOR(127, 50, 25, 100));
    // Dividing by 258 gives the same result as dividing by 2.
    EXPECT_EQ(KC_COLOR(255, 100, 50, 200) / 258, KC_COLOR(127, 50, 25, 100));
    // The arguments pack from the top byte down, so (1,2,3,4) gives 0x01020304.
    EXPECT_EQ(KC_COLOR(1, 2, 3, 4).fGetValue(), 0x01020304u);
}

TEST(KC_COLORF, PackingRoundTripAndClamping)
{
    KC_COLORF grey(0xFF808080u);
    // Each channel unpacks as byte / 255 and packs back to the same byte.
    EXPECT_FLOAT_EQ(grey.r, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(grey.a, 1.0f);
    EXPECT_EQ(grey.fGetValue(), 0xFF808080u);
    // The float constructor takes r, g, b, a. Channels are clamped to [0,1]: 1.5 gives 0xFF, -0.2
    // gives 0, and 0.5 rounds to 0x80.
    EXPECT_EQ(KC_COLORF(1.5f, -0.2f, 0.5f, 1.0f).fGetValue(), 0xFFFF0080u);
}

TEST(KC_COLORF, ChannelsThatAreNotNumbersPackAsZero)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(KC_COLORF(nan, nan, nan, nan).fGetValue(), 0u);
    // A NaN of either sign packs as 0 in its channel, while infinities clamp like any other
    // out-of-range value.
    EXPECT_EQ(KC_COLORF(nan, 1.0f, -nan, 1.0f).fGetValue(), 0xFF00FF00u);
    EXPECT_EQ(KC_COLORF(inf, -inf, 0.0f, inf).fGetValue(), 0xFFFF0000u);
}
