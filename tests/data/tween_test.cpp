/*
 * Drives TWEEN_VALUE, TWEEN_TARGET and SPRITE_FADE_OF with fixed time steps and checks each result
 * against a table. FAKE_SPRITE offers the fade template the fGetColor and fSetColor calls of an
 * engine sprite so alpha writes can be read and counted; one test fades a real KC_SPRITE.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/kc_texture.h"
#include "game/data/sprite_fade.h"
#include "game/data/tween_target.h"
#include "game/data/tween_value.h"

namespace
{
// Four vertex colours, as a sprite keeps them.
struct FAKE_SPRITE
{
    uint32_t colors[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    // Counts fSetColor calls, so a test can prove that a skipped frame wrote nothing.
    int writes = 0;
    uint32_t fGetColor(int vertex) const { return colors[vertex]; }
    void fSetColor(uint32_t color)
    {
        for (uint32_t& c : colors)
            c = color;
        ++writes;
    }
};
using FADE = SPRITE_FADE_OF<FAKE_SPRITE>;
} // namespace

TEST(TWEEN_VALUE, StepsTable)
{
    TWEEN_VALUE tween;
    EXPECT_FALSE(tween.fIsRunning());
    // From 0 to 10 over one second each 0.25 s step adds 2.5; the step landing exactly on the end
    // still reports running and only the next one stops it.
    tween.fStart(0.0f, 10.0f, 1.0f);
    struct STEP
    {
        float value;
        bool running;
    } steps[] = {{2.5f, true}, {5.0f, true}, {7.5f, true}, {10.0f, true}, {10.0f, false}, {10.0f, false}};
    for (const STEP& step : steps)
    {
        EXPECT_FLOAT_EQ(tween.fUpdate(0.25f), step.value);
        EXPECT_EQ(tween.fIsRunning(), step.running);
    }
}

TEST(TWEEN_VALUE, ZeroDurationLongFramesAndStop)
{
    TWEEN_VALUE tween;
    tween.fStart(3.0f, 8.0f, 0.0f);
    EXPECT_FLOAT_EQ(tween.fGetValue(), 3.0f);
    // A zero duration jumps to the end value on the first update and stops at once.
    EXPECT_FLOAT_EQ(tween.fUpdate(0.01f), 8.0f);
    EXPECT_FALSE(tween.running);

    tween.fStart(10.0f, 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(tween.fUpdate(5.0f), 0.0f); // a long frame counts and ends it
    EXPECT_FALSE(tween.running);

    tween.fStart(0.0f, 4.0f, 1.0f);
    tween.fUpdate(0.5f);
    tween.fSetRunning(false);
    EXPECT_FLOAT_EQ(tween.fGetValue(), 4.0f);
    tween.fStart(0.0f, 4.0f, 1.0f);
    tween.fStop();
    EXPECT_FLOAT_EQ(tween.fUpdate(0.1f), 4.0f);
}

TEST(TWEEN_TARGET, IntStepsTable)
{
    int alpha = 0;
    TWEEN_TARGET<int> tween;
    // Values are truncated: 0.3 of 255 is 76.5, giving 76, and 0.9 gives 229.5, giving 229; the
    // fourth step passes 1 s yet still runs, the fifth stops.
    tween.fStart(&alpha, 255, 1.0f);
    struct STEP
    {
        int value;
        bool running;
    } steps[] = {{76, true}, {153, true}, {229, true}, {255, true}, {255, false}};
    for (const STEP& step : steps)
    {
        tween.fUpdate(0.3f);
        EXPECT_EQ(alpha, step.value);
        EXPECT_EQ(tween.running, step.running);
    }
}

TEST(TWEEN_TARGET, FloatTargetAndSkippedLongFrames)
{
    float position = 100.0f;
    TWEEN_TARGET<float> tween;
    tween.fStart(&position, 200.0f, 0.5f);
    EXPECT_FLOAT_EQ(tween.from, 100.0f);
    // A frame at least as long as the duration is skipped: the variable keeps 100 and the tween
    // keeps running; a 0.25 s frame then reaches 150.
    for (float frame : {0.5f, 0.7f, 3.0f})
    {
        tween.fUpdate(frame);
        EXPECT_FLOAT_EQ(position, 100.0f) << frame;
        EXPECT_TRUE(tween.running);
    }
    tween.fUpdate(0.25f);
    EXPECT_FLOAT_EQ(position, 150.0f);

    float never = 1.0f;
    TWEEN_TARGET<float> zero;
    // With zero duration every frame counts as too long, so the variable is never written and the
    // tween never ends.
    zero.fStart(&never, 5.0f, 0.0f);
    for (int i = 0; i < 3; ++i)
        zero.fUpdate(0.01f);
    EXPECT_FLOAT_EQ(never, 1.0f);
    EXPECT_TRUE(zero.running);
}

TEST(TWEEN_TARGET, IntDownwardsTruncatesTowardZero)
{
    int value = 0;
    TWEEN_TARGET<int> tween;
    tween.fStart(&value, -10, 1.0f);
    // -2.5 becomes -2 and -7.5 becomes -7: conversion goes toward zero, not down.
    for (int expected : {-2, -5, -7, -10})
    {
        tween.fUpdate(0.25f);
        EXPECT_EQ(value, expected);
    }
}

TEST(SPRITE_FADE, FadeInTable)
{
    FAKE_SPRITE sprite;
    FADE fade;
    EXPECT_FALSE(fade.running);
    // fStart sets alpha to 0 for a fade in and keeps the colour bits; steps give 63.75, 127.5 and
    // 191.25, truncated to 0x3F, 0x7F and 0xBF, and the fade stops on the step that reaches the
    // end.
    fade.fStart(&sprite, 1.0f, true);
    EXPECT_EQ(sprite.fGetColor(0), 0x00FFFFFFu);
    struct STEP
    {
        uint32_t color;
        bool running;
    } steps[] = {{0x3FFFFFFFu, true}, {0x7FFFFFFFu, true}, {0xBFFFFFFFu, true}, {0xFFFFFFFFu, false}};
    for (const STEP& step : steps)
    {
        fade.fUpdate(0.25f);
        EXPECT_EQ(sprite.fGetColor(0), step.color);
        EXPECT_EQ(sprite.fGetColor(3), step.color);
        EXPECT_EQ(fade.running, step.running);
    }
}

TEST(SPRITE_FADE, FadeOutKeepsColourChannels)
{
    FAKE_SPRITE sprite;
    for (uint32_t& c : sprite.colors)
        c = 0x40123456u;
    FADE fade;
    // A fade out starts from full alpha whatever alpha the sprite had, here 0x40.
    fade.fStart(&sprite, 2.0f, false);
    EXPECT_EQ(sprite.fGetColor(0), 0xFF123456u);
    fade.fUpdate(0.5f);
    EXPECT_EQ(sprite.fGetColor(0), 0xBF123456u); // (1 - 0.25) * 255 = 191.25
    // 0.5 plus 1.9 passes the 2 s duration, so alpha clamps to 0 and the fade stops; 1.9 alone is
    // under the duration, so it is not skipped.
    fade.fUpdate(1.9f);
    EXPECT_EQ(sprite.fGetColor(0), 0x00123456u);
    EXPECT_FALSE(fade.running);
}

TEST(SPRITE_FADE, LongFramesAndZeroDurationAreSkipped)
{
    FAKE_SPRITE sprite;
    FADE fade;
    fade.fStart(&sprite, 0.5f, true);
    int writes = sprite.writes;
    fade.fUpdate(0.5f);
    fade.fUpdate(2.0f);
    EXPECT_EQ(sprite.writes, writes);
    EXPECT_EQ(sprite.fGetColor(0), 0x00FFFFFFu);
    EXPECT_TRUE(fade.running);

    FADE zero;
    zero.fStart(&sprite, 0.0f, false);
    EXPECT_EQ(sprite.fGetColor(0), 0xFFFFFFFFu);
    for (int i = 0; i < 3; ++i)
        zero.fUpdate(0.016f);
    EXPECT_EQ(sprite.fGetColor(0), 0xFFFFFFFFu);
    EXPECT_TRUE(zero.running);
}

TEST(SPRITE_FADE, FadesAnEngineSpriteKeepingItsColour)
{
    KEL::KC_TEXTURE texture; // no picture is needed to colour the quad
    texture.m_width = 16;
    texture.m_height = 8;
    KEL::KC_SPRITE sprite(&texture, nullptr);
    sprite.fSetColor(KEL::KC_COLOR(0x80C08040u));
    // Half way gives alpha 127.5, truncated to 0x7F on all four vertices, while the 0xC08040
    // colour stays.
    SPRITE_FADE fade;
    fade.fStart(&sprite, 1.0f, true);
    EXPECT_EQ(sprite.fGetColor(0), 0x00C08040u);
    fade.fUpdate(0.5f);
    for (int vertex = 0; vertex < 4; ++vertex)
        EXPECT_EQ(sprite.fGetColor(vertex), 0x7FC08040u) << vertex;
    fade.fUpdate(0.6f);
    EXPECT_EQ(sprite.fGetColor(3), 0xFFC08040u);
    EXPECT_FALSE(fade.running);
}

TEST(SPRITE_FADE, WithoutASpriteNothingRuns)
{
    FAKE_SPRITE sprite;
    FADE fade;
    fade.fStart(&sprite, 1.0f, true);
    fade.fStart(nullptr, 1.0f, false); // a null start stops the fade, the old sprite is not touched
    EXPECT_FALSE(fade.running);
    int writes = sprite.writes;
    fade.fUpdate(0.5f);
    fade.fFinish();
    EXPECT_EQ(sprite.writes, writes);
    FADE never_started;
    never_started.fFinish();
    EXPECT_FALSE(never_started.running);
}

TEST(TWEEN_TARGET, WithoutAVariableNothingRuns)
{
    int value = 3;
    TWEEN_TARGET<int> tween;
    tween.fStart(&value, 10, 1.0f);
    // A null variable stops the earlier tween, and later updates and fFinish leave the old
    // variable at 3.
    tween.fStart(nullptr, 20, 1.0f);
    EXPECT_FALSE(tween.running);
    tween.fUpdate(0.5f);
    tween.fFinish();
    EXPECT_EQ(value, 3);
    TWEEN_TARGET<float> never_started;
    never_started.fUpdate(0.1f);
    never_started.fFinish();
    EXPECT_FALSE(never_started.running);
}
