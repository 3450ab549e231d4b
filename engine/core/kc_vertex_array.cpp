/*
 * Implements the vertex array's ownership rules and its whole-array edits. Two flags record
 * whether the vertex and index storage were allocated here. The release helpers free only owned
 * storage, always clear the pointer and flag, and leave the counts to their callers. Assignment
 * releases first and then deep-copies, so a copy never shares storage with its source. The edits
 * walk m_vertex_count entries in place and trust that count to match the storage.
 */
#include "engine/core/kc_vertex_array.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ks_transform3.h"

namespace KEL
{
// Handed-in storage stays the caller's, since the ownership flags keep their false defaults. A
// null pointer or a negative count gives a count of 0.
KC_VERTEX_ARRAY::KC_VERTEX_ARRAY(KC_VERTEX* vertices, int32_t vertexCount, uint16_t* indices,
                                 int32_t indexCount)
    : m_vertices(vertices), m_vertex_count(vertices ? std::max(vertexCount, 0) : 0), m_indices(indices),
      m_index_count(indices ? std::max(indexCount, 0) : 0)
{
}

// Members start from their in-class defaults (null, 0, not owned) before fCopyFrom, so an empty
// source gives an empty array.
KC_VERTEX_ARRAY::KC_VERTEX_ARRAY(const KC_VERTEX_ARRAY& other)
{
    fCopyFrom(other);
}

KC_VERTEX_ARRAY& KC_VERTEX_ARRAY::operator=(const KC_VERTEX_ARRAY& other)
{
    // Without this guard, self-assignment would free the very storage it is about to copy from.
    if (this != &other)
    {
        // Release comes before the copy, while the old flags still describe the old pointers.
        fReleaseVertices();
        fReleaseIndices();
        fCopyFrom(other);
    }
    return *this;
}

KC_VERTEX_ARRAY::~KC_VERTEX_ARRAY()
{
    fReleaseVertices();
    fReleaseIndices();
}

void KC_VERTEX_ARRAY::fCopyFrom(const KC_VERTEX_ARRAY& other)
{
    // A count without storage behind it is no count: the loops over the
    // vertices and indices trust it.
    m_vertex_count = other.m_vertices ? std::max(other.m_vertex_count, 0) : 0;
    m_index_count = other.m_indices ? std::max(other.m_index_count, 0) : 0;
    if (other.m_vertices && other.m_vertex_count > 0)
    {
        m_vertices = new KC_VERTEX[other.m_vertex_count];
        std::copy(other.m_vertices, other.m_vertices + other.m_vertex_count, m_vertices);
        m_owns_vertices = true;
    }
    if (other.m_indices && other.m_index_count > 0)
    {
        m_indices = new uint16_t[other.m_index_count];
        std::copy(other.m_indices, other.m_indices + other.m_index_count, m_indices);
        m_owns_indices = true;
    }
}

void KC_VERTEX_ARRAY::fReleaseVertices()
{
    if (m_owns_vertices)
        delete[] m_vertices;
    m_vertices = nullptr;
    m_owns_vertices = false;
}

void KC_VERTEX_ARRAY::fReleaseIndices()
{
    if (m_owns_indices)
        delete[] m_indices;
    m_indices = nullptr;
    m_owns_indices = false;
}

void KC_VERTEX_ARRAY::fAllocate(int32_t count)
{
    fReleaseVertices();
    // A negative count becomes 0 and leaves no vertices; each new vertex starts from its member
    // defaults.
    m_vertex_count = std::max(count, 0);
    if (m_vertex_count > 0)
    {
        m_vertices = new KC_VERTEX[m_vertex_count];
        m_owns_vertices = true;
    }
}

void KC_VERTEX_ARRAY::fSetVertices(KC_VERTEX* vertices, int32_t count)
{
    // Owned vertices are freed before the caller's pointer is adopted as unowned.
    fReleaseVertices();
    m_vertices = vertices;
    m_vertex_count = vertices ? std::max(count, 0) : 0;
}

void KC_VERTEX_ARRAY::fSetIndices(uint16_t* indices, int32_t count)
{
    fReleaseIndices();
    m_indices = indices;
    m_index_count = indices ? std::max(count, 0) : 0;
}

KC_VERTEX* KC_VERTEX_ARRAY::fGetVertex(int32_t index) const
{
    if (!m_vertices || index < 0 || index >= m_vertex_count)
        return nullptr;
    return &m_vertices[index];
}

void KC_VERTEX_ARRAY::fSetColor(KC_COLOR colour)
{
    for (int32_t i = 0; i < m_vertex_count; ++i)
        m_vertices[i].colour = colour;
}

KC_COLOR KC_VERTEX_ARRAY::fGetColor() const
{
    return m_vertices && m_vertex_count > 0 ? m_vertices[0].colour : KC_COLOR();
}

void KC_VERTEX_ARRAY::fTranslate(float dx, float dy, float dz)
{
    for (int32_t i = 0; i < m_vertex_count; ++i)
    {
        m_vertices[i].x += dx;
        m_vertices[i].y += dy;
        m_vertices[i].z += dz;
    }
}

namespace
{
// (a, b) := (a c - b s, a s + b c) over every vertex; skipped for a zero angle.
template <typename FIRST, typename SECOND>
void fTurnPairs(KC_VERTEX* vertices, int32_t count, float angle, FIRST first, SECOND second)
{
    if (angle == 0.0f)
        return;
    const float c = std::cos(angle), s = std::sin(angle);
    for (int32_t i = 0; i < count; ++i)
    {
        // The accessors return references, so one loop turns whichever pair of coordinates it is
        // given.
        float& a = first(vertices[i]);
        float& b = second(vertices[i]);
        // The old values are kept so that b uses a's value from before the turn: at angle π/2, (1,
        // 0) becomes (0, 1).
        const float oldA = a, oldB = b;
        a = oldA * c - oldB * s;
        b = oldA * s + oldB * c;
    }
}
} // namespace

void KC_VERTEX_ARRAY::fRotate(float ax, float ay, float az)
{
    auto x = [](KC_VERTEX& v) -> float& { return v.x; };
    auto y = [](KC_VERTEX& v) -> float& { return v.y; };
    auto z = [](KC_VERTEX& v) -> float& { return v.z; };
    // z turns the (x, y) pair, x turns the (z, y) pair and y turns the (x, z) pair, each about the
    // origin.
    fTurnPairs(m_vertices, m_vertex_count, az, x, y);
    fTurnPairs(m_vertices, m_vertex_count, ax, z, y);
    fTurnPairs(m_vertices, m_vertex_count, ay, x, z);
}

void KC_VERTEX_ARRAY::fScale(float cx, float cy, float cz, float sx, float sy, float sz)
{
    for (int32_t i = 0; i < m_vertex_count; ++i)
    {
        KC_VERTEX& v = m_vertices[i];
        // Scales about the centre: with cx = 1, x = 3 and sx = 2, x becomes 1 + 2 × 2 = 5.
        v.x = cx + (v.x - cx) * sx;
        v.y = cy + (v.y - cy) * sy;
        v.z = cz + (v.z - cz) * sz;
    }
}

void KC_VERTEX_ARRAY::fApplyTransform(const KS_TRANSFORM3& transform)
{
    const KC_VECTOR3& p = transform.m_position;
    const KC_VECTOR3& r = transform.m_rotation;
    const KC_VECTOR3& pivot = transform.m_pivot;
    const KC_VECTOR3& s = transform.m_scale;
    // Translation comes first, so the rotation then turns the moved vertices about the origin, not
    // about the position.
    fTranslate(p.x, p.y, p.z);
    fRotate(r.x, r.y, r.z);
    fScale(pivot.x, pivot.y, pivot.z, s.x, s.y, s.z);
}

void KC_VERTEX_ARRAY::fOffsetUV(float du, float dv)
{
    for (int32_t i = 0; i < m_vertex_count; ++i)
    {
        m_vertices[i].u += du;
        m_vertices[i].v += dv;
    }
}

void KC_VERTEX_ARRAY::fRotateUV(float angle, float cu, float cv)
{
    if (angle == 0.0f)
        return;
    const float c = std::cos(angle), s = std::sin(angle);
    for (int32_t i = 0; i < m_vertex_count; ++i)
    {
        KC_VERTEX& v = m_vertices[i];
        const float du = v.u - cu, dv = v.v - cv;
        // The same turn as for positions, but about (cu, cv): angle π/2 about (0.5, 0.5) takes (1,
        // 0.5) to (0.5, 1).
        v.u = cu + du * c - dv * s;
        v.v = cv + du * s + dv * c;
    }
}

void KC_VERTEX_ARRAY::fScaleUV(float cu, float cv, float su, float sv)
{
    for (int32_t i = 0; i < m_vertex_count; ++i)
    {
        KC_VERTEX& v = m_vertices[i];
        v.u = cu + (v.u - cu) * su;
        v.v = cv + (v.v - cv) * sv;
    }
}

void KC_VERTEX_ARRAY::fCloseLoop()
{
    if (m_vertices && m_vertex_count > 1)
        m_vertices[m_vertex_count - 1] = m_vertices[0];
}

void KC_VERTEX_ARRAY::fFree()
{
    fReleaseVertices();
    // The indices and their count are left as they are.
    m_vertex_count = 0;
}
} // namespace KEL
