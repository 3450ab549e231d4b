#pragma once
// The drawable base of the engine: vertices with 16-bit indices, a texture, a
// render state and an optional transform, drawn through the renderer's batch.
// The mesh holds its texture and transform without owning them (a transform it
// makes for itself in fCopyTransform is its own).
#include <cstdint>

#include "engine/core/kc_color.h"
#include "engine/core/kc_vector2.h"
#include "engine/core/kc_vertex_array.h"
#include "engine/render/kc_render_state.h"

namespace KEL
{
class KC_TEXTURE;
class KS_TRANSFORM3;

class KC_MESH : public KC_VERTEX_ARRAY
{
  public:
    KC_TEXTURE* m_texture = nullptr;
    KC_RENDER_STATE m_render_state;
    KS_TRANSFORM3* m_transform = nullptr;

    KC_MESH() = default;
    // Takes the arrays and pointers as given; the caller keeps the storage.
    KC_MESH(KC_VERTEX* vertices, int32_t vertexCount, KC_TEXTURE* texture, KS_TRANSFORM3* transform,
            uint16_t* indices, int32_t indexCount);
    // Makes vertexCount default vertices of the mesh's own.
    KC_MESH(int32_t vertexCount, KC_TEXTURE* texture, KS_TRANSFORM3* transform, uint16_t* indices,
            int32_t indexCount);
    KC_MESH(const KC_MESH&) = delete;
    KC_MESH& operator=(const KC_MESH&) = delete;
    ~KC_MESH();

    // Appends the mesh to the batch as the batch matrix stands.
    void fDrawRaw();
    // Placed by the mesh's own transform (its own values, no parent chain) when it has one.
    void fDraw();
    // Draws once at that place, angle and scale (scale y 0 = scale x), then
    // puts the transform back (its z position and z scale come back as 0 and 1).
    void fDrawAt(float x, float y, float angle, float scaleX, float scaleY);
    void fDrawAtInline(float x, float y, float angle, float scaleX, float scaleY)
    {
        fDrawAt(x, y, angle, scaleX, scaleY);
    }

    // These need a transform; without one they change nothing.
    void fSetPosition(float x, float y, float z);
    void fSetXY(float x, float y) { fSetPosition(x, y, 0.0f); }
    KC_VECTOR2 fGetPosition() const;
    void fSetAngle(float angle);
    // Scale y 0 stands for scale x.
    void fSetScale(float scaleX, float scaleY, float scaleZ);

    void fSetColor(KC_COLOR colour) { KC_VERTEX_ARRAY::fSetColor(colour); }
    void fSetColorAll(const KC_COLOR& colour) { KC_VERTEX_ARRAY::fSetColor(colour); }
    void fSetVertexColor(KC_COLOR colour, int32_t index);

    KC_TEXTURE* fGetTexture() const { return m_texture; }
    void fReplaceTexture(KC_TEXTURE* texture) { m_texture = texture; }
    KS_TRANSFORM3* fGetTransform() const { return m_transform; }
    // Null keeps the old transform and answers null; else the mesh uses it from now on.
    KS_TRANSFORM3* fSetTransform(KS_TRANSFORM3* transform);
    // Stores the transform (null allowed) and answers the previous one.
    KS_TRANSFORM3* fSwapTransform(KS_TRANSFORM3* transform);
    // Copies pivot, rotation, scale and position (not the parent) into the
    // mesh's transform, making one of its own when it has none.
    void fCopyTransform(const KS_TRANSFORM3& source);

  protected:
    // A transform the mesh made and deletes, whatever it points at later.
    KS_TRANSFORM3* m_owned_transform = nullptr;
};
} // namespace KEL
