// The camera on its own and linked to a renderer (on the recording backend:
// no display): the view it builds, and the renderer following every change.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/render/kc_camera.h"
#include "recorded_device.h"

using namespace KEL;

namespace
{
// The active camera of a renderer drawing in world space: every view the
// camera builds reaches the renderer at once.
class CameraTest : public RENDER_TEST::RECORDED_DEVICE
{
  protected:
    // Applies a state without the screen-space flag, so the renderer draws in world space and
    // takes the active camera's view as its own.
    void SetUp() override
    {
        RECORDED_DEVICE::SetUp();
        const KC_RENDER_STATE world(KC_RENDER_STATE::kAlphaBlend);
        m_renderer->fApplyState(&world);
    }

    // The caller owns the returned camera and deletes it.
    KC_CAMERA* fActiveCamera(int width, int height)
    {
        KC_CAMERA* camera = m_renderer->fCreateCamera(width, height);
        m_renderer->fSetCamera(camera);
        return camera;
    }

    bool fRendererFollows(const KC_CAMERA& camera) const
    {
        // Compares byte for byte: the renderer must hold exactly the camera's matrix, not a near
        // recomputation.
        return std::memcmp(m_renderer->fGetView().m, camera.fGetView().m, sizeof(camera.fGetView().m)) == 0;
    }
};

void fExpectVector(const KC_VECTOR3& v, float x, float y, float z, float tolerance = 1e-5f)
{
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}
} // namespace

TEST_F(CameraTest, NewCameraSeesThePlaneZeroInPixels)
{
    KC_CAMERA& camera = *fActiveCamera(1024, 768);
    EXPECT_EQ(camera.fGetDevice(), m_renderer.get());
    // 384.5 is 768 / 2 + 0.5, matching x's 512.5 = 1024 / 2 + 0.5; divided by tan(pi/8), it puts
    // the eye about 928.26 behind the plane z = 0.
    const float d = 384.5f / std::tan(3.14159265f / 8);
    fExpectVector(camera.fGetPosition(), 512.5f, -384.5f, -d, 1e-3f);
    EXPECT_NEAR(d, 928.26f, 0.01f);
    fExpectVector(camera.fGetLook(), 0, 0, 1);
    fExpectVector(camera.fGetUp(), 0, 1, 0);
    fExpectVector(camera.fGetRight(), 1, 0, 0);
    EXPECT_TRUE(fRendererFollows(camera));

    // The view takes the eye to the origin.
    KC_VECTOR3 eye = camera.fGetPosition();
    m_renderer->fGetView().fTransformCoord(eye);
    fExpectVector(eye, 0, 0, 0, 1e-3f);
    // The translation sits in the last row, so the eye's depth d lands in m[3][2].
    EXPECT_FLOAT_EQ(m_renderer->fGetView().m[3][2], d);

    KC_CAMERA quiet(nullptr, 10, 10); // no device: keeps its view only
    // 10 / 2 + 0.5 = 5.5, so the view's x translation is -5.5.
    EXPECT_FLOAT_EQ(quiet.fGetView().m[3][0], -5.5f);
    delete &camera;
}

TEST_F(CameraTest, MovingAlongTheAxes)
{
    KC_CAMERA& camera = *fActiveCamera(1024, 768);
    KC_VECTOR3 start = camera.fGetPosition();
    // fMove's first argument goes along the look axis (z here), the second along right and the
    // third along up.
    camera.fMove(10, 0, 0);
    EXPECT_TRUE(fRendererFollows(camera));
    fExpectVector(camera.fGetPosition(), start.x, start.y, start.z + 10, 1e-3f);
    camera.fMove(0, 3, 4);
    EXPECT_TRUE(fRendererFollows(camera));
    fExpectVector(camera.fGetPosition(), start.x + 3, start.y + 4, start.z + 10, 1e-3f);
    camera.fSetPosition(1, 2, 3);
    EXPECT_TRUE(fRendererFollows(camera));
    camera.fSetX(7);
    EXPECT_TRUE(fRendererFollows(camera));
    camera.fSetZ(-1);
    EXPECT_TRUE(fRendererFollows(camera));
    fExpectVector(camera.fGetPosition(), 7, 2, -1);
    // The view's x translation is the negated camera x.
    EXPECT_FLOAT_EQ(m_renderer->fGetView().m[3][0], -7);
    delete &camera;
}

TEST_F(CameraTest, RendererAndCameraUnlinkWhicheverGoesFirst)
{
    KC_CAMERA* first = fActiveCamera(640, 480);
    delete first;
    EXPECT_EQ(m_renderer->fGetCamera(), nullptr);
    KC_CAMERA* outliving = fActiveCamera(640, 480);
    // Destroying the renderer first clears the camera's device, so later moves update only the
    // camera.
    m_renderer.reset();
    EXPECT_EQ(outliving->fGetDevice(), nullptr) << "the renderer let go of it";
    outliving->fMove(1, 0, 0); // tells no one
    delete outliving;
}

TEST(KC_CAMERA, SetAnglesTurnFromWhereTheAxesStand)
{
    KC_CAMERA camera(nullptr, 100, 100);
    camera.fSetYaw(0.1f);
    // Each call turns from where the axes stand, so the second call turns another 0.1 while the
    // stored yaw stays 0.1.
    camera.fSetYaw(0.1f);
    EXPECT_FLOAT_EQ(camera.fGetYaw(), 0.1f);
    // The look axis turned about up by 0.2 in total.
    KC_VECTOR3 look = camera.fGetLook();
    EXPECT_NEAR(std::acos(look.z), 0.2f, 1e-5);
    EXPECT_NEAR(look.y, 0, 1e-6);

    // Puts the axes back to rest and records the angles without turning them.
    camera.fSetAngles(1, 2, 3);
    fExpectVector(camera.fGetLook(), 0, 0, 1);
    fExpectVector(camera.fGetUp(), 0, 1, 0);
    fExpectVector(camera.fGetRight(), 1, 0, 0);
    EXPECT_EQ(camera.fGetPitch(), 2);

    // fRotate adds to the stored pitch and turns the look axis 0.5 about right, so look gains no
    // x.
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
