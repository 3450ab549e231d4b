/*
 * Evaluates linear, quadratic, cubic and any-order Bezier interpolation for floats, 2D and 3D
 * vectors and transforms. A transform is handled as twelve floats. fComponents gives writable
 * pointers into out and fValues gives a copy of a source, both in the same pivot, rotation, scale,
 * position order, so index i pairs the same field on every side. Each transform form first asks
 * fClampedEnd whether t is at or past an end and, if so, copies that end; otherwise it runs the
 * scalar curve per component. The any-order curves share fBernstein.
 */
#include "engine/core/kc_interpolation.h"

#include <array>
#include <cmath>

#include "engine/core/ks_transform3.h"

namespace KEL
{
namespace
{
// Must match the number of pointers and values that the two helpers below list.
constexpr int kcCOMPONENTS = 12;

// Pivot, rotation, scale, position: the twelve values the curves move.
std::array<float*, kcCOMPONENTS> fComponents(KS_TRANSFORM3& t)
{
    return {&t.m_pivot.x, &t.m_pivot.y, &t.m_pivot.z, &t.m_rotation.x, &t.m_rotation.y, &t.m_rotation.z,
            &t.m_scale.x, &t.m_scale.y, &t.m_scale.z, &t.m_position.x, &t.m_position.y, &t.m_position.z};
}

std::array<float, kcCOMPONENTS> fValues(const KS_TRANSFORM3& t)
{
    return {t.m_pivot.x, t.m_pivot.y, t.m_pivot.z, t.m_rotation.x, t.m_rotation.y, t.m_rotation.z,
            t.m_scale.x, t.m_scale.y, t.m_scale.z, t.m_position.x, t.m_position.y, t.m_position.z};
}

void fCopyComponents(KS_TRANSFORM3& out, const KS_TRANSFORM3& from)
{
    auto target = fComponents(out);
    // The source is read into a copy first, so out and from may be the same transform.
    auto values = fValues(from);
    for (int i = 0; i < kcCOMPONENTS; ++i)
        *target[i] = values[i];
}

// True when t lies at or beyond an end; out then holds that end.
bool fClampedEnd(KS_TRANSFORM3& out, const KS_TRANSFORM3& first, const KS_TRANSFORM3& last, float t)
{
    if (t <= 0.0f)
        fCopyComponents(out, first);
    else if (t >= 1.0f)
        fCopyComponents(out, last);
    else
        return false;
    return true;
}

// The Bernstein sum over `count` values reached through `at`.
template <typename VALUE, typename AT> VALUE fBernstein(int count, float t, AT at)
{
    // An empty curve gives a value-initialised VALUE, which is zero for float.
    if (count <= 0)
        return VALUE();
    // The ends return a control value directly, which also keeps the loop from dividing by 1 - t =
    // 0.
    if (t == 0.0f)
        return at(0);
    if (t == 1.0f)
        return at(count - 1);
    // Builds each weight C(n-1, i) t^i (1-t)^(n-1-i) term by term. The binomial steps by
    // (n-1-i)/(i+1), the power of t grows by one factor, and the power of 1 - t shrinks by one
    // division. Example: count 3 and t 0.5 start rest at 0.25 and give weights 0.25, 0.5 and 0.25.
    float binomial = 1.0f;
    float power = 1.0f;
    // (1 - t)^(count-1) is computed in double and then stored as float.
    float rest = static_cast<float>(std::pow(1.0 - static_cast<double>(t), count - 1));
    VALUE sum = VALUE();
    for (int i = 0; i < count; ++i)
    {
        sum += at(i) * (power * rest * binomial);
        binomial = binomial * static_cast<float>(count - 1 - i) / static_cast<float>(i + 1);
        power *= t;
        rest /= 1.0f - t;
    }
    return sum;
}
} // namespace

float fLerp(float a, float b, float t)
{
    if (t == 0.0f)
        return a;
    // At t 1 the result is b itself rather than a + (b - a), which can round differently.
    if (t == 1.0f)
        return b;
    return a + t * (b - a);
}

KC_VECTOR2 fLerp2(const KC_VECTOR2& a, const KC_VECTOR2& b, float t)
{
    // Clamped: t 1.5 gives b, not an extrapolated point.
    if (t <= 0.0f)
        return a;
    if (t >= 1.0f)
        return b;
    return KC_VECTOR2(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
}

KC_VECTOR3 fLerp3(const KC_VECTOR3& a, const KC_VECTOR3& b, float t)
{
    if (t <= 0.0f)
        return a;
    if (t >= 1.0f)
        return b;
    return KC_VECTOR3(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z));
}

void fLerpTransform(KS_TRANSFORM3& out, const KS_TRANSFORM3& a, const KS_TRANSFORM3& b, float t)
{
    // Clamped: a t of 0 or less copies all twelve components of a, and a t of 1 or more copies
    // those of b.
    if (fClampedEnd(out, a, b, t))
        return;
    auto target = fComponents(out);
    auto from = fValues(a), to = fValues(b);
    for (int i = 0; i < kcCOMPONENTS; ++i)
        if (from[i] != to[i])
            *target[i] = fLerp(from[i], to[i], t);
}

float fQuadBezier(float p0, float p1, float p2, float t)
{
    if (t == 0.0f)
        return p0;
    if (t == 1.0f)
        return p2;
    const float w = 1.0f - t;
    const float tt = t * t;
    // Example: at t 0.5 the three weights are 0.25, 0.5 and 0.25.
    return w * w * p0 + 2.0f * t * w * p1 + tt * p2;
}

KC_VECTOR2 fQuadBezier2(const KC_VECTOR2& p0, const KC_VECTOR2& p1, const KC_VECTOR2& p2, float t)
{
    return KC_VECTOR2(fQuadBezier(p0.x, p1.x, p2.x, t), fQuadBezier(p0.y, p1.y, p2.y, t));
}

KC_VECTOR3 fQuadBezier3(const KC_VECTOR3& p0, const KC_VECTOR3& p1, const KC_VECTOR3& p2, float t)
{
    return KC_VECTOR3(fQuadBezier(p0.x, p1.x, p2.x, t), fQuadBezier(p0.y, p1.y, p2.y, t),
                      fQuadBezier(p0.z, p1.z, p2.z, t));
}

void fQuadBezierTransform(KS_TRANSFORM3& out, const KS_TRANSFORM3& t0, const KS_TRANSFORM3& t1,
                          const KS_TRANSFORM3& t2, float t)
{
    // Clamps to the first and last controls, while t1 only shapes the middle.
    if (fClampedEnd(out, t0, t2, t))
        return;
    auto target = fComponents(out);
    auto v0 = fValues(t0), v1 = fValues(t1), v2 = fValues(t2);
    for (int i = 0; i < kcCOMPONENTS; ++i)
        *target[i] = fQuadBezier(v0[i], v1[i], v2[i], t);
}

float fCubicBezier(float p0, float p1, float p2, float p3, float t)
{
    if (t == 0.0f)
        return p0;
    if (t == 1.0f)
        return p3;
    const float w = 1.0f - t;
    const float tt = t * t;
    // Example: at t 0.5 the four weights are 0.125, 0.375, 0.375 and 0.125.
    return w * w * w * p0 + 3.0f * t * w * w * p1 + 3.0f * tt * w * p2 + tt * t * p3;
}

KC_VECTOR2 fCubicBezier2(const KC_VECTOR2& p0, const KC_VECTOR2& p1, const KC_VECTOR2& p2,
                         const KC_VECTOR2& p3, float t)
{
    return KC_VECTOR2(fCubicBezier(p0.x, p1.x, p2.x, p3.x, t), fCubicBezier(p0.y, p1.y, p2.y, p3.y, t));
}

KC_VECTOR3 fCubicBezier3(const KC_VECTOR3& p0, const KC_VECTOR3& p1, const KC_VECTOR3& p2,
                         const KC_VECTOR3& p3, float t)
{
    return KC_VECTOR3(fCubicBezier(p0.x, p1.x, p2.x, p3.x, t), fCubicBezier(p0.y, p1.y, p2.y, p3.y, t),
                      fCubicBezier(p0.z, p1.z, p2.z, p3.z, t));
}

void fCubicBezierTransform(KS_TRANSFORM3& out, const KS_TRANSFORM3& t0, const KS_TRANSFORM3& t1,
                           const KS_TRANSFORM3& t2, const KS_TRANSFORM3& t3, float t)
{
    if (fClampedEnd(out, t0, t3, t))
        return;
    auto target = fComponents(out);
    auto v0 = fValues(t0), v1 = fValues(t1), v2 = fValues(t2), v3 = fValues(t3);
    for (int i = 0; i < kcCOMPONENTS; ++i)
        *target[i] = fCubicBezier(v0[i], v1[i], v2[i], v3[i], t);
}

float fBezier(const float* points, int count, float t)
{
    // Reads points[0] through points[count - 1], so points must hold count values.
    return fBernstein<float>(count, t, [points](int i) { return points[i]; });
}

KC_VECTOR2 fBezier2(const KC_VECTOR2* points, int count, float t)
{
    return fBernstein<KC_VECTOR2>(count, t, [points](int i) { return points[i]; });
}

KC_VECTOR2 fBezier2(const std::vector<KC_VECTOR2>& points, float t)
{
    // An empty vector gives count 0, and fBernstein then returns zero without reading data().
    return fBezier2(points.data(), static_cast<int>(points.size()), t);
}

KC_VECTOR3 fBezier3(const KC_VECTOR3* points, int count, float t)
{
    return fBernstein<KC_VECTOR3>(count, t, [points](int i) { return points[i]; });
}

KC_VECTOR3 fBezier3(const std::vector<KC_VECTOR3>& points, float t)
{
    return fBezier3(points.data(), static_cast<int>(points.size()), t);
}

void fBezierTransform(KS_TRANSFORM3& out, const KS_TRANSFORM3* transforms, int count, float t)
{
    // No transforms leave out unchanged, whereas fBezier returns zero for no points.
    if (count <= 0)
        return;
    if (fClampedEnd(out, transforms[0], transforms[count - 1], t))
        return;
    auto target = fComponents(out);
    for (int i = 0; i < kcCOMPONENTS; ++i)
        *target[i] =
            fBernstein<float>(count, t, [transforms, i](int k) { return fValues(transforms[k])[i]; });
}
} // namespace KEL
