/*
 * Moves along a cubic curve from m_start through the two copied controls to m_end. fPrepare has
 * nothing to do because the four points are kept as separate fields.
 */
#include "engine/scene/kc_bot_move_cubebezier.h"

#include "engine/core/kc_interpolation.h"

namespace KEL
{
KC_BOT_MOVE_CUBEBEZIER::KC_BOT_MOVE_CUBEBEZIER(KS_TRANSFORM3* transform, const KC_VECTOR3* control1,
                                               const KC_VECTOR3* control2, const KC_VECTOR3* end, float time,
                                               float speed, float delay)
    : KC_BOT_CURVE_MOVE("bot_move_cubebezier", transform, *end, time, speed, delay), m_control1(*control1),
      m_control2(*control2)
{
    fStartWhenNoDelay();
}

KC_VECTOR3 KC_BOT_MOVE_CUBEBEZIER::fCurve(float t) const
{
    return fCubicBezier3(m_start, m_control1, m_control2, m_end, t);
}
} // namespace KEL
