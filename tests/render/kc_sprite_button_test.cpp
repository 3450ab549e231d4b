/*
 * Drives KC_SPRITE_BUTTON through scripted mouse steps and checks four things after each fUpdate:
 * the value it returns, the state it reports, the strip cell it shows and the hooks it fires. The
 * fixture swaps in its own KC_INPUT through SCOPED_INPUT. It builds a 500 x 60 strip texture that
 * the button treats as five 100 x 60 cells, and it wires all five hooks into the shared event log.
 * fRun writes one STEP into the input, empties the log, updates the button, compares, and then
 * updates the input before the next step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/kc_callback.h"
#include "engine/core/kc_input.h"
#include "engine/core/kc_result.h"
#include "engine/core/ks_transform3.h"
#include "engine/render/kc_hit_shape.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "kc_sprite_button_support.h"

using namespace KEL;
using namespace SPRITE_BUTTON_SUPPORT;

namespace
{
class KC_SPRITE_BUTTON_TEST : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        fResetEvents();

        // 500 pixels wide holds five cells of 100. With the pivot at the centre (50, 30), position
        // (200, 100) is the button's centre, so the hit rectangle spans x 150..249 and y 70..129.
        m_texture = fMakeStripTexture(500, 60);
        m_button = std::make_unique<KC_SPRITE_BUTTON>(m_texture.get(), nullptr, KC_HIT_SHAPE::KIND_RECTANGLE,
                                                      0.0f, 0.0f);
        m_button->fSetPosition(200.0f, 100.0f);
        fAttachHooks(m_hooks, m_button->m_on_enter, m_button->m_on_leave, m_button->m_on_press,
                     m_button->m_on_click_left, m_button->m_on_click_right);
    }

    // Runs the steps in order, checking result, state, frame and the hooks fired by each.
    void fRun(const std::vector<STEP>& steps)
    {
        for (size_t i = 0; i < steps.size(); ++i)
        {
            const STEP& s = steps[i];
            // Each step sets the key states itself, so the result of m_input.fUpdate at the end of
            // a step never carries into the next comparison.
            fApply(m_input, s);
            fResetEvents();
            const int result = m_button->fUpdate();
            EXPECT_EQ(result, s.m_result) << "step " << i;
            EXPECT_EQ(m_button->fGetState(), s.m_state) << "step " << i;
            EXPECT_EQ(fShownFrame(*m_button->fGetSprite()), s.m_frame) << "step " << i;
            EXPECT_EQ(fEvents(), s.m_events) << "step " << i;
            m_input.fUpdate();
        }
    }

    // Members initialise in the order they are declared, so m_input binds to an input that already
    // exists. They are destroyed in reverse order, so m_button goes before the texture and before
    // the scoped input restores the previous globals.
    SCOPED_INPUT m_scoped_input;
    KC_INPUT& m_input = *m_scoped_input.m_input;
    // The deleter is a function pointer, so the empty start needs a null deleter as well; SetUp
    // assigns the real pair.
    std::unique_ptr<KC_TEXTURE, void (*)(KC_TEXTURE*)> m_texture{nullptr, nullptr};
    std::unique_ptr<KC_SPRITE_BUTTON> m_button;
    HOOKS m_hooks;
};

const int IN_X = 200, IN_Y = 100;   // the centre of the 100 x 60 button
const int OUT_X = 400, OUT_Y = 100; // away from it
} // namespace

TEST_F(KC_SPRITE_BUTTON_TEST, AStripOfFiveFramesMakesAButtonOfOneFrame)
{
    EXPECT_EQ(m_button->fGetWidth(), 100);
    EXPECT_EQ(m_button->fGetHeight(), 60);
    EXPECT_EQ(m_button->m_transform->m_pivot.x, 50.0f);
    EXPECT_EQ(m_button->m_transform->m_pivot.y, 30.0f);
    EXPECT_EQ(m_button->fGetHitShape()->fGetWidth(), 100.0f);
    EXPECT_EQ(m_button->fGetHitShape()->fGetHeight(), 60.0f);
    EXPECT_EQ(fShownFrame(*m_button->fGetSprite()), 0);
    EXPECT_TRUE(m_button->m_owns_transform);
    EXPECT_EQ(m_button->fGetPosition().x, 200.0f);

    // The size argument 40 overrides the 100-pixel cell width: the circle gets radius 20 and a 40
    // x 40 size.
    KC_SPRITE_BUTTON circle(m_texture.get(), nullptr, KC_HIT_SHAPE::KIND_CIRCLE, 40.0f, 0.0f);
    EXPECT_EQ(circle.fGetHitShape()->fGetRadius(), 20.0f);
    EXPECT_EQ(circle.fGetWidth(), 40);
    EXPECT_EQ(circle.fGetHeight(), 40);

    KS_TRANSFORM3 shared;
    KC_SPRITE_BUTTON onShared(m_texture.get(), &shared, KC_HIT_SHAPE::KIND_RECTANGLE, 0.0f, 0.0f);
    // A transform passed in is used but not owned, and fSetSize leaves its pivot at 0 while the
    // hit shape and width follow the new size.
    EXPECT_FALSE(onShared.m_owns_transform);
    EXPECT_EQ(onShared.m_transform, &shared);
    onShared.fSetSize(30, 20, 1);
    EXPECT_EQ(shared.m_pivot.x, 0.0f);
    EXPECT_EQ(onShared.fGetHitShape()->fGetWidth(), 30.0f);
    EXPECT_EQ(onShared.fGetWidth(), 30);
    circle.fSetSize(50, 50, 0);
    EXPECT_EQ(circle.fGetHitShape()->fGetRadius(), 25.0f);
}

TEST_F(KC_SPRITE_BUTTON_TEST, ClickWithTheLeftButton)
{
    // The release at IN_X + 10 = 210 is still inside 150..249, so it clicks. The hover cell
    // appears one update after "enter".
    fRun({
        {OUT_X, OUT_Y, 0, 0, 0, 0, 0, ""},
        {IN_X, IN_Y, 0, 0, 1, 1, 0, "enter "}, // entering does not change the frame yet
        {IN_X, IN_Y, 0, 0, 0, 1, 1, ""},       // the hover frame
        {IN_X, IN_Y, 1, 0, 0, 2, 2, "press "},
        {IN_X, IN_Y, 2, 0, 0, 2, 2, ""}, // held
        {IN_X + 10, IN_Y, -1, 0, KC_RESULT_CLICKED, 1, 1, "click-left "},
        {OUT_X, OUT_Y, 0, 0, 0, 0, 0, "leave "},
    });
}

TEST_F(KC_SPRITE_BUTTON_TEST, EnteringWhilePressingAnswersTwoAndTheReleaseClicks)
{
    // Entering with the left button just pressed fires both hooks in a single update and answers
    // 2.
    fRun({
        {IN_X, IN_Y, 1, 0, 2, 2, 0, "enter press "},
        {IN_X, IN_Y, -1, 0, KC_RESULT_CLICKED, 1, 1, "click-left "},
    });
}

TEST_F(KC_SPRITE_BUTTON_TEST, LeavingWhilePressedCancelsTheClick)
{
    fRun({
        {IN_X, IN_Y, 0, 0, 1, 1, 0, "enter "},
        {IN_X, IN_Y, 1, 0, 0, 2, 2, "press "},
        {OUT_X, OUT_Y, 2, 0, 0, 0, 0, "leave "},
        {OUT_X, OUT_Y, -1, 0, 0, 0, 0, ""},
        {IN_X, IN_Y, 0, 0, 1, 1, 0, "enter "},
        {IN_X, IN_Y, 0, 0, 0, 1, 1, ""},
    });
}

// Leaving and releasing in the same update cancel the press, so there is no click and the result
// is 0.
TEST_F(KC_SPRITE_BUTTON_TEST, ReleasingOutsideInTheSameUpdateAsLeavingIsNoClick)
{
    fRun({
        {IN_X, IN_Y, 1, 0, 2, 2, 0, "enter press "},
        {OUT_X, OUT_Y, -1, 0, 0, 0, 0, "leave "},
    });
}

// One "press" fires for each button. The left release while the right is held answers clicked but
// fires no hook, and it ends the pressed state.
TEST_F(KC_SPRITE_BUTTON_TEST, WithBothButtonsHeldTheFirstReleaseClicksSilently)
{
    fRun({
        {IN_X, IN_Y, 0, 0, 1, 1, 0, "enter "},
        {IN_X, IN_Y, 1, 1, 0, 2, 2, "press press "},
        {IN_X, IN_Y, -1, 2, KC_RESULT_CLICKED, 1, 1, ""}, // no click-left: the right is still held
        {IN_X, IN_Y, 0, -1, 0, 1, 1, ""},                 // the right release is no click any more
    });
}

TEST_F(KC_SPRITE_BUTTON_TEST, ClickWithTheRightButton)
{
    fRun({
        {IN_X, IN_Y, 0, 0, 1, 1, 0, "enter "},
        {IN_X, IN_Y, 0, 1, 0, 2, 2, "press "},
        {IN_X, IN_Y, 0, -1, KC_RESULT_CLICKED, 1, 1, "click-right "},
    });
}

TEST_F(KC_SPRITE_BUTTON_TEST, DisabledAndHighlightedButtonsIgnoreTheMouse)
{
    // A disabled button shows cell 4 and reports state 4 whatever the mouse does.
    m_button->fSetDisabled();
    fRun({
        {IN_X, IN_Y, 0, 0, 0, 4, 4, ""},
        {IN_X, IN_Y, 1, 0, 0, 4, 4, ""},
        {IN_X, IN_Y, -1, 0, 0, 4, 4, ""},
        {OUT_X, OUT_Y, 0, 0, 0, 4, 4, ""},
    });
    // A highlighted button shows cell 3 and ignores presses. fReset returns the button to normal,
    // so entering fires again.
    m_button->fSetHighlighted();
    fRun({
        {IN_X, IN_Y, 1, 0, 0, 3, 3, ""},
        {IN_X, IN_Y, -1, 0, 0, 3, 3, ""},
    });
    m_button->fReset();
    fRun({
        {IN_X, IN_Y, 0, 0, 1, 1, 0, "enter "},
    });
}

TEST_F(KC_SPRITE_BUTTON_TEST, ACircleButtonIsHitInsideItsRadiusOnly)
{
    // With radius 20 centred at (100, 100), (118, 100) is 18 away and hits. (115, 115) is about
    // 21.2 away and misses, even though it lies inside the 40 x 40 square.
    KC_SPRITE_BUTTON circle(m_texture.get(), nullptr, KC_HIT_SHAPE::KIND_CIRCLE, 40.0f, 0.0f);
    circle.fSetPosition(100.0f, 100.0f);
    m_input.m_mouse.m_position = KC_POINT(118, 100);
    EXPECT_EQ(circle.fUpdate(), 1);
    m_input.m_mouse.m_position = KC_POINT(115, 115);
    EXPECT_EQ(circle.fUpdate(), 0);
    EXPECT_EQ(circle.fGetState(), 0u);
}
