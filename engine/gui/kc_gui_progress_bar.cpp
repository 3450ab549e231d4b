/*
 * Builds a bar from one two-frame texture: a background sprite on the widget's transform and a
 * fill sprite on a child transform, so moving or turning the widget carries both. Size changes go
 * through fRefresh, which reshapes the fill from the base's ratio.
 */
#include "engine/gui/kc_gui_progress_bar.h"

#include "engine/render/kc_texture.h"

namespace KEL
{
KC_GUI_PROGRESS_BAR::KC_GUI_PROGRESS_BAR(int32_t id, KC_TEXTURE* texture) : KC_BASEPROGRESS(id)
{
    m_kind = kcGUI_KIND_PROGRESS_BAR;
    m_background = std::make_unique<KC_SPRITE>(texture, m_transform.get());
    // Each frame is half the image wide.
    m_width = int32_t(float(m_background->m_width) * 0.5f);
    m_height = m_background->m_height;
    m_background->fSetSize(m_width, m_height);
    m_background->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);
    m_background->fSetFrame(2, 1, 0);

    m_fill_transform.fSetParent(m_transform.get());
    m_fill = std::make_unique<KC_SPRITE>(texture, &m_fill_transform);
    m_fill->fSetSize(0, m_height);
    m_fill->fSetFrame(2, 1, 1);
}

KC_GUI_PROGRESS_BAR::~KC_GUI_PROGRESS_BAR()
{
    // Hands back the texture reference taken over in the constructor.
    fReleaseImage(m_background->fGetTexture());
}

void KC_GUI_PROGRESS_BAR::fDraw()
{
    m_background->fDraw();
    m_fill->fDraw();
}

void KC_GUI_PROGRESS_BAR::fSetSize(int32_t width, int32_t height)
{
    m_width = width;
    m_height = height;
    m_background->fSetSize(width, height);
    m_background->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);
    fRefresh();
}

// The fill is the left part of the right-hand frame, as wide as the ratio,
// its left edge kept on the background's.
void KC_GUI_PROGRESS_BAR::fRefresh()
{
    // Example: a width of 200 and a ratio of 0.25 give a fill 50 wide that shows u from 0.5 to
    // 0.625, the first quarter of the right frame.
    m_fill->fSetSize(int32_t(float(m_width) * m_ratio), m_height);
    m_fill->fSetUV(0.5f, 0.0f, 0.5f + m_ratio / 2.0f, 1.0f);
    m_fill->fSetHotSpot(KC_SPRITE::kLeftCentre, float(m_width) / 2.0f, 0.0f);
    fApplyFilledRule();
}

void KC_GUI_PROGRESS_BAR::fSetAngle(float angle)
{
    m_transform->fSetAngle(angle);
}
} // namespace KEL
