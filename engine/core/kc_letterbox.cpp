/*
 * Builds letterbox and stretch mappings between a game area and a screen, and maps screen points
 * back to game points. fFit takes the smaller of the two axis ratios so the whole area fits,
 * centres it, and records the share of the screen it covers. fStretch keeps one ratio per axis
 * with no offset. fToGame inverts either mapping.
 */
#include "engine/core/kc_letterbox.h"

namespace KEL
{
namespace
{
bool fHasArea(int width, int height)
{
    return width > 0 && height > 0;
}
} // namespace

KC_LETTERBOX KC_LETTERBOX::fFit(int screenWidth, int screenHeight, int width, int height)
{
    KC_LETTERBOX letterbox;
    if ((width == screenWidth && height == screenHeight) || !fHasArea(width, height) ||
        !fHasArea(screenWidth, screenHeight))
        return letterbox;
    const float sx = static_cast<float>(screenWidth) / static_cast<float>(width);
    const float sy = static_cast<float>(screenHeight) / static_cast<float>(height);
    // Example: a 1920x1080 screen and an 800x600 game give sx 2.4 and sy 1.8, so scale 1.8, area
    // 1440x1080, offset (240, 0) and extent (0.75, 1).
    const float scale = sx > sy ? sy : sx;
    const KC_VECTOR2 screen(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    const KC_VECTOR2 area(static_cast<float>(width) * scale, static_cast<float>(height) * scale);
    letterbox.m_scale.fSet(scale, scale);
    letterbox.m_offset = (screen - area) / 2.0f;
    // Exactly 1 on the axis the picture fills.
    letterbox.m_extent.fSet(scale / sx, scale / sy);
    return letterbox;
}

KC_LETTERBOX KC_LETTERBOX::fStretch(int screenWidth, int screenHeight, int width, int height)
{
    KC_LETTERBOX stretch;
    if (!fHasArea(width, height) || !fHasArea(screenWidth, screenHeight))
        return stretch;
    stretch.m_scale.fSet(static_cast<float>(screenWidth) / static_cast<float>(width),
                         static_cast<float>(screenHeight) / static_cast<float>(height));
    return stretch;
}

KC_POINT KC_LETTERBOX::fToGame(const KC_POINT& screen) const
{
    const KC_VECTOR2 point(static_cast<float>(screen.x), static_cast<float>(screen.y));
    const KC_VECTOR2 game = (point - m_offset) / m_scale;
    // Truncation toward zero folds the edge of the bar in: in the example above, screen x 239
    // gives (239 - 240) / 1.8 = -0.55, which becomes 0.
    return KC_POINT(static_cast<int>(game.x), static_cast<int>(game.y));
}
} // namespace KEL
