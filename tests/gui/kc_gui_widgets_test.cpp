// The bars, the image and the panel, driven through the input state.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/ks_transform3.h"
#include "engine/gui/kc_gui_animation_bar.h"
#include "engine/gui/kc_gui_image.h"
#include "engine/gui/kc_gui_panel.h"
#include "engine/gui/kc_gui_progress_bar.h"
#include "engine/render/kc_sprite.h"
#include "gui_test_support.h"

using namespace KEL;
using GUI_TEST::fMakeTexture;

namespace
{
// Reads the x of the widget's world transform rather than its local position, so the panel tests
// can check that a child's on-screen place follows its dragged parent.
float fWorldX(KC_GUI_OBJECT* widget)
{
    return widget->fGetTransform()->fGetWorld().m_position.x;
}

// Records the textures handed back through the release-image hook.
struct RELEASED_IMAGES
{
    // The hook lambda captures nothing, so it reaches the record through the function-local static
    // list; clearing that list first keeps textures released by an earlier test out of this test's
    // checks.
    RELEASED_IMAGES()
    {
        fList().clear();
        m_hook =
            KC_CALLBACK([](intptr_t texture) { fList().push_back(reinterpret_cast<KC_TEXTURE*>(texture)); });
        // The previous hook pointer is saved so the destructor can put it back; m_hook dies with
        // this object, and a global left pointing at it would dangle.
        m_kept = kcON_RELEASE_IMAGE;
        kcON_RELEASE_IMAGE = &m_hook;
    }
    ~RELEASED_IMAGES() { kcON_RELEASE_IMAGE = m_kept; }
    // One list is shared by every instance and survives between tests, which is why the
    // constructor empties it.
    static std::vector<KC_TEXTURE*>& fList()
    {
        static std::vector<KC_TEXTURE*> list;
        return list;
    }
    KC_CALLBACK m_hook;
    KC_CALLBACK* m_kept;
};
} // namespace

// The 400 x 20 texture gives a 200 x 20 bar, and the fill samples the texture from u 0.5 onward.
// At 33.3 percent the fill is 200 * 0.333 = 66.6 wide, expected as 66, and its right u is 0.5 +
// 0.333 * 0.5 = 0.6665. Resized to 300 the fill is 99.9, expected as 99. Each pivot is half its
// width, 100 and then 150.
TEST(ProgressBarTest, FillFollowsTheRatioFromTheLeftEdge)
{
    RELEASED_IMAGES released;
    KC_TEXTURE* texture = fMakeTexture(400, 20);
    {
        KC_GUI_PROGRESS_BAR bar(34, texture);
        EXPECT_EQ(bar.fGetKind(), kcGUI_KIND_PROGRESS_BAR);
        EXPECT_FLOAT_EQ(bar.fGetSize().x, 200);
        EXPECT_FLOAT_EQ(bar.fGetSize().y, 20);
        EXPECT_FLOAT_EQ(bar.fGetWidth(), 0) << "its size is read through fGetSize";
        EXPECT_FLOAT_EQ(bar.fGetFill()->fGetWidth(), 0) << "empty until a value is set";

        bar.fSetPercent(33.3f);
        KC_SPRITE* fill = bar.fGetFill();
        EXPECT_FLOAT_EQ(fill->fGetWidth(), 66);
        EXPECT_FLOAT_EQ(fill->fGetVertex(0)->u, 0.5f);
        EXPECT_NEAR(fill->fGetVertex(1)->u, 0.6665f, 1e-5);
        EXPECT_FLOAT_EQ(fill->fGetTransform()->m_pivot.x, 100) << "left edge on the background's";
        EXPECT_FLOAT_EQ(bar.fGetBackground()->fGetWidth(), 200);

        bar.fSetSize(300, 10);
        EXPECT_FLOAT_EQ(fill->fGetWidth(), 99) << "a new size refreshes the fill";
        EXPECT_FLOAT_EQ(bar.fGetBackground()->fGetTransform()->m_pivot.x, 150);
    }
    // Leaving the inner scope destroys the bar, and the texture must come back through the hook
    // exactly once.
    ASSERT_EQ(RELEASED_IMAGES::fList().size(), 1u);
    EXPECT_EQ(RELEASED_IMAGES::fList()[0], texture);
}

