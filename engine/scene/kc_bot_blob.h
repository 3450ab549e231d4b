#pragma once
// An elastic pulse of a transform's scale: a ramp from a start scale to an end
// scale, then a damped oscillation about the end scale; repeated after a pause
// when asked to. A finished blob runs again once m_elapsed and m_pause_left
// are set back to 0 (m_transform may be pointed elsewhere first).
#include "engine/core/ks_transform3.h"
#include "engine/scene/kc_bot.h"

namespace KEL
{
class KC_BOT_BLOB : public KC_BOT<KC_BOT_BLOB>
{
  public:
    // transform must not be null; a duration of 0 or less is a pulse already
    // at its end. The scale is set to (start scale, start scale, 0) at once.
    KC_BOT_BLOB(KS_TRANSFORM3* transform, float duration, float amplitude, float frequency, float damping,
                float startScale, float endScale, float pause, bool repeat);

    int fUpdate();

    float m_duration;
    float m_frequency; // oscillations per pulse; also the ramp's speed factor
    float m_amplitude;
    float m_damping;
    float m_start_scale;
    float m_end_scale;
    float m_pause;
    bool m_repeat;
    bool m_reached = false;
    KS_TRANSFORM3* m_transform;
    float m_elapsed = 0.0f;
    float m_pause_left;

  private:
    void fSetScale(float scale) { m_transform->fSetScale(scale, scale, 0.0f); }
};
} // namespace KEL
