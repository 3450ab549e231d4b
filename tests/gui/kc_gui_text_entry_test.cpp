// The line box, the text box and the labels, typed into through the input state.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/kc_timer.h"
#include "engine/core/ks_transform3.h"
#include "engine/gui/kc_gui_label.h"
#include "engine/gui/kc_gui_linebox.h"
#include "engine/gui/kc_gui_textbox.h"
#include "engine/gui/kc_gui_wlabel.h"
#include "engine/render/kc_hit_shape.h"
#include "engine/render/kc_sprite.h"
#include "gui_test_font.h"
#include "gui_test_support.h"

using namespace KEL;
using GUI_TEST::fMakeTexture;

namespace
{
// Virtual-key codes of the letters A, B, Q, W and Z; the boxes type them lowercase, as the
// expected texts show.
constexpr int kcVK_A = 0x41;
constexpr int kcVK_B = 0x42;
constexpr int kcVK_Q = 0x51;
constexpr int kcVK_W = 0x57;
constexpr int kcVK_Z = 0x5A;

// A line box 108 x 30 at (200, 100): with margins of 4 its input area is 100 x 22.
struct LINE_SCENE
{
    // 108 - 2 x 4 = 100 and 30 - 2 x 4 = 22; the spacing of 2 is set on the font the box uses, and
    // the width rule counts it in every character.
    LINE_SCENE() : box(1, fMakeTexture(108, 30), font.fGet())
    {
        box.fSetPosition(200, 100, 0);
        font.fGet()->fSetSpacing(2);
    }
    // Types one key in one update tick; true when the box reported CHANGED.
    bool fType(int code) { return script.fTypeKey(box, code).m_press_code == kcGUI_EVENT_CHANGED; }
    GUI_TEST::INPUT_SCRIPT script;
    GUI_TEST::TEST_FONT font;
    KC_GUI_LINEBOX box;
};
} // namespace

TEST(LineBoxTest, PressInsideTheAreaFocusesOutsideUnfocuses)
{
    LINE_SCENE s;
    EXPECT_EQ(s.box.fGetKind(), kcGUI_KIND_LINEBOX);
    EXPECT_FLOAT_EQ(s.box.fGetInputArea()->fGetWidth(), 100);
    EXPECT_FLOAT_EQ(s.box.fGetInputArea()->fGetHeight(), 22);
    // The box spans x 146 to 254 and y 85 to 115, and its input area spans x 150 to 250 and y 89
    // to 111, so (160, 105) is inside the area.
    s.script.fMove(160, 105);
    s.script.fClick();
    GUI_TEST::PASS_RESULTS r = s.script.fTick(s.box);
    ASSERT_EQ(r.m_press, s.box.fGetEvent());
    EXPECT_EQ(r.m_press_code, kcGUI_EVENT_DOWN);
    EXPECT_TRUE(s.box.fIsFocused());
    s.script.fRelease();
    s.script.fTick(s.box);

    s.script.fMove(200, 113); // inside the background, below the area
    s.script.fClick();
    // A press outside the area reports nothing and takes the focus away in the same pass.
    EXPECT_EQ(s.script.fTick(s.box).m_press, nullptr);
    EXPECT_FALSE(s.box.fIsFocused());
    s.script.fTick(s.box);
    EXPECT_FALSE(s.box.fIsCaretVisible()) << "hidden from the next update on";
}

TEST(LineBoxTest, WidthRuleLeavesRoomForTwoMore)
{
    LINE_SCENE s;
    s.box.fSetFocus(true);
    // "aaaaa" is 5 x (10 + 2) = 60 wide; 'w' needs 2 x (15 + 2): 94 < 100.
    ASSERT_TRUE(s.box.fSetText(L"aaaaa"));
    s.box.fSetCaretPosition(5);
    EXPECT_TRUE(s.fType(kcVK_W));
    EXPECT_EQ(s.box.fGetText(), L"aaaaaw");
    // "aaaaab" is 66 wide: 66 + 34 = 100 is not below 100.
    ASSERT_TRUE(s.box.fSetText(L"aaaaab"));
    s.box.fSetCaretPosition(6);
    EXPECT_FALSE(s.fType(kcVK_W));
    EXPECT_EQ(s.box.fGetText(), L"aaaaab");
    EXPECT_TRUE(s.fType(kcVK_B)) << "a narrower character still fits: 66 + 12 < 100";
}

