#pragma once
// Moves a transform back and forth between two points, one straight leg at a
// time (every leg waits the delay first), until it is stopped (message 27).
#include "engine/core/ks_transform3.h"
#include "engine/scene/kc_bot.h"
#include "engine/scene/kc_bot_move.h"

namespace KEL
{
class KC_BOT_MOVE_LOOP : public KC_BOT<KC_BOT_MOVE_LOOP>
{
  public:
    KC_BOT_MOVE_LOOP(KS_TRANSFORM3* transform, float time, float speed, float ax, float ay, float az,
                     float bx, float by, float bz, float delay);
    ~KC_BOT_MOVE_LOOP() override;

    int message(int number, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;
    int fUpdate();
    // Deletes the current leg and fires the finish callback; the next update
    // answers -113. Nothing when already stopped.
    void fStop();

    KS_TRANSFORM3* m_transform;
    KC_BOT_MOVE* m_leg; // owned; null once stopped
    KC_VECTOR3 m_point_a;
    KC_VECTOR3 m_point_b;
    float m_time;
    float m_speed;
    float m_delay;

  private:
    KC_BOT_MOVE* fNewLeg(const KC_VECTOR3& target) const;
};
} // namespace KEL
