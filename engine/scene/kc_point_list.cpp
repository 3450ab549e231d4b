/*
 * Holds a list of 2D points as a polygon, tests points against it, and moves, rotates or
 * transforms every point in place through the geometry helpers.
 */
#include "engine/scene/kc_point_list.h"

#include "engine/core/kc_geometry.h"
#include "engine/core/ks_transform3.h"

namespace KEL
{
int KC_POINT_LIST::fAddPoint(const KC_VECTOR2& point)
{
    m_points.push_back(point);
    return fGetCount();
}

bool KC_POINT_LIST::fContains(float x, float y) const
{
    return fPointInPolygon(m_points, x, y);
}

void KC_POINT_LIST::fTranslate(float dx, float dy)
{
    for (KC_VECTOR2& p : m_points)
        p.fAdd(dx, dy);
}

void KC_POINT_LIST::fRotate(float cx, float cy, float angle)
{
    // Every point turns about (cx, cy) by the same angle, so the polygon keeps its shape.
    for (KC_VECTOR2& p : m_points)
        fRotateAround(cx, cy, p.x, p.y, angle);
}

void KC_POINT_LIST::fTransform(const KS_TRANSFORM3& transform)
{
    for (KC_VECTOR2& p : m_points)
        fApplyTransform2D(p.x, p.y, transform);
}
} // namespace KEL
