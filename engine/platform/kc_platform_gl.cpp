/*
 * Puts SDL's OpenGL windows and contexts behind opaque pointers: an SDL_Window* or SDL_GLContext
 * is cast to void* on the way out and cast back by fSdl or static_cast on the way in.
 * fRequestGlSurface sets the attributes SDL reads when it next makes a window or context, so both
 * creators call it first. The desktop size and mode list start the video subsystem through
 * fInitVideo. Optional error strings are filled through fSetError.
 */
#include "engine/platform/kc_platform_gl.h"

#include <SDL.h>

#include "engine/platform/kc_platform.h"

namespace KEL
{
namespace PLATFORM
{
namespace
{
SDL_Window* fSdl(void* window)
{
    return static_cast<SDL_Window*>(window);
}

void fSetError(std::string* error, const char* text)
{
    // A null error pointer means the caller wants no reason. A null text becomes the empty string,
    // because assigning a null char* to std::string is undefined.
    if (error)
        *error = text ? text : "";
}
} // namespace

void fRequestGlSurface()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

void* fCreateGlContext(void* window, std::string* error)
{
    if (!window)
    {
        fSetError(error, "no window to draw on");
        return nullptr;
    }
    // Set again just before creation, because SDL reads the version and profile when
    // SDL_GL_CreateContext runs.
    fRequestGlSurface();
    SDL_GLContext context = SDL_GL_CreateContext(fSdl(window));
    if (!context)
    {
        fSetError(error, SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(fSdl(window), context);
    // Vertical sync; a driver that refuses still draws, only unpaced.
    SDL_GL_SetSwapInterval(1);
    return context;
}

void fDeleteGlContext(void* context)
{
    if (context)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
}

bool fMakeGlCurrent(void* window, void* context)
{
    // Short-circuits, so a null window or context gives false without calling SDL.
    // SDL_GL_MakeCurrent returns 0 on success.
    return window && context && SDL_GL_MakeCurrent(fSdl(window), static_cast<SDL_GLContext>(context)) == 0;
}

void fSwapGlWindow(void* window)
{
    if (window)
        SDL_GL_SwapWindow(fSdl(window));
}

bool fGetDrawableSize(void* window, int& width, int& height)
{
    // Zeroed first, so every false return leaves 0 x 0. A zero in either dimension counts as
    // unreadable.
    width = height = 0;
    if (!window)
        return false;
    SDL_GL_GetDrawableSize(fSdl(window), &width, &height);
    return width > 0 && height > 0;
}

bool fGetDesktopSize(int& width, int& height)
{
    width = height = 0;
    SDL_DisplayMode mode;
    if (!fInitVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return false;
    width = mode.w;
    height = mode.h;
    return width > 0 && height > 0;
}

std::vector<KC_DISPLAY_MODE> fListDisplayModes()
{
    std::vector<KC_DISPLAY_MODE> modes;
    if (!fInitVideo())
        return modes;
    // A negative count (an SDL error) makes the loop run zero times.
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i)
    {
        SDL_DisplayMode mode;
        // A mode that fails to read is skipped, so the list can be shorter than count.
        if (SDL_GetDisplayMode(0, i, &mode) != 0)
            continue;
        modes.push_back({mode.w, mode.h, mode.refresh_rate, int(SDL_BITSPERPIXEL(mode.format))});
    }
    return modes;
}

void* fCreateOffscreenGlWindow(int width, int height, std::string* error)
{
    std::string reason;
    // fInitVideo writes its reason only into a string it is given, so a local one is passed on to
    // the caller's optional one.
    if (!fInitVideo(&reason))
    {
        fSetError(error, reason.c_str());
        return nullptr;
    }
    fRequestGlSurface();
    SDL_Window* window = SDL_CreateWindow("offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window)
        fSetError(error, SDL_GetError());
    return window;
}

void fSetGlWindowSize(void* window, int width, int height)
{
    // Sizes of zero or below are ignored.
    if (window && width > 0 && height > 0)
        SDL_SetWindowSize(fSdl(window), width, height);
}

void fDestroyGlWindow(void* window)
{
    if (window)
        SDL_DestroyWindow(fSdl(window));
}
} // namespace PLATFORM
} // namespace KEL
