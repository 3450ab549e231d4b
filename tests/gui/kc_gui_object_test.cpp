// The widget tree: passes, focus, enabled and visible subtrees, drawing order,
// searching and removal, and the container over it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ks_transform3.h"
#include "engine/gui/kc_gui_container.h"
#include "gui_test_support.h"

using namespace KEL;

namespace
{
// A widget whose reactions report fixed codes and count their calls.
class PROBE : public KC_GUI_OBJECT
{
  public:
    // pressCode is the code every press reports. When draws is given, the probes of one tree share
    // that list, so their drawing order can be compared.
    explicit PROBE(int32_t id, int32_t pressCode = 0, std::vector<int>* draws = nullptr)
        : KC_GUI_OBJECT(id), m_press_code(pressCode), m_draws(draws)
    {
    }
    // Every destruction, including that of a subtree deleted along with its parent, bumps one
    // counter shared by all probes.
    ~PROBE() override { ++fDeleted(); }

    // Counts its calls so a test can tell which widgets a pass reached; with a code of 0 the pass
    // goes on to the next widget, as ChildrenAreAskedBeforeTheirParent shows.
    KC_GUI_EVENT* fOnPress() override
    {
        ++m_press_calls;
        m_event.m_code = m_press_code;
        return fReport();
    }
    KC_GUI_EVENT* fOnHover() override
    {
        m_event.m_code = m_hover_code;
        return fReport();
    }
    void fDraw() override
    {
        if (m_draws)
            m_draws->push_back(fGetId());
    }
    // A function-local static shared across tests, so a test that counts deletions sets it to 0
    // first.
    static int& fDeleted()
    {
        static int deleted = 0;
        return deleted;
    }

    int32_t m_press_code;
    int32_t m_hover_code = 0;
    int m_press_calls = 0;
    std::vector<int>* m_draws;
};

// The probe is handed to the parent; clearing and removal then delete it, as the deletion counts
// in SearchAndRemoval show.
PROBE* fAdd(KC_GUI_OBJECT& parent, int32_t id, int32_t pressCode = 0, std::vector<int>* draws = nullptr)
{
    auto* probe = new PROBE(id, pressCode, draws);
    parent.fAddChild(probe);
    return probe;
}

struct TREE
{
    // root -> a (a1, a2), b (b1)
    TREE()
    {
        // Ids are 1 and 2 under the root, with 11, 12 and 21 below them; each test that builds a
        // TREE gets a fresh one.
        a = fAdd(root, 1);
        a1 = fAdd(*a, 11);
        a2 = fAdd(*a, 12);
        b = fAdd(root, 2);
        b1 = fAdd(*b, 21);
    }
    // The root is a member, so only its heap children need clearing.
    ~TREE() { root.fClearChildren(); }
    PROBE root{0};
    PROBE *a, *a1, *a2, *b, *b1;
};
} // namespace

TEST(GuiObjectTest, OverlappingSiblingsFirstEventWinsWhileTheLaterIsDrawnOnTop)
{
    std::vector<int> draws;
    PROBE root(0, 0, &draws);
    PROBE* first = fAdd(root, 1, kcGUI_EVENT_DOWN, &draws);
    PROBE* second = fAdd(root, 2, kcGUI_EVENT_DOWN, &draws);

    // Children are asked in insertion order, so the first sibling stops the pass before the second
    // is asked, even though the second is drawn after it.
    KC_GUI_EVENT* event = root.fPressTree();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event, first->fGetEvent());
    EXPECT_EQ(event->m_id, 1);
    EXPECT_EQ(event->m_code, kcGUI_EVENT_DOWN);
    EXPECT_EQ(second->m_press_calls, 0);
    EXPECT_EQ(root.m_press_calls, 0) << "a child's event ends the pass before the parent reacts";

    root.fDrawTree();
    EXPECT_EQ(draws, (std::vector<int>{0, 1, 2}));
    // The children were made with new; clearing deletes them before the stack root goes.
    root.fClearChildren();
}

TEST(GuiObjectTest, ChildrenAreAskedBeforeTheirParentAndANullPassAsksEveryone)
{
    PROBE root(0, kcGUI_EVENT_DOWN);
    PROBE* a = fAdd(root, 1);
    PROBE* b = fAdd(root, 2);
    // Neither child reports a non-zero code, so the pass reaches the root, whose own event is
    // returned.
    EXPECT_EQ(root.fPressTree(), root.fGetEvent());
    EXPECT_EQ(a->m_press_calls, 1);
    EXPECT_EQ(b->m_press_calls, 1);
    root.fClearChildren();
}