// A 350 x 490 sheet cut 5 x 7 gives 70 x 70 frames. With 33 frames the frame is the ratio times
// 32, truncated: 50 percent gives 16 and 99 gives 31.68, so 31. Values above 100 clamp to 32, and
// negative values and NaN clamp to 0.
TEST(AnimationBarTest, FrameForRatio)
{
    GUI_TEST::CALLBACK_LOG log;
    KC_GUI_ANIMATION_BAR bar(1, fMakeTexture(350, 490), 5, 7, 33);
    bar.fSetOnFilled(log.fMake("FILLED"));
    EXPECT_FLOAT_EQ(bar.fGetWidth(), 70);
    EXPECT_FLOAT_EQ(bar.fGetHeight(), 70);
    const struct
    {
        float percent;
        int frame;
    } rows[] = {{0, 0}, {50, 16}, {99, 31}, {100, 32}, {120, 32}, {-10, 0}, {NAN, 0}};
    // Each row sets a new percent on the same bar, so the order matters for the FILLED count: 100
    // fires, 120 stays filled, and the falls to -10 and NaN re-arm it.
    for (const auto& row : rows)
    {
        bar.fSetPercent(row.percent);
        EXPECT_EQ(bar.fGetFrame(), row.frame) << row.percent;
    }
    // Frame 32 is column 2 of row 6 of the 5 x 7 sheet.
    bar.fSetPercent(100);
    EXPECT_FLOAT_EQ(bar.fGetSprite()->fGetVertex(0)->u, 2.0f / 5.0f);
    EXPECT_FLOAT_EQ(bar.fGetSprite()->fGetVertex(0)->v, 6.0f / 7.0f);
    EXPECT_EQ(log.fCount("FILLED"), 2u) << "100, then 0, -10 and NaN re-arm, then 100 again";

    // Resizing changes only the drawn size; the frame is expected to stay where it was.
    bar.fSetSize(66, 66);
    EXPECT_FLOAT_EQ(bar.fGetWidth(), 66);
    EXPECT_EQ(bar.fGetFrame(), 32) << "sizing keeps the frame";
}

// Zero columns, -3 rows and zero frames are read as one of each. The single frame is the whole 64
// x 32 texture, so u reaches 1 and the frame stays 0 even at 100 percent.
TEST(AnimationBarTest, CountsBelowOneAreOne)
{
    KC_GUI_ANIMATION_BAR bar(1, fMakeTexture(64, 32), 0, -3, 0);
    EXPECT_FLOAT_EQ(bar.fGetWidth(), 64);
    EXPECT_FLOAT_EQ(bar.fGetHeight(), 32);
    bar.fSetPercent(100);
    EXPECT_EQ(bar.fGetFrame(), 0);
    EXPECT_FLOAT_EQ(bar.fGetSprite()->fGetVertex(1)->u, 1.0f);
}

// The image is centred on 100,100, so its 40 x 20 area spans x 95 to 105 for height and 80 to 120
// for width. The pointer at 110,105 is inside it. After resizing to 200 x 200, the point 150,100
// lies 50 right of centre, inside the new size but outside the 20 half-width it is still
// hit-tested with.
TEST(ImageTest, ReportsDownInEveryPressPassWhileThePointerIsOver)
{
    GUI_TEST::INPUT_SCRIPT script;
    KC_GUI_IMAGE image(8, fMakeTexture(40, 20));
    image.fSetPosition(100, 100, 0);
    script.fMove(110, 105);
    EXPECT_EQ(script.fTick(image).m_press, image.fGetEvent());
    EXPECT_EQ(script.fTick(image).m_press, image.fGetEvent()) << "no button needed";
    EXPECT_EQ(image.fGetEventCode(), kcGUI_EVENT_DOWN);

    image.fSetSize(200, 200);
    EXPECT_FLOAT_EQ(image.fGetWidth(), 200);
    script.fMove(150, 100);
    EXPECT_EQ(script.fTick(image).m_press, nullptr) << "hit-tested at its first size";
}

TEST(ImageTest, ANewTextureHandsTheOldOneBackButTheSameOneIsKept)
{
    RELEASED_IMAGES released;
    KC_TEXTURE* first = fMakeTexture(40, 20);
    KC_TEXTURE* second = fMakeTexture(60, 30);
    KC_GUI_IMAGE image(8, first);
    // Setting the same pointer again must not hand it back; only a different texture releases the
    // old one.
    image.fSetTexture(first);
    EXPECT_TRUE(RELEASED_IMAGES::fList().empty()) << "the reference it shows is still its own";
    image.fSetTexture(second);
    EXPECT_EQ(RELEASED_IMAGES::fList(), std::vector<KC_TEXTURE*>{first});
    EXPECT_FLOAT_EQ(image.fGetWidth(), 60);
}

