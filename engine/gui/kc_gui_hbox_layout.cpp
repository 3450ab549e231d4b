#include "engine/gui/kc_gui_hbox_layout.h"

namespace KEL
{
namespace
{
bool fIsRightAnchor(int32_t type)
{
    return type == 2 || type == 4 || type == 8;
}

// A child's vertical centre within the row by its alignment.
float fRowY(int32_t type, float height, float childHeight)
{
    if (type == 5 || type == 1 || type == 2)
        return -height / 2.0f + childHeight / 2.0f;
    if (type == 6 || type == 3 || type == 4)
        return height / 2.0f - childHeight / 2.0f;
    return 0.0f;
}
} // namespace

void KC_GUI_HBOX_LAYOUT::fArrange(bool evenly, int32_t alignment)
{
    const float direction = fIsRightAnchor(alignment) ? -1.0f : 1.0f;
    const float gap = fEvenGap(m_width, m_usedWidth);
    float x = -m_width / 2.0f;
    for (size_t i = 0; i < m_children.size(); ++i)
    {
        KC_GUI_OBJECT* child = m_children[i];
        if (child == nullptr || !child->fIsVisible())
            continue;
        const float rw = fRotatedWidth(child);
        const float rh = fRotatedHeight(child);
        x += rw / 2.0f + (evenly ? gap : m_spacings[i]);
        child->fSetPosition(direction * x, fRowY(m_alignments[i], m_height, rh), 0.0f);
        x += rw / 2.0f;
    }
}
} // namespace KEL
