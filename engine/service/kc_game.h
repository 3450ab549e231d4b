#pragma once
// The game service: the one object through which the game starts the engine,
// runs the main loop and reaches the engine's services. It creates the engine
// objects in a fixed order, paces the update and draw ticks to per-second
// limits and measures the rates it achieves.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

#include "engine/core/kc_color.h"
#include "engine/core/kc_point.h"
#include "engine/core/kc_timer.h"

namespace pugi
{
class xml_document;
}

namespace KEL
{
class KC_INPUT;
class KC_WINDOW;
class KC_RENDER_DEVICE;
class KC_RANDOM;
class KC_FILE_SYSTEM;
class KC_RESOURCE_LOADER;
class KC_SOUND_DEVICE;
class KC_SOUND;
class KC_TEXTURE;
struct KC_THREAD;

class KC_GAME_SETTINGS
{
  public:
    bool m_fullscreen = false;
    bool m_letterbox = false; // the game sets it directly before it changes the display mode
    bool m_running = false;
    std::string m_game_name = "VortANE Game";
    std::string m_company_name = "VortANE";
    KC_POINT m_screen_size{0, 0};
    KC_POINT m_resolution{1024, 768};
    int m_fps = 0;        // draws counted in the last measured second
    int m_fps_limit = 60; // draw ticks per second; 0 = every pass
    int m_ups = 0;        // updates counted in the last measured second
    int m_ups_limit = 0;  // update ticks per second; 0 = every pass
};

class KC_GAME : public KC_GAME_SETTINGS
{
  public:
    // Opens and closes a frame on the renderer; tests put their own in place.
    using KC_FRAME_FUNCTION = int (*)();

    float m_draw_time = 0.0f;   // frame time counted toward the current measured second of drawing
    float m_update_time = 0.0f; // real time since the current measured second of updating began
    KC_TIMER m_timer;           // the service's own timer, bound to nothing
    int m_draws = 0;
    int m_updates = 0;

    // The one service, built on the first call.
    static KC_GAME* fGetGame();

    // A service of its own; the game uses fGetGame, tests build their own to drive the loop.
    KC_GAME();
    KC_GAME(const KC_GAME&) = delete;
    KC_GAME& operator=(const KC_GAME&) = delete;

    // Creates the engine objects and fires kcON_INIT. A window or renderer that
    // cannot be made is reported and ends the process with a failure status.
    int fInit(const std::string& name);
    // The main loop; returns when fStop has been called. Every thread it started is joined.
    void fRun();
    void fStop() { m_running = false; }
    // For the end of the process, once the main loop is over: stops the sound
    // thread and closes the sound device. The device and its sounds stay, silent.
    void fCloseSound();

    // One update tick when due; returns 0.
    int fUpdateStep();
    // One draw tick when due. While the window is hidden or minimised nothing
    // is drawn or presented, and a sound device that nobody hears (every sound
    // stopped or muted) is paused until the window shows again; the first
    // pass after it shows again draws at once.
    void fRenderStep();
    // True when an update tick is due; sleeps out the rest of the interval
    // otherwise. While the window is hidden or minimised a tick comes every
    // 200 ms of real time, paced or not: the pass first waits out the rest of
    // the interval for the window's events (one arriving ends the wait), then ticks.
    bool fCanUpdate();
    // True when a draw tick is due; never sleeps.
    bool fCanRender();

    void fSetDisplayMode(int width, int height, bool fullscreen);
    KC_POINT fGetResolution() const { return m_resolution; }
    void fSetGameName(const char* name);
    void fSetCompanyName(const char* name);

    // Forwarders to the window, the input state and the renderer.
    void fSetCaption(const char* caption);
    void fHideCursor();
    void fShowCursor();
    KC_POINT fGetMousePosition() const;
    void fSetCursorPosition(float x, float y);
    void fSetClearColor(KC_COLOR color);

