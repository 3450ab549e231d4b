#pragma once
// A free 3D camera: a position and three unit axes (look, up, right) from
// which it builds a left-handed view matrix and hands it to the renderer
// that draws with it. A new camera sees the plane z = 0 one to one in pixels.
// Camera and renderer know each other by typed pointers: the renderer keeps
// the cameras linked to it and unlinks them when it goes first, and a camera
// unlinks itself when it goes first, so neither is left pointing at the other.
#include "engine/core/kc_matrix.h"
#include "engine/core/kc_vector3.h"

namespace KEL
{
class KC_RENDER_DEVICE;

class KC_CAMERA
{
  public:
    // width, height: the screen in pixels. Without a device (null) the
    // camera only keeps its view matrix.
    KC_CAMERA(KC_RENDER_DEVICE* device, float width, float height);
    ~KC_CAMERA();
    KC_CAMERA(const KC_CAMERA&) = delete;
    KC_CAMERA& operator=(const KC_CAMERA&) = delete;

    void fSetPosition(float x, float y, float z);
    void fSetX(float x);
    void fSetY(float y);
    void fSetZ(float z);
    void fMove(float forward, float strafe, float lift);

    // The set-angle operations store the angle and turn the axes by it as a
    // further step from where they stand.
    void fSetYaw(float angle);
    void fSetPitch(float angle);
    void fSetRoll(float angle);
    void fRotate(float yaw, float pitch, float roll);
    // Stores the angles and resets the axes to the basis vectors.
    void fSetAngles(float yaw, float pitch, float roll);

    KC_VECTOR3 fGetLook() const { return m_look; }
    KC_VECTOR3 fGetUp() const { return m_up; }
    KC_VECTOR3 fGetRight() const { return m_right; }
    KC_VECTOR3 fGetPosition() const { return m_position; }
    const KC_MATRIX& fGetView() const { return m_view; }
    float fGetYaw() const { return m_yaw; }
    float fGetPitch() const { return m_pitch; }
    float fGetRoll() const { return m_roll; }

    // Rebuilds the view matrix from the axes and hands it to the device.
    void fUpdateView();
    KC_RENDER_DEVICE* fGetDevice() const { return m_device; }

  private:
    friend class KC_RENDER_DEVICE; // unlinks the camera when it goes first

    void fTurnYaw(float angle);
    void fTurnPitch(float angle);
    void fTurnRoll(float angle);
    void fPositionChanged();

    float m_pitch = 0.0f;
    float m_yaw = 0.0f;
    float m_roll = 0.0f;
    KC_VECTOR3 m_saved_position;
    KC_RENDER_DEVICE* m_device; // not owned
    KC_MATRIX m_view;
    KC_VECTOR3 m_position;
    KC_VECTOR3 m_look = KC_VECTOR3(0, 0, 1);
    KC_VECTOR3 m_up = KC_VECTOR3(0, 1, 0);
    KC_VECTOR3 m_right = KC_VECTOR3(1, 0, 0);
};
} // namespace KEL
