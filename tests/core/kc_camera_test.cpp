/*
 * Checks the camera against a view hook that records each matrix it is given, passing a
 * VIEW_RECORD as the device. The cases cover where a new camera stands, how moves and setters
 * shift it and trigger uploads, and how the angle setters turn the axes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/kc_camera.h"

using namespace KEL;

namespace
{
struct VIEW_RECORD
{
    int m_uploads = 0;
    KC_MATRIX m_last;
};

// The camera hands back the device pointer it was built with, so that pointer must be a
// VIEW_RECORD.
void fRecordView(void* device, const KC_MATRIX& view)
{
    VIEW_RECORD* record = static_cast<VIEW_RECORD*>(device);
    ++record->m_uploads;
    record->m_last = view;
}

void fExpectVector(const KC_VECTOR3& v, float x, float y, float z, float tolerance = 1e-5f)
{
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}
} // namespace

TEST(KC_CAMERA, NewCameraSeesThePlaneZeroInPixels)
{
    VIEW_RECORD record;
    KC_CAMERA camera(&record, 1024, 768, fRecordView);
    // The eye stands back so that tan(pi/8) times d spans 384.5, half the 768 height plus half a
    // pixel: 384.5 / 0.41421 is about 928.26.
    const float d = 384.5f / std::tan(3.14159265f / 8);
    fExpectVector(camera.fGetPosition(), 512.5f, -384.5f, -d, 1e-3f);
    EXPECT_NEAR(d, 928.26f, 0.01f);
    fExpectVector(camera.fGetLook(), 0, 0, 1);
    fExpectVector(camera.fGetUp(), 0, 1, 0);
    fExpectVector(camera.fGetRight(), 1, 0, 0);
    EXPECT_EQ(record.m_uploads, 1);

    // The view takes the eye to the origin.
    KC_VECTOR3 eye = camera.fGetPosition();
    record.m_last.fTransformCoord(eye);
    fExpectVector(eye, 0, 0, 0, 1e-3f);
    EXPECT_FLOAT_EQ(record.m_last.m[3][2], d);

    KC_CAMERA quiet(nullptr, 10, 10); // no device: keeps its view only
    // With a width of 10 the eye's x is 5.5, so the view's translation is -5.5.
    EXPECT_FLOAT_EQ(quiet.fGetView().m[3][0], -5.5f);
}

TEST(KC_CAMERA, MovingAlongTheAxes)
{
    VIEW_RECORD record;
    KC_CAMERA camera(&record, 1024, 768, fRecordView);
    KC_VECTOR3 start = camera.fGetPosition();
    // The first argument moves along look (0,0,1), the second along right, the third along up.
    camera.fMove(10, 0, 0);
    fExpectVector(camera.fGetPosition(), start.x, start.y, start.z + 10, 1e-3f);
    camera.fMove(0, 3, 4);
    fExpectVector(camera.fGetPosition(), start.x + 3, start.y + 4, start.z + 10, 1e-3f);
    camera.fSetPosition(1, 2, 3);
    camera.fSetX(7);
    camera.fSetZ(-1);
    fExpectVector(camera.fGetPosition(), 7, 2, -1);
    // One upload from the constructor, then one each for the two moves and three setters: 6.
    EXPECT_EQ(record.m_uploads, 6);
    EXPECT_FLOAT_EQ(record.m_last.m[3][0], -7);
}

TEST(KC_CAMERA, SetAnglesTurnFromWhereTheAxesStand)
{
    KC_CAMERA camera(nullptr, 100, 100);
    camera.fSetYaw(0.1f);
    // The stored yaw is overwritten with 0.1, yet the axes turn again from where they stand.
    camera.fSetYaw(0.1f);
    EXPECT_FLOAT_EQ(camera.fGetYaw(), 0.1f);
    // The look axis turned about up by 0.2 in total.
    KC_VECTOR3 look = camera.fGetLook();
    EXPECT_NEAR(std::acos(look.z), 0.2f, 1e-5);
    EXPECT_NEAR(look.y, 0, 1e-6);

    camera.fSetAngles(1, 2, 3);
    // fSetAngles puts the axes back to the unturned ones before the test turns them again.
    fExpectVector(camera.fGetLook(), 0, 0, 1);
    fExpectVector(camera.fGetUp(), 0, 1, 0);
    fExpectVector(camera.fGetRight(), 1, 0, 0);
    EXPECT_EQ(camera.fGetPitch(), 2);

    camera.fRotate(0, 0.5f, 0);
    EXPECT_EQ(camera.fGetPitch(), 2.5f);
    look = camera.fGetLook();
    EXPECT_NEAR(std::acos(look.z), 0.5f, 1e-5);
    EXPECT_NEAR(look.x, 0, 1e-6);
    camera.fSetRoll(0.3f);
    KC_VECTOR3 right = camera.fGetRight();
    EXPECT_NEAR(right.fLength(), 1, 1e-5);
    EXPECT_NEAR(right.fDot(camera.fGetLook()), 0, 1e-5); // the axes stay orthonormal
    EXPECT_NEAR(camera.fGetUp().fDot(camera.fGetLook()), 0, 1e-5);
}
