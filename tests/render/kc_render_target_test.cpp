// Render targets, stencil masks, the letterbox and mode changes.
#include "engine/core/ks_transform3.h"
#include "engine/render/kc_sprite.h"
#include "render_fixture.h"

using namespace KEL;
using namespace RENDER_TEST;

namespace
{
// These are ARGB values with alpha in the top byte, the same layout fPixel returns.
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;

class RenderTargetTest : public RENDER_FIXTURE
{
  protected:
    // A target of 64 x 32 holding a red rectangle in its top-left corner and
    // a green line along its bottom row, drawn outside any frame.
    KC_RENDER_TARGET* fPaintedTarget()
    {
        // The target is painted outside any frame, because a pass is refused while a frame is
        // open. The red side of 8 covers pixels 0..7, and the green line runs along row 31, the
        // target's last row.
        KC_RENDER_TARGET* target = m_renderer->fCreateRenderTarget(64, 32);
        EXPECT_NE(target, nullptr);
        EXPECT_EQ(m_renderer->fBeginRenderTarget(target), 1);
        m_renderer->fDrawRect(0, 0, KC_COLOR(kRed), 8.0f);
        m_renderer->fDrawLine(0, 31, 64, 31, KC_COLOR(kGreen));
        EXPECT_EQ(m_renderer->fEndRenderTarget(), 0);
        return target;
    }

