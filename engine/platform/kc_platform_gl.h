#pragma once
// The OpenGL side of the platform layer: a GL 3.3 core context on a window,
// presenting with vertical sync, the drawable size, the display modes of the
// primary screen, and a hidden window for drawing without the game's window
// (tests and benchmarks). Windows and contexts travel as opaque pointers so
// that nothing above the platform layer sees SDL.
#include <string>
#include <vector>

namespace KEL
{
namespace PLATFORM
{
struct KC_DISPLAY_MODE
{
    int m_width = 0;
    int m_height = 0;
    int m_refresh_rate = 0; // Hz; 0 when the driver does not say
    int m_bits_per_pixel = 0;
};

// Asks SDL for the surface the renderer expects (OpenGL 3.3 core, double
// buffer, depth 24, stencil 8) for the windows and contexts made after it.
void fRequestGlSurface();

// Makes a GL 3.3 core context on the window and makes it current, with swap
// interval 1. Null (with the reason) when it cannot be made.
void* fCreateGlContext(void* window, std::string* error = nullptr);
void fDeleteGlContext(void* context);
bool fMakeGlCurrent(void* window, void* context);
// Shows the back buffer of the window.
void fSwapGlWindow(void* window);
// The window's drawable size in pixels; false when it cannot be read.
bool fGetDrawableSize(void* window, int& width, int& height);
// The primary screen's desktop size; false without a display.
bool fGetDesktopSize(int& width, int& height);
// Every mode of the primary screen, in the driver's order; empty without a display.
std::vector<KC_DISPLAY_MODE> fListDisplayModes();

// A hidden window with a GL 3.3 core surface (double buffer, depth 24,
// stencil 8) of the given size, for drawing without the game's window. Null
// (with the reason) when there is no display.
void* fCreateOffscreenGlWindow(int width, int height, std::string* error = nullptr);
// Resizes a window made by fCreateOffscreenGlWindow.
void fSetGlWindowSize(void* window, int width, int height);
void fDestroyGlWindow(void* window);
} // namespace PLATFORM
} // namespace KEL
