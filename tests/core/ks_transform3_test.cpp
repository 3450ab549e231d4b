/*
 * Checks KS_TRANSFORM3, which holds a position, pivot, rotation and scale together with a parent
 * pointer and a tag. The text form is twelve numbers in that order, and the string constructor
 * reads it back. Assignment copies everything except the tag, and equality looks only at position,
 * rotation and scale. fGetWorld walks the parent chain, with flags that leave out the parent's
 * translation, rotation or scale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/ks_transform3.h"

using namespace KEL;

namespace
{
constexpr float kcPI = 3.1415927f;
}

TEST(KS_TRANSFORM3, DefaultsAndTextForm)
{
    KS_TRANSFORM3 t;
    // The defaults are tag 0, unit scale and no parent, with every other field at zero.
    EXPECT_EQ(t.m_tag, 0);
    EXPECT_EQ(t.m_scale, KC_VECTOR3(1, 1, 1));
    EXPECT_EQ(t.m_parent, nullptr);
    // Twelve numbers with three decimals each: position, pivot, rotation, scale.
    EXPECT_STREQ(t.fToString(), "0.000 0.000 0.000 0.000 0.000 0.000 0.000 0.000 0.000 1.000 1.000 1.000");

    t.fSetPosition(1, 2, 3);
    t.fSetPivot(4, 5, 6);
    t.fSetRotation(7, 8, 9);
    t.fSetScale(10, 11, 12.5f);
    std::string text = t.fToString();
    EXPECT_EQ(text, "1.000 2.000 3.000 4.000 5.000 6.000 7.000 8.000 9.000 10.000 11.000 12.500");

    KS_TRANSFORM3 parent;
    // The text carries no parent, so the transform read back has none; the pivot is restored even
    // though equality ignores it.
    KS_TRANSFORM3 read(text.c_str());
    EXPECT_TRUE(read == t);
    EXPECT_EQ(read.m_pivot, KC_VECTOR3(4, 5, 6));
    EXPECT_EQ(read.m_parent, nullptr);
}

TEST(KS_TRANSFORM3, ShortTextKeepsTheDefaults)
{
    struct CASE
    {
        const char* text;
        bool parsed;
    } cases[] = {{"", false},
                 {"1 2 3 4 5 6 7 8 9 10 11", false},
                 {"1 2 3 4 5 6 7 8 9 10 11 12 13", true},
                 {"1  2 3 4 5 6 7 8 9 10 11", true}}; // an empty part counts as 0
    // Fewer than twelve parts leaves every field at its default, while more than twelve are
    // accepted.
    for (const CASE& c : cases)
    {
        KS_TRANSFORM3 t(c.text);
        if (c.parsed)
            EXPECT_NE(t.m_position, KC_VECTOR3(0, 0, 0)) << c.text;
        else
            EXPECT_STREQ(t.fToString(), KS_TRANSFORM3().fToString()) << c.text;
    }
    // The double blank makes an empty part, which brings the count to twelve and shifts the
    // values: position becomes (1,0,2) and scale takes 9, 10 and 11.
    KS_TRANSFORM3 blanks("1  2 3 4 5 6 7 8 9 10 11");
    EXPECT_EQ(blanks.m_position, KC_VECTOR3(1, 0, 2));
    EXPECT_EQ(blanks.m_scale, KC_VECTOR3(9, 10, 11));
}

TEST(KS_TRANSFORM3, AssignmentKeepsTagAndEqualityIgnoresPivotParentAndTag)
{
    KS_TRANSFORM3 parent;
    KS_TRANSFORM3 a, b;
    a.m_tag = 5;
    b.m_tag = 9;
    a.fSetPosition(1, 2, 3);
    a.fSetParent(&parent);
    // Assignment copies the parent pointer but keeps b's tag, 9.
    b = a;
    EXPECT_EQ(b.m_tag, 9);
    EXPECT_EQ(b.m_parent, &parent);
    KS_TRANSFORM3 copy(a); // copying (not assigning) carries the tag
    EXPECT_EQ(copy.m_tag, 5);

    b.fSetPivot(5, 5, 5);
    b.fSetParent(nullptr);
    // Pivot and parent differ, yet a == b still holds; changing the angle breaks equality.
    EXPECT_TRUE(a == b);
    b.fSetAngle(0.5f);
    EXPECT_FALSE(a == b);
}

TEST(KS_TRANSFORM3, DeltasAddToPositionRotationAndScale)
{
    KS_TRANSFORM3 t;
    // fScale adds to the current scale: 1 + 0.5 = 1.5, and z stays 1.
    t.fScale(0.5f, 0.5f, 0);
    EXPECT_EQ(t.m_scale, KC_VECTOR3(1.5f, 1.5f, 1));
    // fMove adds (1,2,3), then fMoveXY adds to x and y only, giving (2,3,3).
    t.fMove(1, 2, 3);
    t.fMoveXY(1, 1);
    EXPECT_EQ(t.m_position, KC_VECTOR3(2, 3, 3));
    // Turns accumulate: two quarter-radian turns about z give 0.5.
    t.fRotate(0, 0, 0.25f);
    t.fRotate(0, 0, 0.25f);
    EXPECT_FLOAT_EQ(t.m_rotation.z, 0.5f);
    t.fSetPosition(KC_VECTOR2(7, 8));
    EXPECT_EQ(t.fGetPosition3(), KC_VECTOR3(7, 8, 3)); // z kept
    KC_VECTOR2 out;
    t.fReadPosition(out);
    EXPECT_FLOAT_EQ(out.x, 7);
    EXPECT_FLOAT_EQ(t.fGetPosition().y, 8);

    KS_TRANSFORM3 p1, p2;
    // fSetParent returns the previous parent: none the first time, then p1.
    EXPECT_EQ(t.fSetParent(&p1), nullptr);
    EXPECT_EQ(t.fSetParent(&p2), &p1);
}

TEST(KS_TRANSFORM3, WorldFollowsTheParentChain)
{
    KS_TRANSFORM3 parent;
    parent.fSetPosition(100, 100, 0);
    parent.fSetScale(2, 2, 1);
    parent.fSetAngle(kcPI / 2);
    KS_TRANSFORM3 child;
    child.fSetPosition(10, 0, 5);
    child.m_tag = 4;
    child.fSetParent(&parent);

    struct CASE
    {
        bool skipT, skipR, skipS;
        float x, y, scale, angle;
    } cases[] = {
        {false, false, false, 100, 120, 2, kcPI / 2}, // (120, 100) turned about (100, 100)
        {false, true, false, 120, 100, 2, 0},
        {false, false, true, 100, 110, 1, kcPI / 2},
        {true, true, true, 10, 0, 1, 0},
        // Without the move the position still turns about the parent's position.
        {true, false, true, 200, 10, 1, kcPI / 2},
    };
    // Each flag skips one of the parent's parts, but the child's own position is always carried.
    // With skipS, (10,0) is turned a quarter to (0,10) and then moved by (100,100) to (100,110).
    for (const CASE& c : cases)
    {
        KS_TRANSFORM3 world = child.fGetWorld(c.skipT, c.skipR, c.skipS);
        SCOPED_TRACE(testing::Message() << c.skipT << c.skipR << c.skipS);
        EXPECT_NEAR(world.m_position.x, c.x, 1e-4);
        EXPECT_NEAR(world.m_position.y, c.y, 1e-4);
        EXPECT_EQ(world.m_position.z, 5); // z is neither scaled nor moved
        EXPECT_FLOAT_EQ(world.m_scale.x, c.scale);
        EXPECT_FLOAT_EQ(world.m_rotation.z, c.angle);
        // The world result keeps the child's tag.
        EXPECT_EQ(world.m_tag, 4);
    }

    // A grandparent moves the whole chain; skip flags do not reach the parents.
    KS_TRANSFORM3 root;
    root.fSetPosition(1000, 0, 0);
    parent.fSetParent(&root);
    // The parent's world position is (1100,100). Without rotation, the child's scaled offset
    // (20,0) lands at (1120,100).
    KS_TRANSFORM3 world = child.fGetWorld(false, true, false);
    EXPECT_NEAR(world.m_position.x, 1120, 1e-3);
    EXPECT_NEAR(world.m_position.y, 100, 1e-3);
}

TEST(KS_TRANSFORM3, ApplyParentAllDoesNotScaleThePosition)
{
    KS_TRANSFORM3 parent;
    parent.fSetPosition(100, 100, 0);
    parent.fSetScale(2, 3, 4);
    parent.fSetRotation(0.1f, 0.2f, kcPI);
    KS_TRANSFORM3 child;
    child.fSetPosition(10, 5, 0);
    // Only the parent's z turn moves the position: (10,5) turned by π gives (-10,-5), plus
    // (100,100) gives (90,95). The position is not scaled, the scale becomes (2,3,4), and the
    // rotation about y comes out at 0.2.
    child.fApplyParentAll(parent);
    EXPECT_NEAR(child.m_position.x, 90, 1e-4);
    EXPECT_NEAR(child.m_position.y, 95, 1e-4);
    EXPECT_EQ(child.m_scale, KC_VECTOR3(2, 3, 4));
    EXPECT_FLOAT_EQ(child.m_rotation.y, 0.2f);
}
