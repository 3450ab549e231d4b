#include "engine/core/kc_timer.h"

#include "engine/core/kc_clock.h"

float kcFRAME_TIME = 0.0f;

namespace KEL
{
KC_TIMER::KC_TIMER()
{
    m_start = m_now = m_last = fClockMs();
}

float KC_TIMER::fTick()
{
    m_now = fClockMs();
    // Unsigned subtraction: correct across the clock's wrap at 2^32 ms.
    m_delta = static_cast<float>(static_cast<uint32_t>(m_now - m_last) / 1000.0);
    if (m_cap != 0.0f && m_delta > m_cap)
        m_delta = m_cap;
    m_last = m_now;
    if (m_output)
        *m_output = m_delta;
    m_total += m_delta;
    return m_delta;
}
} // namespace KEL
