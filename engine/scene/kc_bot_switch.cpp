/*
 * Blends a transform between two stored states. fSwitch or fToggle call fBegin, which snapshots
 * the current values, picks the switch time, rearms the delay and sets update level 1. fUpdate
 * then interpolates from the snapshot to the target by elapsed / switch time and drops back to
 * level 0 on arrival.
 */
#include "engine/scene/kc_bot_switch.h"

#include "engine/core/kc_interpolation.h"

namespace KEL
{
KC_BOT_SWITCH::KC_BOT_SWITCH(KS_TRANSFORM3* transform, float duration, KS_TRANSFORM3 stateA,
                             KS_TRANSFORM3 stateB, float delay)
    : KC_BOT("bot_switch"), m_transform(transform), m_state_a(stateA), m_state_b(stateB),
      m_target_state(&m_state_a), m_duration(duration), m_switch_time(duration), m_delay(delay),
      m_delay_left(delay)
{
    m_update_level = 0;
    m_draw_level = 0;
}

void KC_BOT_SWITCH::fSwitch(bool toB)
{
    fBegin(toB ? &m_state_b : &m_state_a);
}

void KC_BOT_SWITCH::fToggle()
{
    fBegin(m_target_state == &m_state_a ? &m_state_b : &m_state_a);
}

void KC_BOT_SWITCH::fBegin(KS_TRANSFORM3* target)
{
    m_target_state = target;
    m_start_state = *m_transform;
    m_start_state.m_parent = nullptr; // the snapshot is of the values, not the parent
    // A turn mid-switch lasts as long as the switch ran so far: 0.3 s into a 1 s switch, the way
    // back takes 0.3 s.
    m_switch_time = m_update_level == 1 ? m_elapsed : m_duration;
    m_elapsed = 0.0f;
    m_delay_left = m_delay;
    m_update_level = 1;
}

int KC_BOT_SWITCH::fUpdate()
{
    if (m_update_level != 1)
        return KC_BASE_CONTINUE;
    if (fDelayRunning(m_delay_left))
        return KC_BASE_CONTINUE;
    m_elapsed += fBotFrameTime();
    float t;
    // A switch time of 0 always lands here, so the division below never sees 0; t is held at 1
    // when elapsed overshoots.
    if (m_elapsed >= m_switch_time)
    {
        t = 1.0f;
        m_update_level = 0;
    }
    else
        t = m_elapsed / m_switch_time;
    fLerpTransform(*m_transform, m_start_state, *m_target_state, t);
    return KC_BASE_CONTINUE;
}
} // namespace KEL
