// Push buttons, the check box and the sliders, driven through the input state.
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "engine/core/ks_transform3.h"
#include "engine/gui/kc_gui_button2.h"
#include "engine/gui/kc_gui_button5.h"
#include "engine/gui/kc_gui_checkbox5.h"
#include "engine/gui/kc_gui_scroll_bar12.h"
#include "engine/gui/kc_gui_slider12.h"
#include "engine/gui/kc_gui_slider13.h"
#include "engine/render/kc_hit_shape.h"
#include "engine/render/kc_sprite.h"
#include "gui_test_support.h"

using namespace KEL;
using GUI_TEST::fMakeTexture;

namespace
{
// The frame a strip sprite shows, from its texture rectangle.
int fFrameOf(KC_SPRITE* sprite, int frames)
{
    // Vertex 0 carries the left edge of the frame being shown, so its u times the frame count
    // gives the frame index; for example frame 3 of a five-frame strip starts at u = 0.6, and 0.6
    // × 5 = 3. Rounding absorbs float error in u.
    return int(std::lround(sprite->fGetVertex(0)->u * float(frames)));
}

// A five-frame button (a 200 × 40 strip, so 40-wide frames) placed under a root at (100, 100),
// with all four of its callbacks logged.
struct BUTTON_SCENE
{
    BUTTON_SCENE()
    {
        button = new KC_GUI_BUTTON5(3, fMakeTexture(200, 40));
        root.fAddChild(button);
        button->fSetPosition(100, 100, 0);
        // The callbacks are made in the order ENTER, LEAVE, DOWN, UP, so they take log slots 0 to
        // 3.
        button->fSetOnEnter(log.fMake("ENTER"));
        button->fSetOnLeave(log.fMake("LEAVE"));
        button->fSetOnDown(log.fMake("DOWN"));
        button->fSetOnUp(log.fMake("UP"));
    }
    // The destructor body runs before any member is destroyed, so the children are cleared while
    // the log and the input script still exist.
    ~BUTTON_SCENE() { root.fClearChildren(); }
    GUI_TEST::INPUT_SCRIPT script;
    GUI_TEST::CALLBACK_LOG log;
    KC_GUI_OBJECT root{0};
    KC_GUI_BUTTON5* button;
};
} // namespace

// The expected sizes show that the widget width is the strip width divided by the frame count in
// whole numbers (200 / 5 = 40, 203 / 5 = 40, and 101 / 2 = 50 for the two-frame button). The hit
// shape of the five-frame button keeps the fraction: 203 × 0.2 = 40.6.
TEST(Button5Test, SizesFromTheStrip)
{
    GUI_TEST::INPUT_SCRIPT script;
    KC_GUI_BUTTON5 a(1, fMakeTexture(200, 40));
    EXPECT_EQ(a.fGetKind(), kcGUI_KIND_BUTTON);
    EXPECT_FLOAT_EQ(a.fGetWidth(), 40);
    EXPECT_FLOAT_EQ(a.fGetHeight(), 40);
    EXPECT_FLOAT_EQ(a.fGetShape()->fGetWidth(), 40.0f);
    KC_GUI_BUTTON5 b(2, fMakeTexture(203, 40));
    EXPECT_FLOAT_EQ(b.fGetWidth(), 40);
    EXPECT_FLOAT_EQ(b.fGetShape()->fGetWidth(), 203 * 0.2f);
    // For the five-frame button a size request leaves the widget width as it was.
    b.fSetSize(300, 300);
    EXPECT_FLOAT_EQ(b.fGetWidth(), 40) << "a size changes nothing";
    KC_GUI_BUTTON2 c(3, fMakeTexture(101, 30));
    // A two-frame button: its width is half the 101-wide strip, rounded down, and its shape
    // matches it exactly.
    EXPECT_FLOAT_EQ(c.fGetWidth(), 50);
    EXPECT_FLOAT_EQ(c.fGetHeight(), 30);
    EXPECT_FLOAT_EQ(c.fGetShape()->fGetWidth(), 50);
}

