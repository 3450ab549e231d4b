#pragma once
// The look of the twelve-frame slider without its behaviour: three parts with
// hit circles of radius 15 (shown as the start button, the end button and the
// thumb) and a track of a start cap, a middle and an end cap, all placed about
// the widget's origin. It keeps no value and reacts to nothing; drawing marks
// its hit circles with small coloured squares.
#include <memory>

#include "engine/core/kc_vector2.h"
#include "engine/core/ks_transform3.h"
#include "engine/gui/kc_gui_object.h"
#include "engine/render/kc_hit_shape.h"
#include "engine/render/kc_sprite.h"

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
    KC_SPRITE* fGetMiddle() const { return m_middle.get(); }

  private:
    // One of the three parts: a transform under the widget's and a hit circle on it.
    struct PART
    {
        KS_TRANSFORM3 m_transform;
        KC_HIT_SHAPE m_shape;
        std::unique_ptr<KC_SPRITE> m_sprite; // made with the strip

        explicit PART(KS_TRANSFORM3* parent);
    };

    void fDrawMarks(const KC_HIT_SHAPE& shape) const;

    KC_TEXTURE* m_texture = nullptr;
    int32_t m_dec_state = 0;
    int32_t m_inc_state = 0;
    int32_t m_thumb_state = 0;
    PART m_dec;
    PART m_inc;
    PART m_thumb;
    std::unique_ptr<KC_SPRITE> m_start_cap; // each on a transform of its own under the widget's
    std::unique_ptr<KC_SPRITE> m_end_cap;
    std::unique_ptr<KC_SPRITE> m_middle;
    KC_VECTOR2 m_start_cap_offset{0.0f, 0.0f};
    KC_VECTOR2 m_end_cap_direction{0.0f, 0.0f};
};
} // namespace KEL
