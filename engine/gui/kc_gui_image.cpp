#include "engine/gui/kc_gui_image.h"

#include "engine/render/kc_hit_shape.h"
#include "engine/render/kc_sprite.h"

namespace KEL
{
KC_GUI_IMAGE::KC_GUI_IMAGE(int32_t id, KC_TEXTURE* texture) : KC_GUI_OBJECT(id)
{
    m_kind = kcGUI_KIND_IMAGE;
    m_sprite = new KC_SPRITE(texture, m_transform);
    m_sprite->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);
    m_shape = new KC_HIT_SHAPE(KC_HIT_SHAPE::KIND_RECTANGLE, m_transform, m_sprite->fGetWidth(),
                               m_sprite->fGetHeight());
}

KC_GUI_IMAGE::~KC_GUI_IMAGE()
{
    fReleaseImage(m_sprite->fGetTexture());
    delete m_shape;
    delete m_sprite;
}

KC_GUI_EVENT* KC_GUI_IMAGE::fOnPress()
{
    m_event.m_code = m_shape->fContains(fMouseX(), fMouseY()) ? kcGUI_EVENT_DOWN : kcGUI_EVENT_NONE;
    return fReport();
}

void KC_GUI_IMAGE::fDraw()
{
    m_sprite->fDraw();
}

void KC_GUI_IMAGE::fSetSize(int32_t width, int32_t height)
{
    m_sprite->fSetSize(width, height);
    m_sprite->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);
}

float KC_GUI_IMAGE::fGetWidth()
{
    return m_sprite->fGetWidth();
}

float KC_GUI_IMAGE::fGetHeight()
{
    return m_sprite->fGetHeight();
}

void KC_GUI_IMAGE::fSetTexture(KC_TEXTURE* texture)
{
    fReleaseImage(m_sprite->fGetTexture());
    m_sprite->fSetTexture(texture);
    m_sprite->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);
}
} // namespace KEL
