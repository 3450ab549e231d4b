/*
 * Drives a flash's clock through its grow, fade and end phases, deriving the scale and the alpha
 * from the clock on each call.
 */
#include "game/screens/grow_fade_flash.h"

#include <algorithm>

namespace
{
float fScaleAt(float time, const GROW_FADE_FLASH::TIMING& timing)
{
    // A grow time of 0 reaches the scale at once instead of dividing by zero.
    if (!(timing.grow > 0.0f))
        return timing.scale;
    // Linear from 1 at time 0 to timing.scale at the grow time, and beyond it during the fade: a
    // scale of 2 over 0.5 s gives 1.5 at 0.25 s.
    return 1.0f + (timing.scale - 1.0f) * time / timing.grow;
}
} // namespace

GROW_FADE_FLASH::STEP GROW_FADE_FLASH::fAdvance(float& time, float dt, const TIMING& timing)
{
    STEP step;
    // True only while the clock is still exactly 0, before its first advance.
    step.started = time == 0.0f;
    if (time < timing.grow)
    {
        time += dt;
        step.scale = fScaleAt(time, timing);
        return step;
    }
    if (time < timing.grow + timing.fade)
    {
        time += dt;
        step.fading = true;
        step.scale = fScaleAt(time, timing);
        const float left = 1.0f - (time - timing.grow) / timing.fade;
        // Clamped because the clock can pass the fade's end by up to one dt.
        step.alpha = static_cast<int>(std::clamp(left, 0.0f, 1.0f) * 255.0f);
        return step;
    }
    time = 0.0f;
    step.ended = true;
    return step;
}
