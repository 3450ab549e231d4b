#pragma once
// Vertices and 16-bit indices with their counts, and whole-array edits.
// Storage made by the array (fAllocate, copying) is the array's own and is
// freed with it; storage handed in (fSetVertices, fSetIndices, the four-value
// constructor) stays its caller's and is never freed here.
#include <cstdint>

#include "engine/core/kc_vertex.h"

namespace KEL
{
class KS_TRANSFORM3;

class KC_VERTEX_ARRAY
{
  public:
    KC_VERTEX* m_vertices = nullptr;
    int32_t m_vertex_count = 0;
    uint16_t* m_indices = nullptr;
    int32_t m_index_count = 0;

    KC_VERTEX_ARRAY() = default;
    KC_VERTEX_ARRAY(KC_VERTEX* vertices, int32_t vertexCount, uint16_t* indices, int32_t indexCount);
    // Deep copies: the copy owns storage of its own.
    KC_VERTEX_ARRAY(const KC_VERTEX_ARRAY& other);
    KC_VERTEX_ARRAY& operator=(const KC_VERTEX_ARRAY& other);
    ~KC_VERTEX_ARRAY();

    // Replaces the vertices with `count` new ones of the array's own; the
    // indices are untouched. Caller-owned vertices are let go, not freed.
    void fAllocate(int32_t count);
    void fSetVertices(KC_VERTEX* vertices, int32_t count);
    void fSetIndices(uint16_t* indices, int32_t count);
    int32_t fGetVertexCount() const { return m_vertex_count; }
    int32_t fGetIndexCount() const { return m_index_count; }
    // Null outside 0 .. count - 1.
    KC_VERTEX* fGetVertex(int32_t index) const;

    void fSetColor(KC_COLOR colour);
    // The colour of vertex 0; an empty array answers 0.
    KC_COLOR fGetColor() const;
    void fTranslate(float dx, float dy, float dz);
    // Turns about the origin: z first, then x, then y; a zero angle is skipped.
    void fRotate(float ax, float ay, float az);
    void fScale(float cx, float cy, float cz, float sx, float sy, float sz);
    // Adds the position, turns by the rotation, scales about the pivot.
    void fApplyTransform(const KS_TRANSFORM3& transform);
    void fOffsetUV(float du, float dv);
    void fRotateUV(float angle, float cu, float cv);
    void fScaleUV(float cu, float cv, float su, float sv);
    // Copies vertex 0 over the last one, for closed line strips.
    void fCloseLoop();
    // Lets go of the vertices, freeing them when they are the array's own.
    void fFree();

  private:
    void fReleaseVertices();
    void fReleaseIndices();
    void fCopyFrom(const KC_VERTEX_ARRAY& other);

    bool m_owns_vertices = false;
    bool m_owns_indices = false;
};
} // namespace KEL
