#pragma once
// A widget of fixed width and height that places its children in a row or a
// column, re-arranging them after every change. A child is taken only when,
// turned by its own angle, it fits the layout's whole size. Each child keeps
// an alignment type (the engine's anchors) and a spacing. Draws nothing itself.
#include <vector>

#include "engine/gui/kc_gui_object.h"

namespace KEL
{
class KC_GUI_LAYOUT : public KC_GUI_OBJECT
{
  public:
    KC_GUI_LAYOUT(int32_t id, float width, float height, bool evenly, int32_t alignment);

    float fGetWidth() override { return m_width; }
    float fGetHeight() override { return m_height; }
    // Places every visible child; the layout's alignment may start from the far end.
    virtual void fArrange(bool evenly, int32_t alignment) = 0;

    // Children of a layout come and go only through these, so that the
    // per-child lists stay parallel to the children.
    // false when the child does not fit and was refused (it stays the caller's).
    bool fInsertChild(KC_GUI_OBJECT* child, uint32_t index, int32_t alignment, float spacing);
    bool fAddChild(KC_GUI_OBJECT* child, int32_t alignment, float spacing);
    // Deletes the child with its subtree; a widget that is not a child changes nothing.
    void fRemoveChild(KC_GUI_OBJECT* child);
    void fRemoveChildAt(int32_t index);
    // Not below the used size.
    void fSetWidth(float width);
    void fSetHeight(float height);
    // -1 for a widget that is not a child.
    int32_t fIndexOf(const KC_GUI_OBJECT* child) const;
    float fGetUsedWidth() const { return m_used_width; }
    float fGetUsedHeight() const { return m_used_height; }

    // The extents of a widget turned by its angle, whatever the direction of the turn.
    static float fRotatedWidth(KC_GUI_OBJECT* child);
    static float fRotatedHeight(KC_GUI_OBJECT* child);

  protected:
    void fArrangeNow() { fArrange(m_evenly, m_alignment); }
    // Places the visible children one after another along a row (x) or a
    // column (y), each pushed to the near or far edge across it by its alignment.
    void fArrangeLine(bool row, bool evenly, int32_t alignment);

    float m_width;
    float m_height;
    std::vector<float> m_spacings;
    std::vector<int32_t> m_alignments;
    float m_used_width = 0.0f;
    float m_used_height = 0.0f;
    int32_t m_alignment;
    bool m_evenly;
};
} // namespace KEL
