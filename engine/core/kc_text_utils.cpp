/*
 * Free helpers that turn text into numbers and back, move between narrow and wide strings one unit
 * at a time, and cut text at a separator. None keeps state between calls; only fSplit changes its
 * argument.
 */
#include "engine/core/kc_text_utils.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace KEL
{
int fStringToInt(const std::string& text)
{
    size_t position = 0;
    while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position])))
        ++position;
    bool negative = false;
    if (position < text.size() && (text[position] == '+' || text[position] == '-'))
        negative = text[position++] == '-';
    // The 0x prefix is skipped only when a hex digit follows it, so "0x" alone reads as the single
    // digit 0.
    if (position + 1 < text.size() && text[position] == '0' &&
        (text[position + 1] == 'x' || text[position + 1] == 'X') && position + 2 < text.size() &&
        std::isxdigit(static_cast<unsigned char>(text[position + 2])))
        position += 2;
    uint32_t value = 0;
    bool anyDigit = false;
    for (; position < text.size() && std::isxdigit(static_cast<unsigned char>(text[position])); ++position)
    {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[position])));
        uint32_t digit = (c >= 'a') ? static_cast<uint32_t>(c - 'a' + 10) : static_cast<uint32_t>(c - '0');
        // Unsigned arithmetic wraps instead of overflowing, so past eight digits only the low 32
        // bits remain.
        value = value * 16u + digit;
        anyDigit = true;
    }
    if (!anyDigit)
        return 0;
    if (negative)
        value = 0u - value;
    return static_cast<int>(value);
}

std::wstring fFloatToWString(float value)
{
    std::wostringstream stream;
    // Default stream format with six significant digits: 1234567.0f becomes "1.23457e+06".
    stream << value;
    return stream.str();
}

std::wstring fIntToWString(int32_t value)
{
    return std::to_wstring(value);
}

std::wstring fToWide(const std::string& text)
{
    std::wstring wide;
    wide.reserve(text.size());
    for (char c : text)
        wide.push_back(
            static_cast<wchar_t>(static_cast<uint16_t>(static_cast<int16_t>(static_cast<signed char>(c)))));
    return wide;
}

std::string fToNarrow(const std::wstring& text)
{
    std::string narrow;
    narrow.reserve(text.size());
    for (wchar_t c : text)
        narrow.push_back(static_cast<char>(static_cast<uint32_t>(c) & 0xFFu));
    return narrow;
}

int fCountBlanks(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), ' '));
}

void fToForwardSlashes(std::string& text)
{
    std::replace(text.begin(), text.end(), '\\', '/');
}

std::vector<std::string> fSplit(std::string& text, char separator, bool drop)
{
    std::vector<std::string> parts;
    while (!text.empty())
    {
        size_t found = text.find(separator);
        // A trailing separator leaves the text empty and ends the loop, so "a," gives only "a";
        // empty input gives no parts.
        if (found == std::string::npos)
        {
            parts.push_back(text);
            break;
        }
        parts.push_back(text.substr(0, drop ? found : found + 1));
        text.erase(0, found + 1);
    }
    return parts;
}

uint32_t fHexToInt(const std::string& text)
{
    return static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
}
} // namespace KEL
