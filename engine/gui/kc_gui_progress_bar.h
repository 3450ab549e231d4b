#pragma once
// A bar that fills from the left over its background, both cut from one image
// of two frames side by side: the left half the empty bar, the right half the
// full one. Centred on its position; it does not react to input.
#include "engine/core/kc_vector2.h"
#include "engine/gui/kc_baseprogress.h"

namespace KEL
{
class KC_SPRITE;

class KC_GUI_PROGRESS_BAR : public KC_BASEPROGRESS
{
  public:
    // Takes over one reference of the texture. The fill stays empty until a value is set.
    KC_GUI_PROGRESS_BAR(int32_t id, KC_TEXTURE* texture);
    ~KC_GUI_PROGRESS_BAR() override;

    void fDraw() override;
    void fSetSize(int32_t width, int32_t height) override;
    void fRefresh() override;

    KC_VECTOR2 fGetSize() const { return KC_VECTOR2(float(m_width), float(m_height)); }
    void fSetAngle(float angle);
    KC_SPRITE* fGetBackground() const { return m_background; }
    KC_SPRITE* fGetFill() const { return m_fill; }

  private:
    int32_t m_width = 0;
    int32_t m_height = 0;
    KC_SPRITE* m_background = nullptr; // owned; on the widget's transform
    KC_SPRITE* m_fill = nullptr;        // owned, with a transform of its own under the widget's
    KS_TRANSFORM3* m_fillTransform = nullptr;
};
} // namespace KEL
