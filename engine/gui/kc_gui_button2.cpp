#include "engine/gui/kc_gui_button2.h"

#include "engine/core/kc_input.h"

namespace KEL
{
namespace
{
constexpr int32_t kcFRAMES = 2;
} // namespace

// Both looks in whole pixels: a frame is half the image's width by integer
// division, and the hit rectangle is the sprite's size.
KC_GUI_BUTTON2::KC_GUI_BUTTON2(int32_t id, KC_TEXTURE* texture)
    : KC_GUI_OBJECT(id), m_face(texture, m_transform.get(), kcFRAMES)
{
    m_kind = kcGUI_KIND_BUTTON;
    const KC_SPRITE* sprite = m_face.fGetSprite();
    m_face.fSetSize(float(sprite->m_width / kcFRAMES), float(sprite->m_height));
}

KC_GUI_BUTTON2::~KC_GUI_BUTTON2()
{
    m_face.fReleaseImage();
}

void KC_GUI_BUTTON2::fPress()
{
    m_state = kDown;
    fFire(m_on_press);
    m_face.fShowFrame(1);
    m_event.m_code = kcGUI_EVENT_DOWN;
}

void KC_GUI_BUTTON2::fRelease()
{
    m_state = kUp;
    fFire(m_on_release);
    m_face.fShowFrame(0);
    m_event.m_code = kcGUI_EVENT_UP;
}

KC_GUI_EVENT* KC_GUI_BUTTON2::fOnUpdate()
{
    m_event.m_code = kcGUI_EVENT_NONE;
    const bool inside = m_face.fContains(fMouseX(), fMouseY());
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
} // namespace KEL
