// A name fitted to one line of its place: kept when it fits, else cut with
// "..."; line breaks and other control characters are shown as blanks; a name
// of any length is cut without being measured whole.
#include <gtest/gtest.h>

#include "game/screens/name_fit.h"

namespace
{
// Ten pixels a character; counts the characters it was given.
struct COUNTING_MEASURE
{
    size_t* measured;
    int operator()(const std::wstring& line) const
    {
        *measured += line.size();
        return static_cast<int>(line.size()) * 10;
    }
};

TEST(NameFit, ANameIsShownOnOneLineCutToItsRoom)
{
    const struct
    {
        const wchar_t* name;
        int width;
        const wchar_t* shown;
    } cases[] = {
        {L"Ann", 30, L"Ann"},
        {L"Annabel", 70, L"Annabel"},
        {L"Annabel", 69, L"Ann..."},
        {L"Annabel", 59, L"An..."},
        {L"Annabel", 20, L"..."},
        {L"Ann\nline\nline", 200, L"Ann line line"},
        {L"Ann\nline\nline", 60, L"Ann..."},
        {L"Ann line line", 70, L"Ann..."}, // no blank is left before the mark
        {L"\tA\rB\x7f\x85\u2028C", 200, L" A B   C"},
        {L"", 30, L""},
    };
    for (const auto& c : cases)
    {
        size_t measured = 0;
        EXPECT_EQ(NAME_FIT::fFit(c.name, COUNTING_MEASURE{&measured}, c.width), c.shown) << c.width;
    }
}

TEST(NameFit, AMillionCharactersAreCutWithoutBeingMeasuredWhole)
{
    size_t measured = 0;
    const std::wstring name = L"Ann" + std::wstring(999997, L'x');
    EXPECT_EQ(NAME_FIT::fFit(name, COUNTING_MEASURE{&measured}, 80), L"Annxx...");
    EXPECT_LT(measured, 50000u);
    // However narrow the glyphs: a name past what any place can show is cut.
    EXPECT_EQ(NAME_FIT::fFit(
                  name, [](const std::wstring&) { return 0; }, 80)
                  .size(),
              NAME_FIT::MOST_SHOWN + 3);
}
} // namespace
