/*
 * Writes a trace to stdout for automated runs, only when KEL_LOG_INPUT is set. fTick, called every
 * update, prints "ready" once, then key presses and releases, mouse moves, loading progress and,
 * after loading, the manager state, each only when it differs from the value remembered in the
 * file's statics. fLine prints one free line; both flush.
 */
#include "game/program/game_trace.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/kc_input.h"
#include "engine/service/kc_game.h"

namespace
{
KEL::KC_POINT gLoggedMouse{0, 0};
int gLoggedProgress = -1;
int gLoggedState = -1;
bool gReadyLogged = false;

void fInputChanges()
{
    for (int code = 0; code < KEL::kcKEY_COUNT; ++code)
    {
        if (kcGAME_INPUT->fIsPressed(code))
            std::printf("key %d pressed\n", code);
        else if (kcGAME_INPUT->fIsReleased(code))
            std::printf("key %d released\n", code);
    }
    KEL::KC_POINT mouse = kcGAME_INPUT->fGetMousePosition();
    if (mouse != gLoggedMouse)
    {
        std::printf("mouse %d %d\n", mouse.x, mouse.y);
        gLoggedMouse = mouse;
    }
}
} // namespace

bool GAME_TRACE::fIsOn()
{
    // The environment is read once, on the first call; a later change does not switch tracing.
    static const bool on = std::getenv("KEL_LOG_INPUT") != nullptr;
    return on;
}

void GAME_TRACE::fLine(const std::string& text)
{
    if (!fIsOn())
        return;
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

void GAME_TRACE::fTick(int progress, bool loading_done, int state)
{
    if (!fIsOn() || !kcGAME_INPUT)
        return;
    if (!gReadyLogged)
    {
        std::printf("ready\n");
        gReadyLogged = true;
    }
    fInputChanges();
    if (progress != gLoggedProgress)
    {
        std::printf("progress %d\n", progress);
        gLoggedProgress = progress;
    }
    // The state is printed only after loading, and only when it differs from the last printed one,
    // starting from -1.
    if (loading_done && state != gLoggedState)
    {
        std::printf("state %d\n", state);
        gLoggedState = state;
    }
    std::fflush(stdout);
}
