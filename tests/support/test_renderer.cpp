/*
 * Makes a renderer for the drawing tests. It first creates a hidden OpenGL window of the requested
 * size and hands it back through window when asked. It then starts a new render device on that
 * window. It returns null, with the reason on stderr, if either step fails.
 */
#include "support/test_renderer.h"

#include <cstdio>
#include <string>

#include "engine/platform/kc_platform_gl.h"
#include "engine/render/kc_render_device.h"

namespace TEST_SUPPORT
{
KEL::KC_RENDER_DEVICE* fMakeOffscreenRenderer(int width, int height, void** window)
{
    std::string error;
    void* hidden = KEL::PLATFORM::fCreateOffscreenGlWindow(width, height, &error);
    if (!hidden)
    {
        std::fprintf(stderr, "no window for the renderer: %s\n", error.c_str());
        return nullptr;
    }
    if (window)
        *window = hidden;
    auto* device = new KEL::KC_RENDER_DEVICE;
    if (device->fInit(hidden, 0.1f, 0.0f) != 1)
    {
        std::fprintf(stderr, "no OpenGL 3.3 renderer on the hidden window\n");
        delete device;
        return nullptr;
    }
    return device;
}
} // namespace TEST_SUPPORT
