/*
 * Keeps a camera's position and three unit axes and rebuilds a view matrix from them after each
 * change, passing it to the linked device. The constructor links to the device and places the
 * camera. Every position setter goes through fPositionChanged, and every angle operation turns
 * axes with fTurnAxes and then calls fUpdateView, which makes the axes perpendicular again. The
 * destructor unlinks from the device.
 */
#include "engine/render/kc_camera.h"

#include <cmath>

#include "engine/render/kc_render_device.h"

namespace KEL
{
namespace
{
// Turns the two axes about a third one (normalised in place).
void fTurnAxes(float angle, KC_VECTOR3 about, KC_VECTOR3& first, KC_VECTOR3& second, KC_VECTOR3* keep)
{
    // about is a copy, so an axis turned about itself, like m_up under yaw, stays where it is up
    // to rounding.
    KC_MATRIX turn;
    turn.fRotationAxis(angle, about);
    if (keep)
        *keep = about;
    turn.fTransformNormal(first);
    turn.fTransformNormal(second);
}
} // namespace

KC_CAMERA::KC_CAMERA(KC_RENDER_DEVICE* device, float width, float height) : m_device(device)
{
    if (m_device)
        m_device->fLinkCamera(this);
    // A field of view of pi/4 spans the screen's height at z = 0.
    const double halfHeight = (static_cast<double>(height) + 1.0) / 2.0;
    const double distance = halfHeight / std::tan(3.14159265358979323846 / 8.0);
    m_position.fSet((width + 1.0f) / 2.0f, static_cast<float>(-halfHeight), static_cast<float>(-distance));
    m_saved_position = m_position;
    fUpdateView();
}

KC_CAMERA::~KC_CAMERA()
{
    if (m_device)
        m_device->fUnlinkCamera(this);
}

void KC_CAMERA::fPositionChanged()
{
    m_saved_position = m_position;
    fUpdateView();
}

void KC_CAMERA::fSetPosition(float x, float y, float z)
{
    m_position.fSet(x, y, z);
    fPositionChanged();
}

void KC_CAMERA::fSetX(float x)
{
    m_position.x = x;
    fPositionChanged();
}

void KC_CAMERA::fSetY(float y)
{
    m_position.y = y;
    fPositionChanged();
}

void KC_CAMERA::fSetZ(float z)
{
    m_position.z = z;
    fPositionChanged();
}

void KC_CAMERA::fMove(float forward, float strafe, float lift)
{
    // Moves along the current axes, so forward follows wherever the camera looks.
    m_position += m_look * forward + m_right * strafe + m_up * lift;
    fPositionChanged();
}

void KC_CAMERA::fTurnYaw(float angle)
{
    // Rebuilds no matrix; each caller calls fUpdateView afterwards.
    fTurnAxes(angle, m_up, m_look, m_up, nullptr);
}

void KC_CAMERA::fTurnPitch(float angle)
{
    fTurnAxes(angle, m_right, m_look, m_up, &m_right);
}

void KC_CAMERA::fTurnRoll(float angle)
{
    fTurnAxes(angle, m_look, m_right, m_up, &m_look);
}

void KC_CAMERA::fSetYaw(float angle)
{
    m_yaw = angle;
    // Turns from the current orientation: fSetYaw(0.1) twice turns 0.2 in all, while m_yaw reads
    // 0.1.
    fTurnYaw(angle);
    fUpdateView();
}

void KC_CAMERA::fSetPitch(float angle)
{
    m_pitch = angle;
    fTurnPitch(angle);
    fUpdateView();
}

void KC_CAMERA::fSetRoll(float angle)
{
    m_roll = angle;
    fTurnRoll(angle);
    fUpdateView();
}

void KC_CAMERA::fRotate(float yaw, float pitch, float roll)
{
    m_yaw += yaw;
    m_pitch += pitch;
    m_roll += roll;
    // Turns are applied in order yaw, pitch, roll; the axes are made perpendicular again only
    // once, in fUpdateView.
    fTurnYaw(yaw);
    fTurnPitch(pitch);
    fTurnRoll(roll);
    fUpdateView();
}

void KC_CAMERA::fSetAngles(float yaw, float pitch, float roll)
{
    m_yaw = yaw;
    m_pitch = pitch;
    m_roll = roll;
    m_look.fSet(0, 0, 1);
    m_up.fSet(0, 1, 0);
    m_right.fSet(1, 0, 0);
    fUpdateView();
}

void KC_CAMERA::fUpdateView()
{
    m_view.fIdentity();
    m_look.fNormalize();
    // right = up x look, then up = look x right, so the three axes end up perpendicular unit
    // vectors even after rounding drift.
    m_right = m_up.fCross(m_look);
    m_right.fNormalize();
    m_up = m_look.fCross(m_right);
    m_up.fNormalize();

    // The axes go into the columns of the rotation part, for row vectors multiplied as p * view.
    m_view.m[0][0] = m_right.x;
    m_view.m[0][1] = m_up.x;
    m_view.m[0][2] = m_look.x;
    m_view.m[1][0] = m_right.y;
    m_view.m[1][1] = m_up.y;
    m_view.m[1][2] = m_look.y;
    m_view.m[2][0] = m_right.z;
    m_view.m[2][1] = m_up.z;
    m_view.m[2][2] = m_look.z;
    // The translation takes the camera position to the origin: basis axes at (400.5, -300.5,
    // -725.5) give (-400.5, 300.5, 725.5).
    m_view.m[3][0] = -m_position.fDot(m_right);
    m_view.m[3][1] = -m_position.fDot(m_up);
    m_view.m[3][2] = -m_position.fDot(m_look);
    if (m_device)
        m_device->fCameraViewChanged(*this);
}
} // namespace KEL
