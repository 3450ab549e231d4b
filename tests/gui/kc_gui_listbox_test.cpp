// The list box: scrolling and selection by keys and clicks, with the slider beside it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/ks_transform3.h"
#include "engine/gui/kc_gui_listbox.h"
#include "engine/gui/kc_gui_slider13.h"
#include "gui_test_font.h"
#include "gui_test_support.h"

using namespace KEL;
using GUI_TEST::fMakeTexture;

namespace
{
// The arrow key codes the list box uses to move its selection one row up or down.
constexpr int kcKEY_UP = 38;
constexpr int kcKEY_DOWN = 40;

// Rows of 30 pixels on a 200 x 90 panel centred at (300, 200).
struct LIST_SCENE
{
    // The arguments are id 13, a row strip, the 200 × 90 panel, a 260 × 20 slider strip, and the
    // test font's description and page.
    explicit LIST_SCENE(int items)
        : list(13, fMakeTexture(200, 20), fMakeTexture(200, 90), fMakeTexture(260, 20), font.fDescription(),
               &font.m_page, 1.5f)
    {
        list.fSetPosition(300, 200, 0);
        for (int i = 0; i < items; ++i)
            list.fAddItem(("item " + std::to_string(i)).c_str());
        script.fMove(300, 200);
        script.fTick(list); // the pointer over the rows focuses the list
    }
    // The key goes down before one tick and comes up before the next, so each call is exactly one
    // key press.
    void fKey(int code) { script.fTypeKey(list, code); }
    GUI_TEST::INPUT_SCRIPT script;
    // This member comes before the list because members are built in declaration order and the
    // list's constructor reads this font's description and page.
    GUI_TEST::TEST_FONT font;
    KC_GUI_LISTBOX list;
};
} // namespace

// A 90-pixel panel with 30-pixel rows shows three rows, so five items scroll over 5 − 3 = 2 and
// two items do not scroll at all.
TEST(ListBoxTest, ScrollRangeFollowsTheItems)
{
    LIST_SCENE five(5);
    EXPECT_EQ(five.list.fGetKind(), kcGUI_KIND_LISTBOX);
    EXPECT_EQ(five.list.fGetRowHeight(), 30);
    EXPECT_FLOAT_EQ(five.list.fGetSlider()->fGetMax(), 2);
    LIST_SCENE two(2);
    EXPECT_FLOAT_EQ(two.list.fGetSlider()->fGetMax(), 0);
    // One visible row makes each row the panel's full 90 pixels and lets two items scroll by 1.
    two.list.fSetVisibleCount(1);
    EXPECT_FLOAT_EQ(two.list.fGetSlider()->fGetMax(), 1);
    EXPECT_EQ(two.list.fGetRowHeight(), 90);
    two.list.fSetVisibleCount(0);
    two.list.fSetVisibleCount(-2);
    EXPECT_EQ(two.list.fGetVisibleCount(), 1) << "counts below 1 are ignored";
    EXPECT_EQ(two.list.fGetRowHeight(), 90);
}

