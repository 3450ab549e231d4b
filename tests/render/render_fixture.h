#pragma once
// One renderer per test program, on a hidden window of its own (the display
// is Xvfb with Mesa). Every test starts from a 1024 x 768 windowed mode, idle,
// with the default render state, and reads pixels back before presenting.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/kc_render_device.h"

namespace RENDER_TEST
{
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// The shared renderer; null (and a test failure) when no GL 3.3 window can be made.
KEL::KC_RENDER_DEVICE* fRenderer();
// Resizes the hidden window (the window system's part of a mode change).
void fResizeWindow(int width, int height);

class RENDER_FIXTURE : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // Opens a frame cleared to the colour.
    void fBeginFrame(uint32_t clearColour = kBlack);
    // The pixel (x, y) of the current target, as 0xAARRGGBB, rows from the top.
    uint32_t fPixel(int x, int y);
    std::vector<uint32_t> fPixels(int x, int y, int width, int height);

    KEL::KC_RENDER_DEVICE* m_renderer = nullptr;
};

// Channel-wise comparison with a tolerance, for blended colours.
::testing::AssertionResult fNearColour(uint32_t actual, uint32_t expected, int tolerance = 2);
} // namespace RENDER_TEST
