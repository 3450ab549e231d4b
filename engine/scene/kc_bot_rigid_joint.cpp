/*
 * Locks transform A to transform B at a fixed 3D offset. While the delay runs, the offset is
 * retaken each tick, so A can still be placed freely. After the delay, each update puts A at B's
 * position plus that offset until the duration is spent.
 */
#include "engine/scene/kc_bot_rigid_joint.h"

namespace KEL
{
KC_BOT_RIGID_JOINT::KC_BOT_RIGID_JOINT(KS_TRANSFORM3* moved, KS_TRANSFORM3* followed, float duration,
                                       float delay)
    : KC_BOT("bot_rigid_joint"), m_a(moved), m_b(followed), m_delay(delay), m_duration(duration),
      m_for_ever(duration == 0.0f), m_offset(moved->m_position - followed->m_position)
{
}

int KC_BOT_RIGID_JOINT::fUpdate()
{
    if (fDelayRunning(m_delay))
    {
        m_offset = m_a->m_position - m_b->m_position;
        return KC_BASE_CONTINUE;
    }
    if (m_duration <= 0.0f && !m_for_ever)
        return fFinish();
    // All three axes are kept, z included. B at (1, 2, 3) with offset (4, 0, -1) puts A at (5, 2,
    // 2).
    m_a->fSetPosition(m_b->m_position + m_offset);
    m_duration -= fBotFrameTime();
    return KC_BASE_CONTINUE;
}
} // namespace KEL
