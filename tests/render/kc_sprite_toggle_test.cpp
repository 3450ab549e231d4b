/*
 * Drives KC_SPRITE_TOGGLE's fUpdate through scripted mouse steps using the shared button support.
 * Each STEP sets the mouse position and both buttons, then fRun checks the return value, the
 * state, the frame shown and the hook events as text. In these tables a button value of 1 goes
 * with a press event and -1 with a click. The state and the frame shown are always equal: 0 away,
 * 1 hovered, 2 pressed, 3 checked and 4 disabled.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/kc_input.h"
#include "engine/core/kc_result.h"
#include "engine/core/ks_transform3.h"
#include "engine/render/kc_hit_shape.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_toggle.h"
#include "kc_sprite_button_support.h"

using namespace KEL;
using namespace SPRITE_BUTTON_SUPPORT;

namespace
{
class KC_SPRITE_TOGGLE_TEST : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The event log is cleared before the hooks are attached, so no earlier test's events
        // carry over.
        fResetEvents();
        m_texture = fMakeStripTexture(200, 40);
        m_toggle = std::make_unique<KC_SPRITE_TOGGLE>(m_texture.get());
        m_toggle->fSetPosition(100.0f, 100.0f);
        fAttachHooks(m_hooks, m_toggle->m_on_enter, m_toggle->m_on_leave, m_toggle->m_on_press,
                     m_toggle->m_on_click_left, m_toggle->m_on_click_right);
    }

    void fRun(const std::vector<STEP>& steps)
    {
        for (size_t i = 0; i < steps.size(); ++i)
        {
            const STEP& s = steps[i];
            fApply(m_input, s);
            // The log is cleared after the input is applied, so the check sees only the hooks
            // fired by this update.
            fResetEvents();
            EXPECT_EQ(m_toggle->fUpdate(), s.m_result) << "step " << i;
            EXPECT_EQ(m_toggle->fGetState(), s.m_state) << "step " << i;
            EXPECT_EQ(fShownFrame(*m_toggle->fGetSprite()), s.m_frame) << "step " << i;
            EXPECT_EQ(fEvents(), s.m_events) << "step " << i;
        }
    }

    SCOPED_INPUT m_scoped_input;
    // Declared after m_scoped_input so that the scoped input exists when the reference is bound.
    // Reordering these members would bind it to nothing.
    KC_INPUT& m_input = *m_scoped_input.m_input;
    // Stays empty until SetUp builds the strip. The function-pointer deleter frees it.
    std::unique_ptr<KC_TEXTURE, void (*)(KC_TEXTURE*)> m_texture{nullptr, nullptr};
    std::unique_ptr<KC_SPRITE_TOGGLE> m_toggle;
    HOOKS m_hooks;
};

// IN lies inside the 40 x 40 toggle centred at (100, 100), and OUT lies far outside it.
const int IN_X = 100, IN_Y = 100;
const int OUT_X = 300, OUT_Y = 100;
} // namespace

TEST_F(KC_SPRITE_TOGGLE_TEST, AStripOfFiveFramesMakesAToggleOfOneFrame)
{
    EXPECT_EQ(m_toggle->fGetSprite()->fGetWidth(), 40.0f);
    EXPECT_EQ(m_toggle->fGetSprite()->fGetHeight(), 40.0f);
    // 200 pixels in five frames gives 40, with the pivot at half of that.
    EXPECT_EQ(m_toggle->m_transform->m_pivot.x, 20.0f);
    EXPECT_EQ(m_toggle->m_transform->m_pivot.y, 20.0f);
    EXPECT_EQ(m_toggle->fGetHitShape()->m_type, KC_HIT_SHAPE::KIND_RECTANGLE);
    EXPECT_EQ(m_toggle->fGetHitShape()->fGetWidth(), 40.0f);
    EXPECT_EQ(m_toggle->fGetHitShape()->fGetHeight(), 40.0f);
    EXPECT_FALSE(m_toggle->fIsChecked());
    EXPECT_EQ(m_toggle->fGetPosition().y, 100.0f);
}

// The second click returns to 1 rather than 0 because the mouse is still over the toggle.
TEST_F(KC_SPRITE_TOGGLE_TEST, EachClickFlipsIt)
{
    fRun({
        {IN_X, IN_Y, 0, 0, 0, 1, 1, "enter "},
        {IN_X, IN_Y, 1, 0, 0, 2, 2, "press "},
        {IN_X, IN_Y, 2, 0, 0, 2, 2, ""},
        {IN_X, IN_Y, -1, 0, KC_RESULT_CLICKED, 3, 3, "click-left "},
        {IN_X, IN_Y, 0, 0, 0, 3, 3, ""},
        {IN_X, IN_Y, 1, 0, 0, 3, 3, "press "},
        {IN_X, IN_Y, -1, 0, KC_RESULT_CLICKED, 1, 1, "click-left "},
    });
    EXPECT_FALSE(m_toggle->fIsOn());
}

TEST_F(KC_SPRITE_TOGGLE_TEST, LeavingWhilePressedDoesNotFlip)
{
    // Unchecked, leaving while pressed fires leave and drops to 0, and the later release outside
    // does nothing.
    fRun({
        {IN_X, IN_Y, 0, 0, 0, 1, 1, "enter "},
        {IN_X, IN_Y, 1, 0, 0, 2, 2, "press "},
        {OUT_X, OUT_Y, 2, 0, 0, 0, 0, "leave "},
        {OUT_X, OUT_Y, -1, 0, 0, 0, 0, ""},
    });
    m_toggle->fSetState(3);
    fRun({
        {IN_X, IN_Y, 1, 0, 0, 3, 3, "press "},
        {OUT_X, OUT_Y, 2, 0, 0, 3, 3, ""}, // checked: no leave hook, the press is dropped
        {OUT_X, OUT_Y, -1, 0, 0, 3, 3, ""},
    });
    EXPECT_TRUE(m_toggle->fIsChecked());
}

TEST_F(KC_SPRITE_TOGGLE_TEST, AReleaseInTheUpdateThatLeavesStillFlips)
{
    // The release is read in the same update as the move out, so it still counts as a click.
    fRun({
        {IN_X, IN_Y, 0, 0, 0, 1, 1, "enter "},
        {IN_X, IN_Y, 1, 0, 0, 2, 2, "press "},
        {OUT_X, OUT_Y, -1, 0, KC_RESULT_CLICKED, 3, 3, "click-left "},
    });
}

TEST_F(KC_SPRITE_TOGGLE_TEST, WithBothButtonsHeldTheFirstReleaseFlipsSilently)
{
    fRun({
        {IN_X, IN_Y, 0, 0, 0, 1, 1, "enter "},
        {IN_X, IN_Y, 1, 1, 0, 2, 2, "press press "},
        {IN_X, IN_Y, -1, 2, KC_RESULT_CLICKED, 3, 3, ""},
        // Checked with the right still held: its release answers a click but leaves it checked.
        {IN_X, IN_Y, 0, -1, KC_RESULT_CLICKED, 1, 1, "click-right "},
    });
}

TEST_F(KC_SPRITE_TOGGLE_TEST, ADisabledToggleIgnoresTheMouse)
{
    m_toggle->fSetState(4);
    // Every step returns 0 with no events, whatever the buttons do.
    fRun({
        {IN_X, IN_Y, 0, 0, 0, 4, 4, ""},
        {IN_X, IN_Y, 1, 0, 0, 4, 4, ""},
        {IN_X, IN_Y, -1, 0, 0, 4, 4, ""},
    });
}

TEST_F(KC_SPRITE_TOGGLE_TEST, ACheckedToggleDrawsItsBaseFrameThenTheTick)
{
    m_toggle->fSetState(3);
    // Drawing a checked toggle leaves the sprite on the tick frame, since that is drawn last.
    // m_hover_checked stays false until an update with the mouse over it.
    m_toggle->fDraw();
    EXPECT_EQ(fShownFrame(*m_toggle->fGetSprite()), 3);
    EXPECT_FALSE(m_toggle->m_hover_checked);
    fRun({{IN_X, IN_Y, 0, 0, 0, 3, 3, ""}});
    EXPECT_TRUE(m_toggle->m_hover_checked);
}
