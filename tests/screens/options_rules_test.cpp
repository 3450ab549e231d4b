// The options panel's rules: volumes heard, stored and shown, the stored tile
// set read back safely, and the bars around the picture in full screen.
#include <gtest/gtest.h>

#include "game/screens/options_rules.h"

namespace
{
// Both volumes snap to silence below 0.15, so 0.149 gives 0 while 0.15 stays 0.15. Only the stored
// volume snaps to full from 0.9: 0.9 previews as 0.9 but is stored as 1.0. Between these ends,
// both follow the ratio.
TEST(OptionsRules, VolumesAreRoundedToSilenceAndFullAtTheEnds)
{
    const struct
    {
        float ratio;
        float preview;
        float stored;
    } cases[] = {
        {0.0f, 0.0f, 0.0f},   {0.03f, 0.0f, 0.0f},   {0.08f, 0.0f, 0.0f}, {0.1f, 0.0f, 0.0f},
        {0.149f, 0.0f, 0.0f}, {0.15f, 0.15f, 0.15f}, {0.5f, 0.5f, 0.5f},  {0.89f, 0.89f, 0.89f},
        {0.9f, 0.9f, 1.0f},   {0.96f, 0.96f, 1.0f},  {1.0f, 1.0f, 1.0f},
    };
    for (const auto& c : cases)
    {
        // The trace names the ratio, so a failing row in the loop can be told apart from the
        // others.
        SCOPED_TRACE(testing::Message() << "ratio " << c.ratio);
        EXPECT_FLOAT_EQ(OPTIONS_RULES::fPreviewVolume(c.ratio), c.preview);
        EXPECT_FLOAT_EQ(OPTIONS_RULES::fStoredVolume(c.ratio), c.stored);
    }
}

// The shown percent is clamped to 8..90 in these rows: a stored 0 or 0.05 shows 8, 1.0 shows 90,
// and 0.5 shows 50.
TEST(OptionsRules, ASliderShowsAStoredVolumeBetweenEightAndNinetyPercent)
{
    const struct
    {
        float volume;
        float percent;
    } cases[] = {{0.0f, 8.0f}, {0.05f, 8.0f}, {0.08f, 8.0f}, {0.5f, 50.0f}, {0.9f, 90.0f}, {1.0f, 90.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(OPTIONS_RULES::fShownPercent(c.volume), c.percent, 1e-4f) << "volume " << c.volume;
}

// Only a bare run of digits naming 1..count is read, as that number minus one, so "2" of 2 gives
// 1. A value out of range, signed, blank, padded, trailed by letters or too long for int, like
// "99999999999", falls back to index 0. A count of 0 gives -1.
TEST(OptionsRules, AStoredTileSetOutsideTheSetsFallsBackToTheFirst)
{
    const struct
    {
        const char* stored;
        int32_t count;
        int32_t index;
    } cases[] = {
        {"1", 2, 0},           {"2", 2, 1},  {"5", 5, 4},   {"3", 2, 0},  {"0", 2, 0},
        {"-1", 2, 0},          {"", 2, 0},   {"abc", 2, 0}, {"2x", 2, 0}, {" 2", 2, 0},
        {"99999999999", 2, 0}, {"1", 0, -1}, {"", 0, -1},   {"1", 1, 0},  {"2", 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OPTIONS_RULES::fTileSetIndex(c.stored, c.count), c.index)
            << "\"" << c.stored << "\" of " << c.count;
    // The name stored is the index plus one, the reverse of fTileSetIndex: index 4 is written as
    // "5".
    EXPECT_EQ(OPTIONS_RULES::fTileSetName(0), "1");
    EXPECT_EQ(OPTIONS_RULES::fTileSetName(4), "5");
}

// With a 4:3 game picture, a wider desktop such as 1920x1080 gets side bars, and a taller one such
// as 1280x1024 gets bars above and below. The same shape, or an unknown 0x0 desktop, gets none.
TEST(OptionsRules, TheBarsFillTheDesktopOnTheSidesThePictureLeavesFree)
{
    const KEL::KC_POINT game(1024, 768);
    const struct
    {
        KEL::KC_POINT desktop;
        bool side;
        bool top_bottom;
    } cases[] = {
        {{1024, 768}, false, false},  // 4:3, the picture's own shape
        {{1600, 1200}, false, false}, // 4:3, larger
        {{1920, 1080}, true, false},  // 16:9: wider, bars left and right
        {{1366, 768}, true, false},   // 16:9 of the same height
        {{1280, 1024}, false, true},  // 5:4: taller, bars above and below
        {{0, 0}, false, false},       // no desktop known
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.desktop.x << " x " << c.desktop.y);
        const OPTIONS_RULES::BARS bars = OPTIONS_RULES::fLetterboxBars(c.desktop, game);
        EXPECT_EQ(bars.side, c.side);
        EXPECT_EQ(bars.top_bottom, c.top_bottom);
    }
}
} // namespace
