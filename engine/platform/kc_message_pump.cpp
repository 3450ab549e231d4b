// The message pump: empties SDL's event queue into the input state and fires
// the window hooks. Alt combinations, F10, the wheel and extra mouse buttons
// never reach the input state.
//
// A key slot holds one change per update tick: a press and its release in one
// pass would leave only the release (-1), and the press would never be seen.
// A tap on a touchpad sends both at once, and so does any click on a loaded
// machine. So the second change of one key or button within a pass waits in
// the queue for the next pass, with every event after it: each press is seen
// for a tick before its release. And a pointer move that follows a button's
// release waits for the next pass too, so that the release is seen with the
// pointer where it happened.
#include <SDL.h>

#include <atomic>
#include <bitset>

#include "engine/core/kc_callback.h"
#include "engine/core/kc_input.h"
#include "engine/platform/kc_key_table.h"
#include "engine/platform/kc_platform.h"
#include "engine/platform/kc_window.h"

namespace KEL
{
namespace
{
// Keys whose press reached the input state: only their release follows, so a
// key pressed before Alt and released with it held does not stay down.
std::bitset<kcKEY_COUNT> gDeliveredKeys;

bool fIsSystemKey(int code, const SDL_Keysym& key)
{
    return code == PLATFORM::kcVK_MENU || code == PLATFORM::kcVK_F10 || (key.mod & KMOD_ALT) != 0;
}

int fKeyCode(const SDL_KeyboardEvent& event)
{
    return PLATFORM::fVirtualKey(event.keysym.sym, event.keysym.scancode);
}

void fOnKey(const SDL_KeyboardEvent& event, KC_INPUT* input)
{
    int code = fKeyCode(event);
    if (code == 0 || !input)
        return;
    if (event.type == SDL_KEYDOWN)
    {
        if (fIsSystemKey(code, event.keysym))
            return;
        gDeliveredKeys.set(code);
        input->fOnKeyDown(code); // a repeat arrives as another key-down
        return;
    }
    if (!gDeliveredKeys.test(code))
        return;
    gDeliveredKeys.reset(code);
    input->fOnKeyUp(code);
}

int fButtonCode(uint8_t button)
{
    switch (button)
    {
    case SDL_BUTTON_LEFT:
        return kcKEY_LBUTTON;
    case SDL_BUTTON_RIGHT:
        return kcKEY_RBUTTON;
    case SDL_BUTTON_MIDDLE:
        return kcKEY_MBUTTON;
    default:
        return 0;
    }
}

// The slot a press or release that reaches the input state changes; 0 for
// every other event (key repeats only count on, and change nothing that could be missed).
int fChangedSlot(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_KEYDOWN:
    {
        int code = event.key.repeat ? 0 : fKeyCode(event.key);
        return code != 0 && !fIsSystemKey(code, event.key.keysym) ? code : 0;
    }
    case SDL_KEYUP:
    {
        int code = fKeyCode(event.key);
        return code != 0 && gDeliveredKeys.test(code) ? code : 0;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return fButtonCode(event.button.button);
    default:
        return 0;
    }
}

void fOnButton(const SDL_MouseButtonEvent& event, KC_INPUT* input)
{
    int code = fButtonCode(event.button);
    if (code == 0 || !input)
        return;
    if (event.type == SDL_MOUSEBUTTONDOWN)
        input->fOnKeyDown(code);
    else
        input->fOnKeyUp(code);
}

void fOnMotion(const SDL_MouseMotionEvent& event, KC_INPUT* input, KC_WINDOW* window)
{
    if (!input)
        return;
    KC_POINT client(event.x, event.y);
    KC_POINT game = window ? window->fClientToGame(client) : client;
    input->fOnMouseMove(game.x, game.y);
}

// Waits in the window system, which wakes the thread only for an event: a
// hidden window asks for nothing else until its next tick.
bool fRealWaitForEvents(int milliseconds)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
    {
        PLATFORM::fSleepMs(milliseconds);
        return false;
    }
    return SDL_WaitEventTimeout(nullptr, milliseconds > 0 ? milliseconds : 0) == 1;
}

std::atomic<PLATFORM::KC_EVENT_WAIT_FUNCTION> gEventWaitFunction{&fRealWaitForEvents};

// Answers true when it fired the close hook.
bool fOnWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event)
    {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        KC_CALLBACK::fCall(kcON_ACTIVATE);
        return false;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        KC_CALLBACK::fCall(kcON_DEACTIVATE);
        return false;
    case SDL_WINDOWEVENT_CLOSE:
        KC_CALLBACK::fCall(kcON_CLOSE);
        return true;
    default:
        return false;
    }
}
} // namespace

namespace PLATFORM
{
bool fWaitForEvents(int milliseconds)
{
    return gEventWaitFunction.load()(milliseconds);
}

KC_EVENT_WAIT_FUNCTION fSetEventWaitFunction(KC_EVENT_WAIT_FUNCTION wait)
{
    return gEventWaitFunction.exchange(wait ? wait : &fRealWaitForEvents);
}
} // namespace PLATFORM

int fProcessMessages(KC_INPUT* input, KC_WINDOW* window)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return 0;
    bool closeFired = false;
    std::bitset<kcKEY_COUNT> changedThisPass;
    bool buttonReleased = false;
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
    {
        const int slot = fChangedSlot(event);
        if ((slot != 0 && changedThisPass.test(slot)) || (buttonReleased && event.type == SDL_MOUSEMOTION))
            break; // it and the events after it stay queued for the next pass
        if (slot != 0)
            changedThisPass.set(slot);
        buttonReleased = buttonReleased || (event.type == SDL_MOUSEBUTTONUP && slot != 0);
        SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        switch (event.type)
        {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            fOnKey(event.key, input);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            fOnButton(event.button, input);
            break;
        case SDL_MOUSEMOTION:
            fOnMotion(event.motion, input, window);
            break;
        case SDL_WINDOWEVENT:
            closeFired = fOnWindowEvent(event.window) || closeFired;
            break;
        case SDL_QUIT:
            // The last window's close request also arrives as a quit; a signal only as a quit.
            if (!closeFired)
                KC_CALLBACK::fCall(kcON_CLOSE);
            closeFired = true;
            break;
        default:
            break;
        }
    }
    return 0;
}
} // namespace KEL
