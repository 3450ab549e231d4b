/*
 * Moves along a quadratic curve from m_start through one copied control point to m_end.
 * fSnapsToEnd returns true, which the curve-move base reads to place the transform exactly on the
 * end.
 */
#include "engine/scene/kc_bot_move_quadbezier.h"

#include "engine/core/kc_interpolation.h"

namespace KEL
{
KC_BOT_MOVE_QUADBEZIER::KC_BOT_MOVE_QUADBEZIER(KS_TRANSFORM3* transform, const KC_VECTOR3* control,
                                               const KC_VECTOR3* end, float time, float speed, float delay)
    : KC_BOT_CURVE_MOVE("bot_move_quadbezier", transform, *end, time, speed, delay), m_control(*control)
{
    fStartWhenNoDelay();
}

KC_VECTOR3 KC_BOT_MOVE_QUADBEZIER::fCurve(float t) const
{
    return fQuadBezier3(m_start, m_control, m_end, t);
}
} // namespace KEL