    // Files, resources and sound.
    static void fReleaseImageHook(intptr_t image);
    void fSetResourcesFolder(const char* name);
    int fAddRepository(const char* name, const char* password);
    int fAddPlainRepository(const char* name);
    KC_TEXTURE* fLoadImage(const char* name);
    bool fReleaseImage(KC_TEXTURE* image);
    pugi::xml_document* fLoadXmlDoc(const char* name);
    // The document came from fLoadXmlDoc and was parsed to its end; a document
    // that did not parse is kept as far as it got and must not be read.
    bool fIsWholeXmlDoc(const pugi::xml_document* document);
    bool fXmlDocFree(pugi::xml_document* document);
    // Tells the player of a resource the game was given but cannot use, in the
    // loader's box, once a session together with the loader's own failures of it.
    // Nothing is told without the game's loader (a test of one reader alone).
    static void fTellUnusable(const std::string& name, const std::string& why);
    int fLoadByteBuffer(const char* name);
    // A sound over the loaded byte buffer of that name; null when there is none,
    // or when the sound refuses its bytes, which the loader's box tells once a
    // session with the reason.
    KC_SOUND* fCreateSound(const char* name, int bufferCount, bool streamed);
    int fFileExists(const char* path);

    // The engine settings file config.xml in the documents folder.
    int fSaveConfig(); // 1 written; -1 no documents folder or the write failed (the old file stays)
    int fLoadConfig(); // 1 read; -1 no documents folder, or the file cannot be written or parsed

    // The sound thread's function: refills the streamed sounds under lock 1
    // until the loop ends.
    static void fSoundThread(intptr_t argument);

    // Replaces how a draw tick opens and closes its frame (null restores the renderer).
    void fSetFrameFunctions(KC_FRAME_FUNCTION begin, KC_FRAME_FUNCTION end);

  private:
    void fCreateFileSystem();
    void fCreateSoundDevice();
    void fCreateResourceServices();
    void fStartSoundThread();
    void fStopSoundThread();
    void fCreateWindowAndRenderer();
    void fRestWhileHidden();
    bool fCanUpdateHidden();
    // Pauses the sound device while the window is hidden and nothing can be
    // heard, and resumes it otherwise; the sound thread rests while it is paused.
    void fFollowWindowWithSound();
    void fSetSoundPaused(bool paused);
    // The sound thread's rest while the device is paused, until it resumes or the loop ends.
    void fParkSoundThread();

    // Set when a pass's update tick ran, so that only its frame time feeds the draw pacing.
    bool m_updated_this_pass = false;
    // Set while the window is hidden: the first pass that can draw again does, due or not.
    bool m_draw_at_once = false;
    // Whether the window was hidden at the last draw tick, for the sound thread's pace.
    std::atomic<bool> m_window_hidden{false};
    // Whether this pass's update tick, if due, is a hidden one.
    bool m_hidden_tick = false;
    KC_FRAME_FUNCTION m_begin_frame = nullptr;
    KC_FRAME_FUNCTION m_end_frame = nullptr;

    // The sound thread, and the flag that tells it to return when the loop ends.
    KC_THREAD* m_sound_thread = nullptr;
    std::atomic<bool> m_sound_thread_stop{false};
    // Wakes the resting sound thread when the device resumes or the loop ends.
    std::mutex m_sound_park_mutex;
    std::condition_variable m_sound_park;
};
} // namespace KEL

extern KEL::KC_GAME* kcGAME;
extern KEL::KC_INPUT* kcGAME_INPUT;
extern KEL::KC_WINDOW* kcGAME_WINDOW;
extern KEL::KC_RENDER_DEVICE* kcGAME_RENDERER;
extern KEL::KC_TIMER* kcGAME_TIMER;
extern KEL::KC_RANDOM* kcGAME_RANDOM;
extern KEL::KC_FILE_SYSTEM* kcGAME_FILE_SYSTEM;
extern KEL::KC_SOUND_DEVICE* kcGAME_SOUND_DEVICE;
extern KEL::KC_RESOURCE_LOADER* kcGAME_RESOURCE_LOADER;
