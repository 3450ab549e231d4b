// The window's modes and its mapping of screen points to game points.
#include <gtest/gtest.h>

#include "support/test_display.h"

#include <SDL.h>

#include "engine/platform/kc_key_table.h"
#include "engine/platform/kc_window.h"

namespace
{
using KEL::KC_LETTERBOX;
using KEL::KC_POINT;
using KEL::KC_WINDOW;

// fVirtualKey takes both the keycode and the scancode. Left and right variants of a key share one
// code (16 for either Shift, 13 for either Enter), and a key with no entry gives 0.
TEST(KeyTableTest, KeysOfTheWindowSystemMapToVirtualKeys)
{
    struct CASE
    {
        SDL_Keycode m_keycode;
        SDL_Scancode m_scancode;
        int m_virtual_key;
    };
    // The '&' keycode with the scancode of 1 gives '1', so digit keys are recognised by their
    // position whatever character the layout types.
    const CASE cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 'A'},
        {SDLK_z, SDL_SCANCODE_Z, 'Z'},
        {SDLK_0, SDL_SCANCODE_0, '0'},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
        {SDLK_F1, SDL_SCANCODE_F1, 0x70},
        {SDLK_F12, SDL_SCANCODE_F12, 0x7B},
        {SDLK_KP_5, SDL_SCANCODE_KP_5, 0x65},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, 0xBD},
        {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 0xDE},
        {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 20},
        // A layout whose digit row types other characters still gives the digits.
        {SDLK_AMPERSAND, SDL_SCANCODE_1, '1'},
        {SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, 0},
    };
    // The keycode is printed so a failing entry can be found.
    for (const CASE& c : cases)
        EXPECT_EQ(KEL::PLATFORM::fVirtualKey(c.m_keycode, c.m_scancode), c.m_virtual_key) << c.m_keycode;
}

// Lets the window system deliver what it has queued for the window.
void fSettle(KC_WINDOW& window)
{
    // Waits a fixed ten rounds of 10 ms, about 100 ms, pumping messages each time whether or not
    // anything is queued.
    for (int round = 0; round < 10; ++round)
    {
        KEL::fProcessMessages(nullptr, &window);
        SDL_Delay(10);
    }
}

// The window's client size once the window system has applied it (it may take
// a moment on a busy display), or the size it has after three seconds.
KC_POINT fSettledSize(KC_WINDOW& window, KC_POINT wanted)
{
    KC_POINT size;
    // Polls up to 300 times, 10 ms apart, about 3 s, and returns as soon as the size equals the
    // wanted one. Otherwise it returns the last size read, so the caller's comparison reports the
    // actual size.
    for (int round = 0; round < 300; ++round)
    {
        KEL::fProcessMessages(nullptr, &window);
        SDL_GetWindowSize(static_cast<SDL_Window*>(window.fGetHandle()), &size.x, &size.y);
        if (size == wanted)
            break;
        SDL_Delay(10);
    }
    return size;
}

