#include "engine/gui/kc_gui_image.h"

namespace KEL
{
KC_GUI_IMAGE::KC_GUI_IMAGE(int32_t id, KC_TEXTURE* texture)
    : KC_GUI_OBJECT(id), m_face(texture, m_transform.get(), 1)
{
    m_kind = kcGUI_KIND_IMAGE;
}

KC_GUI_IMAGE::~KC_GUI_IMAGE()
{
    m_face.fReleaseImage();
}

KC_GUI_EVENT* KC_GUI_IMAGE::fOnPress()
{
    m_event.m_code = m_face.fContains(fMouseX(), fMouseY()) ? kcGUI_EVENT_DOWN : kcGUI_EVENT_NONE;
    return fReport();
}

// The picture alone: the hit area keeps the size the image gave it.
void KC_GUI_IMAGE::fSetSize(int32_t width, int32_t height)
{
    KC_SPRITE* sprite = m_face.fGetSprite();
    sprite->fSetSize(width, height);
    sprite->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);
}

// The texture shown again is kept: handing it back would leave the image
// showing a texture whose one reference was already returned.
void KC_GUI_IMAGE::fSetTexture(KC_TEXTURE* texture)
{
    if (m_face.fGetTexture() != texture)
        m_face.fReleaseImage();
    KC_SPRITE* sprite = m_face.fGetSprite();
    sprite->fSetTexture(texture);
    sprite->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);
}
} // namespace KEL
