#include "engine/render/kc_sprite_button.h"

#include "engine/core/kc_callback.h"
#include "engine/core/kc_input.h"
#include "engine/core/kc_result.h"
#include "engine/core/ks_transform3.h"
#include "engine/render/kc_hit_shape.h"
#include "engine/render/kc_render_device.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_texture.h"

namespace KEL
{
namespace
{
constexpr int kcFRAME_COUNT = 5;
constexpr float kcFRAME_SHARE = 0.2f; // one frame of the strip

} // namespace

const KC_POINT& KC_SPRITE_BUTTON::fMousePoint()
{
    static const KC_POINT kcNO_MOUSE{0, 0};
    return kcINPUT != nullptr ? kcINPUT->m_mouse.m_position : kcNO_MOUSE;
}

bool KC_SPRITE_BUTTON::fIsPressed(int code)
{
    return kcINPUT != nullptr && kcINPUT->fIsPressed(code);
}

bool KC_SPRITE_BUTTON::fIsReleased(int code)
{
    return kcINPUT != nullptr && kcINPUT->fIsReleased(code);
}

bool KC_SPRITE_BUTTON::fPollPresses(bool& pressedLeft, bool& pressedRight, KC_CALLBACK* pressHook)
{
    bool any = false;
    if (fIsPressed(kcKEY_LBUTTON))
    {
        pressedLeft = any = true;
        KC_CALLBACK::fCall(pressHook);
    }
    if (fIsPressed(kcKEY_RBUTTON))
    {
        pressedRight = any = true;
        KC_CALLBACK::fCall(pressHook);
    }
    return any;
}

KC_SPRITE_BUTTON::KC_SPRITE_BUTTON(KC_TEXTURE* texture, KS_TRANSFORM3* transform, int shapeType, float width,
                                   float height)
{
    fSetup(texture, transform, shapeType, width, height);
}

KC_SPRITE_BUTTON::KC_SPRITE_BUTTON(const char* imageName, KS_TRANSFORM3* transform, int shapeType, float width,
                                   float height)
{
    KC_TEXTURE* texture = kcRENDERER != nullptr ? kcRENDERER->fLoadTexture(imageName) : nullptr;
    fSetup(texture, transform, shapeType, width, height);
}

KC_SPRITE_BUTTON::~KC_SPRITE_BUTTON()
{
    fRelease();
}

void KC_SPRITE_BUTTON::fRelease()
{
    delete m_sprite;
    delete m_hit_shape;
    if (m_owns_transform)
        delete m_transform;
    m_sprite = nullptr;
    m_hit_shape = nullptr;
    m_transform = nullptr;
    m_owns_transform = false;
}

void KC_SPRITE_BUTTON::fSetup(KC_TEXTURE* texture, KS_TRANSFORM3* transform, int shapeType, float width,
                              float height)
{
    fRelease();
    m_state = STATE_NORMAL;
    m_owns_transform = transform == nullptr;
    m_transform = transform != nullptr ? transform : new KS_TRANSFORM3();
    m_sprite = new KC_SPRITE(texture, m_transform);
    if (shapeType == KC_HIT_SHAPE::KIND_CIRCLE && height == 0.0f)
        height = width;
    const float textureWidth = texture != nullptr ? float(texture->fGetWidth()) : 0.0f;
    const float textureHeight = texture != nullptr ? float(texture->fGetHeight()) : 0.0f;
    const float shapeWidth = width != 0.0f ? width : textureWidth * kcFRAME_SHARE;
    const float shapeHeight = height != 0.0f ? height : textureHeight;
    m_hit_shape = new KC_HIT_SHAPE(shapeType, m_transform, shapeWidth, shapeHeight, 0.0f, 0);
    if (shapeType == KC_HIT_SHAPE::KIND_CIRCLE)
        m_hit_shape->fSetRadius(shapeWidth / 2.0f);
    m_on_enter = m_on_leave = m_on_press = m_on_click_left = m_on_click_right = nullptr;
    m_sprite->fSetSize(int(shapeWidth), int(shapeHeight));
    m_sprite->fSetHotSpot(0, 0.0f, 0.0f);
    fShowFrame(STATE_NORMAL);
    m_pressed_left = m_pressed_right = false;
}

bool KC_SPRITE_BUTTON::fMouseInside() const
{
    // Read now: the input state may come, go or be made again after set-up.
    const KC_POINT mouse = fMousePoint();
    return m_hit_shape->fContains(float(mouse.x), float(mouse.y));
}

int KC_SPRITE_BUTTON::fUpdate()
{
    switch (m_state)
    {
    case STATE_NORMAL:
        return fUpdateNormal();
    case STATE_HOVER:
        return fUpdateHover();
    case STATE_PRESSED:
        return fUpdatePressed();
    case STATE_HIGHLIGHTED:
    case STATE_DISABLED:
        return 0; // only the setters leave these states
    default:
        fShowState();
        return 0;
    }
}

// The frame is not changed here: the next update shows it.
int KC_SPRITE_BUTTON::fUpdateNormal()
{
    if (!fMouseInside())
        return 0;
    m_state = STATE_HOVER;
    KC_CALLBACK::fCall(m_on_enter);
    if (!fIsPressed(kcKEY_LBUTTON))
        return 1;
    m_state = STATE_PRESSED;
    m_pressed_left = true;
    KC_CALLBACK::fCall(m_on_press);
    return 2;
}

int KC_SPRITE_BUTTON::fUpdateHover()
{
    if (!fMouseInside())
    {
        fLeave();
        return 0;
    }
    if (fPollPresses(m_pressed_left, m_pressed_right, m_on_press))
        m_state = STATE_PRESSED;
    fShowState();
    return 0;
}

// Leaving the shape while pressed cancels the click.
int KC_SPRITE_BUTTON::fUpdatePressed()
{
    if (!fMouseInside())
    {
        fLeave();
        return 0;
    }
    if (m_pressed_left && fIsReleased(kcKEY_LBUTTON))
    {
        m_pressed_left = false;
        fEnterState(STATE_HOVER);
        if (!m_pressed_right)
            KC_CALLBACK::fCall(m_on_click_left);
        return KC_RESULT_CLICKED;
    }
    if (m_pressed_right && fIsReleased(kcKEY_RBUTTON))
    {
        m_pressed_right = false;
        fEnterState(STATE_HOVER);
        if (!m_pressed_left)
            KC_CALLBACK::fCall(m_on_click_right);
        return KC_RESULT_CLICKED;
    }
    fShowState();
    return 0;
}

void KC_SPRITE_BUTTON::fLeave()
{
    m_pressed_left = m_pressed_right = false;
    fEnterState(STATE_NORMAL);
    KC_CALLBACK::fCall(m_on_leave);
}

void KC_SPRITE_BUTTON::fEnterState(uint32_t state)
{
    m_state = state;
    fShowState();
}

void KC_SPRITE_BUTTON::fShowState()
{
    fShowFrame(m_state);
}

void KC_SPRITE_BUTTON::fShowFrame(uint32_t frame)
{
    m_sprite->fSetFrame(kcFRAME_COUNT, 1, int(frame));
}

void KC_SPRITE_BUTTON::fDraw()
{
    m_sprite->KC_MESH::fDraw();
}

void KC_SPRITE_BUTTON::fSetPosition(float x, float y)
{
    m_transform->fSetPosition(x, y, 0.0f);
}

KC_VECTOR2 KC_SPRITE_BUTTON::fGetPosition() const
{
    return m_transform->fGetPosition();
}

void KC_SPRITE_BUTTON::fSetSize(int width, int height, int anchor)
{
    m_sprite->fSetSize(width, height);
    m_sprite->fSetHotSpot(unsigned(anchor), 0.0f, 0.0f);
    m_hit_shape->fSetWidth(float(width));
    m_hit_shape->fSetHeight(float(height));
    if (m_hit_shape->m_type == KC_HIT_SHAPE::KIND_CIRCLE)
        m_hit_shape->fSetRadius(float(width) / 2.0f);
}

int KC_SPRITE_BUTTON::fGetWidth() const
{
    return int(m_sprite->fGetWidth());
}

int KC_SPRITE_BUTTON::fGetHeight() const
{
    return int(m_sprite->fGetHeight());
}
} // namespace KEL
