#pragma once
// Keeps transform A at a fixed distance from transform B in the x-y plane, in
// whatever direction A currently lies from B; A's z becomes 0 on every
// holding tick. A duration of 0 holds for ever.
#include "engine/core/ks_transform3.h"
#include "engine/scene/kc_bot.h"

namespace KEL
{
class KC_BOT_DISTANCE_JOINT : public KC_BOT<KC_BOT_DISTANCE_JOINT>
{
  public:
    KC_BOT_DISTANCE_JOINT(KS_TRANSFORM3* moved, KS_TRANSFORM3* followed, float duration, float delay);

    int fUpdate();
    // The angle of (x, y) in [0, 2 pi); 0 for the zero vector.
    static float fAngle(float x, float y);

    KS_TRANSFORM3* m_a;
    KS_TRANSFORM3* m_b;
    float m_delay;
    float m_duration;
    bool m_for_ever;
    KC_VECTOR2 m_offset;
    KC_VECTOR2 m_new_offset;
    KC_VECTOR2 m_polar_offset; // (length, angle); only the length is used
    float m_angle = 0.0f;

  private:
    void fTakeOffset();
};
} // namespace KEL
