#pragma once
// A bar shown as one frame of a sprite sheet: frame 0 when empty, the last
// frame only when full. Centred on its position; it does not react to input.
#include <memory>

#include "engine/core/kc_vector2.h"
#include "engine/gui/kc_baseprogress.h"
#include "engine/render/kc_sprite.h"

namespace KEL
{
class KC_GUI_ANIMATION_BAR : public KC_BASEPROGRESS
{
  public:
    // Columns, rows and frames below 1 count as 1. Takes over one reference of the texture.
    KC_GUI_ANIMATION_BAR(int32_t id, KC_TEXTURE* texture, int32_t columns, int32_t rows, int32_t frames);
    ~KC_GUI_ANIMATION_BAR() override;

    void fDraw() override;
    // The shown frame stays.
    void fSetSize(int32_t width, int32_t height) override;
    float fGetWidth() override;
    float fGetHeight() override;
    void fRefresh() override;

    KC_VECTOR2 fGetSize() const { return KC_VECTOR2(float(m_frame_width), float(m_frame_height)); }
    void fSetAngle(float angle);
    // The frame the ratio shows.
    int32_t fGetFrame() const { return m_frame; }
    KC_SPRITE* fGetSprite() const { return m_sprite.get(); }

  private:
    int32_t m_columns;
    int32_t m_rows;
    int32_t m_last_frame;
    int32_t m_frame = 0;
    int32_t m_frame_width = 0;
    int32_t m_frame_height = 0;
    std::unique_ptr<KC_SPRITE> m_sprite; // on the widget's transform
};
} // namespace KEL
