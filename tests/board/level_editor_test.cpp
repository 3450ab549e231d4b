// The level editor's rules that need no display: the half-cell snap, the
// target moves read from the first task's box, and the level names the
// editor turns into file paths.
#include <gtest/gtest.h>

#include "game/board/game_field.h"

// Each case drops the whole part to the multiple of half at or below it and keeps the fraction:
// 100.7 over 24 gives 96 plus 0.7, 45 over 23 gives 23, and 0.5 over 30 stays 0.5 because its
// whole part is already 0.
TEST(LEVEL_EDITOR_RULES, SnapsDownToHalfCellsFromTheScreenEdgeKeepingTheFraction)
{
    struct CASE
    {
        float value;
        int32_t half;
        float snapped;
    };
    const CASE cases[] = {
        {100.7f, 24, 96.7f}, {96.0f, 24, 96.0f}, {23.0f, 23, 23.0f}, {45.0f, 23, 23.0f},
        {0.5f, 30, 0.5f},    {59.0f, 30, 30.0f}, {60.0f, 30, 60.0f},
    };
    for (const CASE& c : cases)
        EXPECT_FLOAT_EQ(GAME_FIELD::fSnapToHalfCell(c.value, c.half), c.snapped)
            << c.value << " / " << c.half;
}

TEST(LEVEL_EDITOR_RULES, TargetMovesComeFromTheLeadingDigits)
{
    EXPECT_EQ(GAME_FIELD::fTargetMovesFromText("12abc"), 12);
    // An empty or null text falls back to 10 moves, text with no leading digit gives 0, and a run
    // of digits too large for int32_t stops at INT32_MAX.
    EXPECT_EQ(GAME_FIELD::fTargetMovesFromText(""), 10);
    EXPECT_EQ(GAME_FIELD::fTargetMovesFromText(nullptr), 10);
    EXPECT_EQ(GAME_FIELD::fTargetMovesFromText("abc"), 0);
    EXPECT_EQ(GAME_FIELD::fTargetMovesFromText("99999999999999"), INT32_MAX);
}

TEST(LEVEL_EDITOR_RULES, OnlyPlainNamesBecomeLevelPaths)
{
    std::string path;
    std::string refusal;
    ASSERT_TRUE(GAME_FIELD::fEditorLevelPath(L"tower_2-b", path, refusal));
    EXPECT_EQ(path, "XML/levels/tower_2-b.xml");
    EXPECT_TRUE(refusal.empty());
    // An empty name is not refused; it maps to the default level file.
    ASSERT_TRUE(GAME_FIELD::fEditorLevelPath(L"", path, refusal));
    EXPECT_EQ(path, "XML/levels/default.xml");

    const std::wstring refused[] = {
        L"a/b",    L"../../etc/passwd",
        L"..",     L"my level",
        L" lead",  L"tab\there",
        L"башня",  L"café",
        L"a\\b",   L"a.xml",
        L"name\n", L"a:b",
        L"~",      std::wstring(65, L'a'),
    };
    for (const std::wstring& name : refused)
    {
        // Seeding path lets each refused name show that a refusal leaves the output untouched
        // while still filling refusal with a reason.
        path = "unchanged";
        EXPECT_FALSE(GAME_FIELD::fEditorLevelPath(name, path, refusal)) << name.size();
        EXPECT_FALSE(refusal.empty());
        EXPECT_EQ(path, "unchanged");
    }
}