// Each row selects an item with a click, sets the first visible row through the slider, types one
// arrow key, and checks the new selection and first row.
TEST(ListBoxTest, KeySelectionTable)
{
    struct ROW
    {
        const char* what;
        int items;
        int selected;
        float first;
        int key;
        int expectSelected;
        float expectFirst;
    };
    const ROW rows[] = {
        {"down within the view", 5, 0, 0, kcKEY_DOWN, 1, 0},
        {"down past the view scrolls a row", 5, 2, 0, kcKEY_DOWN, 3, 1},
        {"down at the end", 5, 4, 2, kcKEY_DOWN, 4, 2},
        {"up at the top", 5, 0, 0, kcKEY_UP, 0, 0},
        {"up above the view scrolls a row", 5, 2, 2, kcKEY_UP, 1, 1},
        {"down with the view moved on jumps back", 10, 1, 5, kcKEY_DOWN, 2, 2},
        {"up with the view behind jumps on, clamped", 10, 9, 0, kcKEY_UP, 8, 7},
    };
    for (const ROW& row : rows)
    {
        SCOPED_TRACE(row.what);
        LIST_SCENE s(row.items);
        // Select by a click on its row after scrolling it into view.
        const float top = std::min(float(row.selected), s.list.fGetSlider()->fGetMax());
        s.list.fGetSlider()->fSetValue(top);
        // The panel's top is at 200 − 45 = 155, so the centre of visible row 0 is at y = 170.
        s.script.fMove(300, 170 + 30 * int(float(row.selected) - top));
        s.script.fClick();
        s.script.fTick(s.list);
        s.script.fRelease();
        s.script.fTick(s.list);
        ASSERT_EQ(s.list.fGetSelected(), row.selected);
        // The first row is set only after the click, which puts the view in the state the row
        // describes.
        s.list.fGetSlider()->fSetValue(row.first);
        s.fKey(row.key);
        EXPECT_EQ(s.list.fGetSelected(), row.expectSelected);
        EXPECT_FLOAT_EQ(s.list.fGetFirstRow(), row.expectFirst);
    }
}

// Items start selected at 0. The third press selects item 3, which lies below the three visible
// rows, so the view scrolls to start at row 1.
TEST(ListBoxTest, DownThreeTimesFromTheTop)
{
    LIST_SCENE s(5);
    for (int i = 0; i < 3; ++i)
        s.fKey(kcKEY_DOWN);
    EXPECT_EQ(s.list.fGetSelected(), 3);
    EXPECT_FLOAT_EQ(s.list.fGetFirstRow(), 1);
    EXPECT_EQ(s.list.fGetSelectedText(), L"item 3");
}

TEST(ListBoxTest, ClicksOnRows)
{
    LIST_SCENE s(6);
    s.list.fGetSlider()->fSetValue(2);
    // The pointer at y = 200 is on visible row 1 (rows 185 to 215), and the view starts at row 2,
    // so item 3 is selected.
    s.script.fClick(); // the pointer is on the second visible row
    GUI_TEST::PASS_RESULTS r = s.script.fTick(s.list);
    EXPECT_EQ(r.m_press, s.list.fGetEvent());
    EXPECT_EQ(r.m_press_code, kcGUI_EVENT_DOWN);
    EXPECT_EQ(s.list.fGetId(), 13);
    EXPECT_EQ(s.list.fGetSelected(), 3);
    s.script.fRelease();
    s.script.fTick(s.list);

    LIST_SCENE few(2);
    // Row 2 spans y 215 to 245 on screen.
    few.script.fMove(300, 240); // the third row holds no item
    few.script.fTick(few.list);
    few.script.fClick();
    few.script.fTick(few.list);
    EXPECT_EQ(few.list.fGetSelected(), 1) << "below the last item selects the last";

    // Away from the rows and the slider the list ignores clicks and keys.
    few.script.fRelease();
    few.script.fTick(few.list);
    // With the pointer away from the list, focus is lost, so the later key press leaves the
    // selection alone.
    few.script.fMove(10, 10);
    few.script.fTick(few.list);
    EXPECT_FALSE(few.list.fIsFocused());
    few.fKey(kcKEY_UP);
    EXPECT_EQ(few.list.fGetSelected(), 1);
}

