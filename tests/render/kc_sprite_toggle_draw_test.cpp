/*
 * Draws KC_SPRITE_TOGGLE and KC_SPRITE_BUTTON through the render fixture and reads pixels back,
 * checking which frame of the strip each state shows. Every frame is a solid colour, so one pixel
 * names its frame. Because the tick's lower half is clear, a checked toggle shows the tick above
 * and, below, whichever base frame was drawn first. SetUp writes the strip and begins the frame
 * before each test draws.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ks_transform3.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "engine/render/kc_sprite_toggle.h"
#include "engine/render/kc_texture.h"
#include "render_fixture.h"

using namespace KEL;
using RENDER_TEST::kBlack;

namespace
{
// Index i is the colour of frame i in the strip.
constexpr uint32_t kcFRAME_COLOURS[5] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu, 0xFF808080u};

// A 200 x 40 strip of five 40 x 40 frames in the colours above; the tick
// (frame 3) is opaque in its top half only, so that what lies under it shows.
class KC_SPRITE_TOGGLE_DRAW_TEST : public RENDER_TEST::RENDER_FIXTURE
{
  protected:
    void SetUp() override
    {
        RENDER_FIXTURE::SetUp();
        // When the fixture failed or skipped there is no usable renderer, so the strip is never
        // created.
        if (HasFatalFailure() || IsSkipped())
            return;
        std::vector<uint32_t> pixels(200 * 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 200; ++x)
            {
                const int frame = x / 40;
                const bool clear = frame == 3 && y >= 20;
                // Row-major: row y starts at y * 200, and x / 40 picks the frame.
                pixels[size_t(y) * 200 + size_t(x)] = clear ? 0x00000000u : kcFRAME_COLOURS[frame];
            }
        m_strip = m_renderer->fCreateTexture(200, 40);
        ASSERT_TRUE(m_renderer->fWriteTexture(m_strip, pixels.data()));
        fBeginFrame();
    }

    void TearDown() override
    {
        RENDER_FIXTURE::TearDown();
        // The strip is freed only when a renderer exists to own it.
        if (m_renderer != nullptr)
            m_renderer->fFreeTexture(m_strip);
    }

    KC_TEXTURE* m_strip = nullptr;
};
} // namespace

TEST_F(KC_SPRITE_TOGGLE_DRAW_TEST, ACheckedToggleAwayFromTheMouseShowsTheTickOverTheNormalFrame)
{
    KC_SPRITE_TOGGLE toggle(m_strip);
    toggle.fSetPosition(500.0f, 300.0f); // covers [480, 520) x [280, 320)
    toggle.fSetState(KC_SPRITE_TOGGLE::STATE_CHECKED);
    toggle.fDraw();
    EXPECT_EQ(fPixel(500, 290), kcFRAME_COLOURS[3]);
    EXPECT_EQ(fPixel(500, 310), kcFRAME_COLOURS[0]);
    // The pixels just left and right of the [480, 520) span must stay black.
    EXPECT_EQ(fPixel(479, 300), kBlack);
    EXPECT_EQ(fPixel(520, 300), kBlack);
}

TEST_F(KC_SPRITE_TOGGLE_DRAW_TEST, ACheckedToggleUnderThePressedMouseShowsThePressedFrameUnderTheTick)
{
    KC_SPRITE_TOGGLE toggle(m_strip);
    toggle.fSetPosition(500.0f, 300.0f);
    toggle.fSetState(KC_SPRITE_TOGGLE::STATE_CHECKED);
    // Hovering with the left button pressed draws frame 2 under the tick. After the press is
    // cleared, the toggle is moved to 600 so the second draw does not land on the first one's
    // pixels, and frame 1 shows.
    toggle.m_hover_checked = true;
    toggle.m_pressed_left = true;
    toggle.fDraw();
    EXPECT_EQ(fPixel(500, 310), kcFRAME_COLOURS[2]);
    toggle.m_pressed_left = false;
    toggle.fSetPosition(600.0f, 300.0f);
    toggle.fDraw();
    EXPECT_EQ(fPixel(600, 310), kcFRAME_COLOURS[1]);
}

TEST_F(KC_SPRITE_TOGGLE_DRAW_TEST, UncheckedTogglesAndButtonsDrawTheFrameOfTheirState)
{
    KC_SPRITE_TOGGLE toggle(m_strip);
    toggle.fSetPosition(100.0f, 100.0f);
    toggle.fSetState(KC_SPRITE_TOGGLE::STATE_DISABLED);
    toggle.fDraw();
    EXPECT_EQ(fPixel(100, 110), kcFRAME_COLOURS[4]);

    // A button on a parent transform is drawn by its own transform alone.
    KS_TRANSFORM3 parent;
    parent.fSetPosition(1000.0f, 1000.0f, 0.0f);
    KC_SPRITE_BUTTON button(m_strip, nullptr, 2, 0.0f, 0.0f);
    button.m_transform->fSetParent(&parent);
    button.fSetPosition(200.0f, 200.0f);
    button.fSetDisabled();
    button.fDraw();
    EXPECT_EQ(fPixel(200, 210), kcFRAME_COLOURS[4]);
    EXPECT_EQ(fPixel(180, 180), kcFRAME_COLOURS[4]); // 40 x 40 about (200, 200)
    // 179 is one pixel left of the button's edge at 180.
    EXPECT_EQ(fPixel(179, 200), kBlack);
}
