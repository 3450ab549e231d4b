/*
 * Drives the game in-process for tests: it starts the engine once per process, replays a script of
 * input events keyed by tick, and steps update and draw against a test clock while capturing
 * screenshots on chosen ticks. Events wait in tick-ordered containers until fApplyEvents feeds
 * them to the input before each update, and fRunTicks advances one tick per pass. File-level
 * globals let only the first run in a process start the game, and let the static end-of-frame hook
 * reach that run to take screenshots. The accessors read the game's globals and give -1, null or
 * empty when there is no manager.
 */
#include "harness/game_run.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/kc_input.h"
#include "engine/render/kc_render_device.h"
#include "engine/render/kc_sprite_button.h"
#include "engine/service/kc_game.h"
#include "game/data/game_globals.h"
#include "game/program/game_hooks.h"
#include "harness/placeholder_board.h"
#include "support/test_support.h"

namespace
{
// The run the static fEndFrame captures for; cleared when that run is destroyed.
GAME_RUN* gRun = nullptr;
// Set by the first successful start and never reset, so every later start in the process fails
// with a reason.
bool gGameStarted = false;
std::string gFirstGameTest; // the test that started the process's game

// The test running now, as --gtest_filter names it.
std::string fCurrentTest()
{
    // Null outside a running test.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("(no test)");
}

std::string fSecondGameReason()
{
    const std::string test = fCurrentTest();
    return "one game per process: " + test + " needs a process of its own, and " + gFirstGameTest +
           " has started this process's game already (the engine's service and the game's globals "
           "live as long as the process). Run the tests through ctest, which starts each in a process "
           "of its own, or this one alone: --gtest_filter=" +
           test;
}

// The test's display may hand focus to the window at any time; only the script moves the game.
int fBeginFrame()
{
    return kcGAME_RENDERER ? kcGAME_RENDERER->fBeginFrame() : -1;
}
} // namespace

GAME_RUN::GAME_RUN()
{
    fStart(OPTIONS());
}

GAME_RUN::GAME_RUN(const OPTIONS& options)
{
    fStart(options);
}

// Leaves the run unusable until fStart; until then fRunTicks does nothing.
GAME_RUN::GAME_RUN(NOT_STARTED) {}

GAME_RUN::~GAME_RUN()
{
    if (gRun == this)
        gRun = nullptr;
}

