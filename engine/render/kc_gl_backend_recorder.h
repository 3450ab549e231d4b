#pragma once
// A backend that draws nothing and records every call the renderer makes:
// draws with their primitive and counts, buffer uploads, texture binds and
// state switches. Textures keep their pixels in memory, so writing, locking
// and reading them back work as on a GPU. With it the batch's rules (one
// draw per run of equal state and texture, the flushes, the counters) are
// checked without a display, like sokol's dummy backend.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/kc_matrix.h"
#include "engine/render/kc_gl_backend.h"

namespace KEL
{
class KC_GL_BACKEND_RECORDER final : public KC_GL_BACKEND
{
  public:
    enum KC_CALL : int
    {
        kOpen,
        kClose,
        kPresent,
        kResetState,
        kBlending,
        kAdditive,
        kDepthTest,
        kLinearFilter,
        kStencil,
        kBindFramebuffer,
        kClear,
        kMatrix,
        kTextured,
        kPointSprite,
        kPointScale,
        kUploadVertices,
        kUploadIndices,
        kDrawIndexed,
        kUploadPoints,
        kDrawPoints,
        kBindTexture,
        kCreateTexture,
        kWriteTexture,
        kReadTexture,
        kDeleteTexture,
        kCreateTarget,
        kDeleteTarget,
        kReadPixels,
        kCreateVertexBuffer,
        kDeleteVertexBuffer,
    };

    // One call: its kind and up to two numbers (a count, a name, a flag).
    struct KC_RECORD
    {
        KC_CALL m_call;
        int64_t m_first = 0;
        int64_t m_second = 0;
    };

    // One draw as the GPU would have seen it.
    struct KC_DRAW
    {
        bool m_points = false;    // a point list rather than indexed primitives
        int m_mode = kModePoints; // KC_MODE of an indexed draw
        int32_t m_count = 0;      // indices drawn, or points
        int32_t m_vertices = 0;   // vertices uploaded for it
        uint32_t m_texture = 0;   // the texture bound
        bool m_textured = false;  // the shader samples it
        std::vector<KC_VERTEX> m_vertex_data;
        std::vector<uint16_t> m_index_data; // the indices drawn
    };

    // What the window system would answer.
    int m_drawable_width = 0; // 0: the drawable's size cannot be read
    int m_drawable_height = 0;
    int m_desktop_width = 1920;
    int m_desktop_height = 1080;
    int m_max_texture_size = 8192;
    bool m_can_open = true;

    // ---- what was recorded ----------------------------------------------
    const std::vector<KC_RECORD>& fGetCalls() const { return *m_calls; }
    // The same list, readable after the recorder is gone (with its renderer).
    std::shared_ptr<const std::vector<KC_RECORD>> fShareCalls() const { return m_calls; }
    const std::vector<KC_DRAW>& fGetDraws() const { return m_draws; }
    int fCount(KC_CALL call) const;
    // Forgets what was recorded so far (objects made stay).
    void fClearRecord();
    const KC_MATRIX& fGetMatrix() const { return m_matrix; }
    const KC_COLORF& fGetClearColour() const { return m_clear_colour; }
    uint32_t fGetBoundTexture() const { return m_bound_texture; }
    int fGetLiveTextures() const { return int(m_textures.size()); }
    int fGetLiveVertexBuffers() const { return int(m_vertex_buffers.size()); }
    // The size in bytes of a live vertex buffer; 0 when there is none.
    size_t fGetVertexBufferSize(uint32_t buffer) const;

    // ---- KC_GL_BACKEND ------------------------------------------------------
    bool fOpen(void* window, int32_t vertices, int32_t indices, int32_t points, std::string* error) override;
    void fClose() override;
    bool fIsOpen() const override { return m_open; }
    bool fMakeCurrent() override { return m_open; }
    void fPresent() override { fRecord(kPresent); }
    bool fGetDrawableSize(int& width, int& height) override;
    bool fGetDesktopSize(int& width, int& height) override;
    int fGetMaxTextureSize() override { return m_max_texture_size; }
    int fGetMaxTargetSize() override { return m_max_texture_size; }
    void fResetState() override;
    void fSetBlending(bool on) override { fRecord(kBlending, on); }
    void fSetAdditive(bool on) override { fRecord(kAdditive, on); }
    void fSetDepthTest(bool on) override { fRecord(kDepthTest, on); }
    void fSetLinearFilter(bool on) override { fRecord(kLinearFilter, on); }
    void fSetStencil(KC_STENCIL use, uint8_t reference) override { fRecord(kStencil, use, reference); }
    void fBindFramebuffer(uint32_t framebuffer, int width, int height) override;
    void fClear(const KC_COLORF& colour, uint32_t buffers) override;
    void fSetMatrix(const KC_MATRIX& worldViewProjection) override;
    void fSetTextured(bool on) override;
    void fSetPointSprite(bool on) override { fRecord(kPointSprite, on); }
    void fSetPointScale(float scale) override { fRecord(kPointScale, int64_t(scale * 1000.0f)); }
    void fUploadVertices(const KC_VERTEX* vertices, int32_t count) override;
    void fUploadIndices(const uint16_t* indices, int32_t count) override;
    void fDrawIndexed(KC_MODE mode, int32_t count) override;
    void fUploadPoints(const KC_POINT_VERTEX* points, int32_t count) override;
    void fDrawPoints(int32_t count) override;
    void fBindTexture(uint32_t texture) override;
    uint32_t fCreateTexture(int width, int height) override;
    bool fWriteTexture(uint32_t texture, int width, int height, const void* pixels) override;
    bool fReadTexture(uint32_t texture, int width, int height, void* pixels) override;
    void fDeleteTexture(uint32_t texture) override;
    bool fCreateTarget(int width, int height, uint32_t& texture, uint32_t& depthStencil,
                       uint32_t& framebuffer) override;
    void fDeleteTarget(uint32_t texture, uint32_t depthStencil, uint32_t framebuffer) override;
    bool fReadPixels(int x, int y, int width, int height, void* pixels) override;
    uint32_t fCreateVertexBuffer(size_t bytes) override;
    void fDeleteVertexBuffer(uint32_t buffer) override;

  private:
    struct KC_IMAGE_DATA
    {
        int m_width = 0;
        int m_height = 0;
        std::vector<uint8_t> m_pixels;
    };

    void fRecord(KC_CALL call, int64_t first = 0, int64_t second = 0);

    std::shared_ptr<std::vector<KC_RECORD>> m_calls = std::make_shared<std::vector<KC_RECORD>>();
    std::vector<KC_DRAW> m_draws;
    bool m_open = false;
    uint32_t m_next_name = 1;
    std::map<uint32_t, KC_IMAGE_DATA> m_textures;
    std::map<uint32_t, size_t> m_vertex_buffers;
    uint32_t m_bound_texture = 0;
    bool m_textured = false;
    int32_t m_uploaded = 0;
    std::vector<KC_VERTEX> m_uploaded_vertices;
    std::vector<uint16_t> m_uploaded_indices;
    KC_COLORF m_clear_colour;
    KC_MATRIX m_matrix;
};
} // namespace KEL
