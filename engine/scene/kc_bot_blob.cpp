/*
 * Runs the blob's phases on each tick: the pause, then a ramp driven by elapsed time times
 * frequency until it reaches the end scale, then the damped oscillation about the end scale until
 * the elapsed time passes the duration. After that it finishes, or resets for another round.
 */
#include "engine/scene/kc_bot_blob.h"

#include "engine/core/kc_geometry.h"

namespace KEL
{
KC_BOT_BLOB::KC_BOT_BLOB(KS_TRANSFORM3* transform, float duration, float amplitude, float frequency,
                         float damping, float startScale, float endScale, float pause, bool repeat)
    : KC_BOT("bot_blob"), m_duration(duration), m_frequency(frequency), m_amplitude(amplitude),
      m_damping(damping), m_start_scale(startScale), m_end_scale(endScale), m_pause(pause), m_repeat(repeat),
      m_transform(transform), m_pause_left(pause)
{
    fSetScale(m_start_scale);
}

int KC_BOT_BLOB::fUpdate()
{
    // m_pause_left starts at the pause, so the pause also comes before the first pulse.
    if (fDelayRunning(m_pause_left))
        return KC_BASE_CONTINUE;
    if (m_elapsed <= m_duration)
    {
        // A pulse of no length is over at once: no 0/0.
        const float u = m_duration > 0.0f ? m_elapsed / m_duration : 1.0f;
        float scale;
        if (m_reached)
            scale = m_end_scale + fDampedOscillation(u, m_frequency, m_amplitude, m_damping);
        else
        {
            // Example: start 1, end 2, frequency 2 and u = 0.25 give 1.5; at u = 0.5 the scale
            // reaches 2. An end below the start counts as reached on the first tick.
            scale = m_start_scale + (m_end_scale - m_start_scale) * u * m_frequency;
            if (scale >= m_end_scale)
                m_reached = true;
        }
        fSetScale(scale);
        m_elapsed += fBotFrameTime();
        return KC_BASE_CONTINUE;
    }
    if (!m_repeat)
        return fFinish();
    m_reached = false;
    m_elapsed = 0.0f;
    // A repeat waits the pause again before ramping.
    m_pause_left = m_pause;
    fSetScale(m_start_scale);
    return KC_BASE_CONTINUE;
}
} // namespace KEL