// Each row of the table moves the pointer, optionally presses or releases the left button, and
// ticks the root. It then checks the code each pass reported, the button's state and the frame it
// shows.
TEST(Button5Test, PressDragOffRelease)
{
    BUTTON_SCENE s;
    struct STEP
    {
        const char* what;
        int x;
        int key; // 1 down, -1 up, 0 none
        int32_t press, release, hover;
        int32_t state;
    };
    // With the button centred at (100, 100) and 40 wide, x = 105 and x = 100 are over it and x =
    // 300 is off it. The pointer's y stays at 100 throughout.
    const STEP steps[] = {
        {"enter", 105, 0, 0, 0, 3, 1},     {"press", 105, 1, 7, 0, 0, 2},
        {"drag off", 300, 0, 0, 0, 0, 2},  {"release outside", 300, -1, 0, 8, 4, 0},
        {"back over", 100, 0, 0, 0, 3, 1}, {"held press", 100, 0, 0, 0, 0, 1},
    };
    for (const STEP& step : steps)
    {
        SCOPED_TRACE(step.what);
        s.script.fMove(step.x, 100);
        if (step.key == 1)
            s.script.fClick();
        if (step.key == -1)
            s.script.fRelease();
        GUI_TEST::PASS_RESULTS r = s.script.fTick(s.root);
        EXPECT_EQ(r.m_press_code, step.press);
        EXPECT_EQ(r.m_release_code, step.release);
        EXPECT_EQ(r.m_hover_code, step.hover);
        EXPECT_EQ(s.button->fGetState(), step.state);
        // The strip frame on show is expected to equal the state number in every row.
        EXPECT_EQ(fFrameOf(s.button->fGetSprite(), 5), step.state);
    }
    // Across the six rows, the release made off the button fires UP and then LEAVE, and coming
    // back over it fires ENTER a second time.
    EXPECT_EQ(s.log.fNames(), (std::vector<std::string>{"ENTER", "DOWN", "UP", "LEAVE", "ENTER"}));
    // Entry 1 is the DOWN callback, and its argument is the button's own address.
    EXPECT_EQ(s.log.m_entries[1].m_argument, reinterpret_cast<intptr_t>(s.button));
}

// After one tick of hovering, the button's focus is cleared by hand, as a sibling taking it would
// do.
TEST(Button5Test, FocusTakenBySiblingAndInertStates)
{
    BUTTON_SCENE s;
    s.script.fMove(100, 100);
    s.script.fTick(s.root);
    s.button->fSetFocus(false);
    s.script.fClick();
    EXPECT_EQ(s.script.fTick(s.root).m_press, nullptr) << "no focus, no press";
    // Releasing and ticking here lets the next click begin from a released button.
    s.script.fRelease();
    s.script.fTick(s.root);

    // Disabling is expected to switch the sprite at once to frame 4, before any tick.
    s.button->fDisable();
    EXPECT_EQ(fFrameOf(s.button->fGetSprite(), 5), 4);
    // Moving off and back while disabled, then clicking, must produce no press and no hover event.
    s.script.fMove(300, 100);
    s.script.fTick(s.root);
    s.script.fMove(100, 100);
    s.script.fClick();
    GUI_TEST::PASS_RESULTS r = s.script.fTick(s.root);
    EXPECT_EQ(r.m_press, nullptr);
    EXPECT_EQ(r.m_hover, nullptr);
    EXPECT_EQ(s.button->fGetState(), KC_GUI_BUTTON5::kDisabled);
    // Highlighting a disabled button changes only the frame shown; the test checks nothing else
    // until the button is enabled.
    s.button->fSetHighlighted();
    EXPECT_EQ(fFrameOf(s.button->fGetSprite(), 5), 3);
    s.button->fEnable();
    EXPECT_EQ(s.button->fGetState(), KC_GUI_BUTTON5::kNormal);
}

