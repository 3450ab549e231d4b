#pragma once
// A bar that fills from the left over its background, both cut from one image
// of two frames side by side: the left half the empty bar, the right half the
// full one. Centred on its position; it does not react to input.
#include <memory>

#include "engine/core/kc_vector2.h"
#include "engine/core/ks_transform3.h"
#include "engine/gui/kc_baseprogress.h"
#include "engine/render/kc_sprite.h"

namespace KEL
{
class KC_GUI_PROGRESS_BAR : public KC_BASEPROGRESS
{
  public:
    // Takes over one reference of the texture. The fill stays empty until a value is set.
    KC_GUI_PROGRESS_BAR(int32_t id, KC_TEXTURE* texture);
    ~KC_GUI_PROGRESS_BAR() override;
    KC_GUI_PROGRESS_BAR(const KC_GUI_PROGRESS_BAR&) = delete;
    KC_GUI_PROGRESS_BAR& operator=(const KC_GUI_PROGRESS_BAR&) = delete;

    void fDraw() override;
    void fSetSize(int32_t width, int32_t height) override;
    void fRefresh() override;

    KC_VECTOR2 fGetSize() const { return KC_VECTOR2(float(m_width), float(m_height)); }
    void fSetAngle(float angle);
    KC_SPRITE* fGetBackground() const { return m_background.get(); }
    KC_SPRITE* fGetFill() const { return m_fill.get(); }

  private:
    int32_t m_width = 0;
    int32_t m_height = 0;
    std::unique_ptr<KC_SPRITE> m_background; // on the widget's transform
    KS_TRANSFORM3 m_fill_transform;          // under the widget's
    std::unique_ptr<KC_SPRITE> m_fill;       // on m_fill_transform
};
} // namespace KEL
