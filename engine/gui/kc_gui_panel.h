#pragma once
// A textured rectangle centred on its position that reports the pointer
// entering and leaving it, presses and releases on it, and can be dragged with
// the left button: during a drag it follows the pointer, keeping the grabbed
// point under it, and fires GRAB on every step.
#include "engine/gui/kc_gui_object.h"
#include "engine/render/kc_sprite_face.h"

namespace KEL
{
class KC_GUI_PANEL : public KC_GUI_OBJECT
{
  public:
    // Takes over one reference of the texture.
    KC_GUI_PANEL(int32_t id, KC_TEXTURE* texture);
    // With the renderer's default texture.
    explicit KC_GUI_PANEL(int32_t id);
    ~KC_GUI_PANEL() override;

    KC_GUI_EVENT* fOnRelease() override;
    KC_GUI_EVENT* fOnPress() override;
    KC_GUI_EVENT* fOnHover() override;
    void fDraw() override { m_face.fDraw(); }
    void fSetSize(int32_t width, int32_t height) override;
    float fGetWidth() override { return m_face.fGetWidth(); }
    float fGetHeight() override { return m_face.fGetHeight(); }

    // The new texture at its own size (through the virtual fSetSize); the
    // texture shown before is handed back.
    void fSetTexture(KC_TEXTURE* texture);
    void fSetMovable(bool movable) { m_movable = movable; }
    bool fIsMovable() const { return m_movable; }
    bool fIsDragging() const { return m_dragging; }
    bool fIsHovered() const { return m_hovered; }
    void fSetOnGrab(KC_CALLBACK* callback) { m_on_grab = callback; }
    KC_CALLBACK* fGetOnGrab() const { return m_on_grab; }
    KC_SPRITE* fGetSprite() { return m_face.fGetSprite(); }

  protected:
    bool m_hovered = false;
    bool m_dragging = false;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_grab_x = 0;
    int32_t m_grab_y = 0;
    KC_SPRITE_FACE m_face; // one frame on the widget's transform
    bool m_movable = true;
    KC_CALLBACK* m_on_grab = nullptr; // not owned
};
} // namespace KEL
