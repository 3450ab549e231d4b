/*
 * Draws a KC_MESH by handing its arrays, texture and render state to the global renderer, first
 * setting the world matrix from the mesh's transform when it has one. The position, angle and
 * scale setters forward to that transform and do nothing without it. fCopyTransform may create a
 * transform the mesh owns, which only the destructor deletes.
 */
#include "engine/render/kc_mesh.h"

#include "engine/core/ks_transform3.h"
#include "engine/render/kc_render_device.h"

namespace KEL
{
KC_MESH::KC_MESH(KC_VERTEX* vertices, int32_t vertexCount, KC_TEXTURE* texture, KS_TRANSFORM3* transform,
                 uint16_t* indices, int32_t indexCount)
    : KC_VERTEX_ARRAY(vertices, vertexCount, indices, indexCount), m_texture(texture), m_transform(transform)
{
}

KC_MESH::KC_MESH(int32_t vertexCount, KC_TEXTURE* texture, KS_TRANSFORM3* transform, uint16_t* indices,
                 int32_t indexCount)
    : m_texture(texture), m_transform(transform)
{
    fAllocate(vertexCount);
    fSetIndices(indices, indexCount);
}

KC_MESH::~KC_MESH()
{
    // Only the transform made in fCopyTransform is deleted, because m_transform may have been
    // pointed elsewhere by fSetTransform or fSwapTransform.
    delete m_owned_transform;
}

void KC_MESH::fDrawRaw()
{
    // Nothing is drawn when no renderer exists.
    if (kcRENDERER)
        kcRENDERER->fDraw(m_vertices, m_texture, &m_render_state, m_vertex_count, m_indices, m_index_count);
}

void KC_MESH::fDraw()
{
    if (m_transform && kcRENDERER)
        kcRENDERER->fSetWorld(*m_transform);
    fDrawRaw();
}

void KC_MESH::fDrawAt(float x, float y, float angle, float scaleX, float scaleY)
{
    if (!m_transform)
        return;
    KS_TRANSFORM3& t = *m_transform;
    // The values are saved so the transform can be restored after the draw. Rotation is assigned
    // back whole, but position z and scale z return as 0 and 1 because the setters are called with
    // those values.
    const KC_VECTOR3 keptPosition = t.m_position;
    const KC_VECTOR3 keptRotation = t.m_rotation;
    const KC_VECTOR3 keptScale = t.m_scale;
    t.fSetPosition(x, y, 0.0f);
    t.fSetRotation(0.0f, 0.0f, angle);
    // For example, fDrawAt(10, 20, 0.5, 2, 0) draws at scale 2 by 2.
    t.fSetScale(scaleX, scaleY != 0.0f ? scaleY : scaleX, 1.0f);
    fDraw();
    t.fSetPosition(keptPosition.x, keptPosition.y, 0.0f);
    t.m_rotation = keptRotation;
    t.fSetScale(keptScale.x, keptScale.y, 1.0f);
}

void KC_MESH::fSetPosition(float x, float y, float z)
{
    if (m_transform)
        m_transform->fSetPosition(x, y, z);
}

KC_VECTOR2 KC_MESH::fGetPosition() const
{
    return m_transform ? m_transform->fGetPosition() : KC_VECTOR2(0.0f, 0.0f);
}

void KC_MESH::fSetAngle(float angle)
{
    if (m_transform)
        m_transform->fSetAngle(angle);
}

void KC_MESH::fSetScale(float scaleX, float scaleY, float scaleZ)
{
    if (m_transform)
        m_transform->fSetScale(scaleX, scaleY != 0.0f ? scaleY : scaleX, scaleZ);
}

void KC_MESH::fSetVertexColor(KC_COLOR colour, int32_t index)
{
    if (KC_VERTEX* vertex = fGetVertex(index))
        vertex->fSetColor(colour);
}

KS_TRANSFORM3* KC_MESH::fSetTransform(KS_TRANSFORM3* transform)
{
    if (!transform)
        return nullptr;
    m_transform = transform;
    return transform;
}

KS_TRANSFORM3* KC_MESH::fSwapTransform(KS_TRANSFORM3* transform)
{
    KS_TRANSFORM3* previous = m_transform;
    m_transform = transform;
    return previous;
}

void KC_MESH::fCopyTransform(const KS_TRANSFORM3& source)
{
    if (!m_transform)
    {
        if (!m_owned_transform)
            m_owned_transform = new KS_TRANSFORM3;
        m_transform = m_owned_transform;
    }
    // The parent is saved before the whole-object assignment and put back afterwards, so copying
    // from a transform in another hierarchy never reparents this one.
    KS_TRANSFORM3* parent = m_transform->m_parent;
    *m_transform = source; // copies the values, keeps the tag
    m_transform->m_tag = source.m_tag;
    m_transform->m_parent = parent;
}
} // namespace KEL
