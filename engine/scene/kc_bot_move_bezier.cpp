/*
 * Moves along a curve of any degree using one point list. fPrepare turns the list into start,
 * controls, end, and fCurve evaluates it at each parameter value.
 */
#include "engine/scene/kc_bot_move_bezier.h"

#include "engine/core/kc_interpolation.h"

namespace KEL
{
KC_BOT_MOVE_BEZIER::KC_BOT_MOVE_BEZIER(KS_TRANSFORM3* transform, const std::vector<KC_VECTOR3>& controls,
                                       const KC_VECTOR3* end, float time, float speed, float delay)
    : KC_BOT_CURVE_MOVE("bot_move_bezier", transform, *end, time, speed, delay), m_points(controls)
{
    fStartWhenNoDelay();
}

void KC_BOT_MOVE_BEZIER::fPrepare()
{
    // The start goes in front and the end at the back, so two controls give a list of four points,
    // which is a cubic curve.
    m_points.insert(m_points.begin(), m_start);
    m_points.push_back(m_end);
}

KC_VECTOR3 KC_BOT_MOVE_BEZIER::fCurve(float t) const
{
    return fBezier3(m_points, t);
}
} // namespace KEL
