#pragma once
// A growable list of 2D points for outlines such as a polygonal hit area.
#include <vector>

#include "engine/core/kc_vector2.h"

namespace KEL
{
class KS_TRANSFORM3;

class KC_POINT_LIST
{
  public:
    // Answers the new number of points.
    int fAddPoint(const KC_VECTOR2& point);
    int fGetCount() const { return static_cast<int>(m_points.size()); }
    // Even-odd test against the polygon the points describe.
    bool fContains(float x, float y) const;
    void fTranslate(float dx, float dy);
    void fRotate(float cx, float cy, float angle);
    // Maps every point into the transform's frame.
    void fTransform(const KS_TRANSFORM3& transform);
    KC_VECTOR2 fGetOrigin() const { return KC_VECTOR2(0.0f, 0.0f); }
    const std::vector<KC_VECTOR2>& fGetPoints() const { return m_points; }

  private:
    std::vector<KC_VECTOR2> m_points;
};
} // namespace KEL
