// The message pump: window-system events become key states, mouse positions
// and window hooks; system keys, the wheel and extra buttons go nowhere; a
// second change of one key within a pass waits for the next pass.
#include <gtest/gtest.h>

#include "quick_click.h"
#include "support/test_display.h"

#include <SDL.h>

#include <functional>
#include <memory>

#include "engine/core/kc_callback.h"
#include "engine/core/kc_input.h"
#include "engine/core/kc_result.h"
#include "engine/gui/kc_gui_button5.h"
#include "engine/platform/kc_window.h"
#include "engine/render/kc_hit_shape.h"
#include "engine/render/kc_sprite_button.h"
#include "engine/render/kc_texture.h"

namespace
{
using KEL::KC_INPUT;
using KEL::KC_WINDOW;

// These are incremented by the fixture's hooks and reset in SetUp after the window has settled.
int gActivations = 0;
int gDeactivations = 0;
int gCloses = 0;

// Each test makes a real window and is skipped when no display is available.
class MessagePumpTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        KC_SKIP_WITHOUT_DISPLAY();
        ASSERT_EQ(m_window.fCreate("Vavadid pump test"), 1) << m_window.fLastError();
        // The pump runs before the counters are reset and the hooks are installed, so focus events
        // from the window's creation do not reach a test's counts.
        fSettle();
        gActivations = gDeactivations = gCloses = 0;
        kcON_ACTIVATE = &m_activate;
        kcON_DEACTIVATE = &m_deactivate;
        kcON_CLOSE = &m_close;
    }

    // The global hook pointers are cleared because the callbacks they point at are fixture members
    // that die with the test.
    void TearDown() override { kcON_ACTIVATE = kcON_DEACTIVATE = kcON_CLOSE = nullptr; }

    // Builds a key event by hand and queues it for the pump. A nonzero repeat marks an
    // auto-repeat.
    void fPushKey(Uint32 type, SDL_Keycode keycode, SDL_Scancode scancode, Uint16 modifiers = 0,
                  Uint8 repeat = 0)
    {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat;
        event.key.keysym.sym = keycode;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
    }

    void fPushButton(Uint32 type, Uint8 button) { QUICK_CLICK::fPushButton(type, button); }

    void fPushWindowEvent(Uint8 windowEvent)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = windowEvent;
        SDL_PushEvent(&event);
    }

    void fPushMotion(int x, int y) { QUICK_CLICK::fPushMotion(x, y); }

    void fPump() { KEL::fProcessMessages(&m_input, &m_window); }

    // The end of an update tick as the loop runs it: ageing, then the pump.
    void fEndTick()
    {
        m_input.fUpdate();
        fPump();
    }

    // Whatever the window system queued for the window (mapping, the pointer
    // entering it) is not part of a test.
    void fSettle()
    {
        // About 100 ms of pumping with no input attached, so whatever the window system queued is
        // used up without touching m_input.
        for (int round = 0; round < 10; ++round)
        {
            KEL::fProcessMessages(nullptr, &m_window);
            SDL_Delay(10);
        }
    }

    KC_WINDOW m_window;
    KC_INPUT m_input;
    KEL::KC_CALLBACK m_activate{[](intptr_t) { ++gActivations; }};
    KEL::KC_CALLBACK m_deactivate{[](intptr_t) { ++gDeactivations; }};
    KEL::KC_CALLBACK m_close{[](intptr_t) { ++gCloses; }};
};

// The pump stops after A's release, so B stays queued until the next pass. The typed character and
// the last key follow whichever key went down in that pass.
TEST_F(MessagePumpTest, KeyPressedAndReleasedInOnePumpIsSeenPressedThenReleased)
{
    fPushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
    fPushKey(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A);
    fPushKey(SDL_KEYDOWN, SDLK_b, SDL_SCANCODE_B);
    fPump();
    EXPECT_EQ(m_input.fGetKey('A'), 1);
    EXPECT_EQ(m_input.fGetKey('B'), 0) << "what came after the release waits with it";
    EXPECT_EQ(m_input.m_last_key, 'A');
    EXPECT_EQ(m_input.m_text[0], L'a');
    fEndTick();
    EXPECT_EQ(m_input.fGetKey('A'), -1);
    EXPECT_EQ(m_input.fGetKey('B'), 1);
    EXPECT_EQ(m_input.m_last_key, 'B');
    EXPECT_EQ(m_input.m_text[0], L'b');
    fEndTick();
    EXPECT_EQ(m_input.fGetKey('A'), 0);
    EXPECT_EQ(m_input.fGetKey('B'), 2);
}

