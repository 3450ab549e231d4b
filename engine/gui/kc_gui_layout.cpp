/*
 * Keeps the children of a row or column layout alongside two parallel lists, one of alignments and
 * one of spacings, plus running sums of the children's rotated extents. Every insert, removal or
 * resize calls fArrangeNow, which the subclass routes to fArrangeLine. That routine measures from
 * the layout's centre at 0. Starting at the near end, it places each visible child half its length
 * plus a gap past the previous one. An alignment that starts from the far end mirrors the
 * positions.
 */
#include "engine/gui/kc_gui_layout.h"

#include <algorithm>
#include <array>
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
    // This is the bounding box of the turned widget. For example, 40 by 20 turned by π/2 radians
    // gives a width of about 0 + 20 = 20.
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
    // Only the child on its own is tested against the full size; the used sums are not.
    if (rw > m_width || rh > m_height)
        return false;
    // An index past the end appends.
    const size_t at = std::min<size_t>(index, m_children.size());
    m_alignments.insert(m_alignments.begin() + at, alignment);
    m_spacings.insert(m_spacings.begin() + at, spacing);
    KC_GUI_OBJECT::fInsertChild(child, int32_t(at));
    // Both sums grow for every child. A row reads only the width sum, and a column only the height
    // sum.
    m_used_width += rw;
    m_used_height += rh;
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
    // The per-child entries are erased at the child's index before the child goes, which keeps the
    // lists parallel.
    m_alignments.erase(m_alignments.begin() + index);
    m_spacings.erase(m_spacings.begin() + index);
    m_used_width -= fRotatedWidth(child);
    m_used_height -= fRotatedHeight(child);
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
    // The size never drops below what is used. With 120 used, setting 100 gives 120.
    m_width = width > m_used_width ? width : m_used_width;
    fArrangeNow();
}

void KC_GUI_LAYOUT::fSetHeight(float height)
{
    m_height = height > m_used_height ? height : m_used_height;
    fArrangeNow();
}

int32_t KC_GUI_LAYOUT::fIndexOf(const KC_GUI_OBJECT* child) const
{
    const auto it = std::find(m_children.begin(), m_children.end(), child);
    return it == m_children.end() ? -1 : int32_t(it - m_children.begin());
}

namespace
{
using ANCHORS = std::array<int32_t, 3>;

bool fIsOneOf(int32_t type, const ANCHORS& types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}
} // namespace

void KC_GUI_LAYOUT::fArrangeLine(bool row, bool evenly, int32_t alignment)
{
    // Anchors that start the line from its far end, and that push a child to
    // the near or far edge across the line.
    const ANCHORS farStart = row ? ANCHORS{2, 4, 8} : ANCHORS{3, 4, 6};
    const ANCHORS nearEdge = row ? ANCHORS{5, 1, 2} : ANCHORS{7, 1, 3};
    const ANCHORS farEdge = row ? ANCHORS{6, 3, 4} : ANCHORS{8, 2, 4};
    const float length = row ? m_width : m_height;
    const float across = row ? m_height : m_width;
    // -1 mirrors every position along the line, so the first child lands at the far end.
    const float direction = fIsOneOf(alignment, farStart) ? -1.0f : 1.0f;
    // Every child counts in the gap, visible or not.
    const float gap =
        std::max((length - (row ? m_used_width : m_used_height)) / float(m_children.size() + 1), 0.0f);
    // Example: length 200, two children 40 long each, evenly. The gap is (200 - 80) / 3 = 40. The
    // centres come out at -100 + 20 + 40 = -40, then -20 + 20 + 40 = 40.
    float at = -length / 2.0f;
    for (size_t i = 0; i < m_children.size(); ++i)
    {
        KC_GUI_OBJECT* child = m_children[i];
        // A hidden child takes no place but still counts in the gap and the used size.
        if (child == nullptr || !child->fIsVisible())
            continue;
        const float along = row ? fRotatedWidth(child) : fRotatedHeight(child);
        const float thick = row ? fRotatedHeight(child) : fRotatedWidth(child);
        // When not even, each child uses its own spacing before it.
        at += along / 2.0f + (evenly ? gap : m_spacings[i]);
        float cross = 0.0f;
        // Across the line the child is centred unless its alignment pushes it to an edge. With a
        // depth of 100 and a thickness of 20, the near edge puts it at -40.
        if (fIsOneOf(m_alignments[i], nearEdge))
            cross = -across / 2.0f + thick / 2.0f;
        else if (fIsOneOf(m_alignments[i], farEdge))
            cross = across / 2.0f - thick / 2.0f;
        if (row)
            child->fSetPosition(direction * at, cross, 0.0f);
        else
            child->fSetPosition(cross, direction * at, 0.0f);
        at += along / 2.0f;
    }
}
} // namespace KEL
