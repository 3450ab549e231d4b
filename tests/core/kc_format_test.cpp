/*
 * Exercises fPrintW, a bounded wide-character formatter, against expected output: flags, width and
 * precision of the supported conversions, unsupported letters left as text, null strings, and
 * cutting at the buffer's end. Every call's returned count is checked against the length actually
 * stored. The buffer tests fill it with '#' first, so any write past the given size shows up.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/kc_format.h"

using namespace KEL;

TEST(KC_FORMAT, Conversions)
{
    struct CASE
    {
        std::wstring expected;
        std::wstring produced;
    };
    auto print = [](const wchar_t* format, auto... arguments)
    {
        wchar_t buffer[64];
        int count = fPrintW(buffer, 64, format, arguments...);
        // The count is the number of characters stored, not what the whole format would need; a
        // cut conversion below returns 5.
        EXPECT_EQ(count, static_cast<int>(std::wstring(buffer).size())) << format;
        return std::wstring(buffer);
    };
    // The 0 flag pads only numbers, a width narrower than the number never shortens it (12345
    // under %2i), an unsupported letter such as x or u is written alone with its % and width
    // dropped, and a % or an unfinished specification at the end writes nothing.
    const CASE cases[] = {
        {L"00042", print(L"%05i", 42)},
        {L"   42", print(L"%5i", 42)},
        {L"12345", print(L"%2i", 12345)},
        {L"0", print(L"%d", 0)},
        {L"     abc", print(L"%8s", L"abc")},
        {L"     abc", print(L"%08s", L"abc")}, // the 0 flag does not change string padding
        {L"abc", print(L"%.1s", L"abc")},      // precision is not used for strings
        {L"100%", print(L"100%%")},
        {L"x=1.50", print(L"x=%.2f", 1.5)},
        {L"  3.1", print(L"%5.1lf", 3.14159)},
        {L"x", print(L"%5x", 7)},
        {L"a u b", print(L"a %u b", 1)}, // u is not supported: written as text
        {L"-42", print(L"%d", -42)},
        {L"  -42", print(L"%5d", -42)},
        {L"-0042", print(L"%05d", -42)},
        {L"-2147483648", print(L"%i", -2147483647 - 1)},
        {L"[]", print(L"[%s]", static_cast<const wchar_t*>(nullptr))},
        {L"[]", print(L"[%3s]", static_cast<const wchar_t*>(nullptr))}, // no padding either
        {L"7 of 9: Seven", print(L"%d of %i: %s", 7, 9, L"Seven")},
        {L"end", print(L"end%")},
        {L"end", print(L"end%05.2l")},
        {L"\u00e9\u4e2d", print(L"%s", L"\u00e9\u4e2d")},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(c.produced, c.expected);
}

TEST(KC_FORMAT, OutputIsBoundedAndTerminated)
{
    wchar_t buffer[16];
    for (wchar_t& c : buffer)
        c = L'#';
    // A size of 6 leaves room for five characters and the terminator.
    EXPECT_EQ(fPrintW(buffer, 6, L"0123456789"), 5);
    EXPECT_EQ(std::wstring(buffer), L"01234");
    EXPECT_EQ(buffer[6], L'#'); // nothing past the given size

    // Each conversion is cut at the buffer's end.
    struct CUT
    {
        std::wstring text;
        int count;
    };
    auto cut = [&buffer](const wchar_t* format, auto argument)
    {
        for (wchar_t& ch : buffer)
            ch = L'#';
        int count = fPrintW(buffer, 6, format, argument);
        EXPECT_EQ(buffer[6], L'#') << format;
        return CUT{std::wstring(buffer), count};
    };
    // Each case reaches the cut at a different place: inside padding, inside zero padding, inside
    // a float's digits, inside a number after text, and inside a string argument.
    const std::pair<CUT, const wchar_t*> cases[] = {
        {cut(L"%10s", L"x"), L"     "},  {cut(L"%010i", 1), L"00000"},       {cut(L"%f", 1.0), L"1.000"},
        {cut(L"ab%d", 12345), L"ab123"}, {cut(L"abcd%s", L"xyz"), L"abcdx"},
    };
    for (const auto& [result, expected] : cases)
    {
        EXPECT_EQ(result.text, expected);
        EXPECT_EQ(result.count, 5) << expected;
    }

    buffer[0] = L'#';
    // Size 0 writes nothing at all, not even a terminator, while size 1 writes only the
    // terminator.
    EXPECT_EQ(fPrintW(buffer, 0, L"abc"), 0);
    EXPECT_EQ(buffer[0], L'#');
    EXPECT_EQ(fPrintW(buffer, 1, L"abc"), 0);
    EXPECT_EQ(buffer[0], L'\0');
}