// With A held, the queued up, down and up are taken one change per pass: -1, then 1, then -1, then
// 0.
TEST_F(MessagePumpTest, KeyReleasedAndPressedAgainInOnePumpIsSeenReleasedThenPressed)
{
    fPushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
    fPump();
    fEndTick();
    ASSERT_EQ(m_input.fGetKey('A'), 2);
    fPushKey(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A);
    fPushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
    fPushKey(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A);
    fEndTick();
    EXPECT_EQ(m_input.fGetKey('A'), -1);
    fEndTick();
    EXPECT_EQ(m_input.fGetKey('A'), 1);
    fEndTick();
    EXPECT_EQ(m_input.fGetKey('A'), -1);
    fEndTick();
    EXPECT_EQ(m_input.fGetKey('A'), 0);
}

// A click on a sprite button and on a GUI button, its press and release in
// one pass (a touchpad's tap, a click on a loaded machine) or in two as a slow
// click comes, with or without the pointer leaving right after the release.
TEST_F(MessagePumpTest, AQuickClickReachesASpriteButtonAndAGuiButtonAsAClick)
{
    KEL::KC_TEXTURE strip;
    // Each of the five frames is 100 x 60, which gives both buttons that size.
    strip.m_width = 500; // five frames of 100 x 60
    strip.m_height = 60;
    struct TARGET
    {
        const char* m_name;
        std::function<bool()> m_tick_clicked; // one update of the target: true when it reported a click
    };
    KEL::KC_SPRITE_BUTTON sprite(&strip, nullptr, KEL::KC_HIT_SHAPE::KIND_RECTANGLE, 0.0f, 0.0f);
    sprite.fSetPosition(200.0f, 100.0f); // centred there: x 150 to 250, y 70 to 130
    KEL::KC_GUI_OBJECT root{0};
    auto* button = new KEL::KC_GUI_BUTTON5(7, &strip); // 100 x 60 too
    root.fAddChild(button);
    button->fSetPosition(200.0f, 100.0f, 0.0f);
    const TARGET targets[] = {
        {"sprite button", [&sprite] { return sprite.fUpdate() == KEL::KC_RESULT_CLICKED; }},
        {"GUI button",
         [&root]
         {
             root.fUpdateTree();
             root.fPressTree();
             const KEL::KC_GUI_EVENT* released = root.fReleaseTree();
             // Read before the hover pass: it writes the same record.
             const bool clicked = released && released->m_id == 7 && released->m_code == KEL::kcGUI_EVENT_UP;
             root.fHoverTree();
             return clicked;
         }},
    };
    // Every target is run with every click case, and the trace names the pair that fails.
    for (const TARGET& target : targets)
        for (const QUICK_CLICK::CASE& click : QUICK_CLICK::kcCASES)
        {
            SCOPED_TRACE(std::string(target.m_name) + ": " + click.m_name);
            int clicksSeen = 0;
            auto tick = [&]
            {
                clicksSeen += target.m_tick_clicked();
                fEndTick();
            };
            // Each case starts with the pointer away from the button and then on its centre for
            // two ticks, so the hover state is settled before the click.
            fPushMotion(10, 10);
            fPump();
            tick();
            fPushMotion(200, 100);
            fPump();
            tick();
            tick();
            // The point 600, 500 lies outside the button's 150 to 250 by 70 to 130 rectangle. The
            // two lambdas let the helper place the press and release in one pass or two.
            QUICK_CLICK::fClick(
                click, 600, 500, [this] { fPump(); }, tick);
            // Exactly one click is expected per case, and the left button must be back to 0 so the
            // next case starts from rest.
            EXPECT_EQ(clicksSeen, 1);
            EXPECT_EQ(m_input.fGetKey(KEL::kcKEY_LBUTTON), 0);
        }
    // The root's children are emptied while the root and strip are still in scope.
    root.fClearChildren();
}

