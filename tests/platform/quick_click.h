#pragma once
// A left click pushed through SDL's event queue as the window system sends
// it: the button goes down and up in one pass of the message pump (a
// touchpad's tap, a click on a loaded machine) or in two as a slow click
// comes, with or without the pointer leaving right after the release. Shared
// by the tests that check that such a click reaches what it was meant for.
#include <SDL.h>

#include <functional>

namespace QUICK_CLICK
{
struct CASE
{
    const char* m_name;
    bool m_one_pass;
    bool m_leave_after;
};

inline constexpr CASE kcCASES[] = {
    {"press and release in one pass", true, false},
    {"press, release and a move away in one pass", true, true},
    {"press and release in two passes", false, false},
    {"press in one pass, release and a move away in the next", false, true},
};

inline void fPushMotion(int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

inline void fPushButton(Uint32 type, Uint8 button)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

// The click where the pointer is, then ticks enough for it to be seen. pump is
// one pass of the message pump; tick is one update tick as the loop runs it
// (the update, the ageing, then the pump).
inline void fClick(const CASE& click, int awayX, int awayY, const std::function<void()>& pump,
                   const std::function<void()>& tick)
{
    fPushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    if (!click.m_one_pass)
    {
        pump();
        tick();
    }
    fPushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    if (click.m_leave_after)
        fPushMotion(awayX, awayY);
    pump();
    for (int n = 0; n < 4; ++n)
        tick();
}
} // namespace QUICK_CLICK
