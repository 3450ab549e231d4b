/*
 * Runs the pulse blink's step. It waits while the last drawn period runs (the base counts it
 * down), then draws the next period and an alpha, sets that alpha at once and counts one change in
 * the group.
 */
#include "engine/scene/kc_bot_blink_pulse.h"

namespace KEL
{
KC_BOT_BLINK_PULSE::KC_BOT_BLINK_PULSE(KC_VERTEX_ARRAY* mesh, int32_t lowestAlpha, int32_t highestAlpha,
                                       float shortestPeriod, float longestPeriod, int32_t groupSize,
                                       float pause, bool endless, float duration, float delay)
    : KC_BOT_BLINK("bot_blink_pulse", mesh, lowestAlpha, highestAlpha, shortestPeriod, longestPeriod,
                   groupSize, pause, endless, duration, delay)
{
    // The base counts this down only on active ticks, so the delay does not shorten it.
    m_period_left = fDrawPeriod(shortestPeriod, longestPeriod);
}

void KC_BOT_BLINK_PULSE::fChange()
{
    if (m_period_left > 0.0f)
        return;
    // As in the analog blink, the period is drawn before the alpha.
    m_period_left = fDrawPeriod(m_shortest_period, m_longest_period);
    m_current_alpha = fDrawAlpha(m_lowest_alpha, m_highest_alpha);
    fApplyAlpha(m_current_alpha);
    ++m_changes_in_group;
}
} // namespace KEL
