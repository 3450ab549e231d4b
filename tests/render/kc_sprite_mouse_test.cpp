// Buttons and toggles read the mouse of whatever input state exists when they
// are tested, not of the one that existed when they were made.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/kc_input.h"
#include "engine/render/kc_hit_shape.h"
#include "engine/render/kc_sprite_button.h"
#include "engine/render/kc_sprite_toggle.h"
#include "kc_sprite_button_support.h"

using namespace KEL;
using namespace SPRITE_BUTTON_SUPPORT;

namespace
{
// Makes the control while there is no input state, then runs it against one
// input state, and again against a second that replaced the first.
template <class CONTROL, class MAKE> void fCheckLateInput(MAKE make, uint32_t hover)
{
    KC_INPUT* previous = kcINPUT;
    KC_POINT* previousMouse = kcMOUSE_POSITION;
    kcINPUT = nullptr;
    auto texture = fMakeStripTexture(200, 40);
    std::unique_ptr<CONTROL> control = make(texture.get());
    control->fSetPosition(100.0f, 100.0f);
    EXPECT_EQ(control->fUpdate(), 0) << "no input: the mouse is at the origin, away from it";
    EXPECT_NE(control->fGetState(), hover);
    for (int round = 0; round < 2; ++round)
    {
        auto input = std::make_unique<KC_INPUT>(); // a new input state each round
        input->m_mouse.m_position = KC_POINT(100, 100);
        control->fUpdate();
        EXPECT_EQ(control->fGetState(), hover) << "round " << round;
        input->m_mouse.m_position = KC_POINT(400, 400);
        control->fUpdate();
        EXPECT_NE(control->fGetState(), hover) << "round " << round;
    }
    kcINPUT = nullptr;
    EXPECT_EQ(control->fUpdate(), 0) << "the input state is gone: nothing is read from it";
    control.reset();
    kcINPUT = previous;
    kcMOUSE_POSITION = previousMouse;
}
} // namespace

TEST(KC_SPRITE_MOUSE_TEST, ButtonsAndTogglesMadeBeforeTheInputFollowItsMouse)
{
    fCheckLateInput<KC_SPRITE_BUTTON>(
        [](KC_TEXTURE* texture) {
            return std::make_unique<KC_SPRITE_BUTTON>(texture, nullptr, KC_HIT_SHAPE::KIND_RECTANGLE, 0.0f,
                                                      0.0f);
        },
        KC_SPRITE_BUTTON::STATE_HOVER);
    fCheckLateInput<KC_SPRITE_TOGGLE>([](KC_TEXTURE* texture)
                                      { return std::make_unique<KC_SPRITE_TOGGLE>(texture); },
                                      KC_SPRITE_TOGGLE::STATE_HOVER);
}
