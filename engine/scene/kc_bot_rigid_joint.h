#pragma once
// Keeps transform A at a fixed offset from transform B. The offset is taken
// at construction and again on every delay tick. A duration of 0 holds for ever.
#include "engine/core/ks_transform3.h"
#include "engine/scene/kc_bot.h"

namespace KEL
{
class KC_BOT_RIGID_JOINT : public KC_BOT<KC_BOT_RIGID_JOINT>
{
  public:
    KC_BOT_RIGID_JOINT(KS_TRANSFORM3* moved, KS_TRANSFORM3* followed, float duration, float delay);

    int fUpdate();

    KS_TRANSFORM3* m_a;
    KS_TRANSFORM3* m_b;
    float m_delay;
    float m_duration;
    bool m_for_ever;
    KC_VECTOR3 m_offset;
};
} // namespace KEL
