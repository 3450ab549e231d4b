#pragma once
// 4 x 4 float matrix in the row-vector layout: a point is multiplied on the
// left (v' = v * M), so the translation sits in the last row.
#include "engine/core/kc_vector3.h"

namespace KEL
{
class KC_MATRIX
{
  public:
    float m[4][4];

    KC_MATRIX() { fIdentity(); }
    // The sixteen values are given column by column.
    KC_MATRIX(float c00, float c10, float c20, float c30, float c01, float c11, float c21, float c31,
              float c02, float c12, float c22, float c32, float c03, float c13, float c23, float c33);

    void fIdentity();
    void fTranslation(const KC_VECTOR3& t);
    void fTranslationX(float x);
    void fTranslationY(float y);
    void fTranslationZ(float z);
    void fScaling(const KC_VECTOR3& s);
    void fRotationX(float angle);
    void fRotationY(float angle);
    void fRotationZ(float angle);
    // Normalises the caller's axis in place.
    void fRotationAxis(float angle, KC_VECTOR3& axis);

    // v := (v, 1) * M, without dividing by w.
    void fTransformCoord(KC_VECTOR3& v) const;
    // v := (v, 0) * M.
    void fTransformNormal(KC_VECTOR3& v) const;
    // M * (v, 1) in the column sense.
    KC_VECTOR3 fMultiplyVector(const KC_VECTOR3& v) const;

    KC_MATRIX operator+(const KC_MATRIX& o) const;
    KC_MATRIX operator-(const KC_MATRIX& o) const;
    // A * B is the conventional product B . A: a row vector multiplied by
    // A * B goes through B first and A after.
    KC_MATRIX operator*(const KC_MATRIX& b) const;
    KC_MATRIX operator*(float s) const;
    KC_MATRIX operator*=(const KC_MATRIX& b);
    KC_MATRIX fTranspose() const;

    float* fGetData() { return &m[0][0]; }
    const float* fGetData() const { return &m[0][0]; }
};
} // namespace KEL
