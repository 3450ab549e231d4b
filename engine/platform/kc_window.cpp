/*
 * KC_WINDOW keeps one SDL window as a void* and switches it between a centred windowed mode styled
 * by its flags and a borderless, always-on-top fullscreen sized to the desktop. fSetMode stores
 * the size and flags, applies them when a window exists and recomputes the fullscreen mappings.
 * The style setters and fCreate both pass through it, so settings made before fCreate take effect
 * when the window is made. fScreenToGame subtracts the window position, then fClientToGame maps
 * through the letterbox or stretch mapping.
 */
#include "engine/platform/kc_window.h"

#include <SDL.h>

#include "engine/platform/kc_platform.h"
#include "engine/platform/kc_platform_gl.h"

namespace KEL
{
namespace
{
SDL_Window* fSdl(void* window)
{
    return static_cast<SDL_Window*>(window);
}
} // namespace

KC_WINDOW::KC_WINDOW()
{
    // Cached once; both stay 0 when no display can be opened.
    fGetScreenSize(m_screen_width, m_screen_height);
}

int KC_WINDOW::fCreate(const std::string& caption)
{
    std::string error;
    if (!PLATFORM::fInitVideo(&error))
    {
        m_last_error = error;
        return -1;
    }
    // Retried only when construction found no display.
    if (m_screen_width == 0)
        fGetScreenSize(m_screen_width, m_screen_height);
    PLATFORM::fRequestGlSurface();
    // Made hidden so styles and position are applied before the player first sees it.
    SDL_Window* window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          m_width, m_height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window)
    {
        m_last_error = SDL_GetError();
        return -1;
    }
    m_window = window;
    // Typed text comes from the engine's own key translation, not from the input method.
    SDL_StopTextInput();
    fApplyStyles();
    // Applies the mode stored before creation, now that m_window is set.
    fSetMode(m_width, m_height, m_fullscreen, m_letterbox);
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    return 1;
}

void KC_WINDOW::fSetMode(int width, int height, bool fullscreen, bool letterbox)
{
    // Stored even without a window, so fCreate can apply them later.
    m_width = width;
    m_height = height;
    m_fullscreen = fullscreen;
    m_letterbox = letterbox;
    if (m_window)
    {
        if (fullscreen)
            fApplyFullscreen();
        else
            fApplyWindowed();
    }
    fUpdateLetterbox();
}

void KC_WINDOW::fApplyFullscreen()
{
    // Borderless and on top, over the whole primary screen; the display mode
    // itself never changes. Placing the window directly (rather than asking a
    // window manager for its fullscreen state) also works where there is none.
    SDL_Window* window = fSdl(m_window);
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowResizable(window, SDL_FALSE);
    SDL_SetWindowAlwaysOnTop(window, SDL_TRUE);
    SDL_SetWindowSize(window, m_screen_width, m_screen_height);
    SDL_SetWindowPosition(window, 0, 0);
}

void KC_WINDOW::fApplyWindowed()
{
    SDL_Window* window = fSdl(m_window);
    // Undoes the fullscreen settings: always-on-top is cleared, and fApplyStyles restores the
    // border and resizable state that fApplyFullscreen switched off.
    SDL_SetWindowAlwaysOnTop(window, SDL_FALSE);
    fApplyStyles();
    SDL_SetWindowSize(window, m_width, m_height);
    int outerWidth = 0, outerHeight = 0;
    fGetOuterSize(m_width, m_height, outerWidth, outerHeight);
    int top = 0, left = 0, bottom = 0, right = 0;
    if (m_decorated)
        SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
    // The whole window, frame included, is centred on the screen.
    int x = m_screen_width / 2 - outerWidth / 2 + left;
    int y = m_screen_height / 2 - outerHeight / 2 + top;
    SDL_SetWindowPosition(window, x, y);
}

void KC_WINDOW::fSetStyleFlag(bool& flag, bool on)
{
    // Ignored in fullscreen, not stored for later.
    if (m_fullscreen)
        return;
    flag = on;
    fApplyStyles();
    // Applies the mode again so the window is recentred for its new border size.
    fSetMode(m_width, m_height, m_fullscreen, m_letterbox);
}

void KC_WINDOW::fSetDecorated(bool on)
{
    fSetStyleFlag(m_decorated, on);
}
void KC_WINDOW::fSetResizable(bool on)
{
    fSetStyleFlag(m_resizable, on);
}
void KC_WINDOW::fSetMinimizeBox(bool on)
{
    fSetStyleFlag(m_minimize_box, on);
}
void KC_WINDOW::fSetMaximizeBox(bool on)
{
    fSetStyleFlag(m_maximize_box, on);
}

