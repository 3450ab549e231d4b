/*
 * Moves a transform by a planar offset. The constructor fixes the speed through the time/speed
 * rule, and each tick steps along the offset's unit direction until the time runs out.
 */
#include "engine/scene/kc_bot_move_on.h"

namespace KEL
{
KC_BOT_MOVE_ON::KC_BOT_MOVE_ON(KS_TRANSFORM3* transform, float time, float speed, float dx, float dy,
                               float /*unusedOffset*/, float delay)
    : KC_BOT("nonamed"), m_transform(transform), m_offset(dx, dy, 0.0f), m_time(time), m_speed(speed),
      m_last_argument(delay)
{
    // Unlike the other behaviour classes, this one keeps the base values.
    m_draw_level = 1;
    m_sort_key = 0.0f;
    fApplyTimeSpeedRule(m_time, m_speed, m_offset.fLength());
}

int KC_BOT_MOVE_ON::fUpdate()
{
    const float dt = fBotFrameTime();
    // Time is spent before moving, so the tick that takes the time to 0 or below moves nothing.
    // There is no final snap onto the offset.
    m_time -= dt;
    if (m_time <= 0.0f)
        return KC_BASE_FINISHED;
    KC_VECTOR3 unit = fMakeDirection(m_offset, KC_DIRECTION_KIND::UNIT);
    m_transform->fMoveXY(unit.x * m_speed * dt, unit.y * m_speed * dt);
    return KC_BASE_CONTINUE;
}
} // namespace KEL
