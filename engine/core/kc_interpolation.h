#pragma once
// Linear interpolation and Bezier curves of floats, vectors and transforms.
// "Exact ends": t = 0 gives the first and t = 1 the last control value
// exactly, every other t (also outside [0, 1]) uses the formula. "Clamped":
// t <= 0 gives the first and t >= 1 the last control value.
// The transform forms touch the twelve components (pivot, rotation, scale,
// position) only, never the tag or the parent.
#include <vector>

#include "engine/core/kc_vector2.h"
#include "engine/core/kc_vector3.h"

namespace KEL
{
class KS_TRANSFORM3;

float fLerp(float a, float b, float t);                               // exact ends
KC_VECTOR2 fLerp2(const KC_VECTOR2& a, const KC_VECTOR2& b, float t); // clamped
KC_VECTOR3 fLerp3(const KC_VECTOR3& a, const KC_VECTOR3& b, float t); // clamped
// Components that a and b share keep the value out already has (clamped).
void fLerpTransform(KS_TRANSFORM3& out, const KS_TRANSFORM3& a, const KS_TRANSFORM3& b, float t);

float fQuadBezier(float p0, float p1, float p2, float t); // exact ends
KC_VECTOR2 fQuadBezier2(const KC_VECTOR2& p0, const KC_VECTOR2& p1, const KC_VECTOR2& p2, float t);
KC_VECTOR3 fQuadBezier3(const KC_VECTOR3& p0, const KC_VECTOR3& p1, const KC_VECTOR3& p2, float t);
void fQuadBezierTransform(KS_TRANSFORM3& out, const KS_TRANSFORM3& t0, const KS_TRANSFORM3& t1,
                          const KS_TRANSFORM3& t2, float t); // clamped

float fCubicBezier(float p0, float p1, float p2, float p3, float t); // exact ends
KC_VECTOR2 fCubicBezier2(const KC_VECTOR2& p0, const KC_VECTOR2& p1, const KC_VECTOR2& p2,
                         const KC_VECTOR2& p3, float t);
KC_VECTOR3 fCubicBezier3(const KC_VECTOR3& p0, const KC_VECTOR3& p1, const KC_VECTOR3& p2,
                         const KC_VECTOR3& p3, float t);
void fCubicBezierTransform(KS_TRANSFORM3& out, const KS_TRANSFORM3& t0, const KS_TRANSFORM3& t1,
                           const KS_TRANSFORM3& t2, const KS_TRANSFORM3& t3, float t); // clamped

// Bezier curves of any number of control values (Bernstein sum); exact ends.
// No control values give zero.
float fBezier(const float* points, int count, float t);
KC_VECTOR2 fBezier2(const KC_VECTOR2* points, int count, float t);
KC_VECTOR2 fBezier2(const std::vector<KC_VECTOR2>& points, float t);
KC_VECTOR3 fBezier3(const KC_VECTOR3* points, int count, float t);
KC_VECTOR3 fBezier3(const std::vector<KC_VECTOR3>& points, float t);
// Each of the twelve components along its own curve; clamped.
void fBezierTransform(KS_TRANSFORM3& out, const KS_TRANSFORM3* transforms, int count, float t);
} // namespace KEL
