#include "engine/service/kc_game.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/kc_callback.h"
#include "engine/core/kc_input.h"
#include "engine/core/kc_lock.h"
#include "engine/core/kc_random.h"
#include "engine/core/kc_result.h"
#include "engine/gui/kc_gui_loader.h"
#include "engine/platform/kc_platform.h"
#include "engine/platform/kc_window.h"
#include "engine/render/kc_particle_reader.h"
#include "engine/render/kc_render_device.h"
#include "engine/resources/kc_resource_loader.h"

KEL::KC_GAME* kcGAME = nullptr;
KEL::KC_INPUT* kcGAME_INPUT = nullptr;
KEL::KC_WINDOW* kcGAME_WINDOW = nullptr;
KEL::KC_RENDER_DEVICE* kcGAME_RENDERER = nullptr;
KEL::KC_TIMER* kcGAME_TIMER = nullptr;
KEL::KC_RANDOM* kcGAME_RANDOM = nullptr;
KEL::KC_FILE_SYSTEM* kcGAME_FILE_SYSTEM = nullptr;
KEL::KC_SOUND_DEVICE* kcGAME_SOUND_DEVICE = nullptr;
KEL::KC_RESOURCE_LOADER* kcGAME_RESOURCE_LOADER = nullptr;

namespace KEL
{
namespace
{
constexpr float kcNEAR_PLANE = 0.1f;
constexpr float kcAUTOMATIC_FAR_PLANE = 0.0f;
// While nobody sees the window an update tick comes five times a second:
// enough for the game's clocks (each tick sees the real time passed) and its
// music's next track, and each tick costs a wake-up of the whole program.
constexpr int kcHIDDEN_TICK_MS = 200;

int fRendererBeginFrame()
{
    return kcGAME_RENDERER ? kcGAME_RENDERER->fBeginFrame() : KC_RESULT_FAIL;
}
int fRendererEndFrame()
{
    return kcGAME_RENDERER ? kcGAME_RENDERER->fEndFrame() : KC_RESULT_FAIL;
}

// The lower layers' readers (GUI descriptions, particle descriptions) take
// their resources through hooks; the service plugs in the game's, once, when
// the program holding the service's globals starts.
KC_TEXTURE* fGuiImage(const char* name)
{
    return kcGAME_RESOURCE_LOADER ? kcGAME_RESOURCE_LOADER->fLoadImage(name) : nullptr;
}

pugi::xml_document* fGuiXmlDoc(const char* name)
{
    return kcGAME_RESOURCE_LOADER ? kcGAME_RESOURCE_LOADER->fLoadXmlDoc(name) : nullptr;
}

void fGuiFreeXmlDoc(pugi::xml_document* document)
{
    if (kcGAME_RESOURCE_LOADER && document)
        kcGAME_RESOURCE_LOADER->fXmlDocFree(document);
}

KC_TEXTURE* fParticleImage(const char* name)
{
    return kcGAME ? kcGAME->fLoadImage(name) : nullptr;
}

KC_POINT fParticleScreenSize()
{
    return kcGAME ? kcGAME->fGetResolution() : KC_POINT(1024, 768);
}

const KC_GUI_RESOURCES kcGAME_GUI_RESOURCES = {&fGuiImage, &fGuiXmlDoc, &fGuiFreeXmlDoc};
const KC_PARTICLE_RESOURCES kcGAME_PARTICLE_RESOURCES = {&fParticleImage, &fParticleScreenSize};

[[maybe_unused]] const bool kcGAME_HOOKS_INSTALLED = []
{
    KC_GUI_LOADER::fSetDefaultResources(&kcGAME_GUI_RESOURCES);
    fSetDefaultParticleResources(&kcGAME_PARTICLE_RESOURCES);
    return true;
}();

// Nobody sees the window: it is hidden (unmapped) or minimised.
bool fWindowHidden()
{
    return kcGAME_WINDOW && kcGAME_WINDOW->fIsHidden();
}

// Nothing can be shown without a window and a renderer: say why and end with a failure status.
[[noreturn]] void fFailStart(const std::string& caption, const std::string& reason)
{
    fMessageBox(reason.c_str(), caption.c_str());
    std::exit(EXIT_FAILURE);
}
} // namespace

KC_GAME* KC_GAME::fGetGame()
{
    static KC_GAME game;
    return &game;
}

KC_GAME::KC_GAME()
{
    kcGAME_INPUT = nullptr;
    kcGAME_WINDOW = nullptr;
    kcGAME_RENDERER = nullptr;
    kcGAME_TIMER = nullptr;
    kcGAME_RANDOM = nullptr;
    kcGAME_FILE_SYSTEM = nullptr;
    kcGAME_SOUND_DEVICE = nullptr;
    kcGAME_RESOURCE_LOADER = nullptr;
    fSetFrameFunctions(nullptr, nullptr);
    fCreateFileSystem();
}

int KC_GAME::fInit(const std::string& name)
{
    m_game_name = name;
    KC_WINDOW::fReadScreenSize(m_screen_size);
    fInitLocks();
    kcGAME_INPUT = new KC_INPUT;
    fCreateWindowAndRenderer();
    kcGAME_TIMER = new KC_TIMER;
    kcGAME_TIMER->fBindTarget(&kcFRAME_TIME);
    kcGAME_RANDOM = new KC_RANDOM(0);
    fCreateSoundDevice();
    fCreateResourceServices();
    KC_CALLBACK::fCall(kcON_INIT);
    return 0;
}

void KC_GAME::fCreateWindowAndRenderer()
{
    kcGAME_WINDOW = new KC_WINDOW;
    kcGAME_WINDOW->fSetMode(m_resolution.x, m_resolution.y, m_fullscreen, m_letterbox);
    if (kcGAME_WINDOW->fCreate(m_game_name) != 1)
        fFailStart(m_game_name, "The window cannot be created: " + kcGAME_WINDOW->fLastError());
    kcGAME_RENDERER = new KC_RENDER_DEVICE;
    if (kcGAME_RENDERER->fInit(kcGAME_WINDOW->fGetHandle(), kcNEAR_PLANE, kcAUTOMATIC_FAR_PLANE) != 1)
        fFailStart(m_game_name, "The renderer cannot be started (OpenGL 3.3 is needed).");
}

void KC_GAME::fRun()
{
    if (!kcGAME_INPUT || !kcGAME_RENDERER || !kcGAME_RANDOM)
        return;
    fStartSoundThread();
    m_running = true;
    KC_CALLBACK::fCall(kcON_START);
    while (m_running)
    {
        fUpdateStep();
        fRenderStep();
    }
    fStopSoundThread();
}

bool KC_GAME::fCanUpdate()
{
    m_update_time += m_timer.fTick();
    m_hidden_tick = fWindowHidden();
    if (m_hidden_tick)
        return fCanUpdateHidden();
    if (m_ups_limit == 0)
        return true;
    float due = (1.0f / static_cast<float>(m_ups_limit)) * static_cast<float>(m_updates + 1);
    if (due <= m_update_time)
        return true;
    KC_WINDOW::fSleep(static_cast<int>((due - m_update_time) * 1000.0));
    return false;
}

bool KC_GAME::fCanUpdateHidden()
{
    const int rest = kcHIDDEN_TICK_MS - static_cast<int>(std::lround(m_update_time * 1000.0f));
    // One wake-up a tick: the tick follows the wait, which an event (the
    // window shown again, a close request) ends early.
    if (rest > 0)
    {
        PLATFORM::fWaitForEvents(rest);
        m_update_time += m_timer.fTick(); // the wait belongs to this tick, not the next
    }
    return true;
}

int KC_GAME::fUpdateStep()
{
    m_updated_this_pass = fCanUpdate();
    if (!m_updated_this_pass)
        return 0;
    m_updates += 1;
    if (m_hidden_tick)
    {
        // The next hidden tick counts from this one, and the shown pacing
        // starts afresh from it when the window comes back.
        m_update_time = 0.0f;
        m_updates = 0;
    }
    else if (m_update_time >= 1.0f)
    {
        // The measured second restarts here; the time beyond it is dropped.
        m_ups = m_updates;
        m_update_time = 0.0f;
        m_updates = 0;
    }
    if (kcGAME_TIMER)
        kcGAME_TIMER->fTick();
    if (kcGAME_RANDOM)
        kcGAME_RANDOM->fUpdate();
    KC_CALLBACK::fCall(kcON_UPDATE);
    if (kcGAME_INPUT)
        kcGAME_INPUT->fUpdate();
    fProcessMessages(kcGAME_INPUT, kcGAME_WINDOW);
    return 0;
}

bool KC_GAME::fCanRender()
{
    if (m_updated_this_pass)
        m_draw_time += kcFRAME_TIME;
    m_updated_this_pass = false; // each frame time is counted once
    if (m_fps_limit == 0)
        return true;
    return (1.0f / static_cast<float>(m_fps_limit)) * static_cast<float>(m_draws + 1) <= m_draw_time;
}

void KC_GAME::fRenderStep()
{
    m_window_hidden = fWindowHidden();
    fFollowWindowWithSound();
    if (m_window_hidden)
    {
        fRestWhileHidden();
        return;
    }
    const bool due = fCanRender();
    if (!due && !m_draw_at_once)
        return;
    if (m_begin_frame() != KC_RESULT_OK)
        return; // retried on the next pass: the accumulator keeps its value
    m_draw_at_once = false;
    m_draws += 1;
    if (m_draw_time >= 1.0f)
    {
        m_fps = m_draws;
        m_draw_time = 0.0f;
        m_draws = 0;
    }
    KC_CALLBACK::fCall(kcON_DRAW);
    m_end_frame();
}

void KC_GAME::fRestWhileHidden()
{
    m_updated_this_pass = false; // nothing is drawn for this frame time
    m_draw_at_once = true;       // what the window shows when it comes back is stale
}

void KC_GAME::fSetFrameFunctions(KC_FRAME_FUNCTION begin, KC_FRAME_FUNCTION end)
{
    m_begin_frame = begin ? begin : &fRendererBeginFrame;
    m_end_frame = end ? end : &fRendererEndFrame;
}

void KC_GAME::fSetDisplayMode(int width, int height, bool fullscreen)
{
    m_resolution.fSet(width, height);
    m_fullscreen = fullscreen;
    if (kcGAME_WINDOW)
        kcGAME_WINDOW->fSetMode(width, height, fullscreen, m_letterbox);
    if (kcGAME_RENDERER)
    {
        kcGAME_RENDERER->fSetMode(width, height, fullscreen, m_letterbox);
        kcGAME_RENDERER->fSetupCamera();
    }
}

void KC_GAME::fSetGameName(const char* name)
{
    m_game_name = name ? name : "";
}

void KC_GAME::fSetCompanyName(const char* name)
{
    m_company_name = name ? name : "";
}

void KC_GAME::fSetCaption(const char* caption)
{
    if (kcGAME_WINDOW)
        kcGAME_WINDOW->fSetCaption(caption);
}

void KC_GAME::fHideCursor()
{
    KC_WINDOW::fSetCursorVisible(false);
}

void KC_GAME::fShowCursor()
{
    KC_WINDOW::fSetCursorVisible(true);
}

KC_POINT KC_GAME::fGetMousePosition() const
{
    return kcGAME_INPUT ? kcGAME_INPUT->fGetMousePosition() : KC_POINT(0, 0);
}

void KC_GAME::fSetCursorPosition(float x, float y)
{
    KC_WINDOW::fSetCursorPosition(static_cast<int>(x), static_cast<int>(y));
}

void KC_GAME::fSetClearColor(KC_COLOR color)
{
    if (kcRENDERER)
        kcRENDERER->fSetClearColor(color);
}
} // namespace KEL
