/*
 * Out-of-line vector work: the three-decimal text form, parsing, normalising and two angle
 * measures in radians from 0 to 2π.
 */
#include "engine/core/kc_vector2.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/kc_text_utils.h"

namespace KEL
{
namespace
{
constexpr float kcPI = 3.1415927f;
}

const char* KC_VECTOR2::fToString() const
{
    static char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.*f %.*f", 3, x, 3, y);
    return buffer;
}

void KC_VECTOR2::fFromString(const char* text)
{
    static std::vector<std::string> parts;
    std::string copy = text ? text : "";
    parts = fSplit(copy, ' ', true);
    // With fewer than two parts the vector is left unchanged; a part that is not a number reads as
    // 0.
    if (parts.size() < 2)
        return;
    x = static_cast<float>(std::atof(parts[0].c_str()));
    y = static_cast<float>(std::atof(parts[1].c_str()));
}

// Returns the length from before normalising; a zero vector is left as it is and gives 0.
float KC_VECTOR2::fNormalize()
{
    float length = fLength();
    if (length == 0.0f)
        return 0.0f;
    x /= length;
    y /= length;
    return length;
}

// Measured from +x toward +y: (1, -1) gives -π/4 + 2π = 7π/4, and (-1, -1) gives π/4 + π = 5π/4.
float KC_VECTOR2::fAngle() const
{
    if (x > 0.0f)
        return y >= 0.0f ? std::atan(y / x) : std::atan(y / x) + 2.0f * kcPI;
    if (x < 0.0f)
        return std::atan(y / x) + kcPI;
    if (y > 0.0f)
        return kcPI / 2.0f;
    if (y < 0.0f)
        return kcPI * 3.0f / 2.0f;
    return 0.0f;
}

float KC_VECTOR2::fAngleTo(const KC_VECTOR2& other) const
{
    float c = fDot(other) / (other.fLength() * fLength());
    float cross = x * other.y - y * other.x;
    // When the cross term is not positive, 2π minus the acos is returned: (1, 0) to (0, -1) gives
    // 3π/2.
    if (cross > 0.0f)
        return std::acos(c);
    return (kcPI - std::acos(c)) + kcPI;
}
} // namespace KEL
