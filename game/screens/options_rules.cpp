#include "game/screens/options_rules.h"

#include <algorithm>
#include <charconv>

float OPTIONS_RULES::fPreviewVolume(float ratio)
{
    return ratio < SILENT_BELOW ? 0.0f : ratio;
}

float OPTIONS_RULES::fStoredVolume(float ratio)
{
    float volume = fPreviewVolume(ratio);
    if (volume <= STORED_SILENT_AT_MOST)
        return 0.0f;
    if (volume >= STORED_FULL_AT_LEAST)
        return 1.0f;
    return volume;
}

float OPTIONS_RULES::fShownPercent(float volume)
{
    return std::clamp(volume, SHOWN_MIN, SHOWN_MAX) * 100.0f;
}

int32_t OPTIONS_RULES::fTileSetIndex(const std::string& stored, int32_t count)
{
    if (count <= 0)
        return -1;
    int32_t number = 0;
    const char* end = stored.data() + stored.size();
    auto [stop, error] = std::from_chars(stored.data(), end, number);
    const bool whole = error == std::errc() && stop == end;
    // An index that no set has must never pick a picture: the first set stands in.
    if (!whole || number < 1 || number > count)
        return 0;
    return number - 1;
}

OPTIONS_RULES::BARS OPTIONS_RULES::fLetterboxBars(KEL::KC_POINT desktop, KEL::KC_POINT game)
{
    BARS bars;
    if (desktop.x <= 0 || desktop.y <= 0 || game.x <= 0 || game.y <= 0)
        return bars;
    // Whole numbers, so that a desktop of the picture's shape is recognised exactly.
    const int64_t dw = desktop.x, dh = desktop.y, gw = game.x, gh = game.y;
    if (dh * gw == dw * gh)
        return bars;
    if (dh * gw > dw * gh)
        bars.top_bottom = true;
    else
        bars.side = true;
    return bars;
}
