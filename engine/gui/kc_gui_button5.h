#pragma once
// The full push button: a strip of five looks (normal, hover, pressed,
// highlighted, disabled), the enter, leave, down and up callbacks, and the
// focus handshake of the passes. Centred on its position.
#include "engine/gui/kc_gui_object.h"
#include "engine/render/kc_sprite_face.h"

namespace KEL
{
class KC_GUI_BUTTON5 : public KC_GUI_OBJECT
{
  public:
    // The state is also the frame shown.
    enum STATE : int32_t
    {
        kNormal = 0,
        kHover = 1,
        kPressed = 2,
        kHighlighted = 3,
        kDisabled = 4,
    };

    // On the renderer's default texture.
    explicit KC_GUI_BUTTON5(int32_t id) : KC_GUI_BUTTON5(id, fDefaultTexture()) {}
    // Takes over one reference of the strip.
    KC_GUI_BUTTON5(int32_t id, KC_TEXTURE* texture);
    ~KC_GUI_BUTTON5() override { m_face.fReleaseImage(); }

    KC_GUI_EVENT* fOnRelease() override;
    KC_GUI_EVENT* fOnPress() override;
    KC_GUI_EVENT* fOnHover() override;
    void fDraw() override { m_face.fDraw(); }
    float fGetWidth() override { return m_face.fGetWidth(); }
    float fGetHeight() override { return m_face.fGetHeight(); }

    void fEnable();
    void fSetHighlighted();
    void fDisable();
    void fUpdateFrame();
    int32_t fGetState() const { return m_state; }
    bool fIsPressed() const { return m_pressed; }
    KC_SPRITE* fGetSprite() { return m_face.fGetSprite(); }
    KC_HIT_SHAPE* fGetShape() { return m_face.fGetShape(); }

  private:
    static constexpr int32_t kFrames = 5; // the strip's looks, side by side
    bool fPointerInside() const;
    void fSetState(int32_t state);

    bool m_pressed = false;
    int32_t m_state = kNormal;
    KC_SPRITE_FACE m_face; // a strip of five on the widget's transform
};
} // namespace KEL
