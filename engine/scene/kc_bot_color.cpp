/*
 * Blends linearly from the start colour captured by fStart to the target. fStart runs in the
 * constructor when there is no delay, or on the tick the delay runs out, so the start colour is
 * the mesh's at that moment. The blend begins on the following tick.
 */
#include "engine/scene/kc_bot_color.h"

namespace KEL
{
KC_BOT_COLOR::KC_BOT_COLOR(KC_VERTEX_ARRAY* mesh, float duration, KC_COLOR target, float delay)
    : KC_BOT("bot_color"), m_mesh(mesh), m_target(target), m_duration(duration), m_time_left(duration),
      m_delay(delay)
{
    if (m_delay <= 0.0f)
        fStart();
}

void KC_BOT_COLOR::fStart()
{
    m_start = m_mesh->fGetColor();
    // Signed differences, so channels may fall as well as rise.
    m_red_change = m_target.fR() - m_start.fR();
    m_green_change = m_target.fG() - m_start.fG();
    m_blue_change = m_target.fB() - m_start.fB();
    m_alpha_change = m_target.fA() - m_start.fA();
}

int KC_BOT_COLOR::fUpdate()
{
    if (fDelayRunning(m_delay, [this] { fStart(); }))
        return KC_BASE_CONTINUE;
    if (m_time_left > 0.0f)
    {
        // Only reached while time is left, so a duration of 0 goes straight to the target without
        // dividing. Example: red from 0 toward 255 at k = 0.5 gives 127.
        const float k = m_elapsed / m_duration;
        // Each channel cut toward zero; they move independently.
        auto channel = [k](int start, int change) { return static_cast<int>(start + change * k); };
        // This call passes the channels as alpha, red, green, blue.
        m_mesh->fSetColor(KC_COLOR(channel(m_start.fA(), m_alpha_change), channel(m_start.fR(), m_red_change),
                                   channel(m_start.fG(), m_green_change),
                                   channel(m_start.fB(), m_blue_change)));
        const float dt = fBotFrameTime();
        m_elapsed += dt;
        m_time_left -= dt;
        return KC_BASE_CONTINUE;
    }
    // Sets the exact target, which the truncated steps may not have reached.
    m_mesh->fSetColor(m_target);
    return fFinish();
}
} // namespace KEL