namespace
{
// The panel is 100 x 80 centred on 200,200, so it covers x 150 to 250 and y 160 to 240. The child
// image sits 10 to the right of the panel's centre, at world 210,200, and covers x 205 to 215.
// Every panel callback logs its name so the tests can check the order of events.
struct PANEL_SCENE
{
    PANEL_SCENE()
    {
        panel = new KC_GUI_PANEL(6, fMakeTexture(100, 80));
        root.fAddChild(panel);
        panel->fSetPosition(200, 200, 0);
        child = new KC_GUI_IMAGE(61, fMakeTexture(10, 10));
        panel->fAddChild(child);
        child->fSetPosition(10, 0, 0);
        panel->fSetOnEnter(log.fMake("ENTER"));
        panel->fSetOnLeave(log.fMake("LEAVE"));
        panel->fSetOnDown(log.fMake("DOWN"));
        panel->fSetOnUp(log.fMake("UP"));
        panel->fSetOnGrab(log.fMake("GRAB"));
    }
    // Clears the root's children in the destructor, before the root member itself is destroyed.
    ~PANEL_SCENE() { root.fClearChildren(); }

    GUI_TEST::INPUT_SCRIPT script;
    GUI_TEST::CALLBACK_LOG log;
    KC_GUI_OBJECT root{0};
    KC_GUI_PANEL* panel;
    KC_GUI_IMAGE* child;
};
} // namespace

// The log holds six GRAB entries: one from the hover pass of the press tick, plus one for each of
// the five 10-pixel moves from 240 to 280. Those five moves take the panel from 200 to 250 and the
// child from 210 to 260.
TEST(PanelTest, DraggedFiftyPixelsWithItsChildren)
{
    PANEL_SCENE s;
    s.script.fMove(160, 150); // left of the panel's top edge: outside
    s.script.fTick(s.root);
    s.script.fMove(230, 230); // 30 right of the centre, clear of the child
    EXPECT_EQ(s.script.fTick(s.root).m_hover, s.panel->fGetEvent());
    EXPECT_EQ(s.panel->fGetEventCode(), kcGUI_EVENT_ENTER);
    EXPECT_EQ(s.script.fTick(s.root).m_hover, nullptr) << "staying inside reports nothing";

    s.script.fClick();
    GUI_TEST::PASS_RESULTS r = s.script.fTick(s.root);
    EXPECT_EQ(r.m_press, s.panel->fGetEvent());
    EXPECT_TRUE(s.panel->fIsDragging());
    EXPECT_TRUE(s.panel->fIsFocused());

    // In steps of 10, so that the pointer never leaves the panel.
    for (int x = 240; x <= 280; x += 10)
    {
        s.script.fMove(x, 230);
        r = s.script.fTick(s.root);
        EXPECT_EQ(r.m_hover, s.panel->fGetEvent());
        EXPECT_EQ(s.panel->fGetEventCode(), kcGUI_EVENT_GRAB);
    }
    EXPECT_FLOAT_EQ(s.panel->fGetPosition().x, 250);
    EXPECT_FLOAT_EQ(s.panel->fGetPosition().y, 200);
    EXPECT_FLOAT_EQ(fWorldX(s.child), 260) << "the child comes along";

    // After the release, a further move to 290 must leave the panel at 250.
    s.script.fRelease();
    r = s.script.fTick(s.root);
    EXPECT_EQ(r.m_release, s.panel->fGetEvent());
    EXPECT_EQ(r.m_release_code, kcGUI_EVENT_UP);
    EXPECT_FALSE(s.panel->fIsDragging());
    s.script.fMove(290, 230);
    s.script.fTick(s.root);
    EXPECT_FLOAT_EQ(s.panel->fGetPosition().x, 250);

    EXPECT_EQ(s.log.fNames(), (std::vector<std::string>{"ENTER", "DOWN", "GRAB", "GRAB", "GRAB", "GRAB",
                                                        "GRAB", "GRAB", "UP"}))
        << "the hover pass of the press tick is the first drag step";
    // Callbacks receive the panel itself as their intptr_t argument.
    EXPECT_EQ(s.log.m_entries[0].m_argument, reinterpret_cast<intptr_t>(s.panel));
}

