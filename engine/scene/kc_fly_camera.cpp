/*
 * Steers a camera from the key and mouse state once per update, with move and turn amounts scaled
 * by the global frame time. W and S move it along the first axis, D and A along the second, and Q
 * and E rotate it about the third. While the right button is active, the mouse's movement since
 * its previous position turns it about the first two axes.
 */
#include "engine/scene/kc_fly_camera.h"

#include "engine/core/kc_input.h"
#include "engine/core/kc_timer.h"

namespace KEL
{
namespace
{
constexpr int kcKEY_A = 0x41;
constexpr int kcKEY_D = 0x44;
constexpr int kcKEY_E = 0x45;
constexpr int kcKEY_Q = 0x51;
constexpr int kcKEY_S = 0x53;
constexpr int kcKEY_W = 0x57;
constexpr float kcDEGREE = 0.017453292f;

// Pressed, held or released in this update: any state but 0.
bool fKeyActive(int code)
{
    // With no input object, every key reads as inactive.
    return kcINPUT && kcINPUT->fGetKey(code) != 0;
}
} // namespace

KC_FLY_CAMERA::KC_FLY_CAMERA(KC_CAMERA* camera, float moveSpeed, float turnSpeed)
    : m_camera(camera), m_move_speed(moveSpeed), m_turn_speed(turnSpeed)
{
}

int KC_FLY_CAMERA::fUpdate()
{
    if (!m_camera)
        return 0;
    // Speed 20 with a frame time of 0.016 gives 0.32 units per tick.
    const float m = m_move_speed * kcFRAME_TIME;
    const float t = m_turn_speed * kcFRAME_TIME;
    // Every active key applies its own move, so opposite keys held together cancel out.
    if (fKeyActive(kcKEY_D))
        m_camera->fMove(0, m, 0);
    if (fKeyActive(kcKEY_A))
        m_camera->fMove(0, -m, 0);
    if (fKeyActive(kcKEY_W))
        m_camera->fMove(m, 0, 0);
    if (fKeyActive(kcKEY_S))
        m_camera->fMove(-m, 0, 0);
    if (fKeyActive(kcKEY_Q))
        m_camera->fRotate(0, 0, t);
    if (fKeyActive(kcKEY_E))
        m_camera->fRotate(0, 0, -t);
    if (fKeyActive(kcKEY_RBUTTON))
    {
        // A pixel of drag counts as 2 x turn speed degrees per second of frame time.
        const KC_MOUSE& mouse = kcINPUT->m_mouse;
        const int dx = mouse.m_position.x - mouse.m_previous.x;
        const int dy = mouse.m_position.y - mouse.m_previous.y;
        // With a turn speed of π and a frame time of 0.016, each pixel of drag turns about 0.00175
        // radians.
        const float perPixel = m_turn_speed * kcFRAME_TIME * 2.0f * kcDEGREE;
        if (dx != 0)
            m_camera->fRotate(perPixel * static_cast<float>(dx), 0, 0);
        if (dy != 0)
            m_camera->fRotate(0, perPixel * static_cast<float>(dy), 0);
    }
    return 1;
}
} // namespace KEL
