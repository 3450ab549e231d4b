/*
 * Runs a mesh's alpha through cycles of fade then hold, flipping the target state after each cycle
 * and counting down the fades left. fStart and its wrappers set the count and the delay.
 * fSetupColors records the current colour and the change needed to reach the target alpha, and
 * fUpdate interpolates along that change.
 */
#include "engine/scene/kc_bot_lazy_blinker.h"

namespace KEL
{
KC_BOT_LAZY_BLINKER::KC_BOT_LAZY_BLINKER(KC_VERTEX_ARRAY* mesh, int32_t state, float fadeTime, float holdTime)
    : KC_BOT("bot_lazy_blinker"), m_mesh(mesh), m_fade_time(fadeTime), m_hold_time(holdTime), m_state(state),
      m_fade_left(fadeTime), m_hold_left(holdTime)
{
}

void KC_BOT_LAZY_BLINKER::fStart(int32_t fades, float delay)
{
    m_fades_left = fades;
    m_delay = delay;
    m_endless = fades == 0;
    if (m_delay == 0.0f)
        fSetupColors();
}

void KC_BOT_LAZY_BLINKER::fToggle(float delay)
{
    m_state = m_state == 0 ? 1 : 0;
    fStart(1, delay);
}

void KC_BOT_LAZY_BLINKER::fSetState(int32_t state, float delay)
{
    m_state = state;
    fStart(1, delay);
}

void KC_BOT_LAZY_BLINKER::fSetupColors()
{
    m_from = KC_COLORF(m_mesh->fGetColor().fGetValue());
    KC_COLORF end = m_from;
    end.a = m_state == 0 ? 1.0f : 0.0f;
    m_change = end - m_from;
}

int KC_BOT_LAZY_BLINKER::fUpdate()
{
    if (fDelayRunning(m_delay, [this] { fSetupColors(); }))
        return KC_BASE_CONTINUE;
    if (m_fades_left <= 0 && !m_endless)
        return KC_BASE_CONTINUE;
    const float dt = fBotFrameTime();
    if (m_fade_left > 0.0f)
    {
        // k rises as the fade clock drains: fade time 1 with 0.25 left gives k = 0.75. A fade time
        // of 0 never enters this branch, so it never divides by zero.
        const float k = (m_fade_time - m_fade_left) / m_fade_time;
        m_mesh->fSetColor(KC_COLOR((m_from + m_change * k).fGetValue()));
        m_fade_left -= dt;
        return KC_BASE_CONTINUE;
    }
    if (m_hold_left > 0.0f)
    {
        m_hold_left -= dt;
        return KC_BASE_CONTINUE;
    }
    // Once both the fade and the hold are over, the target flips and both clocks restart at their
    // full times for the next fade.
    m_state = m_state == 0 ? 1 : 0;
    fSetupColors();
    m_fade_left = m_fade_time;
    m_hold_left = m_hold_time;
    --m_fades_left;
    return KC_BASE_CONTINUE;
}
} // namespace KEL
