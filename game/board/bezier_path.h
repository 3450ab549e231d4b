#pragma once
// The curve every removed tile flies along: a quadratic Bezier curve from the
// tile's own start point through a control point to a fixed end point on the
// screen. One path serves every tile; each tile keeps its own clock.
#include "engine/core/kc_vector2.h"

class BEZIER_PATH
{
  public:
    float duration = 0.0f;
    KEL::KC_VECTOR2 end_point;
    KEL::KC_VECTOR2 control_point;

    BEZIER_PATH() = default;
    void fSet(const KEL::KC_VECTOR2& control, const KEL::KC_VECTOR2& end, float seconds);

    // Advances a flight by dt and answers where the tile is. Once the elapsed
    // time has reached the duration the next call clears the running flag;
    // every answer from then on is the end point exactly. A frame longer than
    // the whole flight lands on the end point too, and a flight of duration 0
    // or less arrives at once, so every removal ends.
    KEL::KC_VECTOR2 fGetPoint(const KEL::KC_VECTOR2& start, float& elapsed, bool& running, float dt) const;
};
