#include "engine/gui/kc_gui_button2.h"

#include "engine/core/kc_input.h"
#include "engine/render/kc_hit_shape.h"
#include "engine/render/kc_sprite.h"

namespace KEL
{
KC_GUI_BUTTON2::KC_GUI_BUTTON2(int32_t id, KC_TEXTURE* texture) : KC_GUI_OBJECT(id)
{
    m_kind = kcGUI_KIND_BUTTON;
    m_sprite = new KC_SPRITE(texture, m_transform);
    m_sprite->fSetSize(m_sprite->m_width / 2, m_sprite->m_height);
    m_sprite->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);
    m_sprite->fSetFrame(2, 1, 0);
    m_shape = new KC_HIT_SHAPE(KC_HIT_SHAPE::KIND_RECTANGLE, m_transform, m_sprite->fGetWidth(),
                               m_sprite->fGetHeight());
}

KC_GUI_BUTTON2::~KC_GUI_BUTTON2()
{
    fReleaseImage(m_sprite->fGetTexture());
    delete m_shape;
    delete m_sprite;
}

void KC_GUI_BUTTON2::fPress()
{
    m_state = kDown;
    fFire(m_onPress);
    m_sprite->fSetFrame(2, 1, 1);
    m_event.m_code = kcGUI_EVENT_DOWN;
}

void KC_GUI_BUTTON2::fRelease()
{
    m_state = kUp;
    fFire(m_onRelease);
    m_sprite->fSetFrame(2, 1, 0);
    m_event.m_code = kcGUI_EVENT_UP;
}

KC_GUI_EVENT* KC_GUI_BUTTON2::fOnUpdate()
{
    m_event.m_code = kcGUI_EVENT_NONE;
    const bool inside = m_shape->fContains(fMouseX(), fMouseY());
    if (m_state == kUp)
    {
        if (inside && fKey(kcKEY_LBUTTON) == 1)
            fPress();
    }
    else if (m_state == kDown)
    {
        if (!inside || fKeyReleased(kcKEY_LBUTTON))
            fRelease();
    }
    return fReport();
}

void KC_GUI_BUTTON2::fDraw()
{
    m_sprite->fDraw();
}

float KC_GUI_BUTTON2::fGetWidth()
{
    return m_sprite->fGetWidth();
}

float KC_GUI_BUTTON2::fGetHeight()
{
    return m_sprite->fGetHeight();
}
} // namespace KEL