// Unlike the five-frame button, the two-frame button reports through the update pass; the press
// and hover passes return nothing.
TEST(Button2Test, DownOnThePressUpOnLeavingOrRelease)
{
    GUI_TEST::INPUT_SCRIPT script;
    GUI_TEST::CALLBACK_LOG log;
    KC_GUI_BUTTON2 button(4, fMakeTexture(100, 30));
    button.fSetOnPress(log.fMake("PRESS"));
    button.fSetOnRelease(log.fMake("RELEASE"));
    button.fSetPosition(50, 50, 0);
    script.fMove(50, 50);
    script.fClick();
    // The tick runs on the button itself, which has no parent, rather than on a root.
    GUI_TEST::PASS_RESULTS r = script.fTick(button);
    EXPECT_EQ(r.m_update_code, kcGUI_EVENT_DOWN);
    EXPECT_EQ(r.m_press, nullptr);
    EXPECT_EQ(r.m_hover, nullptr);
    EXPECT_EQ(fFrameOf(button.fGetSprite(), 2), 1);
    // Moving off while the mouse button is still held ends the press with UP.
    script.fMove(200, 50);
    EXPECT_EQ(script.fTick(button).m_update_code, kcGUI_EVENT_UP) << "leaving while held";
    script.fMove(50, 50);
    EXPECT_EQ(script.fTick(button).m_update, nullptr) << "held is not pressed again";
    // Releasing and ticking clears the held state, so the next click counts as a new press.
    script.fRelease();
    script.fTick(button);
    script.fClick();
    EXPECT_EQ(script.fTick(button).m_update_code, kcGUI_EVENT_DOWN);
    script.fRelease();
    EXPECT_EQ(script.fTick(button).m_update_code, kcGUI_EVENT_UP);
    // The leave-while-held in the middle fired RELEASE, so PRESS and RELEASE alternate.
    EXPECT_EQ(log.fNames(), (std::vector<std::string>{"PRESS", "RELEASE", "PRESS", "RELEASE"}));
    EXPECT_FALSE(button.fIsFocused());
}

// The 160 × 32 strip gives 32-wide frames, which is five frames.
TEST(CheckBoxTest, ClicksToggle)
{
    GUI_TEST::INPUT_SCRIPT script;
    GUI_TEST::CALLBACK_LOG log;
    KC_GUI_CHECKBOX5 box(5, fMakeTexture(160, 32));
    EXPECT_EQ(box.fGetKind(), kcGUI_KIND_CHECKBOX);
    EXPECT_FLOAT_EQ(box.fGetWidth(), 32);
    box.fSetOnUp(log.fMake("UP"));
    box.fSetPosition(100, 100, 0);

    script.fMove(100, 100);
    EXPECT_EQ(script.fTick(box).m_hover_code, kcGUI_EVENT_ENTER);
    // A second tick while only hovering still reports no press.
    EXPECT_EQ(script.fTick(box).m_press, nullptr) << "hovering never checks";
    script.fClick();
    EXPECT_EQ(script.fTick(box).m_press_code, kcGUI_EVENT_DOWN);
    EXPECT_EQ(box.fGetState(), KC_GUI_CHECKBOX5::kPressed);
    script.fRelease();
    EXPECT_EQ(script.fTick(box).m_release_code, kcGUI_EVENT_UP);
    EXPECT_TRUE(box.fIsChecked());

    // The second click toggles the box back. Once the mouse button is up with the pointer still
    // over it, the box is expected in the hover state.
    script.fClick();
    EXPECT_EQ(script.fTick(box).m_press_code, kcGUI_EVENT_DOWN);
    script.fRelease();
    EXPECT_EQ(script.fTick(box).m_release_code, kcGUI_EVENT_UP);
    EXPECT_EQ(box.fGetState(), KC_GUI_CHECKBOX5::kHover);
    script.fMove(300, 100);
    EXPECT_EQ(script.fTick(box).m_hover_code, kcGUI_EVENT_LEAVE);

    // Press, drag off, release: checked all the same, and silent while away.
    script.fMove(100, 100);
    // The third click starts over the box and is released off it. Hovering reports nothing while
    // the box is held away from the pointer, yet the release still reports UP and toggles the box
    // to checked.
    script.fTick(box);
    script.fClick();
    script.fTick(box);
    script.fMove(300, 100);
    EXPECT_EQ(script.fTick(box).m_hover, nullptr);
    script.fRelease();
    EXPECT_EQ(script.fTick(box).m_release_code, kcGUI_EVENT_UP);
    EXPECT_TRUE(box.fIsChecked());
    EXPECT_EQ(script.fTick(box).m_hover, nullptr);
    // Each of the three releases fired UP once, including the one made off the box.
    EXPECT_EQ(log.fCount("UP"), 3u);

    box.fDrawTree();
    EXPECT_EQ(fFrameOf(box.fGetSprite(), 5), 3) << "drawn with frame 3 over its base frame";
    // Unlike the five-frame button, the check box applies a size to both the widget and its hit
    // shape.
    box.fSetSize(48, 48);
    EXPECT_FLOAT_EQ(box.fGetWidth(), 48);
    EXPECT_FLOAT_EQ(box.fGetShape()->fGetHeight(), 48);
    box.fSetChecked(false);
    EXPECT_FALSE(box.fIsChecked());
}

