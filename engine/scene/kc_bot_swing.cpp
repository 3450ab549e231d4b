#include "engine/scene/kc_bot_swing.h"

#include <cmath>

#include "engine/core/kc_assert.h"

namespace KEL
{
KC_BOT_SWING::KC_BOT_SWING(float* target, float amplitude, float startPhase, float period, float delay)
    : KC_BOT("bot_swing"), m_target(target), m_amplitude(amplitude), m_start_phase(startPhase),
      m_period(period), m_clock(-delay), m_rate(period != 0.0f ? amplitude / period : 0.0f)
{
}

int KC_BOT_SWING::fUpdate()
{
    KC_ASSERT(m_target);
    // Without a period there is no swing: the target is left as it is.
    if (m_period == 0.0f)
        return KC_BASE_CONTINUE;
    const float dt = fBotFrameTime();
    if (m_clock < 0.0f)
    {
        m_clock += dt;
        if (m_clock < 0.0f)
            return KC_BASE_CONTINUE;
        // The delay has just ended: jump near the sine's value at the start phase.
        m_clock = m_start_phase;
        *m_target += 0.85f * m_amplitude * m_start_phase / m_period;
        return KC_BASE_CONTINUE;
    }
    m_clock += dt;
    // The derivative of amplitude x sin(clock / period), one tick's worth.
    *m_target += std::cos(m_clock / m_period) * m_rate * dt;
    return KC_BASE_CONTINUE;
}
} // namespace KEL
