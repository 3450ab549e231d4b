#pragma once
// Moves a transform along a curve of any degree from where it stands, through
// a list of control points (copied; may be empty), to an end point.
#include <vector>

#include "engine/scene/kc_bot_curve_move.h"

namespace KEL
{
class KC_BOT_MOVE_BEZIER : public KC_BOT_CURVE_MOVE<KC_BOT_MOVE_BEZIER>
{
  public:
    KC_BOT_MOVE_BEZIER(KS_TRANSFORM3* transform, const std::vector<KC_VECTOR3>& controls,
                       const KC_VECTOR3* end, float time, float speed, float delay);

    KC_VECTOR3 fCurve(float t) const;
    // The list becomes start, controls, end.
    void fPrepare();
    bool fSnapsToEnd() const { return false; }

    std::vector<KC_VECTOR3> m_points;
};
} // namespace KEL
