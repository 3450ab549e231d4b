#pragma once
// Moves a transform's position by an offset in x and y over a time. It keeps
// the base behaviour's name, levels and sort key, and takes no finish callback.
#include "engine/core/ks_transform3.h"
#include "engine/scene/kc_bot.h"

namespace KEL
{
class KC_BOT_MOVE_ON : public KC_BOT<KC_BOT_MOVE_ON, false>
{
  public:
    // The third offset is not used. The last argument is kept but the move
    // does not wait for it.
    KC_BOT_MOVE_ON(KS_TRANSFORM3* transform, float time, float speed, float dx, float dy, float unusedOffset,
                   float delay);

    int fUpdate();

    KS_TRANSFORM3* m_transform;
    KC_VECTOR3 m_offset;
    float m_time;
    float m_speed;
    int32_t m_unused_count = 0;
    float m_last_argument;
};
} // namespace KEL
