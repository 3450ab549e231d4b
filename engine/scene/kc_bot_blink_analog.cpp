/*
 * Runs the analog blink's per-tick step. When the period runs out, it draws a new period and
 * target alpha and a rate that reaches the target at the period's end. Every active tick then adds
 * rate times frame time and writes the truncated alpha to the mesh.
 */
#include "engine/scene/kc_bot_blink_analog.h"

namespace KEL
{
KC_BOT_BLINK_ANALOG::KC_BOT_BLINK_ANALOG(KC_VERTEX_ARRAY* mesh, int32_t lowestAlpha, int32_t highestAlpha,
                                         float shortestPeriod, float longestPeriod, int32_t groupSize,
                                         float pause, bool endless, float duration, float delay)
    : KC_BOT_BLINK("bot_blink_analog", mesh, lowestAlpha, highestAlpha, shortestPeriod, longestPeriod,
                   groupSize, pause, endless, duration, delay)
{
    // All three start at the mesh's alpha, so the first ramp starts there.
    m_from_alpha = m_to_alpha = m_current_alpha = static_cast<float>(mesh->fGetColor().fA());
}

void KC_BOT_BLINK_ANALOG::fChange()
{
    if (m_period_left <= 0.0f)
    {
        // The period is drawn before the alpha.
        m_period_left = fDrawPeriod(m_shortest_period, m_longest_period);
        // The new ramp starts at the old target, not at m_current_alpha, which can differ from it
        // after whole ticks.
        m_from_alpha = m_to_alpha;
        m_to_alpha = static_cast<float>(fDrawAlpha(m_lowest_alpha, m_highest_alpha));
        if (m_period_left > 0.0f)
            m_alpha_rate = (m_to_alpha - m_from_alpha) / m_period_left;
        else
        {
            // A ramp of no length is at its end at once (no division by 0).
            m_alpha_rate = 0.0f;
            m_current_alpha = m_to_alpha;
        }
        // One change per ramp, compared with the group size by KC_BOT_BLINK.
        ++m_changes_in_group;
    }
    m_current_alpha += m_alpha_rate * fBotFrameTime();
    fApplyAlpha(static_cast<int>(m_current_alpha));
}
} // namespace KEL
