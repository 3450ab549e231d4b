#pragma once
// Moves a transform's position in a straight line to a target point, then
// snaps it onto the target. The direction is taken when the delay ends.
#include "engine/core/ks_transform3.h"
#include "engine/scene/kc_bot.h"

namespace KEL
{
class KC_BOT_MOVE : public KC_BOT<KC_BOT_MOVE>
{
  public:
    KC_BOT_MOVE(KS_TRANSFORM3* transform, float time, float speed, float x, float y, float z, float delay);

    // Takes the direction from the position now and applies the time/speed rule.
    void fStart();
    int fUpdate();

    KS_TRANSFORM3* m_transform;
    KC_VECTOR3 m_target;
    KC_VECTOR3 m_direction;
    float m_time;
    float m_speed;
    float m_delay;
};
} // namespace KEL
