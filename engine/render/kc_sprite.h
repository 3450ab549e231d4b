#pragma once
// The textured quad every screen is built from: a four-vertex mesh over a
// texture with a size, a texture rectangle or a cell of a sprite sheet,
// per-corner colours, a hot spot (the transform's pivot) at one of nine
// anchors, and switches for filtering and additive blending. Drawn with its
// transform combined through the parent chain.
#include <cstdint>

#include "engine/core/kc_color.h"
#include "engine/render/kc_mesh.h"

namespace KEL
{
class KC_SPRITE : public KC_MESH
{
  public:
    // Anchors of the hot spot.
    enum KC_ANCHOR : unsigned
    {
        kCentre = 0,
        kTopLeft = 1,
        kTopRight = 2,
        kBottomLeft = 3,
        kBottomRight = 4,
        kTopCentre = 5,
        kBottomCentre = 6,
        kLeftCentre = 7,
        kRightCentre = 8,
    };

    // Alpha blending, anisotropic filter; textured triangles.
    static constexpr uint32_t kDefaultState = 0x2432;

    // The quad at the texture's size. With a transform the sprite uses it as
    // it is (not owned); without one it makes its own, pivot at the texture's centre.
    KC_SPRITE(KC_TEXTURE* texture, KS_TRANSFORM3* transform);
    // The texture loaded straight from the file (relative to the working
    // folder); the renderer's default texture when it cannot be loaded.
    KC_SPRITE(const char* fileName, KS_TRANSFORM3* transform);
    // Same texture and render state, a fresh quad at the texture's size; an
    // owned transform is copied, a shared one shared.
    KC_SPRITE(const KC_SPRITE& other);
    KC_SPRITE& operator=(const KC_SPRITE&) = delete;
    ~KC_SPRITE();

    // Texture and stored size := the texture's; the quad is rebuilt at that size.
    void fSetTexture(KC_TEXTURE* texture);
    // Texture rectangle of the corners; u0 > u1 mirrors the picture.
    void fSetUV(float u0, float v0, float u1, float v1);
    // Cell `index` of a columns x rows sheet, counted row by row from the top left.
    void fSetFrame(int columns, int rows, int index);
    void fSetUVPixels(int x0, int y0, int x1, int y1);
    // The quad's size, measured from its top-left corner.
    void fSetSize(int width, int height);
    // One texel per pixel from the texture's top-left corner.
    void fFitUV();
    float fGetWidth() const;
    float fGetHeight() const;
    // Pivot at the anchor of the current size plus (dx, dy); anchors above 8 change nothing.
    void fSetHotSpot(unsigned anchor, float dx, float dy);
    // The same with the stored texture size, halved in whole pixels.
    void fSetHotSpotTex(unsigned anchor, float dx, float dy);

    void fSetColor(KC_COLOR colour) { KC_MESH::fSetColor(colour); }
    // Top-left, top-right, bottom-right, bottom-left.
    void fSetColors(KC_COLOR c0, KC_COLOR c1, KC_COLOR c2, KC_COLOR c3);
    // The packed colour of a corner; 0 outside 0..3.
    uint32_t fGetColor(int index) const;
    // White without alpha, so that a later fade needs only the alpha byte.
    void fMakeTransparent() { KC_MESH::fSetColor(KC_COLOR(0x00FFFFFFu)); }
    void fSetFilter(int filter) { m_render_state.fSetFilter(filter); }
    void fSetAdditiveOn() { m_render_state.fSet(KC_RENDER_STATE::kAdditive, true); }
    void fSetAdditiveOff() { m_render_state.fSet(KC_RENDER_STATE::kAdditive, false); }

    // Draws with the transform's world value (its parent chain included); the flags change nothing.
    void fDraw(bool skipTranslation = false, bool skipRotation = false, bool skipScale = false);
    // Position, texture rectangle and size, then fDraw: one glyph of a font.
    void fDrawPart(float x, float y, float u0, float v0, float u1, float v1, int width, int height);
    // The four corners' position, texture coordinates and colour, then KC_MESH::fDraw.
    void fDrawQuad(float x0, float y0, float u0, float v0, KC_COLOR c0, float x1, float y1, float u1,
                   float v1, KC_COLOR c1, float x2, float y2, float u2, float v2, KC_COLOR c2, float x3,
                   float y3, float u3, float v3, KC_COLOR c3);

    int32_t m_width = 0; // the texture's size at the last texture change
    int32_t m_height = 0;

  private:
    void fInit(KC_TEXTURE* texture, KS_TRANSFORM3* transform);
    void fSetPivot(unsigned anchor, float width, float height, float halfWidth, float halfHeight, float dx,
                   float dy);

    KC_VERTEX m_quad[4];
};
} // namespace KEL
