// The menus' flash: it grows, fades while it keeps growing, and ends; its
// start is reported on its first update only.
#include <gtest/gtest.h>

#include "game/screens/grow_fade_flash.h"

namespace
{
TEST(GrowFadeFlash, GrowsThenFadesThenEndsAndReportsItsStartOnce)
{
    const GROW_FADE_FLASH::TIMING timing{0.4f, 0.5f, 1.8f};
    float time = 0.0f;
    int started = 0, fading = 0, updates = 0;
    float lastScale = 1.0f;
    int lastAlpha = 255;
    GROW_FADE_FLASH::STEP step;
    do
    {
        step = GROW_FADE_FLASH::fAdvance(time, 0.1f, timing);
        ++updates;
        started += step.started;
        if (step.ended)
            break;
        EXPECT_GE(step.scale, lastScale);
        lastScale = step.scale;
        if (step.fading)
        {
            ++fading;
            EXPECT_LE(step.alpha, lastAlpha);
            lastAlpha = step.alpha;
        }
    } while (updates < 100);
    EXPECT_TRUE(step.ended);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(time, 0.0f);
    EXPECT_GE(fading, 4);
    EXPECT_LT(lastAlpha, 60);
    EXPECT_GT(lastScale, 1.8f); // the scale keeps growing during the fade
}

TEST(GrowFadeFlash, ZeroTimesEndAtOnceWithoutDividingByZero)
{
    float time = 0.0f;
    GROW_FADE_FLASH::STEP step = GROW_FADE_FLASH::fAdvance(time, 0.02f, {0.0f, 0.0f, 2.0f});
    EXPECT_TRUE(step.started);
    EXPECT_TRUE(step.ended);
    time = 0.0f;
    step = GROW_FADE_FLASH::fAdvance(time, 0.02f, {0.0f, 0.5f, 2.0f});
    EXPECT_TRUE(step.fading);
    EXPECT_FLOAT_EQ(step.scale, 2.0f);
}
} // namespace
