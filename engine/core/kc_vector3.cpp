/*
 * Out-of-line three-component work: the three-decimal text form, parsing, the component extremes,
 * normalising, an angle measure, and transforming by a matrix. The transform is left entirely to
 * the matrix.
 */
#include "engine/core/kc_vector3.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/kc_matrix.h"
#include "engine/core/kc_text_utils.h"

namespace KEL
{
namespace
{
constexpr float kcPI = 3.1415927f;
}

const char* KC_VECTOR3::fToString() const
{
    static char buffer[144];
    // Three decimals each: (1, 2.5, -3) prints "1.000 2.500 -3.000" into a buffer that the next
    // call overwrites.
    std::snprintf(buffer, sizeof buffer, "%.*f %.*f %.*f", 3, x, 3, y, 3, z);
    return buffer;
}

void KC_VECTOR3::fFromString(const char* text)
{
    static std::vector<std::string> parts;
    std::string copy = text ? text : "";
    parts = fSplit(copy, ' ', true);
    // All three parts are needed; with fewer, the vector is left as it was.
    if (parts.size() < 3)
        return;
    x = static_cast<float>(std::atof(parts[0].c_str()));
    y = static_cast<float>(std::atof(parts[1].c_str()));
    z = static_cast<float>(std::atof(parts[2].c_str()));
}

float KC_VECTOR3::fMin() const
{
    return std::min({x, y, z});
}
float KC_VECTOR3::fMax() const
{
    return std::max({x, y, z});
}

float KC_VECTOR3::fNormalize()
{
    float length = fLength();
    if (length == 0.0f)
        return 0.0f;
    x /= length;
    y /= length;
    z /= length;
    return length;
}

float KC_VECTOR3::fAngleTo(const KC_VECTOR3& other) const
{
    float c = fDot(other) / (other.fLength() * fLength());
    float sign = x * other.y * z - y * other.x * other.z;
    // acos gives 0 to π; when the sign term is not positive, the result becomes 2π minus that
    // angle.
    if (sign > 0.0f)
        return std::acos(c);
    return (kcPI - std::acos(c)) + kcPI;
}
KC_VECTOR3& KC_VECTOR3::fTransformCoord(const KC_MATRIX& matrix)
{
    matrix.fTransformCoord(*this);
    return *this;
}
} // namespace KEL
