#pragma once
// Steers a 3D camera from the keyboard and mouse once per update tick: W, S,
// A and D move it, Q and E roll it, a right-button drag turns it. A developer's
// tool for looking around a scene.
#include "engine/render/kc_camera.h"

namespace KEL
{
class KC_FLY_CAMERA
{
  public:
    KC_FLY_CAMERA() = default;
    KC_FLY_CAMERA(KC_CAMERA* camera, float moveSpeed, float turnSpeed);

    void fSetCamera(KC_CAMERA* camera) { m_camera = camera; }
    KC_CAMERA* fGetCamera() const { return m_camera; }
    // 0 without a camera (no input is read); 1 after steering it.
    int fUpdate();

    KC_CAMERA* m_camera = nullptr; // not owned
    float m_move_speed = 20.0f;    // distance per second
    float m_turn_speed = 3.14159274f;
};
} // namespace KEL
