/*
 * Shows a progress value as one cell of a sprite sheet drawn on the widget's transform. The
 * constructor divides the texture's width and height by the column and row counts to get the cell
 * size, and it shows cell 0. Each refresh from the base maps the ratio to a cell index and then
 * applies the FILLED rule. The destructor hands the sheet's texture to fReleaseImage.
 */
#include "engine/gui/kc_gui_animation_bar.h"

#include <algorithm>

#include "engine/core/ks_transform3.h"
#include "engine/render/kc_texture.h"

namespace KEL
{
KC_GUI_ANIMATION_BAR::KC_GUI_ANIMATION_BAR(int32_t id, KC_TEXTURE* texture, int32_t columns, int32_t rows,
                                           int32_t frames)
    : KC_BASEPROGRESS(id), m_columns(std::max(columns, 1)), m_rows(std::max(rows, 1)),
      m_last_frame(std::max(frames, 1) - 1)
{
    m_kind = kcGUI_KIND_ANIMATION_BAR;
    m_sprite = std::make_unique<KC_SPRITE>(texture, m_transform.get());
    m_frame_width = m_sprite->m_width / m_columns;
    m_frame_height = m_sprite->m_height / m_rows;
    m_sprite->fSetSize(m_frame_width, m_frame_height);
    m_sprite->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);
    m_sprite->fSetFrame(m_columns, m_rows, 0);
}

// The side panel hands its sheets over and releases them nowhere else.
KC_GUI_ANIMATION_BAR::~KC_GUI_ANIMATION_BAR()
{
    fReleaseImage(m_sprite->fGetTexture());
}

void KC_GUI_ANIMATION_BAR::fDraw()
{
    m_sprite->fDraw();
}

void KC_GUI_ANIMATION_BAR::fSetSize(int32_t width, int32_t height)
{
    m_frame_width = width;
    m_frame_height = height;
    m_sprite->fSetSize(width, height);
    m_sprite->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);
}

float KC_GUI_ANIMATION_BAR::fGetWidth()
{
    return m_sprite->fGetWidth();
}

float KC_GUI_ANIMATION_BAR::fGetHeight()
{
    return m_sprite->fGetHeight();
}

void KC_GUI_ANIMATION_BAR::fRefresh()
{
    // The product is truncated. With 10 frames (last frame 9), ratio 0.99 gives int(8.91) = 8;
    // only a ratio of exactly 1 reaches frame 9.
    m_frame = int32_t(m_ratio * float(m_last_frame));
    m_sprite->fSetFrame(m_columns, m_rows, m_frame);
    fApplyFilledRule();
}

void KC_GUI_ANIMATION_BAR::fSetAngle(float angle)
{
    m_transform->fSetAngle(angle);
}
} // namespace KEL
