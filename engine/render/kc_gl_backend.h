#pragma once
// The one seam between the renderer and the graphics API: everything
// KC_RENDER_DEVICE asks of OpenGL (the context on its window, the batch's
// buffers and draws, blend, depth and stencil switches, the shader's
// uniforms, textures, framebuffers and read-back) is a call on this
// interface. KC_GL_BACKEND_GL makes the GL calls; KC_GL_BACKEND_RECORDER
// records them, so the batch's rules can be checked without a display.
// Objects travel as 32-bit names; 0 is none.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/kc_color.h"
#include "engine/core/kc_vertex.h"
#include "engine/render/kc_point_vertex.h"

namespace KEL
{
class KC_MATRIX;

class KC_GL_BACKEND
{
  public:
    // The primitives the batch draws with.
    enum KC_MODE : int
    {
        kModePoints = 0,
        kModeLines = 1,
        kModeTriangles = 2,
    };
    // Which buffers a clear touches.
    static constexpr uint32_t kClearColour = 1;
    static constexpr uint32_t kClearDepth = 2;
    static constexpr uint32_t kClearStencil = 4;
    // Stencil use: writing the mask, or drawing only where the stored value
    // is above the reference.
    enum KC_STENCIL : int
    {
        kStencilOff = 0,
        kStencilWrite = 1,
        kStencilInside = 2,
    };

    virtual ~KC_GL_BACKEND() = default;

    // ---- context and window ----------------------------------------------
    // Makes the GL 3.3 core context on the window, the shader and the
    // batch's buffers (room for the given vertices, indices and points).
    // False, with the reason, when any of it cannot be had.
    virtual bool fOpen(void* window, int32_t vertices, int32_t indices, int32_t points,
                       std::string* error) = 0;
    // Frees what fOpen made, the context last. Nothing when not open.
    virtual void fClose() = 0;
    virtual bool fIsOpen() const = 0;
    // Makes the context current again (before freeing objects in it).
    virtual bool fMakeCurrent() = 0;
    virtual void fPresent() = 0;
    virtual bool fGetDrawableSize(int& width, int& height) = 0;
    virtual bool fGetDesktopSize(int& width, int& height) = 0;
    virtual int fGetMaxTextureSize() = 0;
    // The largest side a render target may have (texture and depth buffer).
    virtual int fGetMaxTargetSize() = 0;

    // ---- fixed state ---------------------------------------------------------
    // The engine's defaults: no depth test (less-or-equal when on), no
    // culling, alpha blending, no stencil, nearest filtering, untextured.
    virtual void fResetState() = 0;
    virtual void fSetBlending(bool on) = 0;
    // Additive: source alpha onto one; else onto one minus source alpha.
    virtual void fSetAdditive(bool on) = 0;
    virtual void fSetDepthTest(bool on) = 0;
    virtual void fSetLinearFilter(bool on) = 0;
    virtual void fSetStencil(KC_STENCIL use, uint8_t reference) = 0;
    // 0: the window, with rows from the bottom; else a target's framebuffer.
    virtual void fBindFramebuffer(uint32_t framebuffer, int width, int height) = 0;
    virtual void fClear(const KC_COLORF& colour, uint32_t buffers) = 0;

    // ---- shader ----------------------------------------------------------------
    virtual void fSetMatrix(const KC_MATRIX& worldViewProjection) = 0;
    virtual void fSetTextured(bool on) = 0;
    virtual void fSetPointSprite(bool on) = 0;
    virtual void fSetPointScale(float scale) = 0;

    // ---- batch -------------------------------------------------------------------
    virtual void fUploadVertices(const KC_VERTEX* vertices, int32_t count) = 0;
    virtual void fUploadIndices(const uint16_t* indices, int32_t count) = 0;
    // Draws the uploaded vertices by the first count uploaded indices.
    virtual void fDrawIndexed(KC_MODE mode, int32_t count) = 0;
    virtual void fUploadPoints(const KC_POINT_VERTEX* points, int32_t count) = 0;
    // Draws the uploaded points as points (sprites when the shader says so).
    virtual void fDrawPoints(int32_t count) = 0;

    // ---- textures ------------------------------------------------------------------
    // Binds the texture the batch draws with (0: none).
    virtual void fBindTexture(uint32_t texture) = 0;
    // A blank BGRA texture, or 0 when it cannot be made.
    virtual uint32_t fCreateTexture(int width, int height) = 0;
    // Writes width x height pixels of 4 bytes, rows from the top, packed.
    virtual bool fWriteTexture(uint32_t texture, int width, int height, const void* pixels) = 0;
    virtual bool fReadTexture(uint32_t texture, int width, int height, void* pixels) = 0;
    virtual void fDeleteTexture(uint32_t texture) = 0;

    // ---- render targets and read-back -------------------------------------------
    // A framebuffer with a colour texture and a depth-stencil buffer of the
    // size, cleared to transparent black; false (nothing kept) when incomplete.
    virtual bool fCreateTarget(int width, int height, uint32_t& texture, uint32_t& depthStencil,
                               uint32_t& framebuffer) = 0;
    virtual void fDeleteTarget(uint32_t texture, uint32_t depthStencil, uint32_t framebuffer) = 0;
    // Pixels of the bound framebuffer as stored (the window's from the bottom), BGRA.
    virtual bool fReadPixels(int x, int y, int width, int height, void* pixels) = 0;

    // ---- other buffers ----------------------------------------------------------------
    // A dynamic vertex buffer of the size, or 0.
    virtual uint32_t fCreateVertexBuffer(size_t bytes) = 0;
    virtual void fDeleteVertexBuffer(uint32_t buffer) = 0;
};

// The backend that draws with OpenGL through libepoxy.
std::unique_ptr<KC_GL_BACKEND> fMakeGlBackend();
} // namespace KEL
