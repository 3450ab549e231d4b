/*
 * A sprite is a mesh over four corner vertices held in the object, drawn as two triangles whose
 * indices every sprite shares. The quad is sized from the texture in pixel units, with UVs over
 * the whole picture, and a transform places it; the transform is either owned or borrowed. The UV,
 * size and pivot setters edit the quad or the transform in place. fDraw loads the transform's
 * world matrix into the renderer before drawing, while fDrawQuad overwrites the corners and draws
 * through KC_MESH::fDraw.
 */
#include "engine/render/kc_sprite.h"

#include "engine/core/ks_transform3.h"
#include "engine/render/kc_render_device.h"

namespace KEL
{
namespace
{
// Two triangles over the corners top-left, top-right, bottom-right, bottom-left; shared by every sprite.
uint16_t gQuadIndices[6] = {0, 1, 2, 0, 2, 3};
constexpr uint32_t kWhite = 0xFFFFFFFFu;
} // namespace

KC_SPRITE::KC_SPRITE(KC_TEXTURE* texture, KS_TRANSFORM3* transform)
{
    fInit(texture, transform);
}

KC_SPRITE::KC_SPRITE(const char* fileName, KS_TRANSFORM3* transform)
{
    fInit(kcRENDERER ? kcRENDERER->fLoadTexture(fileName) : nullptr, transform);
}

KC_SPRITE::KC_SPRITE(const KC_SPRITE& other) : KC_MESH()
{
    // A sprite that owns its transform is copied with a new owned transform holding the same
    // values; a borrowed transform is shared.
    const bool ownsTransform = other.m_owned_transform && other.m_transform == other.m_owned_transform;
    fInit(other.m_texture, ownsTransform ? nullptr : other.m_transform);
    if (ownsTransform)
    {
        *m_transform = *other.m_transform; // every field, the tag included
        m_transform->m_tag = other.m_transform->m_tag;
    }
    m_render_state = other.m_render_state;
}

KC_SPRITE::~KC_SPRITE() = default;

void KC_SPRITE::fInit(KC_TEXTURE* texture, KS_TRANSFORM3* transform)
{
    fSetVertices(m_quad, 4);
    fSetIndices(gQuadIndices, 6);
    m_render_state = KC_RENDER_STATE(kDefaultState);
    fSetTexture(texture);
    if (transform)
        m_transform = transform;
    else
    {
        m_owned_transform = new KS_TRANSFORM3;
        // The pivot is the texture's centre: a 64 x 32 texture gives (32, 16).
        m_owned_transform->fSetPivot(float(m_width) / 2.0f, float(m_height) / 2.0f, 0.0f);
        m_transform = m_owned_transform;
    }
}

void KC_SPRITE::fSetTexture(KC_TEXTURE* texture)
{
    m_texture = texture;
    // A null texture zeroes the size, collapsing the quad to a point.
    m_width = texture ? texture->m_width : 0;
    m_height = texture ? texture->m_height : 0;
    const float w = float(m_width), h = float(m_height);
    m_quad[0].fSetPosition(0.0f, 0.0f, 0.0f);
    m_quad[1].fSetPosition(w, 0.0f, 0.0f);
    m_quad[2].fSetPosition(w, h, 0.0f);
    m_quad[3].fSetPosition(0.0f, h, 0.0f);
    for (KC_VERTEX& vertex : m_quad)
    {
        vertex.nx = vertex.ny = vertex.nz = 0.0f;
        vertex.fSetColor(KC_COLOR(kWhite));
    }
    fSetUV(0.0f, 0.0f, 1.0f, 1.0f);
}

void KC_SPRITE::fSetUV(float u0, float v0, float u1, float v1)
{
    m_quad[0].fSetUV(u0, v0);
    m_quad[1].fSetUV(u1, v0);
    m_quad[2].fSetUV(u1, v1);
    m_quad[3].fSetUV(u0, v1);
}

void KC_SPRITE::fSetFrame(int columns, int rows, int index)
{
    if (columns <= 0 || rows <= 0)
        return; // no sheet to cut
    // Cells are counted row by row: 4 columns, 2 rows and index 5 give column 1, row 1 and UV
    // (0.25, 0.5) to (0.5, 1).
    const int column = index % columns;
    const int row = index / columns;
    const float cellU = 1.0f / float(columns);
    const float cellV = 1.0f / float(rows);
    const float u0 = float(column) * cellU;
    const float v0 = float(row) * cellV;
    fSetUV(u0, v0, u0 + cellU, v0 + cellV);
}

void KC_SPRITE::fSetUVPixels(int x0, int y0, int x1, int y1)
{
    if (!m_texture || m_texture->m_width <= 0 || m_texture->m_height <= 0)
        return;
    const float w = float(m_texture->m_width), h = float(m_texture->m_height);
    fSetUV(float(x0) / w, float(y0) / h, float(x1) / w, float(y1) / h);
}

void KC_SPRITE::fSetSize(int width, int height)
{
    // Only the right and bottom edges move, relative to corner 0; the UVs stay, so the picture
    // stretches.
    m_quad[1].x = m_quad[2].x = m_quad[0].x + float(width);
    m_quad[2].y = m_quad[3].y = m_quad[0].y + float(height);
}

void KC_SPRITE::fFitUV()
{
    if (!m_texture || m_texture->m_width <= 0 || m_texture->m_height <= 0)
        return;
    const int width = int(fGetWidth()), height = int(fGetHeight());
    // The UVs span as many texels as the quad has whole pixels: a 32-wide quad over a 64-wide
    // texture gets u1 = 0.5.
    fSetUV(0.0f, 0.0f, float(width) / float(m_texture->m_width), float(height) / float(m_texture->m_height));
}

float KC_SPRITE::fGetWidth() const
{
    return m_quad[1].x - m_quad[0].x;
}

float KC_SPRITE::fGetHeight() const
{
    return m_quad[2].y - m_quad[0].y;
}

void KC_SPRITE::fSetHotSpot(unsigned anchor, float dx, float dy)
{
    const float w = fGetWidth(), h = fGetHeight();
    fSetPivot(anchor, w, h, w / 2.0f, h / 2.0f, dx, dy);
}

void KC_SPRITE::fSetHotSpotTex(unsigned anchor, float dx, float dy)
{
    // The halves use integer division, so a 15-pixel width pivots at 7.
    fSetPivot(anchor, float(m_width), float(m_height), float(m_width / 2), float(m_height / 2), dx, dy);
}

void KC_SPRITE::fSetPivot(unsigned anchor, float width, float height, float halfWidth, float halfHeight,
                          float dx, float dy)
{
    // An anchor past kRightCentre, or a sprite without a transform, leaves the pivot unchanged.
    if (!m_transform || anchor > kRightCentre)
        return;
    // Horizontal and vertical place of each anchor: 0 start, 1 middle, 2 end.
    static const int kHorizontal[9] = {1, 0, 2, 0, 2, 1, 1, 0, 2};
    static const int kVertical[9] = {1, 0, 0, 2, 2, 0, 2, 1, 1};
    const float xs[3] = {0.0f, halfWidth, width};
    const float ys[3] = {0.0f, halfHeight, height};
    // Anchor 3 maps to horizontal 0 and vertical 2, giving the pivot (dx, height + dy).
    m_transform->m_pivot.x = dx + xs[kHorizontal[anchor]];
    m_transform->m_pivot.y = dy + ys[kVertical[anchor]];
}

void KC_SPRITE::fSetColors(KC_COLOR c0, KC_COLOR c1, KC_COLOR c2, KC_COLOR c3)
{
    m_quad[0].fSetColor(c0);
    m_quad[1].fSetColor(c1);
    m_quad[2].fSetColor(c2);
    m_quad[3].fSetColor(c3);
}

uint32_t KC_SPRITE::fGetColor(int index) const
{
    // Any index outside 0 to 3 returns 0.
    return index >= 0 && index < 4 ? m_quad[index].colour.fGetValue() : 0u;
}

void KC_SPRITE::fDraw(bool, bool, bool)
{
    if (!kcRENDERER)
        return;
    if (m_transform)
        kcRENDERER->fSetWorld(m_transform->fGetWorld());
    fDrawRaw();
}

void KC_SPRITE::fDrawPart(float x, float y, float u0, float v0, float u1, float v1, int width, int height)
{
    if (m_transform)
    {
        // The position, UVs and size stay set after this draw.
        m_transform->m_position.x = x;
        m_transform->m_position.y = y;
    }
    fSetUV(u0, v0, u1, v1);
    fSetSize(width, height);
    fDraw();
}

void KC_SPRITE::fDrawQuad(float x0, float y0, float u0, float v0, KC_COLOR c0, float x1, float y1, float u1,
                          float v1, KC_COLOR c1, float x2, float y2, float u2, float v2, KC_COLOR c2,
                          float x3, float y3, float u3, float v3, KC_COLOR c3)
{
    const float xs[4] = {x0, x1, x2, x3}, ys[4] = {y0, y1, y2, y3};
    const float us[4] = {u0, u1, u2, u3}, vs[4] = {v0, v1, v2, v3};
    const KC_COLOR colours[4] = {c0, c1, c2, c3};
    for (int i = 0; i < 4; ++i)
    {
        m_quad[i].x = xs[i];
        m_quad[i].y = ys[i];
        m_quad[i].fSetUV(us[i], vs[i]);
        m_quad[i].fSetColor(colours[i]);
    }
    // No world matrix is set here, so the quad uses the renderer's last one; the corners' z values
    // are kept.
    KC_MESH::fDraw();
}
} // namespace KEL
