/*
 * Converts attribute text with the C library parsers. Each attribute overload passes as_string,
 * empty for a missing attribute, to a text overload or helper. fSaturate clamps doubles to the
 * int32 range, and fUnsignedWithBase refuses signs that strtoull would wrap and caps at 32 bits.
 */
#include "game/data/xml_values.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
// NaN gives 0; 3e9 gives 2147483647; -2.7 truncates to -2.
int32_t fSaturate(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// strtoul as a 32-bit C library reads it, a magnitude beyond 32 bits
// saturating, but a negative number reads as 0, as no number does: strtoul
// would wrap "-7" to 4294967289, and a save would write that back as a value
// the file never held.
uint32_t fUnsignedWithBase(const char* text, int base)
{
    const char* start = text;
    while (*start == ' ' || *start == '\t' || *start == '\n' || *start == '\r' || *start == '\f' ||
           *start == '\v')
        ++start;
    if (*start == '-')
        return 0;
    if (*start == '+')
        ++start;
    // After a '+', a second sign reaching strtoull as "-7" would be negated and wrap.
    if (*start == '+' || *start == '-') // a second sign is not a number
        return 0;
    // strtoull sets ERANGE only on overflow and leaves errno alone otherwise, so it is cleared
    // first.
    errno = 0;
    unsigned long long magnitude = std::strtoull(start, nullptr, base);
    // Base 16 "1FFFFFFFF" fits in 64 bits but exceeds 0xFFFFFFFF, so it also saturates.
    if (errno == ERANGE || magnitude > 0xFFFFFFFFull)
        return 0xFFFFFFFFu;
    return static_cast<uint32_t>(magnitude);
}
} // namespace

std::string XML_VALUES::fText(const pugi::xml_attribute& attribute)
{
    return attribute.as_string();
}

bool XML_VALUES::fSwitch(const pugi::xml_attribute& attribute)
{
    return std::string(attribute.as_string()) == "true";
}

int32_t XML_VALUES::fInt(const pugi::xml_attribute& attribute)
{
    return fInt(attribute.as_string());
}

int32_t XML_VALUES::fInt(const char* text)
{
    // "12.9" gives 12, "abc" 0, and "99999999999" clamps to 2147483647.
    long long value = std::strtoll(text, nullptr, 10);
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

float XML_VALUES::fFloat(const pugi::xml_attribute& attribute)
{
    return fFloat(attribute.as_string());
}

float XML_VALUES::fFloat(const char* text)
{
    return static_cast<float>(std::strtod(text, nullptr));
}

int32_t XML_VALUES::fTruncatedInt(const pugi::xml_attribute& attribute)
{
    // Passing through float loses precision above 2^24: "16777217" comes back as 16777216.
    return fSaturate(double(fFloat(attribute)));
}

int32_t XML_VALUES::fWholeNumber(const pugi::xml_attribute& attribute)
{
    // Parsing straight to double keeps every 32-bit integer exact, unlike fTruncatedInt.
    return fSaturate(std::strtod(attribute.as_string(), nullptr));
}

uint32_t XML_VALUES::fUnsigned(const pugi::xml_attribute& attribute)
{
    return fUnsignedWithBase(attribute.as_string(), 10);
}

uint32_t XML_VALUES::fHexColor(const pugi::xml_attribute& attribute)
{
    return fHexColor(attribute.as_string());
}

uint32_t XML_VALUES::fHexColor(const char* text)
{
    return fUnsignedWithBase(text, 16);
}
