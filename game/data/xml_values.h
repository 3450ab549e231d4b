#pragma once
// How the game reads values out of its own XML files (constants, effect
// timings, the players file). A missing element or attribute reads as empty
// text, which gives 0 for numbers, false for switches and an empty string.
#include <cstdint>
#include <string>

#include <pugixml.hpp>

class XML_VALUES
{
  public:
    // The attribute text unchanged; empty when the attribute is missing.
    static std::string fText(const pugi::xml_attribute& attribute);
    // True only for the exact text "true".
    static bool fSwitch(const pugi::xml_attribute& attribute);
    // Decimal like strtol with base 10 (leading digits; a fraction is cut
    // off), saturated to the 32-bit range.
    static int32_t fInt(const pugi::xml_attribute& attribute);
    static int32_t fInt(const char* text);
    // Like strtod, narrowed to a 32-bit float.
    static float fFloat(const pugi::xml_attribute& attribute);
    static float fFloat(const char* text);
    // Read as a 32-bit float and truncated toward zero.
    static int32_t fTruncatedInt(const pugi::xml_attribute& attribute);
    // A whole number written as an integer or as a float, read in double
    // precision so that every 32-bit value comes back exactly; truncated
    // toward zero and saturated to the 32-bit range.
    static int32_t fWholeNumber(const pugi::xml_attribute& attribute);
    // Decimal like strtoul with base 10, saturated to 32 bits; a negative
    // number, which no unsigned value can be, gives 0 as a missing one does.
    static uint32_t fUnsigned(const pugi::xml_attribute& attribute);
    // Hexadecimal packed ARGB like strtoul with base 16: an optional "0x"
    // prefix, reading stops at the first other character, no digit gives 0
    // and a value beyond 32 bits gives 0xFFFFFFFF; a negative number gives 0.
    static uint32_t fHexColor(const pugi::xml_attribute& attribute);
    static uint32_t fHexColor(const char* text);
};
