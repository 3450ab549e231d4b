#pragma once
// Matrix builders of the renderer, in the row-vector layout of KC_MATRIX
// (v' = v * M): left-handed look-at and perspective, yaw-pitch-roll rotation,
// and the conventional product.
#include "engine/core/kc_matrix.h"
#include "engine/core/kc_vector3.h"

namespace KEL
{
namespace RENDER_MATH
{
// a then b: a row vector multiplied by the result goes through a first.
KC_MATRIX fMultiply(const KC_MATRIX& a, const KC_MATRIX& b);
KC_MATRIX fTranslation(float x, float y, float z);
KC_MATRIX fScaling(float x, float y, float z);
// Roll about z first, then pitch about x, then yaw about y.
KC_MATRIX fYawPitchRoll(float yaw, float pitch, float roll);
KC_MATRIX fLookAtLH(const KC_VECTOR3& eye, const KC_VECTOR3& at, const KC_VECTOR3& up);
// Depth 0 at the near plane and 1 at the far plane, as the engine's matrices expect.
KC_MATRIX fPerspectiveFovLH(float fieldOfView, float aspect, float nearPlane, float farPlane);
// (x, y, z, 1) * m, without dividing by w.
KC_VECTOR3 fTransformPoint(const KC_MATRIX& m, float x, float y, float z);
} // namespace RENDER_MATH
} // namespace KEL
