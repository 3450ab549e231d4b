#include "engine/scene/kc_bot_change_float.h"

namespace KEL
{
KC_BOT_CHANGE_FLOAT::KC_BOT_CHANGE_FLOAT(float* target, float amount, float time, float rate,
                                         float delay)
    : KC_BOT("bot_blink_change_float"), m_target(target), m_rate(rate), m_time(time),
      m_amount(amount), m_delay(delay)
{
    if (m_time == 0.0f && m_rate == 0.0f)
    {
        m_time = 1.0f;
        m_rate = amount;
    }
    else if (m_time == 0.0f)
        m_time = amount / m_rate;
    else if (m_rate == 0.0f)
        m_rate = amount / m_time;
}

int KC_BOT_CHANGE_FLOAT::fUpdate()
{
    if (fDelayRunning(m_delay))
        return KC_BASE_CONTINUE;
    const float dt = fBotFrameTime();
    if (m_time > 0.0f)
        m_time -= dt;
    if (m_time <= 0.0f)
        return fFinish();
    *m_target += m_rate * dt;
    return KC_BASE_CONTINUE;
}
} // namespace KEL
