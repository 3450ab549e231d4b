/*
 * Pulls a follower toward a leader by a share of the gap on every tick, after an optional delay.
 * It ends when the duration runs out, or on arrival when asked to stop there.
 */
#include "engine/scene/kc_bot_follow.h"

namespace KEL
{
KC_BOT_FOLLOW::KC_BOT_FOLLOW(KS_TRANSFORM3* follower, KS_TRANSFORM3* leader, float speed, float duration,
                             bool stopOnArrival, float delay)
    : KC_BOT("bot_follow"), m_follower(follower), m_leader(leader), m_speed(speed), m_delay(delay),
      m_duration(duration), m_for_ever(duration == 0.0f), m_stop_on_arrival(stopOnArrival)
{
}

int KC_BOT_FOLLOW::fUpdate()
{
    if (fDelayRunning(m_delay))
        return KC_BASE_CONTINUE;
    if (m_duration <= 0.0f && !m_for_ever)
        return fFinish();
    const float dt = fBotFrameTime();
    KC_VECTOR3 gap = m_leader->m_position - m_follower->m_position;
    // The step scales with the whole gap, so it shrinks as the follower closes in. With speed 2
    // and dt 0.1, each tick covers 20% of the remaining gap.
    m_last_step = gap * dt * m_speed;
    m_follower->fMove(m_last_step.x, m_last_step.y, m_last_step.z);
    // The gap is measured before this tick's step, so arrival is judged on the distance the
    // follower had at the start of the tick.
    if (m_stop_on_arrival && gap.fLength() < 1.0f)
    {
        // The next tick ends it.
        m_duration = 0.0f;
        m_for_ever = false;
    }
    m_duration -= dt;
    return KC_BASE_CONTINUE;
}
} // namespace KEL
