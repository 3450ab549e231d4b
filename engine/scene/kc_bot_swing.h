#pragma once
// After a delay, swings a float up and down about the value it had, following
// amplitude x sin(clock / period). It never finishes.
#include "engine/scene/kc_bot.h"

namespace KEL
{
class KC_BOT_SWING : public KC_BOT<KC_BOT_SWING, false>
{
  public:
    // target must not be null; period is in seconds per radian (with 0 the
    // target stays still).
    KC_BOT_SWING(float* target, float amplitude, float startPhase, float period, float delay);

    int fUpdate();

    float* m_target;
    float m_amplitude;
    float m_start_phase;
    float m_period;
    float m_clock; // negative while the delay runs
    float m_rate;
};
} // namespace KEL
