#pragma once
// Scales a transform to a target scale, then sets the target exactly. The
// change is taken when the delay ends.
#include "engine/core/ks_transform3.h"
#include "engine/scene/kc_bot.h"

namespace KEL
{
class KC_BOT_SCALE : public KC_BOT<KC_BOT_SCALE>
{
  public:
    KC_BOT_SCALE(KS_TRANSFORM3* transform, float time, float speed, float x, float y, float z, float delay);

    void fStart();
    int fUpdate();

    KS_TRANSFORM3* m_transform;
    KC_VECTOR3 m_direction;
    float m_time;
    float m_speed;
    KC_VECTOR3 m_target;
    float m_delay;
};
} // namespace KEL
