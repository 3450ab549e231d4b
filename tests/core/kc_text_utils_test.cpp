/*
 * Checks the text helpers. fSplit consumes the string it is given and returns the pieces, with or
 * without their separators. fStringToInt and fHexToInt read hexadecimal. The remaining checks
 * cover the wide and narrow conversions, blank counting, slash conversion and
 * number-to-wide-string formatting. Table rows print their input when they fail.
 */
#include <gtest/gtest.h>

#include "engine/core/kc_text_utils.h"

using namespace KEL;

TEST(KC_TEXT_UTILS, SplitKeepsEmptyPartsAndOptionallySeparators)
{
    struct CASE
    {
        std::string text;
        char separator;
        bool drop;
        std::vector<std::string> parts;
        // What fSplit leaves in its argument: the text after the last separator, which is also the
        // last part, or nothing when the text ends with a separator.
        std::string left;
    } cases[] = {
        {"a,,b", ',', true, {"a", "", "b"}, "b"},
        {"a,,b", ',', false, {"a,", ",", "b"}, "b"},
        {"C:/x/y/", '/', false, {"C:/", "x/", "y/"}, ""},
        {"ui logo.png", ' ', true, {"ui", "logo.png"}, "logo.png"},
        {"", ' ', true, {}, ""},
        {"end,", ',', true, {"end"}, ""},
    };
    for (CASE& c : cases)
    {
        // fSplit edits its argument, so each case works on a copy.
        std::string text = c.text;
        EXPECT_EQ(fSplit(text, c.separator, c.drop), c.parts) << c.text;
        EXPECT_EQ(text, c.left) << c.text;
    }
}

TEST(KC_TEXT_UTILS, StringToIntReadsHexadecimal)
{
    struct CASE
    {
        const char* text;
        int value;
    } cases[] = {{"10", 16},
                 {"1A", 26},
                 {"-7", -7},
                 {"12xyz", 18},
                 {"", 0},
                 {"xyz", 0},
                 {"FF00FF00", static_cast<int>(0xFF00FF00u)},
                 {"0x1f", 31},
                 {"  ff", 255}};
    // fStringToInt reads base 16 even without 0x, so "10" is 16. It skips leading blanks, takes a
    // sign, stops at the first non-hex character ("12xyz" gives 0x12 = 18) and gives 0 for an
    // unreadable string. Values above the int maximum keep their 32-bit pattern.
    for (const CASE& c : cases)
        EXPECT_EQ(fStringToInt(c.text), c.value) << c.text;
}

TEST(KC_TEXT_UTILS, HexWideAndNarrowConversions)
{
    EXPECT_EQ(fHexToInt("FF8000"), 16744448u);
    EXPECT_EQ(fHexToInt("0x1A"), 26u);
    EXPECT_EQ(fHexToInt("zz"), 0u);
    // The lone byte is sign-extended rather than decoded, which leaves 0xFFC3 in the low 16 bits.
    std::wstring wide = fToWide(std::string(1, '\xC3'));
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(static_cast<uint32_t>(wide[0]) & 0xFFFFu, 0xFFC3u);
    // Narrowing keeps only the low byte of each wide character, so 0x0142 becomes 0x42.
    EXPECT_EQ(fToNarrow(L"A\x0142"), std::string("A\x42"));
    EXPECT_EQ(fCountBlanks("nothing"), 0);
    EXPECT_EQ(fCountBlanks("a b c"), 2);
    std::string path = "a\\b\\c";
    fToForwardSlashes(path);
    EXPECT_EQ(path, "a/b/c");
    EXPECT_EQ(fIntToWString(-42), L"-42");
    EXPECT_EQ(fFloatToWString(0.5f), L"0.5");
    // Float text uses six significant digits, so 1234567 switches to exponent form.
    EXPECT_EQ(fFloatToWString(1234567.0f), L"1.23457e+06");
}
