#pragma once
// The 20-byte vertex of the point-sprite ring: position, size in pixels and
// colour. Every particle record begins with one.
#include "engine/core/kc_color.h"

namespace KEL
{
struct KC_POINT_VERTEX
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float m_size = 0.0f;
    KC_COLOR m_colour;

    float fGetSize() const { return m_size; }
    void fSetSize(float size) { m_size = size; }
};

static_assert(sizeof(KC_POINT_VERTEX) == 20, "position, size and colour without padding");
} // namespace KEL
