#pragma once
// The look of the twelve-frame slider without its behaviour: three parts with
// hit circles of radius 15 (shown as the start button, the end button and the
// thumb) and a track of a start cap, a middle and an end cap, all placed about
// the widget's origin. It keeps no value and reacts to nothing; drawing marks
// its hit circles with small coloured squares.
#include "engine/core/kc_vector2.h"
#include "engine/gui/kc_gui_object.h"

namespace KEL
{
class KC_GUI_SCROLL_BAR12 : public KC_GUI_OBJECT
{
  public:
    // Takes over one reference of the strip.
    KC_GUI_SCROLL_BAR12(int32_t id, KC_TEXTURE* texture);
    ~KC_GUI_SCROLL_BAR12() override;

    void fDraw() override;
    void fCreateParts(KC_TEXTURE* texture);
    KC_SPRITE* fGetPartSprite(int32_t part) const;
    KC_SPRITE* fGetMiddle() const { return m_middle; }

  private:
    void fDrawMarks(const KC_HIT_SHAPE* shape) const;

    KC_TEXTURE* m_texture = nullptr;
    int32_t m_decState = 0;
    int32_t m_incState = 0;
    int32_t m_thumbState = 0;
    KC_SPRITE* m_decSprite = nullptr; // owned, on the part transforms
    KC_SPRITE* m_incSprite = nullptr;
    KC_SPRITE* m_thumbSprite = nullptr;
    KC_SPRITE* m_startCap = nullptr; // owned, each with its own transform under the widget's
    KC_SPRITE* m_endCap = nullptr;
    KC_SPRITE* m_middle = nullptr;
    KC_VECTOR2 m_startCapOffset{0.0f, 0.0f};
    KC_VECTOR2 m_endCapDirection{0.0f, 0.0f};
    KC_HIT_SHAPE* m_decShape = nullptr; // owned
    KC_HIT_SHAPE* m_incShape = nullptr;
    KC_HIT_SHAPE* m_thumbShape = nullptr;
    KS_TRANSFORM3* m_decTransform = nullptr; // owned
    KS_TRANSFORM3* m_incTransform = nullptr;
    KS_TRANSFORM3* m_thumbTransform = nullptr;
};
} // namespace KEL
