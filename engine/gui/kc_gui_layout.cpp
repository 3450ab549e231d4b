#include "engine/gui/kc_gui_layout.h"

#include <algorithm>
#include <cmath>

namespace KEL
{
KC_GUI_LAYOUT::KC_GUI_LAYOUT(int32_t id, float width, float height, bool evenly, int32_t alignment)
    : KC_GUI_OBJECT(id), m_width(width), m_height(height), m_alignment(alignment), m_evenly(evenly)
{
}

float KC_GUI_LAYOUT::fRotatedWidth(KC_GUI_OBJECT* child)
{
    const double a = child->fGetAngle();
    return float(std::fabs(child->fGetWidth() * std::cos(a)) + std::fabs(child->fGetHeight() * std::sin(a)));
}

float KC_GUI_LAYOUT::fRotatedHeight(KC_GUI_OBJECT* child)
{
    const double a = child->fGetAngle();
    return float(std::fabs(child->fGetHeight() * std::cos(a)) + std::fabs(child->fGetWidth() * std::sin(a)));
}

bool KC_GUI_LAYOUT::fInsertChild(KC_GUI_OBJECT* child, uint32_t index, int32_t alignment, float spacing)
{
    if (child == nullptr)
        return false;
    const float rw = fRotatedWidth(child);
    const float rh = fRotatedHeight(child);
    if (rw > m_width || rh > m_height)
        return false;
    const size_t at = std::min<size_t>(index, m_children.size());
    m_alignments.insert(m_alignments.begin() + at, alignment);
    m_spacings.insert(m_spacings.begin() + at, spacing);
    KC_GUI_OBJECT::fInsertChild(child, int32_t(at));
    m_usedWidth += rw;
    m_usedHeight += rh;
    fArrangeNow();
    return true;
}

bool KC_GUI_LAYOUT::fAddChild(KC_GUI_OBJECT* child, int32_t alignment, float spacing)
{
    return fInsertChild(child, uint32_t(m_children.size()), alignment, spacing);
}

void KC_GUI_LAYOUT::fRemoveChild(KC_GUI_OBJECT* child)
{
    const int32_t index = fIndexOf(child);
    if (index < 0)
        return;
    m_alignments.erase(m_alignments.begin() + index);
    m_spacings.erase(m_spacings.begin() + index);
    m_usedWidth -= fRotatedWidth(child);
    m_usedHeight -= fRotatedHeight(child);
    KC_GUI_OBJECT::fRemoveChild(child);
    fArrangeNow();
}

void KC_GUI_LAYOUT::fRemoveChildAt(int32_t index)
{
    if (index < 0 || index >= int32_t(m_children.size()))
        return;
    fRemoveChild(m_children[size_t(index)]);
}

void KC_GUI_LAYOUT::fSetWidth(float width)
{
    m_width = width > m_usedWidth ? width : m_usedWidth;
    fArrangeNow();
}

void KC_GUI_LAYOUT::fSetHeight(float height)
{
    m_height = height > m_usedHeight ? height : m_usedHeight;
    fArrangeNow();
}

int32_t KC_GUI_LAYOUT::fIndexOf(const KC_GUI_OBJECT* child) const
{
    const auto it = std::find(m_children.begin(), m_children.end(), child);
    return it == m_children.end() ? -1 : int32_t(it - m_children.begin());
}

float KC_GUI_LAYOUT::fEvenGap(float extent, float used) const
{
    const float gap = (extent - used) / float(m_children.size() + 1);
    return gap < 0.0f ? 0.0f : gap;
}
} // namespace KEL