TEST(LineBoxTest, MaximumLength)
{
    LINE_SCENE s;
    s.box.fSetFocus(true);
    s.box.fSetMaxLength(5);
    EXPECT_TRUE(s.box.fSetText(L"abcde"));
    s.box.fSetCaretPosition(5);
    EXPECT_FALSE(s.fType(kcVK_A));
    // fSetText refuses text over the maximum and keeps the old text.
    EXPECT_FALSE(s.box.fSetText(L"abcdef"));
    EXPECT_EQ(s.box.fGetText(), L"abcde");
    // 0 means no limit, but the width rule still applies.
    s.box.fSetMaxLength(0);
    EXPECT_EQ(s.box.fGetMaxLength(), KC_GUI_LINEBOX::kcNO_LIMIT);
    EXPECT_FALSE(s.box.fSetText(L"aaaaaaaaaaa")) << "132 pixels do not fit 100";
}

TEST(LineBoxTest, RefusedKeys)
{
    LINE_SCENE s;
    s.box.fSetFocus(true);
    s.box.fSetForbiddenChars(L"z");
    struct ROW
    {
        const char* what;
        int lastKey;
        wchar_t typed;
    };
    const ROW rows[] = {
        {"space", 32, L' '},        {"tab", 9, L'\t'},           {"enter with text", 13, L'a'},
        {"shift", 16, L'a'},        {"home", 36, L'a'},          {"insert", 45, L'a'},
        {"no glyph", kcVK_Q, L'q'}, {"forbidden", kcVK_Z, L'z'}, {"nothing typed", 0x70, 0},
    };
    for (const ROW& row : rows)
    {
        SCOPED_TRACE(row.what);
        // The input state is set directly rather than through fTypeKey, so each row sets the last
        // key and the typed character separately.
        s.script.m_input.m_last_key = row.lastKey;
        s.script.m_input.m_text[0] = row.typed;
        s.script.m_input.m_text[1] = 0;
        // Each refused key must report nothing in the press pass and leave the text empty.
        EXPECT_EQ(s.script.fTick(s.box).m_press, nullptr);
        EXPECT_EQ(s.box.fGetText(), L"");
    }
    EXPECT_TRUE(s.box.fIsCharAllowed(L'a'));
    // 'q' has no glyph in the test font, and 'z' is forbidden.
    EXPECT_FALSE(s.box.fIsCharAllowed(L'q'));
    EXPECT_FALSE(s.box.fIsCharAllowed(L'z'));
    EXPECT_TRUE(s.fType(kcVK_A)) << "and a plain letter is taken";
}

