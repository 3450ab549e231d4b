#pragma once
// The trail a removed tile leaves behind: every spawn period while its
// lifetime lasts, the position of its first source sprite is recorded, and
// every source sprite is drawn at every recorded position, fading and
// shrinking from the newest copy to the oldest.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/kc_vector2.h"

namespace KEL
{
class KC_SPRITE;
}

class MOTION_TRAIL
{
  public:
    float lifetime = 0.0f;
    float age = 0.0f;
    float spawn_timer = 0.0f;
    float spawn_period = 0.0f;
    int32_t max_copies = 0;
    bool blend = false;                    // copies are drawn additive
    std::deque<KEL::KC_VECTOR2> positions; // newest first
    std::vector<KEL::KC_SPRITE*> sources;  // not owned

    MOTION_TRAIL() = default;

    // Clears the timers, the positions and the sources; the blend switch
    // comes from the constants. The caller appends the sources.
    void fSetup(float seconds, float period, int32_t copies, bool additive);
    void fUpdate(float dt);
    void fDraw();
};
