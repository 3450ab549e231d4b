/*
 * Checks KC_MATRIX as a 4x4 matrix for row vectors. The constructor takes its values column by
 * column, m[i][j] is row i, storage is row by row, and translation sits in row 3. Points are
 * transformed as row vectors, so x' is x, y and z against column 0 plus the row-3 term, with no
 * division by w. The product a * b equals the conventional b·a, so a vector goes through b first.
 * The builders, axis rotation and the vector-side fTransformCoord are compared with hand-worked
 * numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/kc_matrix.h"

using namespace KEL;

namespace
{
// Float pi; sin and cos of its multiples are not exact, so the rotation checks use tolerances.
constexpr float kcPI = 3.1415927f;

// Compares all sixteen elements and names the one that fails; a tolerance of 0 asks for equal
// values.
void fExpectMatrixNear(const KC_MATRIX& a, const KC_MATRIX& b, float tolerance = 1e-6f)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(a.m[i][j], b.m[i][j], tolerance) << "element " << i << "," << j;
}

// A matrix whose every element differs, to catch swapped indices.
KC_MATRIX fNumbered(float offset)
{
    KC_MATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = offset + static_cast<float>(i * 4 + j);
    return r;
}
} // namespace

TEST(KC_MATRIX, NewMatrixIsIdentityAndValuesAreGivenByColumn)
{
    KC_MATRIX identity;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(identity.m[i][j], i == j ? 1.0f : 0.0f);

    KC_MATRIX columns(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    EXPECT_EQ(columns.m[0][0], 1);
    EXPECT_EQ(columns.m[1][0], 2);
    EXPECT_EQ(columns.m[3][0], 4);
    EXPECT_EQ(columns.m[0][1], 5);
    EXPECT_EQ(columns.m[3][3], 16);
    EXPECT_EQ(columns.fGetData()[1], 5); // storage is row by row
    EXPECT_EQ(columns.fTranspose().m[0][1], 2);
}

TEST(KC_MATRIX, BuildersPlaceTheirValuesInTheRowVectorLayout)
{
    KC_MATRIX t;
    t.fTranslation(KC_VECTOR3(1, 2, 3));
    EXPECT_EQ(t.m[3][0], 1);
    EXPECT_EQ(t.m[3][1], 2);
    EXPECT_EQ(t.m[3][2], 3);
    KC_VECTOR3 p(10, 20, 30);
    t.fTransformCoord(p);
    EXPECT_EQ(p, KC_VECTOR3(11, 22, 33));
    KC_VECTOR3 n(10, 20, 30);
    t.fTransformNormal(n); // directions ignore the translation
    EXPECT_EQ(n, KC_VECTOR3(10, 20, 30));
    // In the column sense the translation row is not used for the offset.
    EXPECT_EQ(t.fMultiplyVector(KC_VECTOR3(1, 1, 1)), KC_VECTOR3(1, 1, 1));
    // Transposing moves the translation into column 3, where the column-sense product picks it up:
    // (1,1,1) + (1,2,3) = (2,3,4).
    KC_MATRIX transposed = t.fTranspose();
    EXPECT_EQ(transposed.fMultiplyVector(KC_VECTOR3(1, 1, 1)), KC_VECTOR3(2, 3, 4));

    KC_MATRIX tx, ty, tz;
    tx.fTranslationX(5);
    ty.fTranslationY(6);
    tz.fTranslationZ(7);
    EXPECT_EQ(tx.m[3][0], 5);
    EXPECT_EQ(tx.m[3][1], 0);
    EXPECT_EQ(ty.m[3][1], 6);
    EXPECT_EQ(tz.m[3][2], 7);

    KC_MATRIX s;
    s.fScaling(KC_VECTOR3(2, 3, 4));
    KC_VECTOR3 q(1, 1, 1);
    s.fTransformCoord(q);
    EXPECT_EQ(q, KC_VECTOR3(2, 3, 4));
    // Scaling must leave the w element at 1, so transformed points keep their weight.
    EXPECT_EQ(s.m[3][3], 1);

    // Rotation z turns +x towards +y.
    KC_MATRIX rz;
    rz.fRotationZ(kcPI / 2);
    KC_VECTOR3 x(1, 0, 0);
    rz.fTransformCoord(x);
    EXPECT_NEAR(x.x, 0, 1e-6);
    EXPECT_NEAR(x.y, 1, 1e-6);

    KC_MATRIX rx, ry;
    rx.fRotationX(0.3f);
    ry.fRotationY(0.3f);
    // X rotation puts +sin at m[1][2] and -sin at m[2][1]. Y rotation has the signs the other way
    // round, at m[2][0] and m[0][2].
    EXPECT_FLOAT_EQ(rx.m[1][2], std::sin(0.3f));
    EXPECT_FLOAT_EQ(rx.m[2][1], -std::sin(0.3f));
    EXPECT_FLOAT_EQ(ry.m[0][2], -std::sin(0.3f));
    EXPECT_FLOAT_EQ(ry.m[2][0], std::sin(0.3f));
}

TEST(KC_MATRIX, RotationAboutAnAxisMatchesTheAxisRotations)
{
    KC_MATRIX rz, axisZ;
    rz.fRotationZ(0.7f);
    KC_VECTOR3 axis(0, 0, 2);
    // The axis has length 2 along z, yet the matrix must match fRotationZ, so the axis is
    // normalised before use.
    axisZ.fRotationAxis(0.7f, axis);
    fExpectMatrixNear(axisZ, rz);
    EXPECT_EQ(axis, KC_VECTOR3(0, 0, 1)); // the caller's axis is normalised

    KC_MATRIX rx, axisX;
    rx.fRotationX(-1.1f);
    KC_VECTOR3 ax(3, 0, 0);
    // An axis of length 3 along x with a negative angle checks the same match, including the sense
    // of the turn.
    axisX.fRotationAxis(-1.1f, ax);
    fExpectMatrixNear(axisX, rx);

    KC_MATRIX ry, axisY;
    ry.fRotationY(2.0f);
    KC_VECTOR3 ay(0, 1, 0);
    axisY.fRotationAxis(2.0f, ay);
    fExpectMatrixNear(axisY, ry);
}

TEST(KC_MATRIX, ProductIsReversed)
{
    KC_MATRIX a = fNumbered(0), b = fNumbered(100);
    KC_MATRIX p = a * b;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            float expected = 0;
            for (int k = 0; k < 4; ++k)
                expected += b.m[i][k] * a.m[k][j];
            EXPECT_FLOAT_EQ(p.m[i][j], expected);
        }

    // A row vector through A * B goes through B first, then A.
    KC_MATRIX scale, move;
    scale.fScaling(KC_VECTOR3(2, 2, 2));
    move.fTranslation(KC_VECTOR3(10, 0, 0));
    KC_VECTOR3 v(1, 1, 1);
    (scale * move).fTransformCoord(v);
    // The translation (b) runs first: (1,1,1) becomes (11,1,1), and the scaling (a) then gives
    // (22,2,2). The other order would give (12,2,2).
    EXPECT_EQ(v, KC_VECTOR3(22, 2, 2));

    KC_MATRIX c = a;
    // operator*= must change c in place and return the same product that operator* gives.
    KC_MATRIX returned = (c *= b);
    fExpectMatrixNear(c, p, 0);
    fExpectMatrixNear(returned, p, 0);

    KC_MATRIX sum = a + b, difference = b - a, scaled = a * 2.0f;
    // Element (1,2) is 6 in a and 106 in b; every element of b - a is 100; element (2,1) of a is
    // 9, which doubles to 18.
    EXPECT_EQ(sum.m[1][2], 6 + 106);
    EXPECT_EQ(difference.m[3][3], 100);
    EXPECT_EQ(scaled.m[2][1], 18);
}

TEST(KC_VECTOR3, TransformCoordMatchesTheMatrixSideWithoutDividingByW)
{
    // Every element differs, w of the product is not 1, so a swapped index or
    // a division by w shows.
    const KC_MATRIX m = fNumbered(1.0f);
    const KC_VECTOR3 start(2.0f, -3.0f, 0.5f);
    KC_VECTOR3 byMatrix = start;
    m.fTransformCoord(byMatrix);
    KC_VECTOR3 byVector = start;
    // The vector-side fTransformCoord changes the vector and returns a reference to it.
    KC_VECTOR3& result = byVector.fTransformCoord(m);
    EXPECT_EQ(&result, &byVector); // changed in place
    EXPECT_EQ(byVector, byMatrix);
    // Column 0: 2*1 - 3*5 + 0.5*9 + 13.
    EXPECT_FLOAT_EQ(byVector.x, 4.5f);
    // y uses column 1, elements 2, 6, 10 and 14: 4 - 18 + 5 + 14 = 5.
    EXPECT_FLOAT_EQ(byVector.y, 2.0f * 2 - 3.0f * 6 + 0.5f * 10 + 14);

    KC_MATRIX move;
    move.fTranslation(KC_VECTOR3(10, 20, 30));
    KC_VECTOR3 point(1, 2, 3);
    EXPECT_EQ(point.fTransformCoord(move), KC_VECTOR3(11, 22, 33));
}
