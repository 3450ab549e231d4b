#pragma once
// The scripted-run harness: runs the real game (its hooks, the manager and
// the engine's update and draw ticks) inside a test program, with a fixed
// frame time, a documents folder in a fresh temporary home, message boxes
// recorded instead of shown (the test support's handler), input injected per
// tick from a script, probes of the manager, and screenshots at named ticks.
//
// One game per process: the engine's service and the game's globals are
// process-wide. CTest runs every test in a process of its own; a second
// GAME_RUN in the same process reports itself as unusable (fIsUsable false,
// fWhyNotUsable says so), and ASSERT_GAME_STARTED fails its test with that
// reason: a test program run by hand with several of these tests in one
// process fails them instead of passing over them in silence.
//
//     GAME_RUN run;                       // init hook done, tick 0
//     ASSERT_GAME_STARTED(run);
//     run.fRunUntilLoaded();              // splash and staged loading
//     run.fPressKey(run.fTick(), 13);     // Enter: pressed now, released a tick later
//     run.fScreenshotAt(run.fTick() + 5, "packs");
//     run.fRunTicks(10);
//     EXPECT_EQ(run.fState(), SCREEN_PACKS);
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/screens/vavadid_game_manager.h"

class PLAYER_PROFILE;
namespace KEL
{
class KC_SPRITE_BUTTON;
}
namespace TEST_SUPPORT
{
class TEST_CLOCK;
}

class GAME_RUN
{
  public:
    struct OPTIONS
    {
        int frame_ms = 20;          // every tick advances the clock by this much
        std::string home;           // HOME (and so the documents folder); empty: a fresh temporary one
        std::string screenshot_dir; // empty: <build>/screenshots
        std::string start_folder;   // the folder that holds Resources/; empty: the current folder
        // The pictures are taken in a window of the game's size on a desktop of the game's shape:
        // a full screen the game asks for (a new player's default) is put back to that window
        // before each draw, and draws no bars. The game's own settings stay as it made them.
        bool windowed = true;
        // Draws one tick in this many (and every tick a screenshot is due): long runs spend most
        // of their time drawing in software, and the update does not depend on the draw.
        int draw_every = 1;
        // Keeps each screenshot's pixels for fScreenshot and fScreenshotPixel. A long run that only
        // writes its pictures turns it off: a 1024 x 768 picture holds 3 MB for the rest of the run.
        bool keep_screenshots = true;

        // The defaults, with HOME (and so the documents folder) at the given folder.
        static OPTIONS fAtHome(const std::string& home)
        {
            OPTIONS options;
            options.home = home;
            return options;
        }
    };

    // Virtual-key codes the scripts use most.
    static constexpr int KEY_RETURN = 13;
    static constexpr int KEY_ESCAPE = 27;
    static constexpr int MOUSE_LEFT = 1;

    // A run whose test starts the game later, with options it makes first.
    struct NOT_STARTED
    {
    };

    GAME_RUN();
    explicit GAME_RUN(const OPTIONS& options);
    explicit GAME_RUN(NOT_STARTED);
    ~GAME_RUN();
    GAME_RUN(const GAME_RUN&) = delete;
    GAME_RUN& operator=(const GAME_RUN&) = delete;

    // Starts the game of a run made NOT_STARTED (the init hook done, tick 0); a run started
    // already, or a second game in the process, stays as it is.
    void fStart(const OPTIONS& options);
    bool fIsUsable() const { return m_usable; }
    // Why the run has no game, in words for the test's failure; empty when it has one.
    const std::string& fWhyNotUsable() const { return m_why_not_usable; }

    // The script. Ticks are absolute; an event for a tick already run is applied on the next one.
    void fPressKey(int tick, int code); // key down on tick, up on tick + 1
    void fKeyDown(int tick, int code);
    void fKeyUp(int tick, int code);
    void fMoveMouse(int tick, int x, int y);
    void fClick(int tick, int x, int y); // move on tick, press on tick + 1, release on tick + 2
    void fClickButton(int tick, const KEL::KC_SPRITE_BUTTON* button); // on the button's centre
    void fType(int tick, const std::wstring& text);                   // one character every two ticks
    void fScreenshotAt(int tick, const std::string& name);

    // Running. A tick: the script's events, the clock, one update and one draw.
    void fRunTicks(int count);
    // Runs until the condition holds (checked before each tick); false when max_ticks ran out first.
    bool fRunUntil(const std::function<bool()>& condition, int max_ticks);
    // Called on every tick after the script's events and before the update: it sees the input as
    // the game's update hook will see it.
    void fSetInputProbe(std::function<void(int tick)> probe) { m_input_probe = std::move(probe); }
    bool fRunUntilLoaded(int max_ticks = 400);
    bool fRunUntilState(int32_t state, int max_ticks = 200);
    int fTick() const { return m_tick; }

    // Probes.
    VAVADID_GAME_MANAGER* fManager() const;
    int32_t fState() const;
    int32_t fPendingState() const;
    PLAYER_PROFILE* fProfile() const;
    bool fLoadingDone() const;
    int32_t fLoadingProgress() const;
    bool fStopRequested() const; // the game asked the engine's loop to end
    const std::string& fHome() const { return m_home; }
    std::string fPlayersFile() const;
    // Captions and texts of the message boxes since the run started.
    std::vector<std::string> fMessageBoxTexts() const;
    void fSetBoardFactory(VAVADID_GAME_MANAGER::BOARD_FACTORY factory);

    // Screenshots: the PNG file, and the pixels (0xAARRGGBB, rows from the top; null when the
    // options keep none).
    std::string fScreenshotPath(const std::string& name) const;
    // A picture the test drew itself, saved as the screenshot of that name; false when it cannot be.
    bool fSavePicture(const std::string& name, const std::vector<uint32_t>& pixels, int width,
                      int height) const;
    const std::vector<uint32_t>* fScreenshot(const std::string& name) const;
    uint32_t fScreenshotPixel(const std::string& name, int x, int y) const;

  private:
    struct EVENT
    {
        enum KIND
        {
            KEY_DOWN,
            KEY_UP,
            MOUSE,
            TEXT,
        } kind;
        int code = 0;
        int x = 0, y = 0;
        wchar_t character = 0;
    };

    void fApplyEvents();
    void fCaptureIfDue();
    static int fEndFrame();
    void fKeepWindowed();

    bool m_usable = false;
    std::string m_why_not_usable = "the game was not started";
    int m_tick = 0;
    int m_frame_ms = 20;
    bool m_windowed = true;
    int m_draw_every = 1;
    bool m_keep_screenshots = true;
    std::string m_home;
    std::string m_screenshot_dir;
    std::unique_ptr<TEST_SUPPORT::TEST_CLOCK> m_clock;
    std::multimap<int, EVENT> m_events;
    std::function<void(int tick)> m_input_probe;
    std::multimap<int, std::string> m_screenshot_ticks;
    std::map<std::string, std::vector<uint32_t>> m_screenshots;
    int m_width = 0, m_height = 0;
};

// Ends the test, failed with the reason, when the run has no game of its own.
#define ASSERT_GAME_STARTED(run) ASSERT_TRUE((run).fIsUsable()) << (run).fWhyNotUsable()
