#pragma once
// Helpers for driving behaviours at fixed time steps.
#include <vector>

#include "engine/core/kc_callback.h"
#include "engine/core/kc_timer.h"
#include "engine/scene/kc_base.h"

namespace SCENE_TEST
{
// Sets the frame time and sends one update.
inline int fTick(KEL::KC_BASE& bot, float dt)
{
    kcFRAME_TIME = dt;
    return bot.fUpdate();
}

// Counts how often a finish callback fired; the callback's user pointer is the counter.
struct FIRE_COUNTER
{
    int m_count = 0;
    KEL::KC_CALLBACK m_callback{&FIRE_COUNTER::fOnFire, "counter", this};

    static void fOnFire(intptr_t user) { ++reinterpret_cast<FIRE_COUNTER*>(user)->m_count; }
    intptr_t fWord() { return reinterpret_cast<intptr_t>(&m_callback); }
};

// Attaches the counter as the behaviour's finish callback (message 39).
inline void fAttach(KEL::KC_BASE& bot, FIRE_COUNTER& counter)
{
    bot.message(KEL::KC_MSG_SET_FINISH_CALLBACK, 0, 0, 0, counter.fWord());
}
} // namespace SCENE_TEST
