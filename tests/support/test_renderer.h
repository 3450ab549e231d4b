#pragma once
// A renderer for the test programs that draw: OpenGL 3.3 core on a hidden
// window of its own (the display is Xvfb with Mesa).
namespace KEL
{
class KC_RENDER_DEVICE;
}

namespace TEST_SUPPORT
{
// A new renderer on a new hidden window of the given size; null, with the
// reason on stderr, when no window or no GL 3.3 context can be made. The
// window comes back through `window` when one was asked for and made.
KEL::KC_RENDER_DEVICE* fMakeOffscreenRenderer(int width, int height, void** window = nullptr);
} // namespace TEST_SUPPORT
