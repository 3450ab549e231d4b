#pragma once
// A timer: waits a duration, then writes a value into a float (when one is
// given) and fires its finish callback (when one is set).
#include "engine/scene/kc_bot.h"

namespace KEL
{
class KC_BOT_SLEEP : public KC_BOT<KC_BOT_SLEEP>
{
  public:
    KC_BOT_SLEEP(float* target, KC_CALLBACK* callback, float duration, float value);

    int fUpdate();

    float* m_target;
    float m_value;
    float m_time_left;
};
} // namespace KEL