TEST(LineBoxTest, EditingKeysAndCaretBounds)
{
    LINE_SCENE s;
    s.box.fSetFocus(true);
    s.box.fSetText(L"abcd");
    // The caret is clamped to the range from 0 to the text length, here 4.
    s.box.fSetCaretPosition(-3);
    EXPECT_EQ(s.box.fGetCaretPosition(), 0);
    s.box.fSetCaretPosition(99);
    EXPECT_EQ(s.box.fGetCaretPosition(), 4);

    struct ROW
    {
        int key;
        int caretBefore;
        const wchar_t* text;
        int caretAfter;
    };
    // Key 8 deletes before the caret, 46 at it, and 37 and 39 move it; the first four rows sit at
    // the edges and change nothing. From caret 2 in "abcd", 8 removes 'b' and leaves the caret at
    // 1; 46 at 1 then removes 'c'.
    const ROW rows[] = {
        {8, 0, L"abcd", 0}, {37, 0, L"abcd", 0}, {39, 4, L"abcd", 4}, {46, 4, L"abcd", 4},
        {8, 2, L"acd", 1},  {46, 1, L"ad", 1},   {37, 2, L"ad", 1},   {39, 1, L"ad", 2},
    };
    for (const ROW& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "key " << row.key << " at " << row.caretBefore);
        s.box.fSetCaretPosition(row.caretBefore);
        EXPECT_FALSE(s.fType(row.key)) << "editing keys report nothing";
        EXPECT_EQ(s.box.fGetText(), row.text);
        EXPECT_EQ(s.box.fGetCaretPosition(), row.caretAfter);
    }
    s.box.fSetCaretPosition(1);
    // Typing b at caret 1 inserts it there and moves the caret past it.
    EXPECT_TRUE(s.fType(kcVK_B));
    EXPECT_EQ(s.box.fGetText(), L"abd");
    EXPECT_EQ(s.box.fGetCaretPosition(), 2);
    s.box.fClearText();
    EXPECT_TRUE(s.box.fIsEmpty());
    EXPECT_EQ(s.box.fGetCaretPosition(), 0);
}

TEST(LineBoxTest, BlinkAndAlwaysActive)
{
    LINE_SCENE s;
    // kcFRAME_TIME is a global that each update subtracts from the blink time, so it is set back
    // to 0 at the end for the tests that follow.
    kcFRAME_TIME = 0.3f;
    s.box.fSetFocus(true);
    s.script.fTick(s.box); // 0.5 -> 0.2
    s.script.fTick(s.box); // 0.2 -> -0.1
    EXPECT_TRUE(s.box.fIsCaretVisible());
    // The blink time went below 0 on the previous tick; this tick flips the caret.
    s.script.fTick(s.box); // toggles
    EXPECT_FALSE(s.box.fIsCaretVisible());
    s.script.m_input.m_last_key = 0x70; // F1 types nothing but restarts the blink
    s.script.fTick(s.box);
    EXPECT_TRUE(s.box.fIsCaretVisible());

    // With always-active on, a press at (0, 0), outside the box, is answered in the hover pass by
    // ACTIVE, and the focus comes back.
    s.box.fSetAlwaysActive(true);
    s.script.fMove(0, 0);
    s.script.fClick();
    GUI_TEST::PASS_RESULTS r = s.script.fTick(s.box);
    EXPECT_EQ(r.m_hover, s.box.fGetEvent());
    EXPECT_EQ(s.box.fGetEventCode(), kcGUI_EVENT_ACTIVE);
    EXPECT_TRUE(s.box.fIsFocused()) << "focused again right after a press outside";
    kcFRAME_TIME = 0.0f;
}

TEST(LineBoxTest, AlignmentPlacesTheText)
{
    LINE_SCENE s;
    EXPECT_EQ(s.box.fGetAlignment(), 7);
    // At alignment 7 the text starts at the area's left edge, -50 from the centre of its 100
    // pixels, plus 10; at 8 it starts at the right edge, +50, plus 10.
    EXPECT_FLOAT_EQ(s.box.fGetTextTransform()->m_position.x, -50 + 10);
    // The stored value need not be the one passed: 4 and 9 both read back as 8, and 5 reads back
    // as 0.
    s.box.fSetAlignment(4);
    EXPECT_EQ(s.box.fGetAlignment(), 8);
    EXPECT_FLOAT_EQ(s.box.fGetTextTransform()->m_position.x, 50 + 10);
    s.box.fSetAlignment(9);
    EXPECT_EQ(s.box.fGetAlignment(), 8);
    s.box.fSetAlignment(5);
    EXPECT_EQ(s.box.fGetAlignment(), 0);
    // The four margins here sum to 18 across and 10 down: 108 - 18 = 90 and 30 - 10 = 20.
    s.box.fSetInputArea(10, 0, 8, 10);
    EXPECT_FLOAT_EQ(s.box.fGetInputArea()->fGetWidth(), 90);
    EXPECT_FLOAT_EQ(s.box.fGetInputArea()->fGetHeight(), 20);
    s.box.fDrawTree(); // no renderer: draws nothing, and must not fail
}

