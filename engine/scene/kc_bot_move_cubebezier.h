#pragma once
// Moves a transform along a cubic curve from where it stands, through two
// control points, to an end point. The last tick may end slightly beyond it.
#include "engine/scene/kc_bot_curve_move.h"

namespace KEL
{
class KC_BOT_MOVE_CUBEBEZIER : public KC_BOT_CURVE_MOVE<KC_BOT_MOVE_CUBEBEZIER>
{
  public:
    KC_BOT_MOVE_CUBEBEZIER(KS_TRANSFORM3* transform, const KC_VECTOR3* control1, const KC_VECTOR3* control2,
                           const KC_VECTOR3* end, float time, float speed, float delay);

    KC_VECTOR3 fCurve(float t) const;
    void fPrepare() {}
    bool fSnapsToEnd() const { return false; }

    KC_VECTOR3 m_control1;
    KC_VECTOR3 m_control2;
};
} // namespace KEL
