#pragma once
// Like the analog blink, but the alpha jumps to each random value at the start
// of its period. The first period is drawn at construction, so the first jump
// comes one period after the delay.
#include "engine/scene/kc_bot_blink.h"

namespace KEL
{
class KC_BOT_BLINK_PULSE : public KC_BOT_BLINK<KC_BOT_BLINK_PULSE>
{
  public:
    KC_BOT_BLINK_PULSE(KC_VERTEX_ARRAY* mesh, int32_t lowestAlpha, int32_t highestAlpha, float shortestPeriod,
                       float longestPeriod, int32_t groupSize, float pause, bool endless, float duration,
                       float delay);

    void fChange();

    int32_t m_current_alpha = 0;
};
} // namespace KEL