TEST(GuiObjectTest, FocusTable)
{
    struct ROW
    {
        int32_t code;
        bool movesFocus;
    };
    // Codes 2, 7, 8 and 11 move the focus onto the reporting widget's path; 3, 4, 9 and 10 leave
    // every flag as it was.
    const ROW rows[] = {{2, true},  {7, true},  {8, true},  {11, true},
                        {3, false}, {4, false}, {9, false}, {10, false}};
    for (const ROW& row : rows)
    {
        SCOPED_TRACE(row.code);
        TREE t;
        // Before the pass the root is unfocused while b and a2 are focused, so each flag's change
        // can be seen in either direction.
        t.root.fSetFocus(false);
        t.b->fSetFocus(true);
        t.a2->fSetFocus(true);
        t.a1->m_press_code = row.code;

        KC_GUI_EVENT* event = t.root.fPressTree();
        ASSERT_EQ(event, t.a1->fGetEvent());
        EXPECT_EQ(t.root.fIsFocused(), row.movesFocus);
        EXPECT_EQ(t.a->fIsFocused(), row.movesFocus);
        EXPECT_EQ(t.a2->fIsFocused(), !row.movesFocus);
        EXPECT_EQ(t.b->fIsFocused(), !row.movesFocus);
        EXPECT_EQ(t.b1->fIsFocused(), !row.movesFocus) << "a whole other branch loses the focus";
        EXPECT_FALSE(t.a1->fIsFocused()) << "the reporting widget's own flag is its reaction's business";
    }
}

TEST(GuiObjectTest, DisabledHidesASubtreeFromThePassesInvisibleOnlyFromDrawing)
{
    std::vector<int> draws;
    PROBE root(0, 0, &draws);
    PROBE* panel = fAdd(root, 1, 0, &draws);
    PROBE* button = fAdd(*panel, 2, kcGUI_EVENT_DOWN, &draws);

    panel->fSetEnabled(false);
    // A disabled panel also keeps its enabled child out of the press pass.
    EXPECT_EQ(root.fPressTree(), nullptr);
    EXPECT_EQ(button->m_press_calls, 0);
    root.fDrawTree();
    EXPECT_EQ(draws, (std::vector<int>{0, 1, 2})) << "drawing does not look at the enabled flag";

    panel->fSetEnabled(true);
    panel->fSetVisible(false);
    draws.clear();
    EXPECT_EQ(root.fPressTree(), button->fGetEvent()) << "an invisible subtree still reacts";
    root.fDrawTree();
    EXPECT_EQ(draws, (std::vector<int>{0}));

    // Disabling the root blocks the whole tree.
    root.fSetEnabled(false);
    EXPECT_EQ(root.fPressTree(), nullptr);
    root.fClearChildren();
}

TEST(GuiObjectTest, SearchAndRemoval)
{
    TREE t;
    EXPECT_EQ(t.root.fFindById(0), nullptr) << "the node searched from is never returned";
    EXPECT_EQ(t.root.fFindById(21), t.b1);
    EXPECT_EQ(t.a->fFindById(21), nullptr);
    // An unknown id gives code 0 rather than failing.
    EXPECT_EQ(t.root.fGetChildEventCode(999), 0);
    // b1 reports enter on hover, and the root then reads that code back by id.
    t.b1->m_hover_code = kcGUI_EVENT_ENTER;
    t.root.fHoverTree();
    EXPECT_EQ(t.root.fGetChildEventCode(21), kcGUI_EVENT_ENTER);

    PROBE::fDeleted() = 0;
    // An unknown id removes and deletes nothing.
    t.root.fRemoveChildById(999);
    EXPECT_EQ(PROBE::fDeleted(), 0);
    t.root.fRemoveChildById(12);
    EXPECT_EQ(PROBE::fDeleted(), 1);
    EXPECT_EQ(t.root.fFindById(12), nullptr);
    EXPECT_EQ(t.a->fGetChildren().size(), 1u) << "the grandchild's parent stays";

    t.root.fRemoveChild(t.b);
    // b and its child b1 are deleted: the 1 from before plus 2 makes 3.
    EXPECT_EQ(PROBE::fDeleted(), 3) << "a removed widget takes its subtree with it";
    EXPECT_EQ(t.root.fGetChildren().size(), 1u);
}

TEST(GuiObjectTest, ChildTransformsFollowTheParent)
{
    PROBE root(0);
    PROBE* child = fAdd(root, 1);
    child->fSetPosition(5, 6, 0);
    root.fSetPosition(100, 200, 0);
    const KS_TRANSFORM3 world = child->fGetTransform()->fGetWorld();
    // World x is the parent's 100 plus the child's 5; y is 200 plus 6.
    EXPECT_FLOAT_EQ(world.m_position.x, 105);
    EXPECT_FLOAT_EQ(world.m_position.y, 206);
    EXPECT_FLOAT_EQ(child->fGetPosition().x, 5) << "the position stays relative to the parent";
    // fMoveBy shifts the local position, so y goes from 6 to 5.
    child->fMoveBy(1, -1);
    EXPECT_FLOAT_EQ(child->fGetPosition().y, 5);
    root.fClearChildren();
}

