#pragma once
// What the behaviour classes share: the name, draw level and sort key their
// constructors set, the finish callback of message 39, the dispatch of
// message 1 to the class's own fUpdate, and the time/speed rule.
#include "engine/core/kc_callback.h"
#include "engine/core/kc_timer.h"
#include "engine/core/kc_vector3.h"
#include "engine/scene/kc_base.h"

namespace KEL
{
// The sort key every behaviour class starts with: 3.4e38, the float with the bits 0x7F7FC99E.
inline constexpr float kcBOT_SORT_KEY = 3.4e38f;

// DERIVED supplies int fUpdate(). With FINISH_CALLBACK, message 39 stores its
// word d as the callback that fFinish fires.
template <typename DERIVED, bool FINISH_CALLBACK = true> class KC_BOT : public KC_BASE
{
  public:
    explicit KC_BOT(const char* name)
    {
        m_name = name;
        m_draw_level = 0;
        m_sort_key = kcBOT_SORT_KEY;
    }

    int message(int number, intptr_t /*a*/, intptr_t /*b*/, intptr_t /*c*/, intptr_t d) override
    {
        if (number == KC_MSG_UPDATE)
            return static_cast<DERIVED*>(this)->fUpdate();
        if (number == KC_MSG_SET_FINISH_CALLBACK && FINISH_CALLBACK)
            m_finish_callback = reinterpret_cast<KC_CALLBACK*>(d);
        return KC_BASE_CONTINUE;
    }

    KC_CALLBACK* fGetFinishCallback() const { return m_finish_callback; }

  protected:
    // Fires the finish callback (when one is set) and answers -113.
    int fFinish()
    {
        if (m_finish_callback)
            KC_CALLBACK::fCall(m_finish_callback, 0);
        return KC_BASE_FINISHED;
    }

    KC_CALLBACK* m_finish_callback = nullptr;
};

// The frame time every behaviour advances by, in seconds.
inline float fBotFrameTime()
{
    return kcFRAME_TIME;
}

// Counts a delay down by one tick; true while it is still running.
inline bool fDelayRunning(float& delay)
{
    if (delay <= 0.0f)
        return false;
    delay -= fBotFrameTime();
    return true;
}

// The same, running onEnd on the tick at which the delay runs out.
template <typename ON_END> bool fDelayRunning(float& delay, ON_END onEnd)
{
    if (!fDelayRunning(delay))
        return false;
    if (delay <= 0.0f)
        onEnd();
    return true;
}

// How a behaviour's change becomes its per-second direction.
enum class KC_DIRECTION_KIND
{
    UNIT,   // the change divided by its length (zero stays zero)
    CHANGE, // the change itself: the speed is a multiple of the whole change per second
};

// The time and speed rule: with the change's length D, a missing time or speed
// is derived from the other (both missing: time 1 and speed D).
inline void fApplyTimeSpeedRule(float& time, float& speed, float distance)
{
    if (time == 0.0f && speed == 0.0f)
    {
        time = 1.0f;
        speed = distance;
    }
    else if (time == 0.0f)
        time = distance / speed;
    else if (speed == 0.0f)
        speed = distance / time;
}

inline KC_VECTOR3 fMakeDirection(const KC_VECTOR3& change, KC_DIRECTION_KIND kind)
{
    if (kind == KC_DIRECTION_KIND::CHANGE)
        return change;
    KC_VECTOR3 unit = change;
    if (!unit.fIsZero())
        unit.fNormalize();
    return unit;
}
} // namespace KEL