namespace
{
// A text box 200 x 32 at (300, 100), font line height 20: margin 10, capacity 9.
struct TEXT_SCENE
{
    // The margin is the width divided by 20, cut to whole pixels. The capacity is what is left,
    // divided by the line height plus the spacing: (200 - 2 x 10) / 20 = 9.
    TEXT_SCENE() : box(2, font.fGet(), fMakeTexture(200, 32)) { box.fSetPosition(300, 100, 0); }
    void fType(int code) { script.fTypeKey(box, code); }
    GUI_TEST::INPUT_SCRIPT script;
    GUI_TEST::TEST_FONT font;
    KC_GUI_TEXTBOX box;
};
} // namespace

TEST(TextBoxTest, CapacityFollowsTheWidth)
{
    TEXT_SCENE s;
    EXPECT_EQ(s.box.fGetMaxChars(), 9);
    s.box.fSetFocus(true);
    for (int i = 0; i < 10; ++i)
        s.fType(kcVK_A);
    EXPECT_EQ(s.box.fGetText(), L"aaaaaaaaa");
    EXPECT_EQ(s.box.fGetCaret(), 9);

    KC_GUI_TEXTBOX sized(3, s.font.fGet(), fMakeTexture(128, 32));
    // A height of 0 keeps the texture's 32; a width of 170 gives a margin of 8, and 154 / 20 = 7.
    sized.fSetSize(170, 0);
    EXPECT_FLOAT_EQ(sized.fGetWidth(), 170);
    EXPECT_FLOAT_EQ(sized.fGetHeight(), 32);
    EXPECT_EQ(sized.fGetMaxChars(), 7);
    EXPECT_FLOAT_EQ(sized.fGetShape()->fGetWidth(), 170);
    EXPECT_FLOAT_EQ(sized.fGetShape()->fGetHeight(), 32);
    sized.fSetSpacing(2);
    EXPECT_EQ(sized.fGetMaxChars(), 7) << "154 / 22";
}

TEST(TextBoxTest, ClickPlacesTheCaretAndTakesNoCharacter)
{
    TEXT_SCENE s;
    s.box.fSetTextA("abcdef");
    const struct
    {
        int x;
        int caret;
    } rows[] = {{245, 2}, {299, 4}, {395, 6}, {201, 0}};
    for (const auto& row : rows)
    {
        s.script.fMove(row.x, 100);
        s.script.fDown(kcVK_A); // typed in the same update as the click
        s.script.fClick();
        GUI_TEST::PASS_RESULTS r = s.script.fTick(s.box);
        // The text box answers the click in the update pass, not the press pass.
        ASSERT_EQ(r.m_update, s.box.fGetEvent()) << row.x;
        EXPECT_EQ(r.m_update_code, kcGUI_EVENT_DOWN);
        EXPECT_EQ(s.box.fGetCaret(), row.caret) << row.x;
        EXPECT_EQ(s.box.fGetText(), L"abcdef");
        s.script.fRelease();
        s.script.fUp(kcVK_A);
        EXPECT_EQ(s.script.fTick(s.box).m_update, s.box.fGetEvent()) << "release inside a focused box";
        EXPECT_EQ(s.box.fGetEventCode(), kcGUI_EVENT_UP);
    }
    s.script.fMove(10, 10);
    s.script.fClick();
    // A press outside the box reports nothing and takes the focus away.
    EXPECT_EQ(s.script.fTick(s.box).m_update, nullptr);
    EXPECT_FALSE(s.box.fIsFocused());
}

