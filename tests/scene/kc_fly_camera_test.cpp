/*
 * Tests KC_FLY_CAMERA, which on each fUpdate reads held keys and the mouse from the global input.
 * It scales the motion by kcFRAME_TIME and moves, rolls or turns the camera it was given. With no
 * camera it does nothing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/kc_input.h"
#include "engine/core/kc_timer.h"
#include "engine/scene/kc_fly_camera.h"

using namespace KEL;

namespace
{
class KC_FLY_CAMERA_TEST : public testing::Test
{
  protected:
    KC_INPUT m_input; // becomes kcINPUT
    KC_CAMERA m_camera{nullptr, 1024, 768};
    KC_FLY_CAMERA m_fly{};

    void SetUp() override { m_fly.fSetCamera(&m_camera); }
    // m_input dies with the fixture, so the global must not keep pointing at it for later tests.
    void TearDown() override { kcINPUT = nullptr; }
};
} // namespace

TEST_F(KC_FLY_CAMERA_TEST, KeysMoveAndRoll)
{
    // No camera was set: update answers 0 even with W held, and there is no camera to read back.
    KC_FLY_CAMERA inert;
    m_input.m_keys['W'] = 1;
    EXPECT_EQ(inert.fUpdate(), 0);
    EXPECT_EQ(inert.fGetCamera(), nullptr);

    struct CASE
    {
        int key;
        KC_KEY_STATE state;
        float forward, strafe; // expected move along look (z) and right (x)
    } cases[] = {
        {'W', 1, 1, 0}, {'S', 5, -1, 0}, {'D', 2, 0, 1}, {'A', -1, 0, -1}, {'W', 0, 0, 0},
    };
    for (const CASE& c : cases)
    {
        m_input.m_keys[c.key] = c.state;
        KC_VECTOR3 before = m_camera.fGetPosition();
        kcFRAME_TIME = 0.05f;
        EXPECT_EQ(m_fly.fUpdate(), 1);
        KC_VECTOR3 after = m_camera.fGetPosition();
        EXPECT_NEAR(after.z - before.z, c.forward, 1e-3) << char(c.key);
        EXPECT_NEAR(after.x - before.x, c.strafe, 1e-3) << char(c.key);
        m_input.m_keys[c.key] = 0;
    }

    m_input.m_keys['W'] = 2;
    // Forward and back held together sum to no movement along z.
    m_input.m_keys['S'] = 2; // together they cancel out
    KC_VECTOR3 before = m_camera.fGetPosition();
    m_fly.fUpdate();
    EXPECT_NEAR(m_camera.fGetPosition().z, before.z, 1e-3);
    m_input.m_keys['W'] = m_input.m_keys['S'] = 0;

    m_input.m_keys['Q'] = 1;
    m_fly.fUpdate();
    // Q rolls by π × frame time with the 0.05 s still set above; E rolls the same amount back to
    // 0.
    EXPECT_NEAR(m_camera.fGetRoll(), 3.14159274f * 0.05f, 1e-6);
    m_input.m_keys['Q'] = 0;
    m_input.m_keys['E'] = 1;
    m_fly.fUpdate();
    EXPECT_NEAR(m_camera.fGetRoll(), 0, 1e-6);
}

TEST_F(KC_FLY_CAMERA_TEST, RightDragTurns)
{
    kcFRAME_TIME = 0.02f;
    m_input.m_mouse.m_previous = KC_POINT(100, 100);
    m_input.m_mouse.m_position = KC_POINT(110, 100);
    // A mouse delta of (10, 0) turns nothing unless the right button is held.
    m_fly.fUpdate(); // no button: no turn
    EXPECT_EQ(m_camera.fGetYaw(), 0);

    m_input.m_keys[kcKEY_RBUTTON] = 2;
    m_fly.fUpdate();
    EXPECT_NEAR(m_camera.fGetYaw(), 0.0219f, 1e-4);
    EXPECT_EQ(m_camera.fGetPitch(), 0);
    // The previous point is still (100, 100), so this update sees a delta of (0, −10): only the
    // pitch changes, by as much as the yaw did for 10 across.
    m_input.m_mouse.m_position = KC_POINT(100, 90);
    m_fly.fUpdate();
    EXPECT_NEAR(m_camera.fGetYaw(), 0.0219f, 1e-4);
    EXPECT_NEAR(m_camera.fGetPitch(), -0.0219f, 1e-4);

    // The constructor takes the camera and the move speed of 5 directly, instead of a later
    // fSetCamera.
    KC_FLY_CAMERA custom(&m_camera, 5, 1);
    EXPECT_EQ(custom.m_move_speed, 5);
    EXPECT_EQ(custom.fGetCamera(), &m_camera);
}
