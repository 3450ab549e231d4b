/*
 * Reads and writes a transform as twelve numbers and composes it with its chain of parents.
 * fGetWorld copies the transform and, when a parent is set, recurses for the parent's complete
 * world and passes it to fApplyParent. fApplyParent scales, then moves, then turns the child in
 * the XY plane about the parent's position by the parent's z angle. fApplyParentAll moves before
 * it turns and leaves the position unscaled. Parents are raw pointers, so every parent on the
 * chain must still exist while a world is computed.
 */
#include "engine/core/ks_transform3.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/kc_geometry.h"
#include "engine/core/kc_text_utils.h"

namespace KEL
{
KS_TRANSFORM3::KS_TRANSFORM3(const char* text)
{
    // The vector is static, so one list is kept across calls and each parse replaces its contents;
    // being static is also what lets the lambda below reach it without a capture.
    static std::vector<std::string> parts;
    // A null text parses as empty, which gives no parts, so the defaults stay.
    std::string copy = text ? text : "";
    parts = fSplit(copy, ' ', true);
    // Values past the twelfth are ignored.
    if (parts.size() < 12)
        return;
    // atof yields 0 for a part that is not a number, so a malformed value reads as 0 instead of
    // failing the parse.
    auto value = [](size_t i) { return static_cast<float>(std::atof(parts[i].c_str())); };
    m_position.fSet(value(0), value(1), value(2));
    m_pivot.fSet(value(3), value(4), value(5));
    m_rotation.fSet(value(6), value(7), value(8));
    m_scale.fSet(value(9), value(10), value(11));
    m_parent = nullptr;
}

KS_TRANSFORM3& KS_TRANSFORM3::operator=(const KS_TRANSFORM3& other)
{
    m_pivot = other.m_pivot;
    m_rotation = other.m_rotation;
    m_scale = other.m_scale;
    m_position = other.m_position;
    m_parent = other.m_parent;
    return *this;
}

bool KS_TRANSFORM3::operator==(const KS_TRANSFORM3& other) const
{
    // Pivot and parent are not compared, so two transforms at the same place under different
    // parents are equal.
    return m_position == other.m_position && m_rotation == other.m_rotation && m_scale == other.m_scale;
}

const char* KS_TRANSFORM3::fToString() const
{
    static char buffer[512];
    // Each field takes precision 3 through its * argument. The order matches what the text
    // constructor reads, so the string parses back, rounded to three decimals.
    std::snprintf(buffer, sizeof buffer, "%.*f %.*f %.*f %.*f %.*f %.*f %.*f %.*f %.*f %.*f %.*f %.*f", 3,
                  m_position.x, 3, m_position.y, 3, m_position.z, 3, m_pivot.x, 3, m_pivot.y, 3, m_pivot.z, 3,
                  m_rotation.x, 3, m_rotation.y, 3, m_rotation.z, 3, m_scale.x, 3, m_scale.y, 3, m_scale.z);
    return buffer;
}

KS_TRANSFORM3* KS_TRANSFORM3::fSetParent(KS_TRANSFORM3* parent)
{
    KS_TRANSFORM3* previous = m_parent;
    m_parent = parent;
    return previous;
}

KS_TRANSFORM3 KS_TRANSFORM3::fGetWorld(bool skipTranslation, bool skipRotation, bool skipScale) const
{
    KS_TRANSFORM3 result(*this);
    // The parent's world is built with every flag off, so each ancestor contributes in full, with
    // one recursion per level.
    if (m_parent)
        result.fApplyParent(m_parent->fGetWorld(false, false, false), skipTranslation, skipRotation,
                            skipScale);
    return result;
}

void KS_TRANSFORM3::fApplyParent(KS_TRANSFORM3 parentWorld, bool skipTranslation, bool skipRotation,
                                 bool skipScale)
{
    const KS_TRANSFORM3& p = parentWorld;
    if (!skipScale)
    {
        m_scale *= p.m_scale;
        // Only x and y are scaled. For example, a parent at (10,0) with scale 2 and a child at
        // (5,0): the child becomes (10,0), then moves to (20,0), then turns about (10,0).
        m_position.x *= p.m_scale.x;
        m_position.y *= p.m_scale.y;
    }
    if (!skipTranslation)
    {
        m_position.x += p.m_position.x;
        m_position.y += p.m_position.y;
    }
    if (!skipRotation)
    {
        // Turns about the parent's position even when the child was not moved there.
        fRotateAround(p.m_position.x, p.m_position.y, m_position.x, m_position.y, p.m_rotation.z);
        m_rotation += p.m_rotation;
    }
}

void KS_TRANSFORM3::fApplyParentAll(const KS_TRANSFORM3& parentWorld)
{
    const KS_TRANSFORM3& p = parentWorld;
    m_position.x += p.m_position.x;
    m_position.y += p.m_position.y;
    // The offset is added unscaled before the turn: a child at (5,0) under a parent at (10,0)
    // moves to (15,0) and then turns about (10,0).
    fRotateAround(p.m_position.x, p.m_position.y, m_position.x, m_position.y, p.m_rotation.z);
    m_scale *= p.m_scale;
    m_rotation += p.m_rotation;
}
} // namespace KEL
