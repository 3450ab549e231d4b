/*
 * Keeps the positions of the first source sprite, newest first, and draws every source sprite at
 * each of them, fading and shrinking with age. fUpdate fills and trims the deque; fDraw only reads
 * it and restores each sprite's color, scale and blend after every copy.
 */
#include "game/board/motion_trail.h"

#include "engine/render/kc_sprite.h"

void MOTION_TRAIL::fSetup(float seconds, float period, int32_t copies, bool additive)
{
    lifetime = seconds;
    spawn_period = period;
    max_copies = copies;
    age = 0.0f;
    spawn_timer = 0.0f;
    blend = additive;
    positions.clear();
    sources.clear();
}

void MOTION_TRAIL::fUpdate(float dt)
{
    if (sources.empty())
        return;
    // The timer builds up to spawn_period, and only the next update spawns, adding the whole timer
    // to age.
    if (spawn_period > spawn_timer)
    {
        spawn_timer += dt;
        return;
    }
    age += spawn_timer;
    spawn_timer = 0.0f;
    if (age < lifetime)
        positions.push_front(sources.front()->fGetPosition());
    if (!positions.empty() && (int32_t(positions.size()) >= max_copies || age >= lifetime))
        positions.pop_back();
}

void MOTION_TRAIL::fDraw()
{
    if (sources.empty())
        return;
    const float n = float(positions.size());
    float i = 0.0f;
    for (const KEL::KC_VECTOR2& position : positions)
    {
        i += 1.0f;
        // With four copies, alpha runs 191, 127, 63, 0 and scale runs 0.9, 0.8, 0.7, 0.6, so the
        // oldest copy is invisible.
        const uint32_t alpha = uint32_t((1.0f - i / n) * 255.0f);
        const float scale = 1.0f - i / (2.5f * n);
        for (KEL::KC_SPRITE* sprite : sources)
        {
            if (blend)
                sprite->fSetAdditiveOn();
            sprite->fSetColor(KEL::KC_COLOR((alpha << 24) | 0x00FFFFFFu));
            sprite->fDrawAt(position.x, position.y, 0.0f, scale, scale);
            sprite->fSetColor(KEL::KC_COLOR(0xFFFFFFFFu));
            sprite->fSetScale(1.0f, 1.0f, 1.0f);
            if (blend)
                sprite->fSetAdditiveOff();
        }
    }
}
