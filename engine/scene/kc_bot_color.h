#pragma once
// After a delay, blends a mesh's colour channel by channel to a target colour
// over a duration, then sets the target exactly. The mesh is reached through
// its vertex array (a KC_MESH is one); the start colour is its first vertex's.
#include "engine/core/kc_vertex_array.h"
#include "engine/scene/kc_bot.h"

namespace KEL
{
class KC_BOT_COLOR : public KC_BOT<KC_BOT_COLOR>
{
  public:
    // mesh must hold at least one vertex and outlive the behaviour.
    KC_BOT_COLOR(KC_VERTEX_ARRAY* mesh, float duration, KC_COLOR target, float delay);

    void fStart();
    int fUpdate();

    KC_VERTEX_ARRAY* m_mesh;
    KC_COLOR m_target;
    int32_t m_red_change = 0;
    int32_t m_green_change = 0;
    int32_t m_blue_change = 0;
    int32_t m_alpha_change = 0;
    KC_COLOR m_start;
    float m_elapsed = 0.0f;
    float m_duration;
    float m_time_left;
    float m_delay;
};
} // namespace KEL
