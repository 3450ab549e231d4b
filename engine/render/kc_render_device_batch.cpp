// The batch of KC_RENDER_DEVICE: meshes appended with their vertices placed
// on the processor, one draw call per run of equal state and texture, the
// render-state word applied only where it differs, the point-sprite ring,
// rectangles and lines, and the device transforms.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/kc_result.h"
#include "engine/core/ks_transform3.h"
#include "engine/render/kc_camera.h"
#include "engine/render/kc_render_device.h"
#include "engine/render/kc_render_math.h"

namespace KEL
{
namespace
{
// The primitive sits in the state word shifted left by 12. The rectangle and 2D line states carry
// the screen-space bit, so fApplyState draws them with the screen matrices.
constexpr uint32_t kRectState = KC_RENDER_STATE::kScreenSpace | (KC_RENDER_STATE::kTriangles << 12);
constexpr uint32_t kLineState = KC_RENDER_STATE::kScreenSpace | (KC_RENDER_STATE::kLines << 12);
// Without the screen-space bit, 3D lines go through the world matrices and the active camera's
// view.
constexpr uint32_t kLine3DState = KC_RENDER_STATE::kLines << 12;

// How many vertices one primitive of the state takes (0: the state draws nothing).
int fVerticesPerPrimitive(int primitive)
{
    // A return of 0 makes fFlush drop the batch without a draw call and makes fDrawPointChunk draw
    // nothing. Callers that divide by it take max(1, ...) first.
    switch (primitive)
    {
    case KC_RENDER_STATE::kPoints:
    case KC_RENDER_STATE::kPointSprites:
        return 1;
    case KC_RENDER_STATE::kLines:
        return 2;
    case KC_RENDER_STATE::kTriangles:
        return 3;
    default:
        return 0;
    }
}

// Any count other than 2 or 3 maps to points, but fFlush only calls this for counts above 0.
KC_GL_BACKEND::KC_MODE fMode(int perPrimitive)
{
    return perPrimitive == 3 ? KC_GL_BACKEND::kModeTriangles
                             : (perPrimitive == 2 ? KC_GL_BACKEND::kModeLines : KC_GL_BACKEND::kModePoints);
}

// Compares bytes with a default-constructed matrix, so an entry of -0.0 counts as different. A
// false result only costs fAppend the per-vertex transform.
bool fIsIdentity(const KC_MATRIX& m)
{
    static const KC_MATRIX identity;
    return std::memcmp(m.m, identity.m, sizeof(m.m)) == 0;
}

// Textures have one level, so anisotropic filtering has nothing to add to
// linear filtering of screen-aligned sprites (and some drivers blur with it).
bool fIsLinear(int filter)
{
    // Everything except none and point filtering counts as linear, anisotropic included.
    // fSwitchState only asks about filters up to kFilterAnisotropic.
    return filter != KC_RENDER_STATE::kFilterNone && filter != KC_RENDER_STATE::kFilterPoint;
}
} // namespace

void KC_RENDER_DEVICE::fDraw(const KC_VERTEX* vertices, KC_TEXTURE* texture, const KC_RENDER_STATE* state,
                             int32_t vertexCount, const uint16_t* indices, int32_t indexCount)
{
    // Without a context nothing is recorded: no state, no texture, no vertices.
    if (!state || !vertices || vertexCount <= 0 || !fHasContext())
        return;
    // An index count without an index array is ignored, so the mesh is taken as unindexed.
    if (!indices)
        indexCount = 0;
    // Only unindexed meshes can be split, because cutting an index list could separate indices
    // from the vertices they name. Indexed meshes over the limit are dropped.
    if (vertexCount > kBatchVertices || indexCount > kBatchIndices)
    {
        // Larger than the whole batch: whole primitives at a time when that is
        // possible, never past the buffers.
        if (indexCount == 0)
            fDrawInPieces(vertices, texture, state, vertexCount);
        return;
    }
    // An untextured state ignores the texture argument, so passing one cannot split the batch.
    KC_TEXTURE* wanted = state->fIsTextured() ? texture : nullptr;
    // Unindexed meshes get one generated index per vertex in fAppend, so they need as many index
    // slots as vertices.
    int32_t indicesNeeded = indexCount > 0 ? indexCount : vertexCount;
    // Compared by id: a record at the address of one gone since, or a GL name
    // given again, may stand for another picture.
    const bool sameTexture = (wanted ? wanted->fGetId() : 0) == m_current_texture_id;
    // A change of state or texture, or a mesh that would overflow either buffer, closes the batch
    // first. For example, 8000 batched vertices plus a 300-vertex mesh makes 8300, which is more
    // than 8192, so the batch is flushed.
    if (*state != m_current_state || !sameTexture || m_vertex_count + vertexCount > kBatchVertices ||
        m_index_count + indicesNeeded > kBatchIndices)
    {
        fFlush();
        fApplyState(state);
        // Reads m_current_state after the apply, which equals *state whether or not anything
        // changed.
        fBindBatchTexture(m_current_state.fIsTextured() ? texture : nullptr);
    }
    fAppend(vertices, vertexCount, indices, indexCount);
}

void KC_RENDER_DEVICE::fDrawInPieces(const KC_VERTEX* vertices, KC_TEXTURE* texture,
                                     const KC_RENDER_STATE* state, int32_t vertexCount)
{
    // An unknown primitive counts as one vertex per primitive, so pieces are then a full 8192
    // vertices.
    int perPrimitive = std::max(1, fVerticesPerPrimitive(state->fGetPrimitive()));
    // Each piece holds whole primitives. For triangles the piece is 8192 - 8192 % 3 = 8190, so
    // 20000 vertices go as 8190, 8190 and 3620.
    int32_t piece = kBatchVertices - kBatchVertices % perPrimitive;
    for (int32_t start = 0; start < vertexCount; start += piece)
        fDraw(vertices + start, texture, state, std::min(piece, vertexCount - start), nullptr, 0);
}

void KC_RENDER_DEVICE::fAppend(const KC_VERTEX* vertices, int32_t vertexCount, const uint16_t* indices,
                               int32_t indexCount)
{
    // Fits in 16 bits because m_vertex_count never exceeds kBatchVertices (8192).
    const uint16_t base = uint16_t(m_vertex_count);
    // Indices are written before they are checked. A refused mesh leaves the counts unchanged, so
    // the next append overwrites these slots.
    uint16_t* indexOut = m_batch_indices.data() + m_index_count;
    if (indexCount > 0)
    {
        uint16_t highest = 0;
        for (int32_t i = 0; i < indexCount; ++i)
        {
            highest = std::max(highest, indices[i]);
            indexOut[i] = uint16_t(indices[i] + base);
        }
        // The flush, state change and texture bind that fDraw already made are kept.
        if (highest >= vertexCount)
            return; // an index past the mesh's vertices: refused, nothing kept
    }
    else
    {
        // A mesh without indices is drawn in order, whole primitives only;
        // indices of its own keep it apart from the meshes batched beside it.
        int perPrimitive = std::max(1, fVerticesPerPrimitive(m_current_state.fGetPrimitive()));
        // A trailing partial primitive gets no index. For example, 10 vertices drawn as triangles
        // give 9 indices; the tenth vertex is copied but never drawn.
        indexCount = vertexCount - vertexCount % perPrimitive;
        for (int32_t i = 0; i < indexCount; ++i)
            indexOut[i] = uint16_t(base + i);
    }
    KC_VERTEX* out = m_batch_vertices.data() + m_vertex_count;
    // With an identity batch matrix the vertices are copied unchanged, avoiding the per-vertex
    // multiply.
    if (m_batch_identity)
        std::memcpy(out, vertices, size_t(vertexCount) * sizeof(KC_VERTEX));
    else
    {
        const KC_MATRIX& m = m_batch_matrix;
        for (int32_t i = 0; i < vertexCount; ++i)
        {
            const KC_VERTEX& in = vertices[i];
            out[i] = in;
            // Row-vector convention: the position times the matrix, with the translation taken
            // from row 3. Only the position changes; colour and UV are copied as they are.
            out[i].x = in.x * m.m[0][0] + in.y * m.m[1][0] + in.z * m.m[2][0] + m.m[3][0];
            out[i].y = in.x * m.m[0][1] + in.y * m.m[1][1] + in.z * m.m[2][1] + m.m[3][1];
            out[i].z = in.x * m.m[0][2] + in.y * m.m[1][2] + in.z * m.m[2][2] + m.m[3][2];
        }
    }
    // The listener sees vertices after placement, and only inside a screen frame, not during a
    // render-target pass.
    if (m_draw_listener && m_frame_state == kInsideFrame)
        m_draw_listener->fOnMesh(out, vertexCount,
                                 m_current_state.fIsTextured() ? m_current_texture : nullptr);
    m_index_count += indexCount;
    m_vertex_count += vertexCount;
}

void KC_RENDER_DEVICE::fFlush()
{
    if (m_vertex_count == 0)
        return;
    int primitive = m_current_state.fGetPrimitive();
    int perPrimitive = fVerticesPerPrimitive(primitive);
    // Trims the indices to whole primitives. An undrawable primitive gives 0, which discards the
    // batch without a draw call.
    int32_t indexCount = perPrimitive > 0 ? m_index_count - m_index_count % perPrimitive : 0;
    if (indexCount > 0)
    {
        // Transforms and the textured and point-sprite switches must be set before the draw reads
        // them.
        fPrepareDraw(primitive);
        m_backend->fUploadVertices(m_batch_vertices.data(), m_vertex_count);
        m_backend->fUploadIndices(m_batch_indices.data(), indexCount);
        m_backend->fDrawIndexed(fMode(perPrimitive), indexCount);
        // Counts the vertices uploaded, not the indices drawn.
        fCountDraw(m_vertex_count);
    }
    m_vertex_count = 0;
    m_index_count = 0;
}

void KC_RENDER_DEVICE::fPrepareDraw(int primitive)
{
    fUploadTransformsIfChanged();
    // A texture name of 0 means no texture, so the shader draws colour only.
    m_backend->fSetTextured(m_current_texture_name != 0);
    m_backend->fSetPointSprite(primitive == KC_RENDER_STATE::kPointSprites);
}

void KC_RENDER_DEVICE::fCountDraw(int32_t vertexCount)
{
    m_stats.m_draw_calls += 1;
    m_stats.m_vertices += vertexCount;
}

bool KC_RENDER_DEVICE::fApplyState(const KC_RENDER_STATE* state)
{
    if (!state || *state == m_current_state)
        return false;
    // The new word is copied before flushing, and the XOR marks every bit that differs.
    const KC_RENDER_STATE next = *state;
    const uint32_t changed = next.m_value ^ m_current_state.m_value;
    // The flush must come first, so batched vertices are drawn under the state they were added
    // with.
    fFlush();
    // A device without a context keeps the word and touches no GL.
    int64_t calls = fHasContext() ? fSwitchState(changed, next) : 0;
    // Point sprites need no switch of their own: the shader takes the
    // sprite's coordinates when the batch is drawn as point sprites.
    m_current_state = next;
    // Crossing between screen and world space swaps the transforms, which is counted as one call.
    if (changed & KC_RENDER_STATE::kScreenSpace)
    {
        if (next.fIsScreenSpace())
            fUseScreenMatrices();
        else
            fUseWorldMatrices();
        calls += 1;
    }
    // Counted even without a context, when no GL call was made.
    m_stats.m_state_changes += 1;
    m_stats.m_gl_state_calls += calls;
    return true;
}

int64_t KC_RENDER_DEVICE::fSwitchState(uint32_t changed, const KC_RENDER_STATE& next)
{
    int64_t calls = 0;
    // When the blend-off bit turns on, blending goes off whatever the alpha-blend bit says.
    // Otherwise, only a change of the alpha-blend bit sets blending, and it follows that bit.
    if ((changed & KC_RENDER_STATE::kBlendOff) && next.fHas(KC_RENDER_STATE::kBlendOff))
    {
        m_backend->fSetBlending(false);
        calls += 1;
    }
    else if (changed & KC_RENDER_STATE::kAlphaBlend)
    {
        m_backend->fSetBlending(next.fHas(KC_RENDER_STATE::kAlphaBlend));
        calls += 1;
    }
    if (changed & KC_RENDER_STATE::kAdditive)
    {
        m_backend->fSetAdditive(next.fHas(KC_RENDER_STATE::kAdditive));
        calls += 1;
    }
    if (changed & KC_RENDER_STATE::kDepthTest)
    {
        m_backend->fSetDepthTest(next.fHas(KC_RENDER_STATE::kDepthTest));
        calls += 1;
    }
    // Filter values above kFilterAnisotropic leave the current filtering as it is.
    if ((changed & KC_RENDER_STATE::kFilterMask) && next.fGetFilter() <= KC_RENDER_STATE::kFilterAnisotropic)
    {
        m_backend->fSetLinearFilter(fIsLinear(next.fGetFilter()));
        calls += 2; // magnification and minification
    }
    return calls;
}

// Every call binds and is counted, even when the texture name is unchanged. Callers check the
// context before calling.
void KC_RENDER_DEVICE::fBindBatchTexture(KC_TEXTURE* texture)
{
    m_current_texture = texture;
    m_current_texture_id = texture ? texture->fGetId() : 0;
    // The GL name is what gets bound, and the id is what fDraw compares to decide whether to split
    // the batch.
    m_current_texture_name = texture ? texture->m_texture : 0;
    m_backend->fBindTexture(m_current_texture_name);
    m_stats.m_texture_binds += 1;
}

// Unlike a bind, this is not counted, and it makes no GL call without a context.
void KC_RENDER_DEVICE::fUnbindBatchTexture()
{
    m_current_texture = nullptr;
    m_current_texture_id = 0;
    m_current_texture_name = 0;
    if (fHasContext())
        m_backend->fBindTexture(0);
}

// ---- device transforms -----------------------------------------------------

void KC_RENDER_DEVICE::fSetDeviceTransforms(const KC_MATRIX& world, const KC_MATRIX& view,
                                            const KC_MATRIX& projection)
{
    fFlush(); // batched vertices are drawn with the transforms they were batched under
    m_device_world = world;
    m_device_view = view;
    m_device_projection = projection;
    // The upload waits until the next draw, in fUploadTransformsIfChanged.
    m_transforms_changed = true;
}

void KC_RENDER_DEVICE::fSetDeviceView(const KC_MATRIX& view)
{
    fSetDeviceTransforms(m_device_world, view, m_device_projection);
}

void KC_RENDER_DEVICE::fUploadTransformsIfChanged()
{
    if (!m_transforms_changed)
        return;
    // One combined matrix is uploaded: world times view times projection, in row-vector order.
    m_backend->fSetMatrix(
        RENDER_MATH::fMultiply(RENDER_MATH::fMultiply(m_device_world, m_device_view), m_device_projection));
    m_transforms_changed = false;
}

void KC_RENDER_DEVICE::fUseScreenMatrices()
{
    // Inside a render-target pass screen drawing keeps the target's camera.
    if (m_current_target)
        fSetDeviceTransforms(m_screen_world, *m_current_target->m_view, *m_current_target->m_projection);
    else
        fSetDeviceTransforms(m_screen_world, m_screen_view, m_screen_projection);
}

void KC_RENDER_DEVICE::fUseWorldMatrices()
{
    // The active camera's view applies only outside render-target passes. The projection stays
    // whatever is current.
    const KC_MATRIX& view =
        m_active_camera && !m_current_target ? m_active_camera->fGetView() : m_device_view;
    fSetDeviceTransforms(m_world, view, m_device_projection);
}

void KC_RENDER_DEVICE::fSetBatchMatrix(const KC_MATRIX& matrix)
{
    m_batch_matrix = matrix;
    m_batch_identity = fIsIdentity(matrix);
}

// The pivot lands on the position. For example, with pivot x 10, no rotation and scale 2, row 3
// gives -10 * 2 + position.x, so x = 10 maps to position.x.
void KC_RENDER_DEVICE::fSetWorld(const KS_TRANSFORM3& t)
{
    const KC_VECTOR3& pivot = t.m_pivot;
    const KC_VECTOR3& rotation = t.m_rotation;
    const KC_VECTOR3& scale = t.m_scale;
    const KC_VECTOR3& position = t.m_position;
    if (rotation.x == 0.0f && rotation.y == 0.0f)
    {
        // The usual 2D case, composed directly: pivot, turn in the plane, scale, position.
        float c = 1.0f, s = 0.0f;
        // The trigonometry is skipped when there is no turn; c = 1 and s = 0 then give a pure
        // scale.
        if (rotation.z != 0.0f)
        {
            c = float(std::cos(double(rotation.z)));
            s = float(std::sin(double(rotation.z)));
        }
        KC_MATRIX& m = m_batch_matrix;
        m.m[0][0] = c * scale.x, m.m[0][1] = s * scale.y, m.m[0][2] = 0.0f, m.m[0][3] = 0.0f;
        m.m[1][0] = -s * scale.x, m.m[1][1] = c * scale.y, m.m[1][2] = 0.0f, m.m[1][3] = 0.0f;
        m.m[2][0] = 0.0f, m.m[2][1] = 0.0f, m.m[2][2] = scale.z, m.m[2][3] = 0.0f;
        // Row 3 is the position minus the pivot passed through rotation and scale, combined in one
        // step.
        m.m[3][0] = -pivot.x * m.m[0][0] - pivot.y * m.m[1][0] + position.x;
        m.m[3][1] = -pivot.x * m.m[0][1] - pivot.y * m.m[1][1] + position.y;
        m.m[3][2] = -pivot.z * scale.z + position.z;
        m.m[3][3] = 1.0f;
        m_batch_identity = fIsIdentity(m);
        return;
    }
    // The general case builds the same order from matrices, applied left to right to row vectors:
    // move by -pivot, yaw-pitch-roll (y, x, z), scale, then move to the position.
    KC_MATRIX matrix = RENDER_MATH::fMultiply(RENDER_MATH::fTranslation(-pivot.x, -pivot.y, -pivot.z),
                                              RENDER_MATH::fYawPitchRoll(rotation.y, rotation.x, rotation.z));
    matrix = RENDER_MATH::fMultiply(matrix, RENDER_MATH::fScaling(scale.x, scale.y, scale.z));
    fSetBatchMatrix(
        RENDER_MATH::fMultiply(matrix, RENDER_MATH::fTranslation(position.x, position.y, position.z)));
}

// Accumulates onto m_world, not the batch matrix, in this order: pivot, rotation, position, then
// scale. The scale therefore also scales the position. Only the pivot x and the position y are
// negated. The result applies at once, which flushes the batch.
void KC_RENDER_DEVICE::fMultiplyWorld(const KS_TRANSFORM3& t)
{
    KC_MATRIX matrix =
        RENDER_MATH::fMultiply(m_world, RENDER_MATH::fTranslation(-t.m_pivot.x, t.m_pivot.y, t.m_pivot.z));
    matrix = RENDER_MATH::fMultiply(
        matrix, RENDER_MATH::fYawPitchRoll(t.m_rotation.y, t.m_rotation.x, t.m_rotation.z));
    matrix = RENDER_MATH::fMultiply(
        matrix, RENDER_MATH::fTranslation(t.m_position.x, -t.m_position.y, t.m_position.z));
    m_world = RENDER_MATH::fMultiply(matrix, RENDER_MATH::fScaling(t.m_scale.x, t.m_scale.y, t.m_scale.z));
    fSetDeviceTransforms(m_world, m_device_view, m_device_projection);
}

// ---- rectangles and lines ---------------------------------------------------

void KC_RENDER_DEVICE::fDrawRect(int x, int y, KC_COLOR colour, float side)
{
    // The static arrays are refilled on every call. fAppend copies them into the batch, so nothing
    // refers to them after fDraw returns.
    static KC_VERTEX vertices[4];
    static const uint16_t indices[6] = {0, 1, 2, 2, 3, 0};
    static const KC_RENDER_STATE state(kRectState);
    // On the plane z = 0, where the screen camera is pixel-exact.
    float left = float(x), top = float(y);
    vertices[0].fSetPosition(left, top, 0.0f);
    vertices[1].fSetPosition(left + side, top, 0.0f);
    vertices[2].fSetPosition(left + side, top + side, 0.0f);
    vertices[3].fSetPosition(left, top + side, 0.0f);
    for (KC_VERTEX& vertex : vertices)
        vertex.fSetColor(colour);
    // Resets the batch matrix to identity, so any earlier fSetWorld no longer applies to later
    // draws.
    fSetBatchMatrix(KC_MATRIX());
    fDraw(vertices, nullptr, &state, 4, indices, 6);
}

void KC_RENDER_DEVICE::fDrawLine(int x1, int y1, int x2, int y2, KC_COLOR colour)
{
    static KC_VERTEX vertices[2];
    static const uint16_t indices[2] = {0, 1};
    static const KC_RENDER_STATE state(kLineState);
    // Through the pixel centres, so that the line lights the pixels it names.
    vertices[0].fSetPosition(float(x1) + 0.5f, float(y1) + 0.5f, 0.0f);
    vertices[1].fSetPosition(float(x2) + 0.5f, float(y2) + 0.5f, 0.0f);
    for (KC_VERTEX& vertex : vertices)
    {
        vertex.fSetColor(colour);
        vertex.fSetUV(0.0f, 0.0f);
    }
    fSetBatchMatrix(KC_MATRIX());
    fDraw(vertices, nullptr, &state, 2, indices, 2);
}

void KC_RENDER_DEVICE::fDrawLine3D(float x1, float y1, float z1, float x2, float y2, float z2,
                                   KC_COLOR colour)
{
    static KC_VERTEX vertices[2];
    static const uint16_t indices[2] = {0, 1};
    static const KC_RENDER_STATE state(kLine3DState);
    vertices[0].fSetPosition(x1, y1, z1);
    vertices[1].fSetPosition(x2, y2, z2);
    for (KC_VERTEX& vertex : vertices)
    {
        vertex.fSetColor(colour);
        vertex.fSetUV(0.0f, 0.0f);
    }
    fSetBatchMatrix(KC_MATRIX());
    fDraw(vertices, nullptr, &state, 2, indices, 2);
}

int KC_RENDER_DEVICE::fCreateQuadBuffer()
{
    if (!fHasContext())
        return KC_RESULT_FAIL;
    // The previous buffer is deleted first, so repeated calls keep only one.
    m_backend->fDeleteVertexBuffer(m_quad_buffer);
    m_quad_buffer = m_backend->fCreateVertexBuffer(4 * sizeof(KC_VERTEX));
    return m_quad_buffer != 0 ? 0 : KC_RESULT_FAIL;
}

// ---- point sprites ------------------------------------------------------------

void KC_RENDER_DEVICE::fDrawPoints(const KC_POINT_VERTEX* points, int32_t count, KC_TEXTURE* texture,
                                   const KC_RENDER_STATE* state)
{
    if (!fBeginPoints(points && count > 0, texture, state))
        return;
    for (int32_t i = 0; i < count; ++i)
        fAddPoint(points[i]);
    fEndPoints();
}

bool KC_RENDER_DEVICE::fBeginPoints(bool any, KC_TEXTURE* texture, const KC_RENDER_STATE* state)
{
    // Flushes even when nothing will be drawn, so pending meshes are drawn before any point state
    // change.
    fFlush();
    if (!any || !state || !fHasContext())
        return false;
    fApplyState(state);
    fBindBatchTexture(m_current_state.fIsTextured() ? texture : nullptr);
    // The offset wraps here, once the previous run has left it at or past the capacity.
    if (m_point_offset >= kPointCapacity)
        m_point_offset = 0;
    m_point_count = 0;
    return true;
}

void KC_RENDER_DEVICE::fAddPoint(const KC_POINT_VERTEX& point)
{
    // Points are always staged from the start of m_points and are drawn once 512 of them are
    // collected.
    m_points[size_t(m_point_count)] = point;
    m_point_count += 1;
    if (m_point_count == kPointChunk)
    {
        fDrawPointChunk();
        // Only the offset's value is kept; the upload always starts at m_points[0]. The offset
        // wraps after 4096 / 512 = 8 chunks.
        m_point_offset += kPointChunk;
        if (m_point_offset >= kPointCapacity)
            m_point_offset = 0;
        m_point_count = 0;
    }
}

void KC_RENDER_DEVICE::fEndPoints()
{
    if (m_point_count > 0)
        fDrawPointChunk();
    // A partial last chunk still advances the offset by a full chunk. For example, 700 points from
    // 0 draw 512 and then 188, leaving the offset at 1024.
    m_point_offset += kPointChunk;
    m_point_count = 0;
}

void KC_RENDER_DEVICE::fDrawPointChunk()
{
    int primitive = m_current_state.fGetPrimitive();
    // A state that is not a drawable primitive skips the upload and the draw, and the caller still
    // resets the count.
    if (fVerticesPerPrimitive(primitive) == 0)
        return;
    fPrepareDraw(primitive);
    m_backend->fUploadPoints(m_points.data(), m_point_count);
    m_backend->fDrawPoints(m_point_count);
    fCountDraw(m_point_count);
}
} // namespace KEL
