#pragma once
// Shared by the sprite button and toggle tests: strip textures, scripted input
// steps, and hooks that write what fired into one event log.
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/kc_callback.h"
#include "engine/core/kc_input.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_texture.h"

namespace SPRITE_BUTTON_SUPPORT
{
// One update: the mouse position and the key states of the left and right
// buttons as the input holds them (0 up, 1 pressed, 2 held, -1 released),
// then the expected result, state, shown frame and hooks fired.
struct STEP
{
    int m_x;
    int m_y;
    int m_left;
    int m_right;
    int m_result;
    uint32_t m_state;
    int m_frame;
    std::string m_events;
};

struct HOOKS
{
    KEL::KC_CALLBACK m_enter;
    KEL::KC_CALLBACK m_leave;
    KEL::KC_CALLBACK m_press;
    KEL::KC_CALLBACK m_click_left;
    KEL::KC_CALLBACK m_click_right;
};

// An input state of the test's own; the previous one is current again afterwards.
struct SCOPED_INPUT
{
    KEL::KC_INPUT* m_previous = kcINPUT;
    KEL::KC_POINT* m_previous_mouse = kcMOUSE_POSITION;
    std::unique_ptr<KEL::KC_INPUT> m_input = std::make_unique<KEL::KC_INPUT>();

    ~SCOPED_INPUT()
    {
        m_input.reset();
        kcINPUT = m_previous;
        kcMOUSE_POSITION = m_previous_mouse;
    }
};

inline std::string& fEvents()
{
    static std::string events;
    return events;
}
inline void fResetEvents()
{
    fEvents().clear();
}

inline void fAttachHooks(HOOKS& hooks, KEL::KC_CALLBACK*& enter, KEL::KC_CALLBACK*& leave,
                         KEL::KC_CALLBACK*& press, KEL::KC_CALLBACK*& clickLeft,
                         KEL::KC_CALLBACK*& clickRight)
{
    hooks.m_enter.m_function = [](intptr_t) { fEvents() += "enter "; };
    hooks.m_leave.m_function = [](intptr_t) { fEvents() += "leave "; };
    hooks.m_press.m_function = [](intptr_t) { fEvents() += "press "; };
    hooks.m_click_left.m_function = [](intptr_t) { fEvents() += "click-left "; };
    hooks.m_click_right.m_function = [](intptr_t) { fEvents() += "click-right "; };
    enter = &hooks.m_enter;
    leave = &hooks.m_leave;
    press = &hooks.m_press;
    clickLeft = &hooks.m_click_left;
    clickRight = &hooks.m_click_right;
}

inline void fApply(KEL::KC_INPUT& input, const STEP& step)
{
    input.m_mouse.m_position = KEL::KC_POINT(step.m_x, step.m_y);
    input.m_keys[KEL::kcKEY_LBUTTON] = KEL::KC_KEY_STATE(step.m_left);
    input.m_keys[KEL::kcKEY_RBUTTON] = KEL::KC_KEY_STATE(step.m_right);
}

// A texture of the given size that nothing draws from.
inline std::unique_ptr<KEL::KC_TEXTURE, void (*)(KEL::KC_TEXTURE*)> fMakeStripTexture(int width, int height)
{
    auto* texture = new KEL::KC_TEXTURE();
    texture->m_width = width;
    texture->m_height = height;
    return {texture, [](KEL::KC_TEXTURE* t) { delete t; }};
}

// The cell of the 5 x 1 strip the sprite shows.
inline int fShownFrame(const KEL::KC_SPRITE& sprite)
{
    return int(std::lround(sprite.fGetVertex(0)->u * 5.0f));
}
} // namespace SPRITE_BUTTON_SUPPORT
