// The trophy card's places on the trophies screen and the wrapping of its
// texts to the width they may take.
#include <gtest/gtest.h>

#include "game/screens/trophy_card.h"

namespace
{
TEST(TrophyCard, PlacesByIdOnTwoPagesOfThreeShelves)
{
    const struct
    {
        int32_t id;
        int x, y;
    } cases[] = {
        {1, 415, 252},         {3, 415, 252},         {4, 741, 252},         {8, 741, 252},
        {9, 415, 452},         {10, 741, 452},        {11, 415, 652},        {12, 741, 652},
        {13, 415 + 1425, 252}, {14, 741 + 1425, 252}, {15, 415 + 1425, 452}, {17, 415 + 1425, 452},
        {18, 741 + 1425, 452}, {20, 741 + 1425, 452}, {21, 415 + 1425, 652}, {23, 415 + 1425, 652},
        {24, 741 + 1425, 652}, {26, 741 + 1425, 652}, {0, -1000, -1000},     {27, -1000, -1000},
        {-9, -1000, -1000},
    };
    for (const auto& c : cases)
    {
        const KEL::KC_POINT at = TROPHY_CARD::fPlaceOf(c.id, 1024, 768);
        EXPECT_EQ(at.x, c.x) << "trophy " << c.id;
        EXPECT_EQ(at.y, c.y) << "trophy " << c.id;
    }
    // Another resolution: the halves are integer divisions, x1 is truncated.
    EXPECT_EQ(TROPHY_CARD::fPlaceOf(1, 1281, 1024).x, 640 - 97);
    EXPECT_EQ(TROPHY_CARD::fPlaceOf(4, 1281, 1024).x, 869);
    EXPECT_EQ(TROPHY_CARD::fPlaceOf(4, 1281, 1024).y, 1024 - 516);
}

TEST(TrophyCard, TextsWrapAtSpacesToTheirWidth)
{
    // Every character is 10 pixels wide.
    auto measure = [](const std::wstring& line) { return static_cast<int>(line.size()) * 10; };
    const struct
    {
        const wchar_t* text;
        int width;
        const wchar_t* wrapped;
    } cases[] = {
        {L"Remove 1 000 pairs.", 200, L"Remove 1 000 pairs."},
        {L"Remove 1 000 pairs.", 120, L"Remove 1 000\npairs."},
        // The number stays whole even where a break would fit, and takes the word before it along.
        {L"Score more than 100 000 points in all.", 160, L"Score more\nthan 100 000\npoints in all."},
        // Where the two do not fit one line, the number goes alone.
        {L"Score more than 100 000 points in all.", 90, L"Score\nmore than\n100 000\npoints in\nall."},
        // A number never ends a text alone on its last line.
        {L"Raise the multiplier to 5.", 240, L"Raise the multiplier\nto 5."},
        {L"Raise the multiplier to 10.", 130, L"Raise the\nmultiplier\nto 10."},
        {L"Поднимите множитель до 15.", 220, L"Поднимите множитель\nдо 15."},
        {L"Raise the multiplier to 5.", 260, L"Raise the multiplier to 5."},
        // A word wider than the width stands alone.
        {L"Grandmastership achieved", 50, L"Grandmastership\nachieved"},
        // Line breaks of the text are kept.
        {L"One two\nthree four five", 100, L"One two\nthree four\nfive"},
        {L"", 100, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TROPHY_CARD::fWrap(c.text, c.width, measure), c.wrapped) << testing::PrintToString(c.text);
}
TEST(TrophyCard, ALongDescriptionShrinksByTenthsUntilItFitsAboveItsFloor)
{
    // Five lines at full size, four at 0.9 and 0.8, three at 0.7; lines of 23 pixels.
    auto lines = [](float scale) { return scale > 0.95f ? 5 : scale > 0.75f ? 4 : 3; };
    const struct
    {
        float room;
        float scale;
    } cases[] = {{115.0f, 1.0f}, {114.0f, 0.9f}, {92.0f, 0.9f}, {91.0f, 0.7f}, {10.0f, 0.7f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(TROPHY_CARD::fTextScale(lines, 23, c.room), c.scale) << "room " << c.room;
}
} // namespace