TEST(GuiObjectTest, InsertChildPlacesBeforeTheIndex)
{
    PROBE root(0);
    fAdd(root, 1);
    fAdd(root, 2);
    root.fInsertChild(new PROBE(3), 0);
    // After the first insert the list is 3, 1, 2; index 2 holds 2, so 4 goes in front of it.
    root.fInsertChild(new PROBE(4), 2);
    std::vector<int> ids;
    for (KC_GUI_OBJECT* c : root.fGetChildren())
        ids.push_back(c->fGetId());
    EXPECT_EQ(ids, (std::vector<int>{3, 1, 4, 2}));
    root.fClearChildren();
}

TEST(GuiContainerTest, EmptyContainerReportsNothing)
{
    KC_GUI_CONTAINER c;
    EXPECT_EQ(c.fUpdate(), nullptr);
    EXPECT_EQ(c.fPress(), nullptr);
    EXPECT_EQ(c.fRelease(), nullptr);
    EXPECT_EQ(c.fHover(), nullptr);
    EXPECT_EQ(c.fGetEventId(), 0);
    EXPECT_EQ(c.fGetEventCode(), 0);
    EXPECT_EQ(c.fFindObject(0), nullptr) << "the root is never found";
}

TEST(GuiContainerTest, RemembersTheLastPassIncludingNone)
{
    KC_GUI_CONTAINER c;
    auto* panel = new PROBE(5);
    c.fAddObject(panel);
    PROBE* button = fAdd(*panel, 6, kcGUI_EVENT_DOWN);
    EXPECT_EQ(c.fFindObject(6), button);
    EXPECT_EQ(button->fGetOwner(), &c) << "a child added before or after joins the container";

    c.fPress();
    EXPECT_EQ(c.fGetEventId(), 6);
    EXPECT_EQ(c.fGetEventCode(), kcGUI_EVENT_DOWN);
    EXPECT_EQ(c.fGetObjectEventCode(6), kcGUI_EVENT_DOWN);
    // A hover that reports nothing still replaces the remembered event, so id and code drop to 0.
    c.fHover();
    EXPECT_EQ(c.fGetEventId(), 0);
    EXPECT_EQ(c.fGetEventCode(), 0);
}

TEST(GuiContainerTest, ForgetsTheLastEventWhenItsWidgetGoes)
{
    KC_GUI_CONTAINER c;
    auto* panel = new PROBE(5);
    c.fAddObject(panel);
    fAdd(*panel, 6, kcGUI_EVENT_DOWN);
    auto* other = new PROBE(7);
    c.fAddObject(other);

    c.fPress();
    // Removing 7, which did not report, keeps the event of 6.
    c.fRemoveObjectById(7);
    EXPECT_EQ(c.fGetEventId(), 6) << "removing another widget keeps the event";
    // Removing panel 5 deletes 6 with it, so the container forgets its event.
    c.fRemoveObjectById(5);
    EXPECT_EQ(c.fGetLastEvent(), nullptr) << "the reporting widget went with its parent";
    EXPECT_EQ(c.fGetEventCode(), 0);

    c.fAddObject(new PROBE(8, kcGUI_EVENT_UP));
    c.fPress();
    EXPECT_EQ(c.fGetEventId(), 8);
    // Removal through the widget's parent instead of through the container must also clear it.
    c.fFindObject(8)->fGetParent()->fRemoveChildById(8);
    EXPECT_EQ(c.fGetLastEvent(), nullptr) << "also when removed through a widget of the tree";

    c.fAddObject(new PROBE(9, kcGUI_EVENT_UP));
    c.fPress();
    // Clearing the container forgets the event too.
    c.fClear();
    EXPECT_EQ(c.fGetLastEvent(), nullptr);
    EXPECT_EQ(c.fGetEventId(), 0);
}

TEST(GuiContainerTest, MovingAndSwitchingTheWholeScreen)
{
    KC_GUI_CONTAINER c;
    auto* a = new PROBE(1, kcGUI_EVENT_DOWN);
    c.fAddObject(a);
    a->fSetPosition(30, 40, 0);
    // Moving the container moves its root, so the child's world x becomes 30 plus 10.
    c.fMoveBy(10, 0);
    EXPECT_FLOAT_EQ(a->fGetTransform()->fGetWorld().m_position.x, 40);
    EXPECT_FLOAT_EQ(c.fGetPosition().x, 10);
    // A disabled container's passes report nothing; enabling it again restores them.
    c.fSetEnabled(false);
    EXPECT_FALSE(c.fIsEnabled());
    EXPECT_EQ(c.fPress(), nullptr);
    c.fSetEnabled(true);
    EXPECT_EQ(c.fPress(), a->fGetEvent());
}
