#pragma once
// The mechanism the curve moves share: the flight starts where the transform
// stands, its time comes from the time/speed rule over the straight distance,
// and every tick moves the transform by the difference of two curve points,
// so anything else that moves it shifts the rest of the path with it.
#include "engine/core/ks_transform3.h"
#include "engine/scene/kc_bot.h"

namespace KEL
{
// DERIVED supplies KC_VECTOR3 fCurve(float t), void fPrepare() (called by the
// start, after the start position is known) and bool fSnapsToEnd().
template <typename DERIVED> class KC_BOT_CURVE_MOVE : public KC_BOT<DERIVED>
{
  public:
    KC_BOT_CURVE_MOVE(const char* name, KS_TRANSFORM3* transform, const KC_VECTOR3& end, float time,
                      float speed, float delay)
        : KC_BOT<DERIVED>(name), m_transform(transform), m_end(end), m_time(time), m_speed(speed),
          m_delay(delay)
    {
    }

    void fStart()
    {
        m_start = m_transform->m_position;
        m_change = m_end - m_start;
        static_cast<DERIVED*>(this)->fPrepare();
        fApplyTimeSpeedRule(m_time, m_speed, m_change.fLength());
        m_time_left = m_time;
    }

    int fUpdate()
    {
        if (fDelayRunning(m_delay, [this] { fStart(); }))
            return KC_BASE_CONTINUE;
        DERIVED* self = static_cast<DERIVED*>(this);
        if (m_time_left > 0.0f)
        {
            const float dt = fBotFrameTime();
            const float next = m_t + dt / m_time;
            m_last_step = self->fCurve(next) - self->fCurve(m_t);
            m_transform->fMove(m_last_step.x, m_last_step.y, m_last_step.z);
            m_t = next;
            m_time_left -= dt;
            return KC_BASE_CONTINUE;
        }
        if (self->fSnapsToEnd())
            m_transform->fSetPosition(m_end);
        return this->fFinish();
    }

    KS_TRANSFORM3* m_transform;
    KC_VECTOR3 m_end;
    float m_time;
    float m_speed;
    float m_delay;
    KC_VECTOR3 m_start;
    KC_VECTOR3 m_change;
    KC_VECTOR3 m_last_step;
    float m_t = 0.0f;
    float m_time_left = 0.0f;

  protected:
    // Run by the most derived constructor, once its control points are stored.
    void fStartWhenNoDelay()
    {
        if (m_delay <= 0.0f)
            fStart();
    }
};
} // namespace KEL
