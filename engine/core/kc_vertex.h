#pragma once
// The engine's one vertex format: position, normal, packed colour and one
// texture coordinate pair, 36 bytes without padding, exactly as the renderer
// hands it to the GPU (the colour read as normalised BGRA).
#include <cstddef>

#include "engine/core/kc_color.h"

namespace KEL
{
struct KC_VERTEX
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float nx = 0.0f, ny = 0.0f, nz = 0.0f;
    KC_COLOR colour;
    float u = 0.0f, v = 0.0f;

    void fSetPosition(float ax, float ay, float az)
    {
        x = ax;
        y = ay;
        z = az;
    }
    void fSetColor(KC_COLOR c) { colour = c; }
    void fSetUV(float au, float av)
    {
        u = au;
        v = av;
    }
};

static_assert(sizeof(KC_VERTEX) == 36, "the vertex layout is read by the renderer as it stands");
static_assert(offsetof(KC_VERTEX, nx) == 12 && offsetof(KC_VERTEX, colour) == 24 &&
                  offsetof(KC_VERTEX, u) == 28,
              "position, normal, colour, texture coordinates");
} // namespace KEL
