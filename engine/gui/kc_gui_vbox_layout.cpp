#include "engine/gui/kc_gui_vbox_layout.h"

namespace KEL
{
namespace
{
bool fIsBottomAnchor(int32_t type)
{
    return type == 3 || type == 4 || type == 6;
}

// A child's horizontal centre within the column by its alignment.
float fColumnX(int32_t type, float width, float childWidth)
{
    if (type == 7 || type == 1 || type == 3)
        return -width / 2.0f + childWidth / 2.0f;
    if (type == 8 || type == 2 || type == 4)
        return width / 2.0f - childWidth / 2.0f;
    return 0.0f;
}
} // namespace

void KC_GUI_VBOX_LAYOUT::fArrange(bool evenly, int32_t alignment)
{
    const float direction = fIsBottomAnchor(alignment) ? -1.0f : 1.0f;
    const float gap = fEvenGap(m_height, m_usedHeight);
    float y = -m_height / 2.0f;
    for (size_t i = 0; i < m_children.size(); ++i)
    {
        KC_GUI_OBJECT* child = m_children[i];
        if (child == nullptr || !child->fIsVisible())
            continue;
        const float rw = fRotatedWidth(child);
        const float rh = fRotatedHeight(child);
        y += rh / 2.0f + (evenly ? gap : m_spacings[i]);
        child->fSetPosition(fColumnX(m_alignments[i], m_width, rw), direction * y, 0.0f);
        y += rh / 2.0f;
    }
}
} // namespace KEL