TEST(TextBoxTest, KeysAtTheEdgesAndKeysThatTypeNothing)
{
    TEXT_SCENE s;
    s.box.fSetFocus(true);
    s.fType(kcVK_A);
    s.fType(kcVK_B);
    EXPECT_EQ(s.box.fGetText(), L"ab");
    s.fType(39);
    EXPECT_EQ(s.box.fGetCaret(), 2) << "Right at the end";
    s.fType(46);
    EXPECT_EQ(s.box.fGetText(), L"ab") << "Delete at the end";
    s.fType(37);
    s.fType(37);
    s.fType(37);
    EXPECT_EQ(s.box.fGetCaret(), 0) << "Left stops at 0";
    s.fType(8);
    EXPECT_EQ(s.box.fGetText(), L"ab") << "Backspace at 0";
    s.fType(46);
    EXPECT_EQ(s.box.fGetText(), L"b");
    // Enter, Shift, Control, End, Home, Insert, F1 and Page Up type nothing.
    for (int key : {13, 16, 17, 35, 36, 45, 0x70, 0x21})
        s.fType(key);
    EXPECT_EQ(s.box.fGetText(), L"b");
    s.script.fDown(kcVK_A);
    s.script.fDown(KEL::kcKEY_RBUTTON);
    // The key and the right button go down together; m_last_key is set by hand so that the box
    // sees A as this update's key.
    s.script.m_input.m_last_key = kcVK_A;
    s.script.fTick(s.box);
    EXPECT_EQ(s.box.fGetText(), L"b") << "a key in the same update as a right click";
}

TEST(TextBoxTest, CaretStaysWithinTheTextAfterReplacingOrTrimming)
{
    TEXT_SCENE s;
    s.box.fSetTextA("abcdef");
    s.box.fSetFocus(true);
    s.script.fMove(395, 100);
    s.script.fClick();
    s.script.fTick(s.box);
    ASSERT_EQ(s.box.fGetCaret(), 6);
    // Shorter text pulls the caret back to its end, here 2.
    s.box.fSetTextA("ab");
    EXPECT_EQ(s.box.fGetCaret(), 2);
    s.box.fSetTextA("ab   ");
    s.fType(39);
    s.fType(39);
    s.fType(39);
    ASSERT_EQ(s.box.fGetCaret(), 5);
    // Trimming the three spaces also pulls the caret from 5 back to 2, so the next letter is
    // appended.
    s.box.fTrimRight();
    EXPECT_EQ(s.box.fGetText(), L"ab");
    EXPECT_EQ(s.box.fGetCaret(), 2);
    s.fType(kcVK_A);
    EXPECT_EQ(s.box.fGetText(), L"aba");
}

TEST(TextBoxTest, TextGettersShareOneResultAndSpeakUtf8)
{
    TEXT_SCENE s;
    // An empty box yields null from both getters, not an empty string.
    EXPECT_EQ(s.box.fGetTextA(), nullptr);
    EXPECT_EQ(s.box.fGetTextW(), nullptr);
    s.box.fSetTextA("abc");
    const char* first = s.box.fGetTextA();
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first, "abc");
    // The narrow text comes back in the shared kcTEXTBOX_TEXT_A buffer, and each call returns that
    // same buffer.
    EXPECT_EQ(kcTEXTBOX_TEXT_A, first);
    ASSERT_NE(s.box.fGetTextW(), nullptr);
    EXPECT_EQ(*s.box.fGetTextW(), L"abc");

    s.box.fClearText();
    // fAppendChar and fInsertChar return 0 when they take the character; inserting at 0 puts the
    // euro sign before the é.
    EXPECT_EQ(s.box.fAppendChar(L'\u00e9'), 0);
    EXPECT_EQ(s.box.fInsertChar(L'\u20ac', 0), 0);
    const char* utf8 = s.box.fGetTextA();
    EXPECT_STREQ(utf8, "\xE2\x82\xAC\xC3\xA9") << "three bytes and two, in a buffer of their size";
    EXPECT_EQ(std::strlen(utf8), 5u);
    EXPECT_EQ(s.box.fGetTextA(), kcTEXTBOX_TEXT_A);

    // Bytes above 0x7F widen with their sign.
    s.box.fSetTextA("\xE9");
    EXPECT_EQ(s.box.fGetText(), std::wstring(1, wchar_t(0xFFE9)));
}