namespace
{
// Button size 20 (a 240-wide strip of 12), radius 20, distance 1.5 over (100, 200) - (300, 200).
struct SLIDER_SCENE
{
    // The constructor defaults give a range of 0 to 100 in steps of 5; the id is 9.
    explicit SLIDER_SCENE(float min = 0, float max = 100, float step = 5)
        : slider(9, fMakeTexture(240, 20), KC_VECTOR2(100, 200), KC_VECTOR2(300, 200), 20, 1.5f, min, max,
                 step, 0)
    {
    }
    GUI_TEST::INPUT_SCRIPT script;
    KC_GUI_SLIDER12 slider;
};

void fExpectAt(KC_VECTOR2 v, float x, float y)
{
    EXPECT_NEAR(v.x, x, 1e-3);
    EXPECT_NEAR(v.y, y, 1e-3);
}
} // namespace

// The track from (100, 200) to (300, 200) centres the widget at (200, 200). The ends sit at ±90,
// which is 100 minus half the button size of 20. The thumb runs from −60 to +60, so 120 pixels
// cover 100 units, 1.2 pixels per unit. Value 50 gives −60 + 50 × 1.2 = 0.
TEST(SliderTest, GeometryOfTheFullConstructor)
{
    SLIDER_SCENE s;
    EXPECT_EQ(s.slider.fGetKind(), kcGUI_KIND_SLIDER12);
    fExpectAt(s.slider.fGetPosition(), 200, 200);
    fExpectAt(s.slider.fGetStartPosition(), -90, 0);
    fExpectAt(s.slider.fGetEndPosition(), 90, 0);
    fExpectAt(s.slider.fGetUnitVector(), 1.2f, 0);
    fExpectAt(s.slider.fGetThumbPosition(), -60, 0);
    s.slider.fSetValue(50);
    fExpectAt(s.slider.fGetThumbPosition(), 0, 0);
    // Values outside the range are clamped to it: 150 becomes 100 and −5 becomes 0.
    s.slider.fSetValue(150);
    EXPECT_FLOAT_EQ(s.slider.fGetValue(), 100);
    fExpectAt(s.slider.fGetThumbPosition(), 60, 0);
    s.slider.fSetValue(-5);
    EXPECT_FLOAT_EQ(s.slider.fGetValue(), 0);
    // A new range of 10 to 20 clamps the value of 0 up to 10, which puts the thumb back at the
    // start of its run.
    s.slider.fSetRange(10, 20);
    fExpectAt(s.slider.fGetThumbPosition(), -60, 0);
    s.slider.fSetValue(20);
    fExpectAt(s.slider.fGetThumbPosition(), 60, 0);
    // The length is the distance between the two track points; the height is the button size.
    EXPECT_FLOAT_EQ(s.slider.fGetLength(), 200);
    EXPECT_FLOAT_EQ(s.slider.fGetWidth(), 200);
    EXPECT_NEAR(s.slider.fGetHeight(), 20, 1e-3);
}

