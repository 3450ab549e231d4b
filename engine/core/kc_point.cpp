/*
 * Text form and integer distance for the point. Both text helpers keep their work in static
 * storage shared by every point, which the next call replaces.
 */
#include "engine/core/kc_point.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/kc_text_utils.h"

namespace KEL
{
const char* KC_POINT::fToString() const
{
    static char buffer[48];
    // Precision on %i sets a minimum digit count, so (5, -12) prints "005 -012".
    std::snprintf(buffer, sizeof buffer, "%.*i %.*i", 3, x, 3, y);
    return buffer;
}

void KC_POINT::fFromString(const char* text)
{
    static std::vector<std::string> parts;
    std::string copy = text ? text : "";
    parts = fSplit(copy, ' ', true);
    if (parts.size() < 2)
        return;
    x = std::atoi(parts[0].c_str());
    y = std::atoi(parts[1].c_str());
}

int KC_POINT::fDistance(const KC_POINT& other) const
{
    double dx = static_cast<double>(x) - other.x;
    double dy = static_cast<double>(y) - other.y;
    // Truncated toward zero: (0, 0) to (1, 1) is √2 ≈ 1.41, giving 1. Doubles keep the squared
    // differences from overflowing int.
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}
} // namespace KEL