TEST(WindowTest, WindowedModeIsAFixedClientAreaCentredOnTheScreen)
{
    KC_SKIP_WITHOUT_DISPLAY();
    KC_WINDOW window;
    // fCreate returns 1 on success. The title carries a UTF-8 "é" to check that it reaches SDL
    // unchanged.
    ASSERT_EQ(window.fCreate("Vavadid window test \xC3\xA9"), 1) << window.fLastError();
    SDL_Window* handle = static_cast<SDL_Window*>(window.fGetHandle());
    ASSERT_NE(handle, nullptr);
    // A new window's client area is 1024×768.
    EXPECT_EQ(fSettledSize(window, KC_POINT(1024, 768)), KC_POINT(1024, 768));
    fSettle(window);
    int x = 0, y = 0;
    KC_POINT screen = KC_WINDOW::fScreenSize();
    int outerW = 0, outerH = 0;
    // SDL's window position is the client area's corner, so subtracting the left and top borders
    // gives the frame's corner. That frame, of the outer size, must be centred. With a 1920-wide
    // screen and a 1030-wide frame, x - left = 960 - 515 = 445.
    window.fGetOuterSize(1024, 768, outerW, outerH);
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(handle, &top, &left, &bottom, &right);
    SDL_GetWindowPosition(handle, &x, &y);
    EXPECT_EQ(x - left, screen.x / 2 - outerW / 2);
    EXPECT_EQ(y - top, screen.y / 2 - outerH / 2);
    // The window is not resizable and is made for OpenGL.
    EXPECT_EQ(SDL_GetWindowFlags(handle) & SDL_WINDOW_RESIZABLE, 0u);
    EXPECT_NE(SDL_GetWindowFlags(handle) & SDL_WINDOW_OPENGL, 0u);
    EXPECT_STREQ(SDL_GetWindowTitle(handle), "Vavadid window test \xC3\xA9");
    window.fSetCaption("Other caption");
    EXPECT_STREQ(SDL_GetWindowTitle(handle), "Other caption");
    // Client points are game points in a window.
    EXPECT_EQ(window.fClientToGame({100, 200}), KC_POINT(100, 200));
    // x and y are the client's screen corner, so a point 5 and 6 pixels past it is game point (5,
    // 6).
    EXPECT_EQ(window.fScreenToGamePoint({x + 5, y + 6}), KC_POINT(5, 6));
}

TEST(WindowTest, StyleSettersChangeNothingInFullscreen)
{
    KC_SKIP_WITHOUT_DISPLAY();
    KC_WINDOW window;
    ASSERT_EQ(window.fCreate("Vavadid style test"), 1) << window.fLastError();
    SDL_Window* handle = static_cast<SDL_Window*>(window.fGetHandle());
    window.fSetResizable(true);
    EXPECT_NE(SDL_GetWindowFlags(handle) & SDL_WINDOW_RESIZABLE, 0u);
    // The flag is cleared before the fullscreen switch, so a flag seen later could only come from
    // the setter called in fullscreen.
    window.fSetResizable(false);
    window.fSetMode(1024, 768, true, true);
    window.fSetResizable(true);
    EXPECT_EQ(SDL_GetWindowFlags(handle) & SDL_WINDOW_RESIZABLE, 0u);
    // Back in a window the flag is still off, so the call made in fullscreen was dropped, not
    // saved for later.
    window.fSetMode(1024, 768, false, true);
    EXPECT_EQ(SDL_GetWindowFlags(handle) & SDL_WINDOW_RESIZABLE, 0u); // the flag was not stored either
}

TEST(WindowTest, LetterboxedFullscreenCoversTheScreenAndMapsPoints)
{
    KC_SKIP_WITHOUT_DISPLAY();
    KC_WINDOW window;
    ASSERT_EQ(window.fCreate("Vavadid fullscreen test"), 1) << window.fLastError();
    window.fSetMode(1024, 768, true, true);
    KC_POINT screen = KC_WINDOW::fScreenSize();
    EXPECT_EQ(fSettledSize(window, screen), screen);
    // The expected scale and offset come from the same fit of 1024×768 into the screen that the
    // window's mapping is checked against.
    KC_LETTERBOX expected = KC_LETTERBOX::fFit(screen.x, screen.y, 1024, 768);
    EXPECT_FLOAT_EQ(window.fGetLetterboxScale(), expected.m_scale.x);
    EXPECT_FLOAT_EQ(window.fGetLetterboxOffset().x, expected.m_offset.x);
    EXPECT_FLOAT_EQ(window.fGetLetterboxOffset().y, expected.m_offset.y);
    KC_POINT centre(screen.x / 2, screen.y / 2);
    // The screen's centre must map to a game point exactly as the letterbox maps it.
    EXPECT_EQ(window.fClientToGame(centre), expected.fToGame(centre));
    // Leaving fullscreen restores the 1024×768 client area.
    window.fSetMode(1024, 768, false, false);
    EXPECT_EQ(fSettledSize(window, KC_POINT(1024, 768)), KC_POINT(1024, 768));
}
} // namespace
