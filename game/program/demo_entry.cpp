// The program's entry until the game itself is in place: it runs the engine's
// loop in a window, changes the clear colour with the space bar and closes
// with the window. With KEL_LOG_INPUT set it writes every change of the input
// state it sees in its update hook to stdout, one line each, for automated runs.
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "engine/core/kc_callback.h"
#include "engine/core/kc_color.h"
#include "engine/service/kc_game.h"
#include "engine/core/kc_input.h"

namespace
{
constexpr int kcVK_SPACE = 0x20;
constexpr uint32_t kcCLEAR_COLORS[] = {0xFF000000u, 0xFF203060u, 0xFF206030u, 0xFF602030u};

bool gLogInput = false;
bool gReadyLogged = false;
int gColorIndex = 0;
KEL::KC_POINT gLoggedMouse{0, 0};

void fLogInput()
{
    if (!gReadyLogged)
    {
        std::printf("ready\n");
        gReadyLogged = true;
    }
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
    std::fflush(stdout);
}

void fDemoUpdate(intptr_t)
{
    if (gLogInput)
        fLogInput();
    if (kcGAME_INPUT->fIsPressed(kcVK_SPACE))
    {
        gColorIndex = (gColorIndex + 1) % static_cast<int>(std::size(kcCLEAR_COLORS));
        kcGAME->fSetClearColor(KEL::KC_COLOR(kcCLEAR_COLORS[gColorIndex]));
    }
}

void fDemoDraw(intptr_t) {}

void fDemoInit(intptr_t)
{
    kcGAME->fSetCaption("Vavadid");
    kcGAME->fSetClearColor(KEL::KC_COLOR(kcCLEAR_COLORS[0]));
    kcGAME->m_ups_limit = 60; // the game takes its limits from its constants; this keeps the demo light
}

void fDemoClose(intptr_t)
{
    kcGAME->fStop();
}

void fDemoIgnore(intptr_t) {}

void fDemoEntry(intptr_t)
{
    gLogInput = std::getenv("KEL_LOG_INPUT") != nullptr;
    kcGAME = KEL::KC_GAME::fGetGame();
    kcON_UPDATE = KEL::KC_CALLBACK::fCreate(&fDemoUpdate);
    kcON_DRAW = KEL::KC_CALLBACK::fCreate(&fDemoDraw);
    kcON_INIT = KEL::KC_CALLBACK::fCreate(&fDemoInit);
    kcON_ACTIVATE = KEL::KC_CALLBACK::fCreate(&fDemoIgnore);
    kcON_DEACTIVATE = KEL::KC_CALLBACK::fCreate(&fDemoIgnore);
    kcON_CLOSE = KEL::KC_CALLBACK::fCreate(&fDemoClose);
    kcON_KEY_DOWN = KEL::KC_CALLBACK::fCreate(&fDemoIgnore);
    kcON_KEY_UP = KEL::KC_CALLBACK::fCreate(&fDemoIgnore);
    kcON_MOUSE_MOVE = KEL::KC_CALLBACK::fCreate(&fDemoIgnore);
    kcON_OTHER = KEL::KC_CALLBACK::fCreate(&fDemoIgnore);
    kcGAME->fInit("11");
    kcGAME->fRun();
}

KEL::KC_ENTRY_POINT gEntry(&fDemoEntry);
} // namespace
