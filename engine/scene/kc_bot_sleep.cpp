/*
 * Counts a duration down by the bot frame time each update, then writes the value and finishes.
 */
#include "engine/scene/kc_bot_sleep.h"

namespace KEL
{
KC_BOT_SLEEP::KC_BOT_SLEEP(float* target, KC_CALLBACK* callback, float duration, float value)
    : KC_BOT("bot_sleep"), m_target(target), m_value(value), m_time_left(duration)
{
    m_finish_callback = callback;
}

int KC_BOT_SLEEP::fUpdate()
{
    // Subtracted before the test, so a duration of 0 or less ends on the first update.
    m_time_left -= fBotFrameTime();
    if (m_time_left > 0.0f)
        return KC_BASE_CONTINUE;
    if (m_target)
        *m_target = m_value;
    return fFinish();
}
} // namespace KEL