// The 360 × 30 strip gives twelve 30-wide frames. The expected ends at ±135 lie 15 inside the 150
// half-length, and the thumb's run begins 45 further in, at −90.
TEST(SliderTest, TwelveFrameLayout)
{
    GUI_TEST::INPUT_SCRIPT script;
    KC_GUI_SLIDER12 slider(1, fMakeTexture(360, 30), KC_VECTOR2(100, 100), KC_VECTOR2(400, 100), 20, 1.5f, 0,
                           100, 1, 0);
    fExpectAt(slider.fGetPosition(), 250, 100);
    fExpectAt(slider.fGetStartPosition(), -135, 0);
    fExpectAt(slider.fGetStartCap()->fGetTransform()->fGetPosition(), -105, 0);
    fExpectAt(slider.fGetEndCap()->fGetTransform()->fGetPosition(), 105, 0);
    EXPECT_NEAR(slider.fGetMiddleLength(), 182, 1e-3);
    EXPECT_FLOAT_EQ(slider.fGetMiddle()->fGetHeight(), 182);
    fExpectAt(slider.fGetThumbPosition(), -90, 0);
    EXPECT_NEAR(slider.fGetWidth(), 300, 1e-3);
    EXPECT_NEAR(slider.fGetHeight(), 30, 1e-3);

    // Moving the track moves the caps and shrinks the middle piece with it.
    slider.fSetTrack(KC_VECTOR2(-100, 0), KC_VECTOR2(100, 0));
    fExpectAt(slider.fGetStartCap()->fGetTransform()->fGetPosition(), -68, 0);
    fExpectAt(slider.fGetEndCap()->fGetTransform()->fGetPosition(), 68, 0);
    EXPECT_FLOAT_EQ(slider.fGetMiddle()->fGetHeight(), 110);

    // The thumb shows frame 7 under the pointer and 8 pressed.
    script.fMove(int(slider.fGetThumbPosition().x + 250), 100);
    script.fTick(slider);
    script.fTick(slider);
    EXPECT_EQ(fFrameOf(slider.fGetThumbSprite(), 12), 7);
    script.fClick();
    script.fTick(slider);
    script.fTick(slider);
    EXPECT_EQ(fFrameOf(slider.fGetThumbSprite(), 12), 8);
}

// With a step of 5, one click on a button moves the value by one step.
TEST(SliderTest, ButtonClicksStepAndReportChanged)
{
    SLIDER_SCENE s;
    s.slider.fSetValue(95);
    // The end button's centre is at 200 + 90.
    s.script.fMove(290, 200);
    EXPECT_EQ(s.script.fTick(s.slider).m_hover_code, kcGUI_EVENT_ENTER);
    // Two clicks on the end button: the value reaches 100 on the first, and the second, already at
    // the maximum, still reports CHANGED and leaves 100.
    for (int click = 0; click < 2; ++click)
    {
        s.script.fClick();
        EXPECT_EQ(s.script.fTick(s.slider).m_press_code, kcGUI_EVENT_DOWN);
        s.script.fRelease();
        EXPECT_EQ(s.script.fTick(s.slider).m_release_code, kcGUI_EVENT_CHANGED);
        EXPECT_FLOAT_EQ(s.slider.fGetValue(), 100);
    }
    // The start button sits at 200 − 90 = 110; one click there steps the value down from 100 to
    // 95.
    s.script.fMove(110, 200);
    s.script.fTick(s.slider);
    s.script.fClick();
    s.script.fTick(s.slider);
    s.script.fRelease();
    s.script.fTick(s.slider);
    EXPECT_FLOAT_EQ(s.slider.fGetValue(), 95);
}

// Each row builds a slider with its own range and step, grabs the thumb at the start of its run,
// and drags the pointer to where the raw value would lie. It then expects the stored value and,
// for the flagged rows, the thumb at one end of its run.
TEST(SliderTest, DragSnappingTable)
{
    struct ROW
    {
        float min, max, step, raw, value;
        bool atStart, atEnd;
    };
    const ROW rows[] = {
        {0, 100, 5, 57.6f, 55, false, false},  {0, 100, 5, 99.9f, 95, false, false},
        {0, 100, 5, 100.5f, 100, false, true}, {0, 100, 5, 103, 100, false, true},
        {0, 100, 5, 4.9f, 0, true, false},     {-7, 20, 5, -3.2f, 0, false, false},
        {-7, 20, 5, -6.5f, -7, true, false},   {0, 100, 0.5f, 42.7f, 42, false, false},
        {0, 100, 0, 42.7f, 42, false, false},
    };
    for (const ROW& row : rows)
    {
        SCOPED_TRACE(testing::Message()
                     << row.min << ".." << row.max << " step " << row.step << " raw " << row.raw);
        SLIDER_SCENE s(row.min, row.max, row.step);
        // Grab the thumb where it sits, then move the pointer to the raw value's place.
        const KC_VECTOR2 thumb = s.slider.fGetThumbPosition() + s.slider.fGetPosition();
        s.script.fMove(int(thumb.x), 200);
        s.script.fTick(s.slider);
        s.script.fClick();
        s.script.fTick(s.slider);
        ASSERT_TRUE(s.slider.fIsDragging());
        // The pointer is a whole pixel: the widget moves left by the fraction instead.
        const float x = 200 - 60 + (row.raw - row.min) * s.slider.fGetUnitVector().x;
        const float whole = std::floor(x);
        s.slider.fMoveBy(-(x - whole), 0);
        s.script.fMove(int(whole), 200);
        GUI_TEST::PASS_RESULTS r = s.script.fTick(s.slider);
        EXPECT_EQ(r.m_hover_code, kcGUI_EVENT_CHANGED);
        EXPECT_FLOAT_EQ(s.slider.fGetValue(), row.value);
        if (row.atStart)
        {
            EXPECT_NEAR(s.slider.fGetThumbPosition().x, -60, 1e-3);
        }
        if (row.atEnd)
        {
            EXPECT_NEAR(s.slider.fGetThumbPosition().x, 60, 1e-3);
        }
    }
}

