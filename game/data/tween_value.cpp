/*
 * Linear tween: fUpdate adds frame time and stops past the duration; fGetValue interpolates the
 * clamped elapsed share.
 */
#include "game/data/tween_value.h"

void TWEEN_VALUE::fStart(float start, float end, float seconds)
{
    to = end;
    from = start;
    duration = seconds;
    elapsed = 0.0f;
    running = true;
}

float TWEEN_VALUE::fUpdate(float dt)
{
    if (!running)
        return to;
    elapsed += dt;
    if (elapsed > duration)
        running = false;
    return fGetValue();
}

float TWEEN_VALUE::fGetValue() const
{
    if (!running)
        return to;
    // A zero duration gives from until any positive step stops it.
    float t = (duration == 0.0f) ? 0.0f : elapsed / duration;
    if (t > 1.0f)
        t = 1.0f;
    return from + (to - from) * t;
}