TEST(TextBoxTest, AppendAndInsertAtTheCapacity)
{
    TEXT_SCENE s;
    s.box.fSetTextA("aaaaaaaaaaaa"); // 12 > capacity 9
    // Only a length equal to the capacity refuses; text of 12, set beyond the capacity, still
    // takes one more.
    EXPECT_EQ(s.box.fAppendChar(L'b'), 0) << "only equal to the capacity refuses";
    s.box.fSetTextA("aaaaaaaaa");
    EXPECT_EQ(s.box.fAppendChar(L'b'), 1);
    // With exactly nine characters, both appending and inserting return 1.
    EXPECT_EQ(s.box.fInsertChar(L'b', 0), 1);
    s.box.fClearText();
    EXPECT_EQ(s.box.fInsertChar(L'b', 5), 1) << "an index beyond the text changes nothing";
    // Deleting from empty text returns 1 in both directions.
    EXPECT_EQ(s.box.fDeleteChar(true), 1);
    EXPECT_EQ(s.box.fDeleteChar(false), 1);
}

TEST(TextBoxTest, WithoutAFontTheBoxIsStillWhole)
{
    GUI_TEST::INPUT_SCRIPT script;
    KC_GUI_TEXTBOX box(4, nullptr, fMakeTexture(100, 20));
    ASSERT_NE(box.fGetShape(), nullptr);
    // Without a font the cell is one pixel: 100 - 2 x 5 = 90.
    EXPECT_EQ(box.fGetMaxChars(), 90) << "one pixel per character";
    box.fSetPosition(50, 50, 0);
    script.fMove(50, 50);
    script.fClick();
    EXPECT_EQ(script.fTick(box).m_update, box.fGetEvent());
    box.fSetSize(60, 0);
    // 60 - 2 x 3 = 54.
    EXPECT_EQ(box.fGetMaxChars(), 54);
    box.fDrawTree();

    // Even the bare constructor builds a hit shape, and a tick over it must not fail.
    KC_GUI_TEXTBOX bare(5);
    EXPECT_NE(bare.fGetShape(), nullptr);
    script.fTick(bare);
}

TEST(TextBoxTest, DivisorsAreNeverZero)
{
    TEXT_SCENE s;
    // 0 and -4 are refused, so the divisor stays 20 and the margin stays 10.
    s.box.fSetMarginDivisor(0);
    s.box.fSetMarginDivisor(-4);
    s.box.fSetSize(200, 0);
    EXPECT_EQ(s.box.fGetMaxChars(), 9) << "the divisor stayed 20";
    // 20 - 20 would make a cell of 0 pixels; it is raised to 1, so 180 / 1 = 180.
    s.box.fSetSpacing(-20);
    EXPECT_EQ(s.box.fGetMaxChars(), 180) << "a cell of at least one pixel";
    s.box.fSetTextA("abc");
    s.script.fMove(300, 100);
    s.script.fClick();
    s.script.fTick(s.box);
    // A click at 300 lies 90 cells past the start at 210, so the caret is clamped to the three
    // characters.
    EXPECT_EQ(s.box.fGetCaret(), 3);
}

TEST(LabelTest, TextIsDrawnLiterally)
{
    GUI_TEST::TEST_FONT font;
    // Format characters stay in the text as given.
    KC_GUI_LABEL label(7, font.fGet(), "100% %s %d %%");
    EXPECT_EQ(label.fGetKind(), kcGUI_KIND_LABEL);
    label.fSetPosition(10, 10, 0);
    label.fDrawTree();
    EXPECT_STREQ(label.fGetText(), "100% %s %d %%");
    EXPECT_STREQ(font.fGet()->fGetTextBuffer(), "") << "the text never goes through the format buffer";

    // Built from a description and a page, the label gets a font of its own instead of the shared
    // one.
    KC_GUI_LABEL built(8, font.fDescription(), &font.m_page, "a%n");
    ASSERT_NE(built.fGetFont(), nullptr);
    EXPECT_NE(built.fGetFont(), font.fGet());
    built.fDrawTree();
}

