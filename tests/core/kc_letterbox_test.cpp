// The one mapping between the game's picture and a screen of another size,
// used by the renderer to draw and by the window to map the pointer.
#include <gtest/gtest.h>

#include "engine/core/kc_letterbox.h"

namespace
{
using KEL::KC_LETTERBOX;
using KEL::KC_POINT;

TEST(LetterboxTest, ScaleAndOffsetOfTheGameAreaOnTheScreen)
{
    struct CASE
    {
        int m_screen_w, m_screen_h, m_w, m_h;
        float m_scale, m_offset_x, m_offset_y;
    };
    // The scale is the smaller of the two screen-to-game ratios and the spare space on the other
    // axis is split evenly: 1280×1024 gives min(1.25, 1.333) = 1.25, a picture 960 high, and (1024
    // − 960) / 2 = 32 above it.
    const CASE cases[] = {
        {1280, 1024, 1024, 768, 1.25f, 0.0f, 32.0f},
        {1920, 1080, 1024, 768, 1.40625f, 240.0f, 0.0f},
        {1024, 768, 1024, 768, 1.0f, 0.0f, 0.0f},
        {800, 600, 1024, 768, 0.78125f, 0.0f, 0.0f},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.m_w << "x" << c.m_h << " on " << c.m_screen_w << "x" << c.m_screen_h);
        KC_LETTERBOX box = KC_LETTERBOX::fFit(c.m_screen_w, c.m_screen_h, c.m_w, c.m_h);
        EXPECT_FLOAT_EQ(box.m_scale.x, c.m_scale);
        EXPECT_FLOAT_EQ(box.m_scale.y, c.m_scale);
        EXPECT_FLOAT_EQ(box.m_offset.x, c.m_offset_x);
        EXPECT_FLOAT_EQ(box.m_offset.y, c.m_offset_y);
    }
}

TEST(LetterboxTest, ScreenPointsMapToGamePointsTruncatedTowardZero)
{
    KC_LETTERBOX box = KC_LETTERBOX::fFit(1280, 1024, 1024, 768);
    struct CASE
    {
        KC_POINT m_screen, m_game;
    };
    // A game point is (screen − offset) / 1.25, cut toward zero: (0,0) gives (0, −25.6), hence
    // −25, and (1,33) gives (0.8, 0.8), hence (0,0).
    const CASE cases[] = {
        {{640, 512}, {512, 384}},
        {{0, 0}, {0, -25}},
        {{1279, 1023}, {1023, 792}},
        {{1, 33}, {0, 0}},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(box.fToGame(c.m_screen), c.m_game) << c.m_screen.x << "," << c.m_screen.y;
}

TEST(LetterboxTest, StretchedFullscreenScalesEachAxis)
{
    // Stretching uses a separate scale per axis, 1.25 and 1.333, with no offset, so the screen
    // corner maps onto the game corner.
    KC_LETTERBOX stretch = KC_LETTERBOX::fStretch(1280, 1024, 1024, 768);
    EXPECT_EQ(stretch.fToGame({1280, 1024}), KC_POINT(1024, 768));
    EXPECT_EQ(stretch.fToGame({640, 512}), KC_POINT(512, 384));
}

TEST(LetterboxTest, ExtentIsTheShareOfTheScreenThePictureCovers)
{
    KC_LETTERBOX wide = KC_LETTERBOX::fFit(1920, 1080, 1024, 768); // bars left and right
    // 1024 × 1.40625 = 1440 of the 1920 pixels across.
    EXPECT_FLOAT_EQ(wide.m_extent.x, 1440.0f / 1920.0f);
    EXPECT_EQ(wide.m_extent.y, 1.0f) << "exactly: the picture fills the height";
    KC_LETTERBOX tall = KC_LETTERBOX::fFit(1280, 1024, 1024, 768); // bars above and below
    EXPECT_EQ(tall.m_extent.x, 1.0f);
    EXPECT_FLOAT_EQ(tall.m_extent.y, 960.0f / 1024.0f);
    // A zero screen or game size leaves a scale of 1 and a full extent instead of a ratio taken
    // with zero.
    for (const KC_LETTERBOX& none :
         {KC_LETTERBOX::fFit(0, 0, 1024, 768), KC_LETTERBOX::fFit(800, 600, 0, 600)})
    {
        EXPECT_EQ(none.m_scale.x, 1.0f) << "no screen or no game area: nothing to fit";
        EXPECT_EQ(none.m_extent.x, 1.0f);
    }
}
} // namespace
