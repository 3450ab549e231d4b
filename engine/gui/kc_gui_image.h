#pragma once
// One picture centred on its position that reports code 7 in every press pass
// while the pointer is over it (no button is consulted and no callback fires).
#include "engine/gui/kc_gui_object.h"
#include "engine/render/kc_sprite_face.h"

namespace KEL
{
class KC_GUI_IMAGE : public KC_GUI_OBJECT
{
  public:
    // Takes over one reference of the texture.
    KC_GUI_IMAGE(int32_t id, KC_TEXTURE* texture);
    ~KC_GUI_IMAGE() override;

    KC_GUI_EVENT* fOnPress() override;
    void fDraw() override { m_face.fDraw(); }
    // The picture's size; the hit area keeps the size it had.
    void fSetSize(int32_t width, int32_t height) override;
    float fGetWidth() override { return m_face.fGetWidth(); }
    float fGetHeight() override { return m_face.fGetHeight(); }

    // Hands the shown texture back (unless it is this one) and shows this one at its own size.
    void fSetTexture(KC_TEXTURE* texture);
    KC_SPRITE* fGetSprite() { return m_face.fGetSprite(); }
    KC_HIT_SHAPE* fGetShape() { return m_face.fGetShape(); }

  private:
    KC_SPRITE_FACE m_face; // one frame on the widget's transform
};
} // namespace KEL
