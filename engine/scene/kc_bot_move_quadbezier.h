#pragma once
// Moves a transform along a quadratic curve from where it stands, through one
// control point, to an end point, and ends exactly on the end point.
#include "engine/scene/kc_bot_curve_move.h"

namespace KEL
{
class KC_BOT_MOVE_QUADBEZIER : public KC_BOT_CURVE_MOVE<KC_BOT_MOVE_QUADBEZIER>
{
  public:
    KC_BOT_MOVE_QUADBEZIER(KS_TRANSFORM3* transform, const KC_VECTOR3* control, const KC_VECTOR3* end,
                           float time, float speed, float delay);

    KC_VECTOR3 fCurve(float t) const;
    void fPrepare() {}
    bool fSnapsToEnd() const { return true; }

    KC_VECTOR3 m_control;
};
} // namespace KEL
