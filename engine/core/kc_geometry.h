#pragma once
// Plane geometry shared by transforms, hit shapes, point lists and behaviours:
// turning points about a centre, mapping into a transform's frame, even-odd
// polygon tests, a clamp, a damped oscillation and weighted random points.
// Angles are radians; arithmetic is single precision.
#include <vector>

#include "engine/core/kc_point.h"
#include "engine/core/kc_vector2.h"
#include "engine/core/kc_vector3.h"

namespace KEL
{
class KS_TRANSFORM3;

KC_VECTOR2 fRotatePoint(float cx, float cy, float px, float py, float angle);
void fRotateAround(float cx, float cy, float& x, float& y, float angle);
// Truncates the results towards zero.
void fRotateAroundInt(float cx, float cy, KC_POINT& point, float angle);

// Turns (x, y) about the transform's position by minus its angle, then
// x := (position x - x + pivot x) * scale x, and the same for y.
void fApplyTransform2D(float& x, float& y, const KS_TRANSFORM3& transform);
// Turns the point about the transform's position by minus its angle, then
// answers it relative to the position, offset by the pivot.
KC_POINT fToLocalInt(KC_POINT point, const KS_TRANSFORM3& transform);

// Even-odd rule: a point on a bottom edge is outside, on a top edge inside.
bool fPointInPolygon(const std::vector<KC_VECTOR2>& polygon, float x, float y);
bool fPointInPolygonInt(const std::vector<KC_POINT>& polygon, int x, int y);
// The test of the point relative to the transform's world position.
bool fPointInPolygonAt(const std::vector<KC_VECTOR2>& polygon, float x, float y,
                       const KS_TRANSFORM3& transform);
bool fPointInPolygonAtInt(const std::vector<KC_POINT>& polygon, int x, int y, const KS_TRANSFORM3& transform);

// lower when lower >= v; otherwise upper when v >= upper; otherwise v.
float fClamp(float v, float lower, float upper);
// A sin(2 pi f t) / e^(2 pi d t); 0 where the divisor falls below 0.001
// (only a negative time or damping gets there).
float fDampedOscillation(float t, float frequency, float amplitude, float damping);

// The points weighted by r^3, r drawn from the current generator for each
// point. An empty list gives (0, 0); all weights 0 give the first point.
KC_VECTOR2 fRandomPointIn2(const std::vector<KC_VECTOR2>& points);
KC_POINT fRandomPointInInt(const std::vector<KC_POINT>& points);

inline KC_VECTOR3& fZeroVector3(KC_VECTOR3& v)
{
    return v.fZero();
}
} // namespace KEL
