#pragma once
// Where the game's picture lies on a screen of another size: one uniform
// scale with bars on two sides (letterbox), or a scale per axis over the
// whole screen (stretch). The renderer draws with it and the window maps the
// pointer back with it, so the picture and the pointer always agree.
// A screen point maps to the game point (screen - m_offset) / m_scale.
#include "engine/core/kc_point.h"
#include "engine/core/kc_vector2.h"

namespace KEL
{
class KC_LETTERBOX
{
  public:
    KC_VECTOR2 m_scale{1.0f, 1.0f};  // game pixels to screen pixels, per axis
    KC_VECTOR2 m_offset{0.0f, 0.0f}; // screen position of the game area's top-left corner
    KC_VECTOR2 m_extent{1.0f, 1.0f}; // the share of the screen's width and height the picture covers

    KC_LETTERBOX() = default;
    KC_LETTERBOX(float scale, const KC_VECTOR2& offset) : m_scale(scale, scale), m_offset(offset) {}

    // The game area of width x height on a screen of screenWidth x
    // screenHeight, as large as it fits with its shape kept, centred. Equal
    // sizes, or a size of 0 or less, give scale 1 and no offset.
    static KC_LETTERBOX fFit(int screenWidth, int screenHeight, int width, int height);
    // The game area stretched over the whole screen.
    static KC_LETTERBOX fStretch(int screenWidth, int screenHeight, int width, int height);

    // A screen point as a game point, each coordinate truncated toward zero.
    KC_POINT fToGame(const KC_POINT& screen) const;
};
} // namespace KEL