// With min equal to max the thumb stays at the run's start, and the value never becomes NaN.
TEST(SliderTest, EmptyRangeKeepsTheThumbAtTheStart)
{
    SLIDER_SCENE s(0, 0, 1);
    EXPECT_FLOAT_EQ(s.slider.fGetValue(), 0);
    fExpectAt(s.slider.fGetThumbPosition(), -60, 0);
    EXPECT_FALSE(std::isnan(s.slider.fGetThumbPosition().x));
    // A step on an empty range leaves the value where it is.
    s.slider.fStep(1);
    EXPECT_FLOAT_EQ(s.slider.fGetValue(), 0);
    s.slider.fSetRange(4, 4);
    EXPECT_FLOAT_EQ(s.slider.fGetValue(), 4);
    fExpectAt(s.slider.fGetThumbPosition(), -60, 0);
    // A drag on an empty range leaves the value at the minimum.
    s.script.fMove(140, 200);
    s.script.fTick(s.slider);
    s.script.fClick();
    s.script.fTick(s.slider);
    s.script.fMove(200, 200);
    s.script.fTick(s.slider);
    EXPECT_FLOAT_EQ(s.slider.fGetValue(), 4);
}

// The track runs from (0, 0) to (100, 0), so the widget is centred at (50, 0). The near area ends
// between 16 and 17 pixels off the line: y = 16 focuses the slider and y = 17 does not.
TEST(SliderTest, NearTrackAndLettingGo)
{
    GUI_TEST::INPUT_SCRIPT script;
    KC_GUI_SLIDER12 slider(1, fMakeTexture(240, 20), KC_VECTOR2(0, 0), KC_VECTOR2(100, 0), 20, 1.5f, 0, 100,
                           1, 0);
    script.fMove(50, 16);
    script.fTick(slider);
    EXPECT_TRUE(slider.fIsFocused());
    script.fMove(50, 17);
    script.fTick(slider);
    EXPECT_FALSE(slider.fIsFocused());

    // Grab the thumb, then leave the near area: the thumb is let go.
    const float thumbX = slider.fGetThumbPosition().x + slider.fGetPosition().x;
    script.fMove(int(thumbX), 0);
    script.fTick(slider);
    script.fClick();
    EXPECT_EQ(script.fTick(slider).m_press_code, kcGUI_EVENT_DOWN);
    script.fMove(50, 60);
    // The move that leaves the near area still reports CHANGED on the hover pass, and the thumb
    // drops back from pressed to under the pointer.
    EXPECT_EQ(script.fTick(slider).m_hover_code, kcGUI_EVENT_CHANGED);
    EXPECT_EQ(slider.fGetThumbState(), KC_BASESLIDER::kUnder);
    script.fRelease();
    EXPECT_EQ(script.fTick(slider).m_release, nullptr) << "nothing pressed any more";
}