TEST(ListBoxTest, SelectionStaysValid)
{
    LIST_SCENE s(5);
    for (int i = 0; i < 4; ++i)
        s.fKey(kcKEY_DOWN);
    ASSERT_EQ(s.list.fGetSelected(), 4);
    // Removing the selected last item moves the selection to the new last item; removing an
    // earlier item shifts the index down so the same text stays selected.
    s.list.fRemoveItem(4);
    EXPECT_EQ(s.list.fGetSelected(), 3) << "the last item went: the new last";
    s.list.fRemoveItem(0);
    EXPECT_EQ(s.list.fGetSelected(), 2) << "an earlier item went: still item 3";
    EXPECT_EQ(s.list.fGetSelectedText(), L"item 3");
    // Indices outside the list are ignored on removal, and reading them gives an empty string.
    s.list.fRemoveItem(7);
    s.list.fRemoveItem(-1);
    EXPECT_EQ(s.list.fGetItemCount(), 3);
    EXPECT_EQ(s.list.fGetItemText(5), L"");
    EXPECT_EQ(s.list.fGetItemText(-1), L"");

    // Clearing leaves no selection and no scroll range, and the first item added afterwards is
    // selected.
    s.list.fClearItems();
    EXPECT_EQ(s.list.fGetSelected(), KC_GUI_LISTBOX::kcNO_SELECTION);
    EXPECT_EQ(s.list.fGetSelectedText(), L"");
    EXPECT_FLOAT_EQ(s.list.fGetSlider()->fGetMax(), 0);
    s.list.fAddItem("again");
    EXPECT_EQ(s.list.fGetSelected(), 0);
}

// With no items, arrow keys and clicks keep the no-selection value, and drawing shows no
// highlight.
TEST(ListBoxTest, EmptyList)
{
    LIST_SCENE s(0);
    EXPECT_EQ(s.list.fGetSelected(), KC_GUI_LISTBOX::kcNO_SELECTION);
    s.fKey(kcKEY_DOWN);
    EXPECT_EQ(s.list.fGetSelected(), KC_GUI_LISTBOX::kcNO_SELECTION);
    s.fKey(kcKEY_UP);
    EXPECT_EQ(s.list.fGetSelected(), KC_GUI_LISTBOX::kcNO_SELECTION);
    s.script.fClick();
    s.script.fTick(s.list);
    EXPECT_EQ(s.list.fGetSelected(), KC_GUI_LISTBOX::kcNO_SELECTION);
    EXPECT_EQ(s.list.fGetSelectedText(), L"");
    s.list.fDrawTree();
    EXPECT_FALSE(s.list.fIsHighlightShown());
    EXPECT_FLOAT_EQ(s.list.fGetFirstRow(), 0);
}

TEST(ListBoxTest, HighlightOnlyWhileTheSelectionIsInView)
{
    LIST_SCENE s(10);
    // The eleventh item contains a percent sign, and reading it back gives the text unchanged.
    s.list.fAddItem("100%d");
    s.list.fDrawTree();
    EXPECT_TRUE(s.list.fIsHighlightShown());
    // Scrolling to row 4 moves the selected item 0 out of view, so the next draw hides the
    // highlight.
    s.list.fGetSlider()->fSetValue(4);
    s.list.fDrawTree();
    EXPECT_FALSE(s.list.fIsHighlightShown());
    EXPECT_EQ(s.list.fGetItemText(10), L"100%d");
}

TEST(ListBoxTest, SliderEventsUnderTheListId)
{
    LIST_SCENE s(10);
    KC_GUI_SLIDER13* slider = s.list.fGetSlider();
    const KC_VECTOR2 thumb = slider->fGetThumbPosition();
    const KS_TRANSFORM3 world = slider->fGetTransform()->fGetWorld();
    // The slider's world position plus the thumb's offset gives the thumb's point on screen.
    s.script.fMove(int(world.m_position.x + thumb.x), int(world.m_position.y + thumb.y));
    GUI_TEST::PASS_RESULTS r = s.script.fTick(s.list);
    EXPECT_EQ(r.m_hover_code, kcGUI_EVENT_ENTER);
    // The hover event the slider raises comes back as the list's own event object.
    EXPECT_EQ(r.m_hover, s.list.fGetEvent());
    s.script.fClick();
    EXPECT_EQ(s.script.fTick(s.list).m_press_code, kcGUI_EVENT_DOWN);
    // Dragging the thumb 40 pixels down reports CHANGED and scrolls the list away from row 0.
    s.script.fMove(int(world.m_position.x + thumb.x), int(world.m_position.y + thumb.y) + 40);
    EXPECT_EQ(s.script.fTick(s.list).m_hover_code, kcGUI_EVENT_CHANGED);
    EXPECT_GT(s.list.fGetFirstRow(), 0);
}
