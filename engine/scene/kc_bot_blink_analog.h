#pragma once
// Makes a mesh's alpha wander: it ramps toward a random alpha over a random
// period, again and again. The first period is drawn on the first active tick.
#include "engine/scene/kc_bot_blink.h"

namespace KEL
{
class KC_BOT_BLINK_ANALOG : public KC_BOT_BLINK<KC_BOT_BLINK_ANALOG>
{
  public:
    KC_BOT_BLINK_ANALOG(KC_VERTEX_ARRAY* mesh, int32_t lowestAlpha, int32_t highestAlpha,
                        float shortestPeriod, float longestPeriod, int32_t groupSize, float pause,
                        bool endless, float duration, float delay);

    void fChange();

    float m_from_alpha;
    float m_to_alpha;
    float m_current_alpha;
    float m_alpha_rate = 0.0f; // per second
};
} // namespace KEL
