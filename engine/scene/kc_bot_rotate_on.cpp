/*
 * Turns a transform by a fixed change of its three angles. The constructor turns the change into a
 * direction and a time and speed pair. Each update after the delay rotates by direction × speed ×
 * frame time and counts the time down, then finishes.
 */
#include "engine/scene/kc_bot_rotate_on.h"

namespace KEL
{
KC_BOT_ROTATE_ON::KC_BOT_ROTATE_ON(KS_TRANSFORM3* transform, float time, float speed, float dx, float dy,
                                   float dz, float delay)
    : KC_BOT("bot_rotate"), m_transform(transform), m_time(time), m_speed(speed), m_delay(delay)
{
    fSetChange(KC_VECTOR3(dx, dy, dz));
}

void KC_BOT_ROTATE_ON::fSetChange(const KC_VECTOR3& change)
{
    // Tested on the time and speed as given, before fApplyTimeSpeedRule is called with them.
    const bool bothGiven = m_time != 0.0f && m_speed != 0.0f;
    fApplyTimeSpeedRule(m_time, m_speed, change.fLength());
    m_direction = fMakeDirection(change, bothGiven ? KC_DIRECTION_KIND::CHANGE : KC_DIRECTION_KIND::UNIT);
}

int KC_BOT_ROTATE_ON::fUpdate()
{
    if (fDelayRunning(m_delay))
        return KC_BASE_CONTINUE;
    if (m_time > 0.0f)
    {
        const float dt = fBotFrameTime();
        KC_VECTOR3 step = m_direction * dt * m_speed;
        m_transform->fRotate(step.x, step.y, step.z);
        m_time -= dt;
        return KC_BASE_CONTINUE;
    }
    return fFinish();
}
} // namespace KEL
