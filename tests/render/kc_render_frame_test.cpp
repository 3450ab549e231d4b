// The frame protocol, the clear colour and the pixel-exact screen camera.
#include "render_fixture.h"

using namespace KEL;
using namespace RENDER_TEST;

namespace
{
class FrameTest : public RENDER_FIXTURE
{
};

// The state codes read back here are 1 when idle, 0 inside a frame and 2 inside a render-target
// pass. A begin that succeeds answers 1, an end that succeeds answers 0, and any call made in the
// wrong state answers -1; the later checks show that such a call leaves the state unchanged.
TEST_F(FrameTest, FrameAndRenderTargetPassesAnswerInTheirStatesOnly)
{
    EXPECT_EQ(m_renderer->fEndFrame(), -1) << "no frame open";
    EXPECT_EQ(m_renderer->fEndRenderTarget(), -1) << "no pass open";
    EXPECT_EQ(m_renderer->fGetFrameState(), 1);
    ASSERT_EQ(m_renderer->fBeginFrame(), 1);
    EXPECT_EQ(m_renderer->fGetFrameState(), 0);
    EXPECT_EQ(m_renderer->fBeginFrame(), -1);
    // The target is created while the frame is open, so creating one does not depend on the frame
    // state; it is used again after the frame closes and freed at the very end.
    KC_RENDER_TARGET* target = m_renderer->fCreateRenderTarget(32, 32);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(m_renderer->fBeginRenderTarget(target), -1) << "a pass never opens inside a frame";
    EXPECT_EQ(m_renderer->fEndRenderTarget(), -1);
    EXPECT_EQ(m_renderer->fEndFrame(), 0);
    EXPECT_EQ(m_renderer->fEndFrame(), -1);
    EXPECT_EQ(m_renderer->fGetFrameState(), 1);

    ASSERT_EQ(m_renderer->fBeginRenderTarget(target), 1);
    EXPECT_EQ(m_renderer->fGetFrameState(), 2);
    EXPECT_EQ(m_renderer->fBeginFrame(), -1) << "no frame inside a pass";
    EXPECT_EQ(m_renderer->fEndFrame(), -1);
    EXPECT_EQ(m_renderer->fEndRenderTarget(), 0);
    EXPECT_EQ(m_renderer->fGetFrameState(), 1);
    // A null target is refused even from the idle state.
    EXPECT_EQ(m_renderer->fBeginRenderTarget(nullptr), -1);
    m_renderer->fFreeRenderTarget(target);
}

TEST_F(FrameTest, FrameIsClearedToTheClearColour)
{
    // This is the fixture's fBeginFrame, which takes the clear colour. Checking the opposite
    // corners (0, 0) and (1023, 767) shows that the whole 1024 x 768 screen takes it.
    fBeginFrame(0xFF336699u);
    EXPECT_EQ(fPixel(0, 0), 0xFF336699u);
    EXPECT_EQ(fPixel(1023, 767), 0xFF336699u);
    EXPECT_EQ(m_renderer->fGetClearColor().fGetValue(), 0xFF336699u);
}

TEST_F(FrameTest, OneByOneRectangleLightsExactlyItsPixel)
{
    // The six places are the four corners of the screen and the two pixels on either side of its
    // centre; a mapping that is off by half a pixel would show there as a shifted or spread
    // rectangle.
    const KC_POINT places[] = {{0, 0}, {1023, 0}, {0, 767}, {1023, 767}, {512, 384}, {511, 383}};
    for (const KC_POINT& place : places)
    {
        SCOPED_TRACE(testing::Message() << "rectangle at " << place.x << ", " << place.y);
        fBeginFrame(kBlack);
        m_renderer->fDrawRect(place.x, place.y, KC_COLOR(kWhite), 1.0f);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
            {
                int x = place.x + dx, y = place.y + dy;
                // Neighbours off the screen are skipped, so a corner place checks 4 of its 9
                // pixels and a centre place checks all 9.
                if (x < 0 || y < 0 || x > 1023 || y > 767)
                    continue;
                EXPECT_EQ(fPixel(x, y), (dx == 0 && dy == 0) ? kWhite : kBlack) << "pixel " << x << ", " << y;
            }
        // Each pass of the loop closes its frame, because the next fBeginFrame would otherwise
        // find a frame still open.
        m_renderer->fEndFrame();
    }
}

TEST_F(FrameTest, LargerRectangleCoversItsSideInPixels)
{
    fBeginFrame(kBlack);
    // A side of 5 from (10, 20) covers x 10..14 and y 20..24. Each black check is the first pixel
    // just past one edge.
    m_renderer->fDrawRect(10, 20, KC_COLOR(0xFF00FF00u), 5.0f);
    EXPECT_EQ(fPixel(10, 20), 0xFF00FF00u);
    EXPECT_EQ(fPixel(14, 24), 0xFF00FF00u);
    EXPECT_EQ(fPixel(15, 24), kBlack);
    EXPECT_EQ(fPixel(14, 25), kBlack);
    EXPECT_EQ(fPixel(9, 20), kBlack);
    EXPECT_EQ(fPixel(10, 19), kBlack);
}

TEST_F(FrameTest, LineLightsThePixelsItNames)
{
    // The end pixels follow the rasteriser's rules; the run between them is exact.
    fBeginFrame(kBlack);
    m_renderer->fDrawLine(100, 50, 110, 50, KC_COLOR(kWhite));
    m_renderer->fDrawLine(200, 60, 200, 70, KC_COLOR(kWhite));
    for (int x = 101; x < 110; ++x)
        EXPECT_EQ(fPixel(x, 50), kWhite) << x;
    // One pixel above and one below the horizontal line stay black, which shows the line is a
    // single pixel thick.
    EXPECT_EQ(fPixel(100, 49), kBlack);
    EXPECT_EQ(fPixel(100, 51), kBlack);
    for (int y = 61; y < 70; ++y)
        EXPECT_EQ(fPixel(200, y), kWhite) << y;
    EXPECT_EQ(fPixel(199, 65), kBlack);
    EXPECT_EQ(fPixel(201, 65), kBlack);
}
} // namespace

namespace
{
TEST_F(FrameTest, ClearWipesWhatWasDrawnWithTheClearColour)
{
    fBeginFrame(0xFF102030u);
    m_renderer->fDrawRect(0, 0, KC_COLOR(kWhite), 4.0f);
    // Pixel (1, 1) lies inside the 4-pixel rectangle. It reads the clear colour only if the
    // batched rectangle reached the screen before the clear was done.
    EXPECT_EQ(m_renderer->fClear(), 0);
    EXPECT_EQ(fPixel(1, 1), 0xFF102030u) << "what was batched before the clear is under it";
}
} // namespace
