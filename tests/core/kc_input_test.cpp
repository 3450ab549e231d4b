// Key-state values and their ageing, typed text, and the mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/kc_callback.h"
#include "engine/core/kc_input.h"

namespace
{
using KEL::KC_INPUT;

// Key codes used below: letters and digits are their own character codes, 13 is Enter and 37 the
// left arrow.
constexpr int kcVK_A = 'A';
constexpr int kcVK_1 = '1';
constexpr int kcVK_ENTER = 13;
constexpr int kcVK_LEFT = 37;

TEST(InputTest, StartsEmptyWithTheMouseAtTheOrigin)
{
    KC_INPUT input;
    // Constructing a KC_INPUT publishes it as kcINPUT and its mouse position as kcMOUSE_POSITION.
    EXPECT_EQ(kcINPUT, &input);
    EXPECT_EQ(kcMOUSE_POSITION, &input.m_mouse.m_position);
    EXPECT_EQ(input.fGetMousePosition(), KEL::KC_POINT(0, 0));
    EXPECT_EQ(input.m_last_key, 0);
    EXPECT_EQ(input.m_text[0], 0);
    for (int code = 0; code < KEL::kcKEY_COUNT; ++code)
        ASSERT_EQ(input.fGetKey(code), 0) << code;
    EXPECT_EQ(input.fFindDevice(-1), nullptr);
}

TEST(InputTest, KeyReadsEachStateForOneUpdate)
{
    KC_INPUT input;
    // A key reads 1 on its down event, then 2, 3, 4 as each fUpdate ages it while held; a release
    // reads -1 until the next update clears it to 0.
    input.fOnKeyDown(kcVK_A);
    EXPECT_TRUE(input.fIsPressed(kcVK_A));
    const int held[] = {2, 3, 4};
    for (int expected : held)
    {
        input.fUpdate();
        EXPECT_EQ(input.fGetKey(kcVK_A), expected);
    }
    input.fOnKeyUp(kcVK_A);
    EXPECT_TRUE(input.fIsReleased(kcVK_A));
    input.fUpdate();
    EXPECT_EQ(input.fGetKey(kcVK_A), 0);
}

TEST(InputTest, PressAndReleaseWithinOnePumpReadsAsReleased)
{
    KC_INPUT input;
    input.fOnKeyDown(KEL::kcKEY_LBUTTON);
    input.fOnKeyUp(KEL::kcKEY_LBUTTON);
    // A press and release before any update leave -1, not 1, so the release wins.
    EXPECT_EQ(input.fGetKey(KEL::kcKEY_LBUTTON), -1);
    input.fUpdate();
    EXPECT_EQ(input.fGetKey(KEL::kcKEY_LBUTTON), 0);
}

TEST(InputTest, ReleaseAndPressAgainWithinOnePumpReadsAsUp)
{
    KC_INPUT input;
    input.fOnKeyDown(kcVK_A);
    input.fUpdate();
    input.fOnKeyUp(kcVK_A);
    input.fOnKeyDown(kcVK_A);
    EXPECT_EQ(input.fGetKey(kcVK_A), 0);
}

TEST(InputTest, HeldKeyWrapsBackToHeldAtAgeingAndAtRepeat)
{
    KC_INPUT input;
    input.fOnKeyDown(kcVK_A);
    // 124 updates age the key from 1 to 125, the highest value; one more wraps it back to 2
    // instead of overflowing.
    for (int tick = 0; tick < 124; ++tick)
        input.fUpdate();
    EXPECT_EQ(input.fGetKey(kcVK_A), 125);
    input.fUpdate();
    EXPECT_EQ(input.fGetKey(kcVK_A), 2);

    struct REPEAT
    {
        int m_before;
        int m_after;
    };
    // A repeated down event turns 1 into 2, advances 119 and 120 by one, and sends 121 and
    // anything above back to 2.
    const REPEAT repeats[] = {{1, 2}, {119, 120}, {120, 121}, {121, 2}, {125, 2}};
    for (const REPEAT& repeat : repeats)
    {
        input.m_keys[kcVK_A] = static_cast<KEL::KC_KEY_STATE>(repeat.m_before);
        input.fOnKeyDown(kcVK_A);
        EXPECT_EQ(input.fGetKey(kcVK_A), repeat.m_after) << "repeat at " << repeat.m_before;
    }
}

TEST(InputTest, ShiftSetsTheCapsLockSlotWhichIsNotAged)
{
    KC_INPUT input;
    // Shift down sets both its own slot and the Caps Lock slot to 1, so the A typed next is upper
    // case.
    input.fOnKeyDown(KEL::kcKEY_SHIFT);
    input.fOnKeyDown(kcVK_A);
    EXPECT_EQ(std::wstring(input.m_text), L"A");
    EXPECT_EQ(input.fGetKey(KEL::kcKEY_SHIFT), 1);
    EXPECT_EQ(input.fGetKey(KEL::kcKEY_CAPITAL), 1);
    input.fUpdate();
    EXPECT_EQ(input.fGetKey(KEL::kcKEY_SHIFT), 2);
    EXPECT_EQ(input.fGetKey(KEL::kcKEY_CAPITAL), 1);
    input.fOnKeyDown(KEL::kcKEY_SHIFT); // a repeat sets both back to 1
    EXPECT_EQ(input.fGetKey(KEL::kcKEY_SHIFT), 1);
    input.fOnKeyDown(kcVK_1);
    EXPECT_EQ(std::wstring(input.m_text), L"1"); // only Caps Lock is on: digits stay digits
    input.fOnKeyUp(KEL::kcKEY_SHIFT);
    // Releasing Shift releases both slots, and the next update clears both, so A types lower case
    // again.
    EXPECT_EQ(input.fGetKey(KEL::kcKEY_SHIFT), -1);
    EXPECT_EQ(input.fGetKey(KEL::kcKEY_CAPITAL), -1);
    input.fUpdate();
    EXPECT_EQ(input.fGetKey(KEL::kcKEY_SHIFT), 0);
    EXPECT_EQ(input.fGetKey(KEL::kcKEY_CAPITAL), 0);
    input.fOnKeyDown(kcVK_A);
    EXPECT_EQ(std::wstring(input.m_text), L"a");
}

TEST(InputTest, ControlKeysSetTheLastKeyButTypeNothing)
{
    KC_INPUT input;
    input.fOnKeyDown(kcVK_A);
    // 8 and 46 also belong to the control-key table checked below; none of these codes add to
    // m_text.
    for (int code : {kcVK_ENTER, kcVK_LEFT, 8, 46})
    {
        input.fOnKeyDown(code);
        EXPECT_EQ(input.m_last_key, code);
        EXPECT_EQ(std::wstring(input.m_text), L"a") << code;
    }
    // Each fUpdate clears both the last key and the typed text.
    input.fUpdate();
    EXPECT_EQ(input.m_last_key, 0);
    EXPECT_EQ(input.m_text[0], 0);
}

TEST(InputTest, ControlKeyTable)
{
    for (int code = 0; code < KEL::kcKEY_COUNT; ++code)
    {
        bool expected = code == 8 || code == 13 || code == 16 || code == 17 || (code >= 35 && code <= 40) ||
                        code == 45 || code == 46;
        EXPECT_EQ(KC_INPUT::fIsControlKey(code), expected) << code;
    }
}

// Shared with the captureless hook lambda in the next test.
std::vector<intptr_t> gHookArguments;

TEST(InputTest, KeyHooksReceiveTheCodeAndMouseMovesStoreThePosition)
{
    KEL::KC_CALLBACK record([](intptr_t code) { gHookArguments.push_back(code); });
    kcON_KEY_DOWN = &record;
    kcON_KEY_UP = &record;
    kcON_MOUSE_MOVE = &record;
    KC_INPUT input;
    input.fOnKeyDown(KEL::kcKEY_LBUTTON);
    input.fOnKeyUp(KEL::kcKEY_MBUTTON);
    input.fOnMouseMove(12, 34);
    kcON_KEY_DOWN = kcON_KEY_UP = kcON_MOUSE_MOVE = nullptr;
    // The down hook gets the left button's code 1 and the up hook the middle button's code 4; the
    // mouse-move hook gets 0, and the position is read from the input instead.
    EXPECT_EQ(gHookArguments, (std::vector<intptr_t>{1, 4, 0}));
    EXPECT_EQ(input.fGetMouseX(), 12);
    input.fUpdate();
    // After an update the previous position equals the current one.
    EXPECT_EQ(input.m_mouse.m_previous, KEL::KC_POINT(12, 34));
}

TEST(InputTest, MouseInRectCountsAllFourEdges)
{
    KC_INPUT input;
    struct CASE
    {
        int m_x, m_y;
        bool m_inside;
    };
    // Both 0 and 10 count as inside on each axis, so the rectangle includes all four edges.
    const CASE cases[] = {{10, 10, true}, {0, 0, true},   {5, 10, true},
                          {11, 5, false}, {-1, 0, false}, {5, 11, false}};
    for (const CASE& c : cases)
    {
        input.fOnMouseMove(c.m_x, c.m_y);
        EXPECT_EQ(input.fMouseInRect(0, 0, 10, 10), c.m_inside) << c.m_x << "," << c.m_y;
    }
}

TEST(KeyTranslationTest, UsLayoutOverTheKeyStateTable)
{
    struct CASE
    {
        int m_code;
        uint8_t m_shift, m_control, m_caps;
        wchar_t m_expected; // 0: nothing typed
    };
    // Caps Lock inverts Shift for letters only; Ctrl with a letter yields its control code (C
    // gives 0x03), while Ctrl with a digit, code 0x70 and the left button type nothing.
    const CASE cases[] = {
        {'A', 0, 0, 0, L'a'},
        {'A', 0, 0, 1, L'A'},
        {'A', 0x80, 0, 0, L'A'},
        {'A', 0x80, 0, 1, L'a'},
        {'A', 1, 0, 0, L'a'},    // a held Shift (1..125) is not down
        {'A', 0xFF, 0, 0, L'A'}, // -1, released this tick, has the high bit
        {'1', 0, 0, 0, L'1'},
        {'1', 0x80, 0, 0, L'!'},
        {'1', 0, 0, 1, L'1'},
        {0xBD, 0x80, 0, 0, L'_'},
        {0xDE, 0, 0, 0, L'\''},
        {0x20, 0, 0, 0, L' '},
        {0x65, 0x80, 0, 0, L'5'},
        {'C', 0, 0x80, 0, 0x03},
        {'1', 0, 0x80, 0, 0},
        {0x70, 0, 0, 0, 0},
        {KEL::kcKEY_LBUTTON, 0, 0, 0, 0},
        {0x1B, 0, 0, 0, 0x1B},
    };
    for (const CASE& c : cases)
    {
        // Only the three modifier slots are set; a slot counts as down when its high bit is set,
        // so 0x80 and 0xFF shift while 1 does not.
        uint8_t keys[KEL::kcKEY_COUNT] = {};
        keys[KEL::kcKEY_SHIFT] = c.m_shift;
        keys[KEL::kcKEY_CONTROL] = c.m_control;
        keys[KEL::kcKEY_CAPITAL] = c.m_caps;
        // Prefilled with "xy" so a failed translation can be seen to leave the buffer untouched.
        wchar_t text[6] = {L'x', L'y', 0};
        // Returns 1 after writing one character and its terminator, or -1 with the buffer left as
        // it was.
        int result = KEL::fTranslateKey(c.m_code, keys, text, 6);
        SCOPED_TRACE(testing::Message()
                     << "code " << c.m_code << " shift " << int(c.m_shift) << " caps " << int(c.m_caps));
        if (c.m_expected == 0)
        {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(std::wstring(text), L"xy");
        }
        else
        {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(std::wstring(text), std::wstring(1, c.m_expected));
        }
    }
}
} // namespace
