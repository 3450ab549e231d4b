/*
 * Keeps one offscreen renderer for the whole test program, made on first use, and gives each
 * RENDER_FIXTURE test a 1024 x 768 windowed, camera-less, freshly reset device. fResizeWindow sets
 * the hidden window's size and then presents one frame so the new size takes hold. TearDown closes
 * a mask, render target and frame a test may have left open and resets the batch matrix. fPixel
 * and fPixels read the current target, and fNearColour compares two colours channel by channel.
 */
#include "render_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/kc_platform_gl.h"
#include "support/test_display.h"
#include "support/test_renderer.h"

namespace RENDER_TEST
{
namespace
{
void* gWindow = nullptr;
}

KEL::KC_RENDER_DEVICE* fRenderer()
{
    static KEL::KC_RENDER_DEVICE* renderer = nullptr;
    // tried makes creation a single attempt: when fMakeOffscreenRenderer returns null, every later
    // call returns null at once instead of trying again.
    static bool tried = false;
    if (tried)
        return renderer;
    tried = true;
    // gWindow receives the hidden window, which fResizeWindow needs later.
    renderer = TEST_SUPPORT::fMakeOffscreenRenderer(1024, 768, &gWindow);
    if (!renderer)
        return nullptr;
    // The first swap gives the window its buffers at their size.
    if (renderer->fBeginFrame() == 1)
        renderer->fEndFrame();
    return renderer;
}

void fResizeWindow(int width, int height)
{
    KEL::PLATFORM::fSetGlWindowSize(gWindow, width, height);
    // Mesa takes the window's new size at the next swap: present one frame.
    KEL::KC_RENDER_DEVICE* renderer = fRenderer();
    if (renderer && renderer->fBeginFrame() == 1)
        renderer->fEndFrame();
}

void RENDER_FIXTURE::SetUp()
{
    KC_SKIP_WITHOUT_DISPLAY();
    m_renderer = fRenderer();
    ASSERT_NE(m_renderer, nullptr) << "OpenGL 3.3 on a hidden window is needed";
    // Resizing the window before fSetMode keeps the window in step with the mode, whatever size an
    // earlier test left it at.
    fResizeWindow(1024, 768);
    m_renderer->fSetMode(1024, 768, false, false);
    m_renderer->fSetCamera(nullptr);
    // An unchanged mode leaves the device as the last test left it: start
    // from the default state word whichever test ran before.
    m_renderer->fResetDevice();
}

void RENDER_FIXTURE::TearDown()
{
    // When SetUp skipped or failed before obtaining a renderer, m_renderer is null and there is
    // nothing to close.
    if (!m_renderer)
        return;
    m_renderer->fEndMask();
    m_renderer->fEndRenderTarget();
    m_renderer->fEndFrame();
    m_renderer->fSetBatchMatrix(KEL::KC_MATRIX());
}

void RENDER_FIXTURE::fBeginFrame(uint32_t clearColour)
{
    m_renderer->fSetClearColor(KEL::KC_COLOR(clearColour));
    ASSERT_EQ(m_renderer->fBeginFrame(), 1);
}

uint32_t RENDER_FIXTURE::fPixel(int x, int y)
{
    std::vector<uint32_t> pixels;
    m_renderer->fReadPixels(x, y, 1, 1, pixels);
    // A read that yields no pixel gives 0, which matches neither kBlack nor kWhite.
    return pixels.empty() ? 0u : pixels[0];
}

std::vector<uint32_t> RENDER_FIXTURE::fPixels(int x, int y, int width, int height)
{
    std::vector<uint32_t> pixels;
    m_renderer->fReadPixels(x, y, width, height, pixels);
    return pixels;
}

::testing::AssertionResult fNearColour(uint32_t actual, uint32_t expected, int tolerance)
{
    // Each of the four bytes is compared on its own: 0xFF808080 against 0xFF7F7F7F differs by 1
    // per colour byte and passes with the default tolerance of 2, while 0xFF838080 against
    // 0xFF808080 differs by 3 in one byte and fails.
    for (int shift = 0; shift < 32; shift += 8)
    {
        int a = int((actual >> shift) & 0xFF), e = int((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance)
        {
            char text[96];
            std::snprintf(text, sizeof(text), "0x%08X is not near 0x%08X", actual, expected);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}
} // namespace RENDER_TEST
