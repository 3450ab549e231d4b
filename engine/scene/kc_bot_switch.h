#pragma once
// Blends a whole transform between two stored states on request. It is active
// (update level 1) only while a switch runs and never finishes; a manager with
// its default filter therefore updates it only while it switches.
#include "engine/core/ks_transform3.h"
#include "engine/scene/kc_bot.h"

namespace KEL
{
class KC_BOT_SWITCH : public KC_BOT<KC_BOT_SWITCH>
{
  public:
    // Starts nothing: the transform keeps its values until the first switch.
    KC_BOT_SWITCH(KS_TRANSFORM3* transform, float duration, KS_TRANSFORM3 stateA, KS_TRANSFORM3 stateB,
                  float delay);

    // true: to state B; false: to state A. Turning back during a switch takes
    // as long as the way out so far.
    void fSwitch(bool toB);
    void fToggle();
    int fUpdate();

    KS_TRANSFORM3* m_transform;
    KS_TRANSFORM3 m_state_a;
    KS_TRANSFORM3 m_state_b;
    KS_TRANSFORM3 m_start_state;
    KS_TRANSFORM3* m_target_state;
    float m_duration;
    float m_elapsed = 0.0f;
    float m_switch_time;
    float m_delay;
    float m_delay_left;

  private:
    void fBegin(KS_TRANSFORM3* target);
};
} // namespace KEL
