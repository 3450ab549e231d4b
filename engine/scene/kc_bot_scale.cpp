/*
 * Scales a transform toward a target scale. fStart takes the change from the current scale and
 * picks the direction, time and speed. The constructor calls it when there is no delay; otherwise
 * fUpdate calls it when the delay ends. Each later tick scales by direction × speed × frame time
 * while time remains, then sets the target.
 */
#include "engine/scene/kc_bot_scale.h"

namespace KEL
{
KC_BOT_SCALE::KC_BOT_SCALE(KS_TRANSFORM3* transform, float time, float speed, float x, float y, float z,
                           float delay)
    : KC_BOT("bot_scale"), m_transform(transform), m_time(time), m_speed(speed), m_target(x, y, z),
      m_delay(delay)
{
    // With no delay, the change is measured from the scale at construction; otherwise it is
    // measured from the scale when the delay ends.
    if (m_delay <= 0.0f)
        fStart();
}

void KC_BOT_SCALE::fStart()
{
    KC_VECTOR3 change = m_target - m_transform->m_scale;
    // Neither or both given: the speed is a multiple of the whole change per second.
    const bool wholeChange = (m_time == 0.0f) == (m_speed == 0.0f);
    // With neither given, the rule is skipped and time and speed both default to 1.
    if (m_time == 0.0f && m_speed == 0.0f)
    {
        m_time = 1.0f;
        m_speed = 1.0f;
    }
    else
        fApplyTimeSpeedRule(m_time, m_speed, change.fLength());
    m_direction = fMakeDirection(change, wholeChange ? KC_DIRECTION_KIND::CHANGE : KC_DIRECTION_KIND::UNIT);
}

int KC_BOT_SCALE::fUpdate()
{
    if (fDelayRunning(m_delay, [this] { fStart(); }))
        return KC_BASE_CONTINUE;
    if (m_time > 0.0f)
    {
        const float dt = fBotFrameTime();
        KC_VECTOR3 step = m_direction * (m_speed * dt);
        m_transform->fScale(step.x, step.y, step.z);
        m_time -= dt;
        return KC_BASE_CONTINUE;
    }
    // Setting the target exactly removes whatever the per-tick steps overshot or fell short of.
    m_transform->fSetScale(m_target.x, m_target.y, m_target.z);
    return fFinish();
}
} // namespace KEL