// Dropping focus through the root during a drag suppresses the UP report, but the left release
// still clears the dragging state.
TEST(PanelTest, AnyLeftReleaseEndsTheDrag)
{
    PANEL_SCENE s;
    s.script.fMove(200, 200);
    s.script.fTick(s.root);
    s.script.fClick();
    s.script.fTick(s.root);
    ASSERT_TRUE(s.panel->fIsDragging());

    // Something else takes the focus during the drag; the release still ends it.
    s.root.fSetFocus(false);
    s.script.fRelease();
    EXPECT_EQ(s.script.fTick(s.root).m_release, nullptr) << "not focused: no UP";
    EXPECT_FALSE(s.panel->fIsDragging());
    s.script.fMove(260, 200);
    s.script.fTick(s.root);
    EXPECT_FLOAT_EQ(s.panel->fGetPosition().x, 200) << "the panel no longer follows";
}

// The panel's right edge is at 250, so the pointer at 280 is already outside. The drag step still
// moves the panel by the full 50, and GRAB replaces LEAVE as the event code. Because the panel is
// not hovered at the release, no UP is reported, yet the drag ends all the same.
TEST(PanelTest, AJumpOffThePanelReportsLeaveAndGrabAndTheReleaseStillEndsTheDrag)
{
    PANEL_SCENE s;
    s.script.fMove(230, 200);
    s.script.fTick(s.root);
    s.script.fClick();
    s.script.fTick(s.root);
    s.script.fMove(280, 200); // 50 to the right in one tick: outside before the panel moves
    s.script.fTick(s.root);
    EXPECT_EQ(s.panel->fGetEventCode(), kcGUI_EVENT_GRAB) << "the drag step replaces the leave";
    EXPECT_FLOAT_EQ(s.panel->fGetPosition().x, 250);
    EXPECT_FALSE(s.panel->fIsHovered());
    s.script.fRelease();
    EXPECT_EQ(s.script.fTick(s.root).m_release, nullptr) << "not hovered at the release: no UP";
    EXPECT_FALSE(s.panel->fIsDragging());
    s.script.fMove(330, 200);
    s.script.fTick(s.root);
    EXPECT_FLOAT_EQ(s.panel->fGetPosition().x, 250);
}

// With movement turned off, press and release still report the panel's event, but the move to
// 220,210 produces no hover report, no GRAB and no change of position.
TEST(PanelTest, FixedPanelReportsPressAndReleaseButNeverMoves)
{
    PANEL_SCENE s;
    s.panel->fSetMovable(false);
    s.script.fMove(200, 200);
    s.script.fTick(s.root);
    s.script.fClick();
    EXPECT_EQ(s.script.fTick(s.root).m_press, s.panel->fGetEvent());
    s.script.fMove(220, 210);
    EXPECT_EQ(s.script.fTick(s.root).m_hover, nullptr);
    EXPECT_FLOAT_EQ(s.panel->fGetPosition().x, 200);
    s.script.fRelease();
    EXPECT_EQ(s.script.fTick(s.root).m_release, s.panel->fGetEvent());
    EXPECT_EQ(s.log.fCount("GRAB"), 0u);
}

// A press at 10,10 lies outside every widget and takes the focus from the panel. A press at
// 210,200 lands on the child, whose event ends the pass before the panel can start a drag, while
// the panel still gains focus as a parent on the path.
TEST(PanelTest, PressOutsideUnfocusesAndTheChildWinsThePress)
{
    PANEL_SCENE s;
    s.panel->fSetFocus(true);
    s.script.fMove(10, 10);
    s.script.fClick();
    s.script.fTick(s.root);
    EXPECT_FALSE(s.panel->fIsFocused());
    s.script.fRelease();
    EXPECT_EQ(s.script.fTick(s.root).m_release, nullptr);

    s.script.fMove(210, 200); // over the child image
    s.script.fTick(s.root);
    s.script.fClick();
    EXPECT_EQ(s.script.fTick(s.root).m_press, s.child->fGetEvent());
    EXPECT_FALSE(s.panel->fIsDragging()) << "the child's event ends the pass before the panel";
    EXPECT_TRUE(s.panel->fIsFocused()) << "the parent on the path takes the focus";
}

// The panel sits at the origin. The point 90,40 lies outside the old 20 x 20 area but inside the
// new 200 x 100 one, which spans plus or minus 100 by plus or minus 50. So a new texture resizes
// the hit area as well as the drawing.
TEST(PanelTest, NewTextureSizesDrawingAndHitArea)
{
    GUI_TEST::INPUT_SCRIPT script;
    KC_GUI_PANEL panel(1, fMakeTexture(20, 20));
    panel.fSetTexture(fMakeTexture(200, 100));
    EXPECT_FLOAT_EQ(panel.fGetWidth(), 200);
    script.fMove(90, 40);
    EXPECT_EQ(script.fTick(panel).m_hover, panel.fGetEvent());
}
