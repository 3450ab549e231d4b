#pragma once
// Pulls a follower toward a leader by the fraction speed x dt of the gap each
// tick, optionally ending once the gap was below 1 unit. A duration of 0
// follows for ever (or until arrival, when asked to stop there).
#include "engine/core/ks_transform3.h"
#include "engine/scene/kc_bot.h"

namespace KEL
{
class KC_BOT_FOLLOW : public KC_BOT<KC_BOT_FOLLOW>
{
  public:
    KC_BOT_FOLLOW(KS_TRANSFORM3* follower, KS_TRANSFORM3* leader, float speed, float duration,
                  bool stopOnArrival, float delay);

    int fUpdate();

    KS_TRANSFORM3* m_follower;
    KS_TRANSFORM3* m_leader;
    float m_speed;
    float m_delay;
    float m_duration;
    bool m_for_ever;
    bool m_stop_on_arrival;
    KC_VECTOR3 m_last_step;
};
} // namespace KEL