    // Shows the target's picture through a sprite with its top-left corner at (x, y).
    void fShowTarget(KC_RENDER_TARGET* target, float x, float y)
    {
        // The sprite takes its texture name and its size from this record, so the record copies
        // both from the target.
        KC_TEXTURE picture; // the caller's own record around the target's texture
        picture.m_texture = target->m_texture;
        picture.m_width = target->m_width;
        picture.m_height = target->m_height;
        KS_TRANSFORM3 place;
        place.fSetPosition(x, y, 0.0f);
        KC_SPRITE sprite(&picture, &place);
        // Point filtering maps each texel onto exactly one pixel, which the exact colour checks
        // need.
        sprite.fSetFilter(KC_RENDER_STATE::kFilterPoint);
        sprite.fDraw();
        // The flush hands the batched sprite to GL while picture, place and sprite, which are all
        // locals, still exist.
        m_renderer->fFlush();
    }
};

TEST_F(RenderTargetTest, TargetsAreNumberedInOrderWithoutReuse)
{
    KC_RENDER_TARGET* first = m_renderer->fCreateRenderTarget(16, 16);
    KC_RENDER_TARGET* second = m_renderer->fCreateRenderTarget(16, 16);
    ASSERT_TRUE(first && second);
    // Ids increase by one with each target. After first is freed, third gets second's id plus one
    // rather than first's freed id.
    EXPECT_EQ(second->m_id, first->m_id + 1);
    int count = m_renderer->fGetRenderTargetCount();
    m_renderer->fFreeRenderTarget(first);
    EXPECT_EQ(m_renderer->fGetRenderTargetCount(), count - 1);
    KC_RENDER_TARGET* third = m_renderer->fCreateRenderTarget(16, 16);
    EXPECT_EQ(third->m_id, second->m_id + 1);
    m_renderer->fFreeRenderTarget(second);
    m_renderer->fFreeRenderTarget(third);
    // A zero width is refused with nullptr, and no target is created.
    EXPECT_EQ(m_renderer->fCreateRenderTarget(0, 16), nullptr);
}

TEST_F(RenderTargetTest, TargetShowsUprightThroughASprite)
{
    KC_RENDER_TARGET* target = fPaintedTarget();
    fBeginFrame(kBlue);
    fShowTarget(target, 100.0f, 200.0f);
    // The target's top-left corner lands at (100, 200). The red 8 x 8 block therefore ends at 107,
    // and 108 is past it.
    EXPECT_EQ(fPixel(100, 200), kRed) << "the top-left corner stays on top";
    EXPECT_EQ(fPixel(107, 207), kRed);
    EXPECT_EQ(fPixel(108, 208), kBlue) << "the rest is transparent over the background";
    // Row 31 of the target lands on 200 + 31 = 231, and row 30, which is empty, shows the
    // background.
    EXPECT_EQ(fPixel(130, 231), kGreen) << "the bottom row stays at the bottom";
    EXPECT_EQ(fPixel(130, 230), kBlue);
    EXPECT_EQ(fPixel(99, 200), kBlue);
    m_renderer->fEndFrame();
    m_renderer->fFreeRenderTarget(target);
}

TEST_F(RenderTargetTest, TargetLargerThanTheScreenCanBeDrawnInto)
{
    // The target is 1500 x 900, larger than the 1024 x 768 screen. While the pass is open, fPixel
    // reads from the target, so pixels beyond the screen edge can be checked.
    KC_RENDER_TARGET* target = m_renderer->fCreateRenderTarget(1500, 900);
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(m_renderer->fBeginRenderTarget(target), 1);
    m_renderer->fDrawRect(1490, 890, KC_COLOR(kRed), 4.0f);
    EXPECT_EQ(fPixel(1491, 891), kRed);
    // (1489, 889) lies just outside the 4-pixel rectangle that starts at (1490, 890), and the
    // untouched target reads all zero there.
    EXPECT_EQ(fPixel(1489, 889), 0u);
    m_renderer->fEndRenderTarget();
    m_renderer->fFreeRenderTarget(target);
}

TEST_F(RenderTargetTest, ModeChangesKeepTheTargetsPicture)
{
    KC_RENDER_TARGET* target = fPaintedTarget();
    // The texture is written before the mode changes, so the test can check afterwards that its
    // texels survived them.
    KC_TEXTURE* texture = m_renderer->fCreateTexture(2, 2);
    const uint32_t texels[4] = {kRed, kGreen, kBlue, kWhite};
    texture->fWritePixels(texels);
    fResizeWindow(800, 600);
    m_renderer->fSetMode(800, 600, false, false);
    fResizeWindow(1024, 768);
    m_renderer->fSetMode(1024, 768, false, false);
    m_renderer->fSetMode(0, 0, false, false); // impossible: the old mode stays
    // A zero-sized mode is refused, and the logical size stays at the 1024 x 768 set just before.
    EXPECT_EQ(m_renderer->fGetLogicalSize(), KC_POINT(1024, 768));
    fBeginFrame(kBlue);
    fShowTarget(target, 0.0f, 0.0f);
    EXPECT_EQ(fPixel(3, 3), kRed);
    EXPECT_EQ(fPixel(30, 31), kGreen);
    KS_TRANSFORM3 place;
    place.fSetPosition(200.0f, 0.0f, 0.0f);
    KC_SPRITE sprite(texture, &place);
    sprite.fSetFilter(KC_RENDER_STATE::kFilterPoint);
    sprite.fDraw();
    // The 2 x 2 texels are stored row by row, so red is at the top left (200, 0) and white at the
    // bottom right (201, 1).
    EXPECT_EQ(fPixel(200, 0), kRed) << "textures keep their pixels too";
    EXPECT_EQ(fPixel(201, 1), kWhite);
    m_renderer->fDrawRect(1023, 767, KC_COLOR(kWhite), 1.0f);
    // The last screen pixel is lit only if the mapping is back to 1024 x 768.
    EXPECT_EQ(fPixel(1023, 767), kWhite) << "the renderer draws at the right scale after the changes";
    m_renderer->fEndFrame();
    m_renderer->fFreeRenderTarget(target);
    m_renderer->fFreeTexture(texture);
}

// The rectangles at (0, 0) and (63, 63) are the target's own corners. They land there only if
// screen drawing maps onto the 64 x 64 target rather than onto the window.
TEST_F(RenderTargetTest, ScreenDrawingInsideAPassUsesTheTargetsCamera)
{
    KC_RENDER_TARGET* target = m_renderer->fCreateRenderTarget(64, 64);
    ASSERT_EQ(m_renderer->fBeginRenderTarget(target), 1);
    // A sprite first (world space), so that the rectangles switch to screen space inside the pass.
    KS_TRANSFORM3 place;
    place.fSetPosition(40.0f, 40.0f, 0.0f);
    KC_SPRITE sprite(m_renderer->fGetDefaultTexture(), &place);
    sprite.fDraw();
    m_renderer->fDrawRect(0, 0, KC_COLOR(kRed), 1.0f);
    m_renderer->fDrawLine(10, 10, 20, 10, KC_COLOR(kGreen));
    m_renderer->fDrawRect(63, 63, KC_COLOR(kBlue), 1.0f);
    EXPECT_EQ(fPixel(0, 0), kRed);
    EXPECT_EQ(fPixel(1, 1), 0u);
    EXPECT_EQ(fPixel(15, 10), kGreen);
    EXPECT_EQ(fPixel(63, 63), kBlue);
    // The default texture's top-left quadrant colour shows at the sprite's position, as in the
    // sprite drawing tests.
    EXPECT_EQ(fPixel(40, 40), 0xFFFF2400u);
    m_renderer->fEndRenderTarget();
    m_renderer->fFreeRenderTarget(target);
}

TEST_F(RenderTargetTest, StencilMaskKeepsEveryLaterDrawInsideIt)
{
    fBeginFrame(kBlack);
    m_renderer->fBeginMask();
    // Everything drawn between fBeginMask and fUseMask defines the mask and also shows in its own
    // colour.
    m_renderer->fDrawRect(100, 100, KC_COLOR(kBlue), 50.0f); // the mask: 100..149
    m_renderer->fUseMask();
    m_renderer->fDrawRect(80, 80, KC_COLOR(kRed), 40.0f);     // 80..119, partly outside
    m_renderer->fDrawRect(110, 110, KC_COLOR(kGreen), 60.0f); // over the red, partly outside
    m_renderer->fDrawRect(130, 90, KC_COLOR(kRed), 5.0f);     // a second draw over earlier pixels
    m_renderer->fEndMask();
    m_renderer->fDrawRect(0, 0, KC_COLOR(kWhite), 10.0f); // after the mask: anywhere
    EXPECT_EQ(fPixel(90, 90), kBlack) << "outside the mask";
    // Red is clipped to 100..119 in both directions, and green to 110..149, where it covers the
    // red.
    EXPECT_EQ(fPixel(105, 105), kRed);
    EXPECT_EQ(fPixel(115, 115), kGreen) << "a later draw over an earlier one inside the mask";
    EXPECT_EQ(fPixel(160, 160), kBlack);
    EXPECT_EQ(fPixel(145, 145), kGreen);
    // At (140, 105) the red stops at x 119 and the green starts at y 110, so only the mask
    // rectangle was drawn there.
    EXPECT_EQ(fPixel(140, 105), kBlue) << "mask pixels nothing covered keep the mask's own colour";
    // After fEndMask, drawing is no longer clipped, so the white rectangle shows outside the mask.
    EXPECT_EQ(fPixel(5, 5), kWhite);
    EXPECT_EQ(m_renderer->fGetMaskLevel(), 253);
}

TEST_F(RenderTargetTest, LetterboxBarsOnAFullHdScreen)
{
    fResizeWindow(1920, 1080);
    m_renderer->fSetMode(1024, 768, true, true);
    fBeginFrame(kBlack);
    // The back buffer reports the window's 1920 x 1080, not the logical 1024 x 768.
    EXPECT_EQ(m_renderer->fGetBackBufferSize(), KC_POINT(1920, 1080));
    // A side of 1024 spans the whole logical width and more than its height, so every logical
    // pixel turns white.
    m_renderer->fDrawRect(0, 0, KC_COLOR(kWhite), 1024.0f); // the whole logical screen
    m_renderer->fFlush();
    // 1024 x 768 scaled by 1.40625 is 1440 x 1080, centred: bars of 240 on both sides.
    EXPECT_EQ(fPixel(239, 540), kBlack);
    EXPECT_EQ(fPixel(240, 540), kWhite);
    // The picture spans columns 240 to 240 + 1440 - 1 = 1679, and column 1680 is the first pixel
    // of the right bar.
    EXPECT_EQ(fPixel(1679, 540), kWhite);
    EXPECT_EQ(fPixel(1680, 540), kBlack);
    EXPECT_EQ(fPixel(960, 0), kWhite);
    EXPECT_EQ(fPixel(960, 1079), kWhite);
    m_renderer->fEndFrame();

    // Without the letterbox the picture fills the screen.
    m_renderer->fSetMode(1280, 720, true, false);
    fBeginFrame(kBlack);
    m_renderer->fDrawRect(0, 0, KC_COLOR(kWhite), 1280.0f);
    // Columns 0 and 1919 are the screen's two edges.
    EXPECT_EQ(fPixel(0, 540), kWhite);
    EXPECT_EQ(fPixel(1919, 540), kWhite);
    m_renderer->fEndFrame();
}
} // namespace