void GAME_RUN::fStart(const OPTIONS& options)
{
    // A second start of a started run does nothing.
    if (m_usable)
        return;
    // Another run already started the game in this process, so this one stays unusable with the
    // reason recorded.
    if (gGameStarted)
    {
        m_why_not_usable = fSecondGameReason();
        return;
    }
    gGameStarted = true;
    gFirstGameTest = fCurrentTest();
    gRun = this;
    m_frame_ms = options.frame_ms;
    m_home = options.home.empty() ? TEST_SUPPORT::fMakeTempFolder("game_run_home") : options.home;
    // HOME points at a fresh temp folder unless one is given, and XDG_CONFIG_HOME is removed, so
    // per-user paths the game derives from them resolve there.
    setenv("HOME", m_home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    m_screenshot_dir = options.screenshot_dir.empty() ? std::string(VAVADID_TEST_BUILD_DIR) + "/screenshots"
                                                      : options.screenshot_dir;
    std::filesystem::create_directories(m_screenshot_dir);
    m_clock = std::make_unique<TEST_SUPPORT::TEST_CLOCK>(1000);
    if (!options.start_folder.empty())
        std::filesystem::current_path(options.start_folder); // before the engine fixes its folders
    fInstallGameHooks();
    kcGAME->fInit("11"); // runs the game's init hook
    // Every pass updates and draws: the frame time comes from the script's clock alone.
    kcGAME->m_ups_limit = 0;
    kcGAME->m_fps_limit = 0;
    kcGAME->m_running = true;
    // The renderer's own begin and end are wrapped so fEndFrame can take screenshots before the
    // frame is finished.
    kcGAME->fSetFrameFunctions(&fBeginFrame, &GAME_RUN::fEndFrame);
    m_width = kcGAME->fGetResolution().x;
    m_height = kcGAME->fGetResolution().y;
    m_windowed = options.windowed;
    m_draw_every = options.draw_every;
    m_keep_screenshots = options.keep_screenshots;
    if (m_windowed)
        kcGAME->m_screen_size = KEL::KC_POINT(m_width, m_height);
    // Usable only if init made a manager; otherwise the reason also lists the message boxes shown
    // during init.
    m_usable = g_game_manager != nullptr;
    m_why_not_usable.clear();
    if (!m_usable)
    {
        m_why_not_usable = "the game's init hook made no manager";
        for (const std::string& text : fMessageBoxTexts())
            m_why_not_usable += "; message box " + text;
    }
    // The scripted runs play their levels on the board's stand-in (Enter
    // empties it); a run that wants the game's board installs it.
    if (g_game_manager)
        g_game_manager->m_board_factory = [] { return std::make_unique<PLACEHOLDER_BOARD>(); };
}

void GAME_RUN::fKeyDown(int tick, int code)
{
    m_events.insert({tick, EVENT{EVENT::KEY_DOWN, code}});
}

void GAME_RUN::fKeyUp(int tick, int code)
{
    m_events.insert({tick, EVENT{EVENT::KEY_UP, code}});
}

void GAME_RUN::fPressKey(int tick, int code)
{
    // Down on this tick, up on the next, so the game sees the key held for one update.
    fKeyDown(tick, code);
    fKeyUp(tick + 1, code);
}

void GAME_RUN::fMoveMouse(int tick, int x, int y)
{
    EVENT event{EVENT::MOUSE};
    event.x = x;
    event.y = y;
    m_events.insert({tick, event});
}

void GAME_RUN::fClick(int tick, int x, int y)
{
    // Move on the tick, key down on tick+1, key up on tick+2.
    fMoveMouse(tick, x, y);
    fPressKey(tick + 1, MOUSE_LEFT);
}

void GAME_RUN::fClickButton(int tick, const KEL::KC_SPRITE_BUTTON* button)
{
    if (!button)
        return;
    KEL::KC_VECTOR2 at = button->fGetPosition();
    fClick(tick, static_cast<int>(at.x), static_cast<int>(at.y));
}

// Each character takes two ticks: a text event (key down plus the character) on one and a key up
// on the next; lowercase letters use uppercase codes, so "hi" at tick 10 gives text events at 10
// and 12 and ups at 11 and 13.
void GAME_RUN::fType(int tick, const std::wstring& text)
{
    for (wchar_t character : text)
    {
        EVENT event{EVENT::TEXT};
        event.character = character;
        event.code =
            (character >= L'a' && character <= L'z') ? character - L'a' + 'A' : static_cast<int>(character);
        m_events.insert({tick, event});
        fKeyUp(tick + 1, event.code & 0xFF);
        tick += 2;
    }
}

void GAME_RUN::fScreenshotAt(int tick, const std::string& name)
{
    m_screenshot_ticks.insert({tick, name});
}

void GAME_RUN::fApplyEvents()
{
    // Events the input sees before the update, as the message pump would have delivered them.
    for (auto it = m_events.begin(); it != m_events.end() && it->first <= m_tick;)
    {
        const EVENT& event = it->second;
        switch (event.kind)
        {
        case EVENT::KEY_DOWN:
            kcGAME_INPUT->fOnKeyDown(event.code);
            break;
        case EVENT::KEY_UP:
            kcGAME_INPUT->fOnKeyUp(event.code);
            break;
        case EVENT::MOUSE:
            kcGAME_INPUT->fOnMouseMove(event.x, event.y);
            break;
        case EVENT::TEXT:
            kcGAME_INPUT->fOnKeyDown(event.code & 0xFF);
            // The character is left in the input's text buffer, null-terminated after one
            // character.
            kcGAME_INPUT->m_text[0] = event.character;
            kcGAME_INPUT->m_text[1] = 0;
            break;
        }
        it = m_events.erase(it);
    }
}

void GAME_RUN::fRunTicks(int count)
{
    if (!m_usable)
        return;
    for (int i = 0; i < count; ++i)
    {
        fApplyEvents();
        // The probe sees the tick after its events are applied and before the update.
        if (m_input_probe)
            m_input_probe(m_tick);
        // Game time moves by exactly frame_ms per tick, so it follows the tick count alone.
        m_clock->fAdvance(static_cast<uint32_t>(m_frame_ms));
        kcGAME->fUpdateStep();
        fKeepWindowed();
        // With draw_every n above 1, only ticks divisible by n draw, plus any tick with a
        // screenshot due, since capture happens at frame end.
        if (m_draw_every <= 1 || m_tick % m_draw_every == 0 || m_screenshot_ticks.count(m_tick))
            kcGAME->fRenderStep();
        ++m_tick;
    }
}

void GAME_RUN::fKeepWindowed()
{
    // If the update switched to fullscreen, the game is put back into a window at the run's size.
    if (m_windowed && kcGAME_RENDERER && kcGAME_RENDERER->fIsFullscreen())
        kcGAME->fSetDisplayMode(m_width, m_height, false);
}

bool GAME_RUN::fRunUntil(const std::function<bool()>& condition, int max_ticks)
{
    // Tests before each tick and once after the last, so it runs at most max_ticks ticks and
    // returns true at once if the condition already holds.
    for (int i = 0; i < max_ticks; ++i)
    {
        if (condition())
            return true;
        fRunTicks(1);
    }
    return condition();
}

bool GAME_RUN::fRunUntilLoaded(int max_ticks)
{
    return fRunUntil([] { return g_loading_done; }, max_ticks);
}

bool GAME_RUN::fRunUntilState(int32_t state, int max_ticks)
{
    return fRunUntil([this, state] { return fState() == state; }, max_ticks);
}

int GAME_RUN::fEndFrame()
{
    // Static, so it reaches the live run through gRun.
    if (gRun)
        gRun->fCaptureIfDue();
    return kcGAME_RENDERER ? kcGAME_RENDERER->fEndFrame() : -1;
}

void GAME_RUN::fCaptureIfDue()
{
    // m_tick is not yet advanced here, so shots are taken on the tick they were scheduled for.
    auto range = m_screenshot_ticks.equal_range(m_tick);
    for (auto it = range.first; it != range.second; ++it)
    {
        std::vector<uint32_t> pixels;
        // A failed read skips that shot; a kept shot replaces an earlier one of the same name.
        if (!kcGAME_RENDERER->fReadPixels(0, 0, m_width, m_height, pixels))
            continue;
        TEST_SUPPORT::fWritePng(fScreenshotPath(it->second), pixels, m_width, m_height);
        if (m_keep_screenshots)
            m_screenshots[it->second] = std::move(pixels);
    }
}

VAVADID_GAME_MANAGER* GAME_RUN::fManager() const
{
    return g_game_manager;
}
int32_t GAME_RUN::fState() const
{
    return g_game_manager ? g_game_manager->m_state : -1;
}
int32_t GAME_RUN::fPendingState() const
{
    return g_game_manager ? g_game_manager->m_pending_state : -1;
}
PLAYER_PROFILE* GAME_RUN::fProfile() const
{
    return g_game_manager ? g_game_manager->m_profile.get() : nullptr;
}
bool GAME_RUN::fLoadingDone() const
{
    return g_loading_done;
}
int32_t GAME_RUN::fLoadingProgress() const
{
    return g_loading_progress;
}
bool GAME_RUN::fStopRequested() const
{
    return kcGAME && !kcGAME->m_running;
}
std::string GAME_RUN::fPlayersFile() const
{
    return g_game_manager ? g_game_manager->m_players_file : "";
}

std::vector<std::string> GAME_RUN::fMessageBoxTexts() const
{
    std::vector<std::string> texts;
    for (const auto& box : TEST_SUPPORT::fMessageBoxes())
        texts.push_back(box.m_caption + ": " + box.m_text);
    return texts;
}

void GAME_RUN::fSetBoardFactory(VAVADID_GAME_MANAGER::BOARD_FACTORY factory)
{
    // Without a manager the factory is dropped.
    if (g_game_manager)
        g_game_manager->m_board_factory = std::move(factory);
}

std::string GAME_RUN::fScreenshotPath(const std::string& name) const
{
    return m_screenshot_dir + "/" + name + ".png";
}

bool GAME_RUN::fSavePicture(const std::string& name, const std::vector<uint32_t>& pixels, int width,
                            int height) const
{
    return TEST_SUPPORT::fWritePng(fScreenshotPath(name), pixels, width, height);
}

const std::vector<uint32_t>* GAME_RUN::fScreenshot(const std::string& name) const
{
    auto it = m_screenshots.find(name);
    return it == m_screenshots.end() ? nullptr : &it->second;
}

uint32_t GAME_RUN::fScreenshotPixel(const std::string& name, int x, int y) const
{
    const std::vector<uint32_t>* pixels = fScreenshot(name);
    // 0 for an unknown name or a point off the screen; the pixels are stored row by row, m_width
    // to a row.
    if (!pixels || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return (*pixels)[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}
