/*
 * Implements a 4x4 float matrix stored row by row for row vectors, so translations sit in row 3
 * and a point is transformed as v * M. Every builder starts from the identity and then sets only
 * its own entries, so it replaces what the matrix held instead of combining with it. Sines and
 * cosines go through double precision. fMultiplyVector reads the same storage in the column-vector
 * sense.
 */
#include "engine/core/kc_matrix.h"

#include <cmath>

namespace KEL
{
namespace
{
// Sines and cosines are taken in double precision, then stored as floats.
float fSin(float angle)
{
    return static_cast<float>(std::sin(static_cast<double>(angle)));
}
float fCos(float angle)
{
    return static_cast<float>(std::cos(static_cast<double>(angle)));
}
} // namespace

KC_MATRIX::KC_MATRIX(float c00, float c10, float c20, float c30, float c01, float c11, float c21, float c31,
                     float c02, float c12, float c22, float c32, float c03, float c13, float c23, float c33)
    : m{{c00, c01, c02, c03}, {c10, c11, c12, c13}, {c20, c21, c22, c23}, {c30, c31, c32, c33}}
{
}

void KC_MATRIX::fIdentity()
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m[i][j] = i == j ? 1.0f : 0.0f;
}

void KC_MATRIX::fTranslation(const KC_VECTOR3& t)
{
    fIdentity();
    // Row 3 holds the translation, so (x, y, z, 1) * M adds t.
    m[3][0] = t.x;
    m[3][1] = t.y;
    m[3][2] = t.z;
}

void KC_MATRIX::fTranslationX(float x)
{
    fIdentity();
    m[3][0] = x;
}

void KC_MATRIX::fTranslationY(float y)
{
    fIdentity();
    m[3][1] = y;
}

void KC_MATRIX::fTranslationZ(float z)
{
    fIdentity();
    m[3][2] = z;
}

void KC_MATRIX::fScaling(const KC_VECTOR3& s)
{
    fIdentity();
    m[0][0] = s.x;
    m[1][1] = s.y;
    m[2][2] = s.z;
}

void KC_MATRIX::fRotationX(float angle)
{
    fIdentity();
    float s = fSin(angle), c = fCos(angle);
    // Example: angle pi/2 gives s 1 and c 0, and fTransformCoord then maps (0, 1, 0) to (0, 0, 1).
    m[1][1] = c;
    m[1][2] = s;
    m[2][1] = -s;
    m[2][2] = c;
}

void KC_MATRIX::fRotationY(float angle)
{
    fIdentity();
    float s = fSin(angle), c = fCos(angle);
    m[0][0] = c;
    // At pi/2 these signs turn (1, 0, 0) into (0, 0, -1).
    m[0][2] = -s;
    m[2][0] = s;
    m[2][2] = c;
}

void KC_MATRIX::fRotationZ(float angle)
{
    fIdentity();
    float s = fSin(angle), c = fCos(angle);
    m[0][0] = c;
    // At pi/2 this turns (1, 0, 0) into (0, 1, 0).
    m[0][1] = s;
    m[1][0] = -s;
    m[1][1] = c;
}

void KC_MATRIX::fRotationAxis(float angle, KC_VECTOR3& axis)
{
    // The formula below assumes a unit axis, and this normalisation also changes the caller's
    // vector.
    axis.fNormalize();
    const float x = axis.x, y = axis.y, z = axis.z;
    const float s = fSin(angle), c = fCos(angle), t = 1.0f - c;
    fIdentity();
    m[0][0] = t * x * x + c;
    m[0][1] = t * x * y + s * z;
    m[0][2] = t * x * z - s * y;
    m[1][0] = t * x * y - s * z;
    m[1][1] = t * y * y + c;
    m[1][2] = t * y * z + s * x;
    m[2][0] = t * x * z + s * y;
    m[2][1] = t * y * z - s * x;
    m[2][2] = t * z * z + c;
}

void KC_MATRIX::fTransformCoord(KC_VECTOR3& v) const
{
    KC_VECTOR3 r;
    r.x = v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0] + m[3][0];
    r.y = v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1] + m[3][1];
    r.z = v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2] + m[3][2];
    // Written through r so that every row reads the original v.
    v = r;
}

void KC_MATRIX::fTransformNormal(KC_VECTOR3& v) const
{
    KC_VECTOR3 r;
    // There is no row-3 term, so directions ignore translation.
    r.x = v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0];
    r.y = v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1];
    r.z = v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2];
    v = r;
}

KC_VECTOR3 KC_MATRIX::fMultiplyVector(const KC_VECTOR3& v) const
{
    float r[3];
    for (int i = 0; i < 3; ++i)
        r[i] = m[i][0] * v.x + m[i][1] * v.y + m[i][2] * v.z + m[i][3];
    return KC_VECTOR3(r[0], r[1], r[2]);
}

KC_MATRIX KC_MATRIX::operator+(const KC_MATRIX& o) const
{
    KC_MATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m[i][j] + o.m[i][j];
    return r;
}

KC_MATRIX KC_MATRIX::operator-(const KC_MATRIX& o) const
{
    KC_MATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m[i][j] - o.m[i][j];
    return r;
}

KC_MATRIX KC_MATRIX::operator*(const KC_MATRIX& b) const
{
    KC_MATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += b.m[i][k] * m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

KC_MATRIX KC_MATRIX::operator*(float s) const
{
    KC_MATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m[i][j] * s;
    return r;
}

KC_MATRIX KC_MATRIX::operator*=(const KC_MATRIX& b)
{
    *this = *this * b;
    return *this;
}

KC_MATRIX KC_MATRIX::fTranspose() const
{
    KC_MATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m[j][i];
    return r;
}
} // namespace KEL