TEST_F(MessagePumpTest, KeyRepeatsArriveAsRepeatedPresses)
{
    // Two of the three downs are repeats, yet all three add to the press count, giving 3.
    fPushKey(SDL_KEYDOWN, SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    fPushKey(SDL_KEYDOWN, SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0, 1);
    fPushKey(SDL_KEYDOWN, SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0, 1);
    fPump();
    EXPECT_EQ(m_input.fGetKey(39), 3);
}

TEST_F(MessagePumpTest, SystemKeysNeverReachTheInput)
{
    fPushKey(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT);
    fPushKey(SDL_KEYDOWN, SDLK_x, SDL_SCANCODE_X, KMOD_LALT);
    fPushKey(SDL_KEYDOWN, SDLK_F10, SDL_SCANCODE_F10);
    fPushKey(SDL_KEYUP, SDLK_F10, SDL_SCANCODE_F10);
    fPushKey(SDL_KEYUP, SDLK_x, SDL_SCANCODE_X, KMOD_LALT);
    fPushKey(SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT);
    fPump();
    // 0x12 is Alt and 0x79 is F10. Neither they nor the X typed with Alt are counted, and no last
    // key is recorded.
    for (int code : {0x12, int('X'), 0x79})
        EXPECT_EQ(m_input.fGetKey(code), 0) << code;
    EXPECT_EQ(m_input.m_last_key, 0);
}

TEST_F(MessagePumpTest, KeyPressedBeforeAltIsStillReleased)
{
    // S goes down without Alt and comes up with Alt held. The release still gets through, so the
    // key does not stay pressed.
    fPushKey(SDL_KEYDOWN, SDLK_s, SDL_SCANCODE_S);
    fPushKey(SDL_KEYUP, SDLK_s, SDL_SCANCODE_S, KMOD_LALT);
    fPump();
    EXPECT_EQ(m_input.fGetKey('S'), 1);
    fEndTick();
    EXPECT_EQ(m_input.fGetKey('S'), -1);
}

TEST_F(MessagePumpTest, MouseButtonsAreKeysOneTwoAndFour)
{
    struct CASE
    {
        Uint8 m_button;
        int m_code; // 0: ignored
    };
    const CASE cases[] = {{SDL_BUTTON_LEFT, 1},
                          {SDL_BUTTON_RIGHT, 2},
                          {SDL_BUTTON_MIDDLE, 4},
                          {SDL_BUTTON_X1, 0},
                          {SDL_BUTTON_X2, 0}};
    for (const CASE& c : cases)
        fPushButton(SDL_MOUSEBUTTONDOWN, c.m_button);
    // The wheel is queued with the button presses and must not register as any key.
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    SDL_PushEvent(&wheel);
    fPump();
    for (const CASE& c : cases)
    {
        if (c.m_code)
        {
            EXPECT_EQ(m_input.fGetKey(c.m_code), 1) << c.m_code;
        }
    }
    // Every code apart from 1, 2 and 4 stays 0, so the extra buttons and the wheel set nothing.
    for (int code = 0; code < KEL::kcKEY_COUNT; ++code)
    {
        if (code != 1 && code != 2 && code != 4)
        {
            ASSERT_EQ(m_input.fGetKey(code), 0) << code;
        }
    }
    fPushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE);
    fPump();
    EXPECT_EQ(m_input.fGetKey(4), -1);
}

TEST_F(MessagePumpTest, MouseMovesStoreGamePoints)
{
    // In the plain window the window's coordinates are taken directly as game points.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 300;
    motion.motion.y = 200;
    SDL_PushEvent(&motion);
    fPump();
    EXPECT_EQ(m_input.fGetMousePosition(), KEL::KC_POINT(300, 200));

    // After the mode change, the expected point goes through the same letterbox fit of the screen
    // to 1024 x 768 that the pump applies, taken at the screen's centre.
    m_window.fSetMode(1024, 768, true, true);
    fSettle();
    KEL::KC_POINT screen = KC_WINDOW::fScreenSize();
    KEL::KC_LETTERBOX box = KEL::KC_LETTERBOX::fFit(screen.x, screen.y, 1024, 768);
    motion.motion.x = screen.x / 2;
    motion.motion.y = screen.y / 2;
    SDL_PushEvent(&motion);
    fPump();
    EXPECT_EQ(m_input.fGetMousePosition(), box.fToGame({screen.x / 2, screen.y / 2}));
}

TEST_F(MessagePumpTest, WindowEventsFireTheHooksAndACloseFiresOnce)
{
    fPushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    fPushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    fPushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    fPump();
    // These checks are at-least because the real window system may add focus events of its own.
    // The close event and SDL_QUIT in the same pass still fire the close hook only once.
    EXPECT_GE(gDeactivations, 1);
    EXPECT_GE(gActivations, 1);
    EXPECT_EQ(gCloses, 1);
    SDL_PushEvent(&quit); // a quit alone (a signal) is a close request too
    fPump();
    EXPECT_EQ(gCloses, 2);
}
} // namespace
