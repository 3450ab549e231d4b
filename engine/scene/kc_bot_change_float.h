#pragma once
// After a delay, adds a rate per second to a float for a time. The tick on
// which the time runs out adds nothing.
#include "engine/scene/kc_bot.h"

namespace KEL
{
class KC_BOT_CHANGE_FLOAT : public KC_BOT<KC_BOT_CHANGE_FLOAT>
{
  public:
    // A missing time or rate is derived from the amount (both missing: 1 s).
    KC_BOT_CHANGE_FLOAT(float* target, float amount, float time, float rate, float delay);

    int fUpdate();

    float* m_target;
    float m_rate;
    float m_time;
    float m_amount;
    float m_delay;
};
} // namespace KEL