// The 390 × 30 strip gives thirteen 30-wide frames; the fill starts with zero length at the
// thumb's start, −90.
TEST(SliderTest, ThirteenFrameFillFollowsEvents)
{
    GUI_TEST::INPUT_SCRIPT script;
    KC_GUI_SLIDER13 slider(1, fMakeTexture(390, 30), KC_VECTOR2(100, 100), KC_VECTOR2(400, 100), 20, 1.5f, 0,
                           100, 1, 0);
    EXPECT_EQ(slider.fGetKind(), kcGUI_KIND_SLIDER);
    EXPECT_NEAR(slider.fGetFillLength(), 0, 1e-3);
    fExpectAt(slider.fGetFillPosition(), -90, 0);
    // Setting the value moves the thumb at once, but the fill length changes only when fUpdateFill
    // runs.
    slider.fSetValue(100);
    fExpectAt(slider.fGetThumbPosition(), 90, 0);
    EXPECT_NEAR(slider.fGetFillLength(), 0, 1e-3) << "no event yet";
    slider.fUpdateFill();
    EXPECT_NEAR(slider.fGetFillLength(), 180, 1e-3);

    // Grab the thumb and let it go at 50 through a release: the fill follows the event.
    slider.fSetValue(50);
    // Screen x 250 is the widget's centre, which is where the thumb sits at value 50.
    script.fMove(250, 100);
    script.fTick(slider);
    script.fClick();
    script.fTick(slider);
    script.fRelease();
    EXPECT_EQ(script.fTick(slider).m_release_code, kcGUI_EVENT_CHANGED);
    fExpectAt(slider.fGetThumbPosition(), 0, 0);
    // After the release the fill reaches from −90 to the thumb at 0, so its length is 90.
    EXPECT_NEAR(slider.fGetFillLength(), 90, 1e-3);

    // Built from an id alone, the slider has a button size of 0.
    KC_GUI_SLIDER13 bare(2);
    EXPECT_FLOAT_EQ(bare.fGetButtonSize(), 0);
    fExpectAt(bare.fGetThumbPosition(), -50, 0); // the run reaches the button centres
}

// The thirteen-frame slider is a slider, not a twelve-frame one: code that
// looks for twelve-frame sliders in a widget tree must not take it for one.
TEST(SliderTest, TheThirteenFrameSliderIsASliderButNotATwelveFrameOne)
{
    static_assert(std::is_base_of_v<KC_BASESLIDER, KC_GUI_SLIDER13>);
    static_assert(!std::is_base_of_v<KC_GUI_SLIDER12, KC_GUI_SLIDER13>);
    KC_GUI_SLIDER13 slider(1, fMakeTexture(390, 30), KC_VECTOR2(100, 100), KC_VECTOR2(400, 100), 20, 1.5f, 0,
                           100, 1, 0);
    KC_GUI_OBJECT* widget = &slider;
    // The same check is made at run time: a cast through the base widget type finds a slider but
    // not a twelve-frame one.
    EXPECT_EQ(dynamic_cast<KC_GUI_SLIDER12*>(widget), nullptr);
    EXPECT_NE(dynamic_cast<KC_BASESLIDER*>(widget), nullptr);
}

// The 360 × 30 strip gives 30-wide parts, so each end part is 30 wide and tall.
TEST(ScrollBarTest, DrawsTheSliderLookAndReactsToNothing)
{
    GUI_TEST::INPUT_SCRIPT script;
    KC_GUI_SCROLL_BAR12 bar(1, fMakeTexture(360, 30));
    EXPECT_FLOAT_EQ(bar.fGetPartSprite(0)->fGetWidth(), 30) << "twice the radius";
    EXPECT_FLOAT_EQ(bar.fGetPartSprite(2)->fGetHeight(), 30);
    EXPECT_FLOAT_EQ(bar.fGetMiddle()->fGetHeight(), 0) << "never a negative length";
    // Clicks at the left end, near it, and far along all leave every pass empty, and the event
    // code stays 0.
    for (int x : {0, 5, 100})
    {
        script.fMove(x, 0);
        script.fClick();
        GUI_TEST::PASS_RESULTS r = script.fTick(bar);
        EXPECT_EQ(r.m_update, nullptr);
        EXPECT_EQ(r.m_press, nullptr);
        EXPECT_EQ(r.m_hover, nullptr);
        script.fRelease();
        EXPECT_EQ(script.fTick(bar).m_release, nullptr);
    }
    EXPECT_EQ(bar.fGetEventCode(), 0);
    bar.fDrawTree();
}
