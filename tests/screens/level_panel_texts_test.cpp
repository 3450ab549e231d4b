// The level panels' rules: task values as the lines show them, tasks met at
// and past their limits, the stars they give, the star pulse's walk, and the
// filling of a localised text's one placeholder.
#include <gtest/gtest.h>

#include "game/screens/level_panel_texts.h"

namespace
{
using TEXTS = LEVEL_PANEL_TEXTS;

TEST(LevelPanelTexts, TimeTextIsMinutesAndSecondsWithLeadingZeros)
{
    const struct
    {
        int32_t seconds;
        const wchar_t* text;
    } cases[] = {{90, L"01:30"}, {6000, L"100:00"}, {5, L"00:05"},  {600, L"10:00"}, {725, L"12:05"},
                 {0, L"00:00"},  {59, L"00:59"},    {60, L"01:00"}, {-3, L"00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(TEXTS::fTimeText(c.seconds), c.text) << c.seconds;
}

TEST(LevelPanelTexts, ATaskValueIsATimeOnlyForTimeTasks)
{
    EXPECT_EQ(TEXTS::fTaskValueText(TEXTS::TASK_TIME, 90), L"01:30");
    EXPECT_EQ(TEXTS::fTaskValueText(TEXTS::TASK_MOVES, 50), L"50");
    EXPECT_EQ(TEXTS::fTaskValueText(TEXTS::TASK_MONEY, 1000), L"1000");
    EXPECT_EQ(TEXTS::fTaskValueText(7, 90), L"90");
}

// Each task at and past its limit, and the stars of a level with that task first and none second.
TEST(LevelPanelTexts, TasksAtAndPastTheirLimitsGiveTheirStars)
{
    const struct
    {
        int32_t type, value, pairs;
        int64_t score;
        float time;
        bool met;
    } cases[] = {
        {TEXTS::TASK_MOVES, 50, 50, 0, 0.0f, true},
        {TEXTS::TASK_MOVES, 50, 51, 0, 0.0f, false},
        {TEXTS::TASK_MOVES, 50, 0, 0, 0.0f, true},
        {TEXTS::TASK_MONEY, 1000, 0, 1000, 0.0f, true},
        {TEXTS::TASK_MONEY, 1000, 0, 999, 0.0f, false},
        {TEXTS::TASK_MONEY, 1000, 0, 5000000000LL, 0.0f, true},
        {TEXTS::TASK_TIME, 90, 0, 0, 90.0f, true},
        {TEXTS::TASK_TIME, 90, 0, 0, 90.5f, false},
        {TEXTS::TASK_TIME, 90, 0, 0, 12.0f, true},
        {9, 90, 0, 0, 0.0f, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " value " << c.value);
        EXPECT_EQ(TEXTS::fTaskMet(c.type, c.value, c.pairs, c.score, c.time), c.met);
        const int stars = 1 + (c.met ? 1 : 0);
        EXPECT_EQ(TEXTS::fNextStar(1, c.met, false), stars);
    }
}

TEST(LevelPanelTexts, TheStarPulseWalksOnlyOntoEarnedStars)
{
    const struct
    {
        int32_t from;
        bool met1, met2;
        int32_t to;
    } cases[] = {{1, false, false, 1}, {1, true, false, 2}, {1, true, true, 2}, {2, true, true, 3},
                 {1, false, true, 3},  {2, true, false, 2}, {3, true, true, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(TEXTS::fNextStar(c.from, c.met1, c.met2), c.to) << c.from << c.met1 << c.met2;
}

TEST(LevelPanelTexts, AFilledTextReplacesItsPlaceholderAndIsNeverAFormat)
{
    EXPECT_EQ(TEXTS::fFill(L"Score at least %s", L"%s", L"1000"), L"Score at least 1000");
    EXPECT_EQ(TEXTS::fFill(L"Remove the special tiles: %i", L"%i", L"7"), L"Remove the special tiles: 7");
    // Other conversions stay as they are: nothing reads an argument that was never given.
    EXPECT_EQ(TEXTS::fFill(L"%d%% of %s %n", L"%s", L"50"), L"%d%% of 50 %n");
    // A translation without the placeholder still shows the value.
    EXPECT_EQ(TEXTS::fFill(L"Moves", L"%s", L"50"), L"Moves 50");
    EXPECT_EQ(TEXTS::fFill(L"", L"%i", L"3"), L"3");
    // The value is data too: its '%' is kept, and only the first placeholder is filled.
    EXPECT_EQ(TEXTS::fFill(L"%s and %s", L"%s", L"%s"), L"%s and %s");
}
} // namespace

TEST(LevelPanelTexts, ALineKeepsItsSizeWhileItFitsAndShrinksToTheRoomAfter)
{
    const struct
    {
        int width, room;
        float scale;
    } cases[] = {{100, 148, 1.0f}, {148, 148, 1.0f}, {222, 148, 148.0f / 222.0f},
                 {0, 148, 1.0f},   {50, 0, 0.25f},   {1000, 10, 0.25f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(TEXTS::fFitScale(c.width, c.room), c.scale) << c.width << " in " << c.room;
}
