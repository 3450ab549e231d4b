/*
 * Builds 4 x 4 matrices for row vectors, where a point is transformed as v * M and translation
 * sits in row 3. fLookAtLH and fPerspectiveFovLH give the view and projection that the render
 * device builds for each target. fMultiply chains matrices with the one applied first on the left.
 */
#include "engine/render/kc_render_math.h"

#include <cmath>

namespace KEL
{
namespace RENDER_MATH
{
KC_MATRIX fMultiply(const KC_MATRIX& a, const KC_MATRIX& b)
{
    KC_MATRIX result;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            result.m[i][j] =
                a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return result;
}

KC_MATRIX fTranslation(float x, float y, float z)
{
    KC_MATRIX result;
    result.fTranslation(KC_VECTOR3(x, y, z));
    return result;
}

KC_MATRIX fScaling(float x, float y, float z)
{
    KC_MATRIX result;
    result.fScaling(KC_VECTOR3(x, y, z));
    return result;
}

KC_MATRIX fYawPitchRoll(float yaw, float pitch, float roll)
{
    KC_MATRIX rz, rx, ry;
    rz.fRotationZ(roll);
    rx.fRotationX(pitch);
    ry.fRotationY(yaw);
    return fMultiply(fMultiply(rz, rx), ry);
}

KC_MATRIX fLookAtLH(const KC_VECTOR3& eye, const KC_VECTOR3& at, const KC_VECTOR3& up)
{
    // The three axes fill the columns of the upper 3 x 3, and row 3 moves the eye to the origin.
    // If eye equals at, or up is parallel to the view direction, a zero vector reaches fNormalize.
    KC_VECTOR3 zaxis = at - eye;
    zaxis.fNormalize();
    KC_VECTOR3 xaxis = up.fCross(zaxis);
    xaxis.fNormalize();
    KC_VECTOR3 yaxis = zaxis.fCross(xaxis);
    KC_MATRIX result;
    result.m[0][0] = xaxis.x, result.m[0][1] = yaxis.x, result.m[0][2] = zaxis.x;
    result.m[1][0] = xaxis.y, result.m[1][1] = yaxis.y, result.m[1][2] = zaxis.y;
    result.m[2][0] = xaxis.z, result.m[2][1] = yaxis.z, result.m[2][2] = zaxis.z;
    result.m[3][0] = -xaxis.fDot(eye);
    result.m[3][1] = -yaxis.fDot(eye);
    result.m[3][2] = -zaxis.fDot(eye);
    return result;
}

KC_MATRIX fPerspectiveFovLH(float fieldOfView, float aspect, float nearPlane, float farPlane)
{
    // For a field of view of π/4, near 1 and far 100, yScale is about 2.414 and depth is 100/99. A
    // point at z = 1 gets z·depth − depth = 0 with w = z = 1, and a point at z = 100 gets depth 1
    // after dividing by w.
    float yScale = float(1.0 / std::tan(double(fieldOfView) / 2.0));
    float xScale = yScale / aspect;
    float depth = farPlane / (farPlane - nearPlane);
    KC_MATRIX result;
    result.m[0][0] = xScale;
    result.m[1][1] = yScale;
    result.m[2][2] = depth;
    result.m[2][3] = 1.0f;
    result.m[3][2] = -nearPlane * depth;
    result.m[3][3] = 0.0f;
    return result;
}

KC_VECTOR3 fTransformPoint(const KC_MATRIX& m, float x, float y, float z)
{
    return KC_VECTOR3(x * m.m[0][0] + y * m.m[1][0] + z * m.m[2][0] + m.m[3][0],
                      x * m.m[0][1] + y * m.m[1][1] + z * m.m[2][1] + m.m[3][1],
                      x * m.m[0][2] + y * m.m[1][2] + z * m.m[2][2] + m.m[3][2]);
}
} // namespace RENDER_MATH
} // namespace KEL