// A shared font must never keep a link to a label's transform: the label
// deletes that transform, and the font is drawn elsewhere afterwards.
TEST(LabelTest, ASharedFontIsPlacedOnlyWhileTheLabelDraws)
{
    GUI_TEST::TEST_FONT font;
    KC_FONT* shared = font.fGet();
    KS_TRANSFORM3 elsewhere;
    elsewhere.fSetPosition(3, 4, 0);
    KS_TRANSFORM3* page = nullptr;
    {
        KC_GUI_LABEL label(7, nullptr, "ab");
        label.fSetPosition(50, 60, 0);
        label.fSetFont(shared);
        page = shared->fGetPage()->fGetTransform();
        EXPECT_EQ(page->m_parent, nullptr) << "setting the font links nothing";
        page->fSetParent(&elsewhere);
        label.fDrawTree();
        EXPECT_EQ(page->m_parent, &elsewhere) << "the page's own parent comes back after the draw";

        label.fLoadFont(font.fDescription(), &font.m_page);
        page = shared->fGetPage()->fGetTransform();
        EXPECT_EQ(page->m_parent, nullptr) << "reloading the font links nothing";
        label.fDrawTree();
        EXPECT_EQ(page->m_parent, nullptr);
    }
    // The label and its transform are gone: the font still draws and measures.
    EXPECT_EQ(page->m_parent, nullptr);
    shared->fDrawText(0, 0, "ab");
    // The font keeps measuring after the label is gone: "ab" is 14 wide, as in the wide label
    // test.
    EXPECT_EQ(shared->fTextWidth("ab"), 14);
}

TEST(WLabelTest, SizeOfTheFirstLine)
{
    GUI_TEST::TEST_FONT font;
    KC_GUI_WLABEL empty(12);
    EXPECT_FLOAT_EQ(empty.fGetWidth(), 0);
    EXPECT_FLOAT_EQ(empty.fGetHeight(), 0);
    empty.fDrawTree();

    KC_GUI_WLABEL label(12, font.fGet(), L"ab\nwwwwwww");
    EXPECT_EQ(label.fGetKind(), kcGUI_KIND_WLABEL);
    EXPECT_FLOAT_EQ(label.fGetWidth(), 14);
    EXPECT_FLOAT_EQ(label.fGetHeight(), 20);
    label.fSetAlignment(7);
    EXPECT_EQ(label.fGetAlignment(), 7);
    label.fDrawTree();

    KC_GUI_WLABEL built(13, font.fDescription(), &font.m_page, L"%s");
    // A label built from a description measures one line of the same height.
    EXPECT_FLOAT_EQ(built.fGetHeight(), 20);
    built.fDrawTree();
}

TEST(TextBoxTest, BuiltFromAFontDescription)
{
    GUI_TEST::INPUT_SCRIPT script;
    GUI_TEST::TEST_FONT font;
    KC_GUI_TEXTBOX box(6, font.fDescription(), &font.m_page, fMakeTexture(200, 32));
    EXPECT_EQ(box.fGetKind(), kcGUI_KIND_TEXTBOX);
    ASSERT_NE(box.fGetFont(), nullptr);
    EXPECT_NE(box.fGetFont(), font.fGet()) << "a font of its own";
    EXPECT_EQ(box.fGetMaxChars(), 9);
    KC_GUI_TEXTBOX shared(7, font.fGet(), fMakeTexture(200, 32));
    EXPECT_EQ(shared.fGetKind(), kcGUI_KIND_NONE) << "only the description form writes a kind";
}
