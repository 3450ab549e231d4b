/*
 * Holds transform A at a stored planar distance from transform B, while the direction follows
 * wherever A now sits around B. fTakeOffset records the offset and its length at construction and
 * on each delay tick. After the delay, each update measures A's angle about B, rebuilds an offset
 * of the stored length at that angle, and places A there.
 */
#include "engine/scene/kc_bot_distance_joint.h"

#include <cmath>

namespace KEL
{
namespace
{
constexpr float kcPI_F = 3.14159265f;

KC_VECTOR2 fPlanarOffset(const KS_TRANSFORM3& a, const KS_TRANSFORM3& b)
{
    return KC_VECTOR2(a.m_position.x - b.m_position.x, a.m_position.y - b.m_position.y);
}
} // namespace

KC_BOT_DISTANCE_JOINT::KC_BOT_DISTANCE_JOINT(KS_TRANSFORM3* moved, KS_TRANSFORM3* followed, float duration,
                                             float delay)
    : KC_BOT("bot_distance_joint"), m_a(moved), m_b(followed), m_delay(delay), m_duration(duration),
      m_for_ever(duration == 0.0f)
{
    fTakeOffset();
}

void KC_BOT_DISTANCE_JOINT::fTakeOffset()
{
    m_offset = fPlanarOffset(*m_a, *m_b);
    m_polar_offset.fSet(m_offset.fLength(), fAngle(m_offset.x, m_offset.y));
}

float KC_BOT_DISTANCE_JOINT::fAngle(float x, float y)
{
    // Each branch covers part of the plane. For x > 0 and y < 0, atan is negative, so adding 2 pi
    // lifts it into range. For x < 0, adding pi covers both left quadrants: (-1, -1) gives pi/4 +
    // pi.
    if (x > 0.0f)
        return y >= 0.0f ? std::atan(y / x) : std::atan(y / x) + 2.0f * kcPI_F;
    if (x < 0.0f)
        return std::atan(y / x) + kcPI_F;
    if (y > 0.0f)
        return kcPI_F / 2.0f;
    if (y < 0.0f)
        return 3.0f * kcPI_F / 2.0f;
    return 0.0f;
}

int KC_BOT_DISTANCE_JOINT::fUpdate()
{
    if (fDelayRunning(m_delay))
    {
        fTakeOffset();
        return KC_BASE_CONTINUE;
    }
    if (m_duration <= 0.0f && !m_for_ever)
        return fFinish();
    KC_VECTOR2 now = fPlanarOffset(*m_a, *m_b);
    m_angle = fAngle(now.x, now.y);
    const float length = m_polar_offset.x;
    m_new_offset.fSet(length * std::cos(m_angle), length * std::sin(m_angle));
    m_a->fSetPosition(m_b->m_position.x + m_new_offset.x, m_b->m_position.y + m_new_offset.y, 0.0f);
    m_duration -= fBotFrameTime();
    return KC_BASE_CONTINUE;
}
} // namespace KEL
