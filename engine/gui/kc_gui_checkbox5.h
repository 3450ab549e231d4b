#pragma once
// A check box drawn from a strip of five frames. A completed click (the left
// button going down and coming up while the box accepts it) switches it
// between unchecked and checked; while checked it shows frame 3 over a base
// frame that follows the pointer.
#include "engine/gui/kc_gui_object.h"
#include "engine/render/kc_sprite_face.h"

namespace KEL
{
class KC_GUI_CHECKBOX5 : public KC_GUI_OBJECT
{
  public:
    enum STATE : int32_t
    {
        kUnchecked = 0,
        kHover = 1,
        kPressed = 2,
        kChecked = 3,
        kInert = 4,
    };

    // On the renderer's default texture.
    explicit KC_GUI_CHECKBOX5(int32_t id) : KC_GUI_CHECKBOX5(id, fDefaultTexture()) {}
    // Takes over one reference of the strip.
    KC_GUI_CHECKBOX5(int32_t id, KC_TEXTURE* texture);
    ~KC_GUI_CHECKBOX5() override { m_face.fReleaseImage(); }

    KC_GUI_EVENT* fOnRelease() override;
    KC_GUI_EVENT* fOnPress() override;
    KC_GUI_EVENT* fOnHover() override;
    void fDraw() override;
    // One frame's size, for the picture and the hit area.
    void fSetSize(int32_t width, int32_t height) override;
    float fGetWidth() override { return m_face.fGetWidth(); }
    float fGetHeight() override { return m_face.fGetHeight(); }

    int32_t fGetState() const { return m_state; }
    bool fIsChecked() const { return m_state == kChecked; }
    // Presets the box without firing anything.
    void fSetChecked(bool checked);
    KC_SPRITE* fGetSprite() { return m_face.fGetSprite(); }
    KC_HIT_SHAPE* fGetShape() { return m_face.fGetShape(); }

  private:
    static constexpr int32_t kFrames = 5; // the strip's looks, side by side
    bool m_hovered = false;
    bool m_pressed = false;
    int32_t m_state = kUnchecked;
    KC_SPRITE_FACE m_face; // a strip of five on the widget's transform
};
} // namespace KEL
