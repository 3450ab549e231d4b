/*
 * Counts a time down after the delay, adding rate times frame time to the target on every tick
 * that leaves time above 0.
 */
#include "engine/scene/kc_bot_change_float.h"

namespace KEL
{
// Example: amount 10, time 2 and rate 0 give a rate of 5 per second.
KC_BOT_CHANGE_FLOAT::KC_BOT_CHANGE_FLOAT(float* target, float amount, float time, float rate, float delay)
    : KC_BOT("bot_blink_change_float"), m_target(target), m_rate(rate), m_time(time), m_amount(amount),
      m_delay(delay)
{
    // The rate plays the speed and the amount the distance.
    fApplyTimeSpeedRule(m_time, m_rate, amount);
}

int KC_BOT_CHANGE_FLOAT::fUpdate()
{
    if (fDelayRunning(m_delay))
        return KC_BASE_CONTINUE;
    const float dt = fBotFrameTime();
    if (m_time > 0.0f)
        m_time -= dt;
    // A negative time is left unchanged by the rule, so the behaviour finishes on the first active
    // tick without touching the target.
    if (m_time <= 0.0f)
        return fFinish();
    *m_target += m_rate * dt;
    return KC_BASE_CONTINUE;
}
} // namespace KEL
