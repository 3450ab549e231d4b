/*
 * Moves in a straight line. fStart runs in the constructor when there is no delay, or when the
 * delay ends. It takes the unit direction and applies the time/speed rule. Each update then steps
 * speed × dt until the time is spent, then snaps onto the target and finishes.
 */
#include "engine/scene/kc_bot_move.h"

namespace KEL
{
KC_BOT_MOVE::KC_BOT_MOVE(KS_TRANSFORM3* transform, float time, float speed, float x, float y, float z,
                         float delay)
    : KC_BOT("bot_move"), m_transform(transform), m_target(x, y, z), m_time(time), m_speed(speed),
      m_delay(delay)
{
    if (m_delay <= 0.0f)
        fStart();
}

void KC_BOT_MOVE::fStart()
{
    KC_VECTOR3 change = m_target - m_transform->m_position;
    fApplyTimeSpeedRule(m_time, m_speed, change.fLength());
    m_direction = fMakeDirection(change, KC_DIRECTION_KIND::UNIT);
}

int KC_BOT_MOVE::fUpdate()
{
    if (fDelayRunning(m_delay, [this] { fStart(); }))
        return KC_BASE_CONTINUE;
    if (m_time > 0.0f)
    {
        const float dt = fBotFrameTime();
        KC_VECTOR3 step = m_direction * (m_speed * dt);
        m_transform->fMove(step.x, step.y, step.z);
        m_time -= dt;
        return KC_BASE_CONTINUE;
    }
    // The snap removes any overshoot or shortfall left by whole frame steps. This exact landing is
    // what lets the loop's legs compare positions with ==.
    m_transform->fSetPosition(m_target);
    return fFinish();
}
} // namespace KEL
