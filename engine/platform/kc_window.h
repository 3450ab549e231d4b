#pragma once
// The game's one top-level window: a centred, fixed-size window or a
// borderless one over the whole desktop, with the letterbox mapping from
// window points to game points. The window carries an OpenGL 3.3 core surface;
// the renderer makes its context on it.
#include <cstdint>
#include <string>

#include "engine/core/kc_letterbox.h"
#include "engine/core/kc_point.h"
#include "engine/core/kc_vector2.h"

namespace KEL
{
class KC_INPUT;

class KC_WINDOW
{
  public:
    KC_WINDOW();
    KC_WINDOW(const KC_WINDOW&) = delete;
    KC_WINDOW& operator=(const KC_WINDOW&) = delete;

    // Creates and shows the window with the caption (UTF-8) in the current
    // mode: 1 on success, -1 (with the reason in fLastError) when it cannot be made.
    int fCreate(const std::string& caption);
    void fSetMode(int width, int height, bool fullscreen, bool letterbox);

    // Style flags of the windowed mode; in fullscreen they change nothing.
    void fSetDecorated(bool on);
    void fSetResizable(bool on);
    void fSetMinimizeBox(bool on);
    void fSetMaximizeBox(bool on);
    void fApplyStyles();
    void fSetFlag(bool on) { m_flag = on; }
    bool fGetFlag() const { return m_flag; }

    // The outer size of the window for a client size under the current style.
    void fGetOuterSize(int clientWidth, int clientHeight, int& outerWidth, int& outerHeight) const;

    // Recomputes m_letterbox_scale and m_letterbox_offset (fullscreen only;
    // windowed, the previous values stay and nothing uses them).
    void fUpdateLetterbox();
    // A point on the screen in game coordinates.
    void fScreenToGame(const KC_POINT& screen, KC_POINT& game) const;
    KC_POINT fScreenToGamePoint(const KC_POINT& screen) const;
    // A point in the window's client area in game coordinates.
    KC_POINT fClientToGame(const KC_POINT& client) const;

    void fSetCaption(const char* caption);
    void* fGetHandle() const { return m_window; } // the SDL_Window
    void fHide();
    // True while nobody can see the window: hidden (unmapped) or minimised.
    // It follows the window events the message pump has taken.
    bool fIsHidden() const;
    bool fIsFullscreen() const { return m_fullscreen; }
    bool fIsLetterboxed() const { return m_letterbox; }
    int fGetWidth() const { return m_width; }
    int fGetHeight() const { return m_height; }
    float fGetLetterboxScale() const { return m_letterbox_scale; }
    const KC_VECTOR2& fGetLetterboxOffset() const { return m_letterbox_offset; }
    // The letterboxed fullscreen mapping of game points onto the screen.
    KC_LETTERBOX fGetLetterbox() const { return KC_LETTERBOX(m_letterbox_scale, m_letterbox_offset); }
    const std::string& fLastError() const { return m_last_error; }

    static void fSleep(int milliseconds);
    // One call always reaches the wanted state.
    static void fSetCursorVisible(bool show);
    // Moves the pointer to a point of the screen.
    static void fSetCursorPosition(int x, int y);
    uint64_t fGetMemoryUsage() const;
    int fGetMemoryUsageMB() const;

    // The primary screen's size in pixels; (0, 0) when there is no display.
    static void fReadScreenSize(KC_POINT& size);
    static KC_POINT fScreenSize();
    static void fGetScreenSize(int& width, int& height);

  private:
    // Windowed only: stores a style flag and applies the mode again.
    void fSetStyleFlag(bool& flag, bool on);
    void fApplyFullscreen();
    void fApplyWindowed();

    void* m_window = nullptr;
    int m_width = 1024;
    int m_height = 768;
    bool m_fullscreen = false;
    int m_screen_width = 0;
    int m_screen_height = 0;
    bool m_decorated = true;
    bool m_resizable = false;
    bool m_minimize_box = true;
    bool m_maximize_box = false;
    bool m_flag = false;
    float m_letterbox_scale = 1.0f; // game pixels to screen pixels in letterboxed fullscreen
    KC_VECTOR2 m_letterbox_offset;  // the game area's top-left corner on the screen then
    bool m_letterbox = false;
    KC_LETTERBOX m_stretch_mapping; // fullscreen without letterbox: the picture fills the screen
    std::string m_last_error;
};

// Empties the window system's event queue into the input state: keys, mouse
// buttons and moves, activation and close requests. Returns 0.
int fProcessMessages(KC_INPUT* input, KC_WINDOW* window);

// The engine clock in milliseconds (32-bit wrap); fReadClock also stores it.
uint32_t fGetClock();
uint32_t fReadClock(uint32_t& clock);
// Opens a file or link with the desktop; true when the opener could be started.
bool fOpenFile(const char* path);
} // namespace KEL
