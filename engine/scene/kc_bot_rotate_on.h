#pragma once
// Rotates a transform by a change of its three angles over a time. The last
// tick may carry it past the end by up to one tick's step.
#include "engine/core/ks_transform3.h"
#include "engine/scene/kc_bot.h"

namespace KEL
{
class KC_BOT_ROTATE_ON : public KC_BOT<KC_BOT_ROTATE_ON>
{
  public:
    KC_BOT_ROTATE_ON(KS_TRANSFORM3* transform, float time, float speed, float dx, float dy, float dz,
                     float delay);

    int fUpdate();

    KS_TRANSFORM3* m_transform;
    KC_VECTOR3 m_direction;
    float m_time;
    float m_speed;
    float m_delay;

  protected:
    // The change is fixed here, once.
    void fSetChange(const KC_VECTOR3& change);
};
} // namespace KEL