void KC_WINDOW::fApplyStyles()
{
    // In fullscreen the frame belongs to fApplyFullscreen.
    if (m_fullscreen || !m_window)
        return;
    // The desktop decides about the minimise and maximise buttons; a window
    // that cannot be resized gets no maximise button from it anyway.
    SDL_SetWindowBordered(fSdl(m_window), m_decorated ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowResizable(fSdl(m_window), m_resizable ? SDL_TRUE : SDL_FALSE);
}

void KC_WINDOW::fGetOuterSize(int clientWidth, int clientHeight, int& outerWidth, int& outerHeight) const
{
    int top = 0, left = 0, bottom = 0, right = 0;
    // Only a decorated window has borders; otherwise, and before creation, the outer size equals
    // the client size.
    if (m_window && m_decorated && !m_fullscreen)
        SDL_GetWindowBordersSize(fSdl(m_window), &top, &left, &bottom, &right);
    outerWidth = clientWidth + left + right;
    outerHeight = clientHeight + top + bottom;
}

void KC_WINDOW::fUpdateLetterbox()
{
    if (!m_fullscreen)
        return;
    // Only the x scale is kept, since m_letterbox_scale is one float that fGetLetterbox turns back
    // into a mapping. Both mappings are refreshed so fClientToGame can pick either by m_letterbox.
    KC_LETTERBOX letterbox = KC_LETTERBOX::fFit(m_screen_width, m_screen_height, m_width, m_height);
    m_letterbox_scale = letterbox.m_scale.x;
    m_letterbox_offset = letterbox.m_offset;
    m_stretch_mapping = KC_LETTERBOX::fStretch(m_screen_width, m_screen_height, m_width, m_height);
}

KC_POINT KC_WINDOW::fClientToGame(const KC_POINT& client) const
{
    // Windowed, client pixels are game pixels one to one.
    if (!m_fullscreen)
        return client;
    return (m_letterbox ? fGetLetterbox() : m_stretch_mapping).fToGame(client);
}

void KC_WINDOW::fScreenToGame(const KC_POINT& screen, KC_POINT& game) const
{
    int x = 0, y = 0;
    // Without a window the position stays (0, 0), so screen points pass through as client points.
    if (m_window)
        SDL_GetWindowPosition(fSdl(m_window), &x, &y);
    game = fClientToGame(screen - KC_POINT(x, y));
}

KC_POINT KC_WINDOW::fScreenToGamePoint(const KC_POINT& screen) const
{
    KC_POINT game;
    fScreenToGame(screen, game);
    return game;
}

void KC_WINDOW::fSetCaption(const char* caption)
{
    if (m_window)
        SDL_SetWindowTitle(fSdl(m_window), caption ? caption : "");
}

void KC_WINDOW::fHide()
{
    if (m_window)
        SDL_HideWindow(fSdl(m_window));
}

bool KC_WINDOW::fIsHidden() const
{
    // A window that was never made counts as not hidden.
    return m_window && (SDL_GetWindowFlags(fSdl(m_window)) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

void KC_WINDOW::fSleep(int milliseconds)
{
    PLATFORM::fSleepMs(milliseconds);
}

void KC_WINDOW::fSetCursorVisible(bool show)
{
    // Skipped until video is initialised, so no SDL video call is made before then.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void KC_WINDOW::fSetCursorPosition(int x, int y)
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_WarpMouseGlobal(x, y);
}

uint64_t KC_WINDOW::fGetMemoryUsage() const
{
    return PLATFORM::fProcessMemoryBytes();
}

int KC_WINDOW::fGetMemoryUsageMB() const
{
    // Truncating division to MiB: 157286400 bytes gives 150.
    return static_cast<int>(fGetMemoryUsage() / 1048576u);
}

void KC_WINDOW::fReadScreenSize(KC_POINT& size)
{
    fGetScreenSize(size.x, size.y);
}

KC_POINT KC_WINDOW::fScreenSize()
{
    KC_POINT size;
    fReadScreenSize(size);
    return size;
}

void KC_WINDOW::fGetScreenSize(int& width, int& height)
{
    width = height = 0;
    SDL_DisplayMode mode;
    // May start the video subsystem; both stay 0 when that or the query fails.
    if (PLATFORM::fInitVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0)
    {
        width = mode.w;
        height = mode.h;
    }
}

uint32_t fGetClock()
{
    return PLATFORM::fClockMs();
}

uint32_t fReadClock(uint32_t& clock)
{
    clock = fGetClock();
    return clock;
}

bool fOpenFile(const char* path)
{
    return PLATFORM::fOpenWithDesktop(path);
}
} // namespace KEL
