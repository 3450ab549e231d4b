/*
 * Stores one shared removal curve and moves a tile along it, using elapsed time and a running flag
 * that the caller owns for each tile.
 */
#include "game/board/bezier_path.h"

#include "engine/core/kc_interpolation.h"

void BEZIER_PATH::fSet(const KEL::KC_VECTOR2& control, const KEL::KC_VECTOR2& end, float seconds)
{
    control_point = control;
    end_point = end;
    duration = seconds;
}

KEL::KC_VECTOR2 BEZIER_PATH::fGetPoint(const KEL::KC_VECTOR2& start, float& elapsed, bool& running,
                                       float dt) const
{
    // Written as a negated comparison so that a NaN duration also lands here and the flight ends
    // at once.
    if (!(duration > 0.0f))
    {
        elapsed = 0.0f;
        running = false;
        return end_point;
    }
    // The clock advances before the point is taken. With a duration of 0.5 and dt of 0.2,
    // successive calls see elapsed 0.2, 0.4 and 0.6; the third returns the end point, and the
    // fourth clears the flag.
    if (running)
    {
        if (elapsed < duration)
            elapsed += dt;
        else
            running = false;
    }
    if (!(elapsed < duration))
        return end_point; // exact, whatever rounding the curve would add
    // A negative elapsed value is evaluated at t = 0, so it starts at the tile's own start point.
    const float t = elapsed > 0.0f ? elapsed / duration : 0.0f;
    return KEL::fQuadBezier2(start, control_point, end_point, t);
}
