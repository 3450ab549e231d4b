#pragma once
// The engine's one renderer, on OpenGL 3.3 core: the context on the game's
// window, the display mode with optional letterboxing, the screen camera that
// maps the plane z = 0 one to one onto logical pixels, the frame and
// render-target passes, the batch every mesh and sprite is drawn through,
// the render-state word, textures, render targets and stencil masks.
// Every call to the graphics API goes through its backend (KC_GL_BACKEND):
// OpenGL by default, a recorder in tests that need no display.
// Everything runs on the main thread.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/kc_color.h"
#include "engine/core/kc_letterbox.h"
#include "engine/core/kc_matrix.h"
#include "engine/core/kc_point.h"
#include "engine/core/kc_vertex.h"
#include "engine/platform/kc_platform_gl.h"
#include "engine/render/kc_draw_listener.h"
#include "engine/render/kc_gl_backend.h"
#include "engine/render/kc_point_vertex.h"
#include "engine/render/kc_render_state.h"
#include "engine/render/kc_render_target.h"
#include "engine/render/kc_texture.h"

namespace KEL
{
class KC_CAMERA;
class KS_TRANSFORM3;

// What the renderer did since the frame began (tests and benchmarks read it).
struct KC_RENDER_STATS
{
    int64_t m_draw_calls = 0;
    int64_t m_vertices = 0;
    int64_t m_state_changes = 0;  // render-state words applied
    int64_t m_texture_binds = 0;  // textures bound by the batch
    int64_t m_gl_state_calls = 0; // GL calls made to apply render states
};

// The bits of a locked texture: rows from the top, m_pitch bytes apart.
struct KC_LOCKED_RECT
{
    int32_t m_pitch = 0;
    void* m_bits = nullptr;
};

class KC_RENDER_DEVICE
{
  public:
    static constexpr int32_t kBatchVertices = 8192;
    static constexpr int32_t kBatchIndices = 8192 * 3 - 6;
    static constexpr int32_t kPointCapacity = 4096;
    static constexpr int32_t kPointChunk = 512;
    static constexpr int32_t kDefaultTextureSize = 16;

    // Frame states.
    static constexpr int32_t kInsideFrame = 0;
    static constexpr int32_t kIdle = 1;
    static constexpr int32_t kInsideRenderTarget = 2;

    // The device on OpenGL.
    KC_RENDER_DEVICE();
    // The device on the given backend (a recorder, for tests without a display).
    explicit KC_RENDER_DEVICE(std::unique_ptr<KC_GL_BACKEND> backend);
    ~KC_RENDER_DEVICE();
    KC_RENDER_DEVICE(const KC_RENDER_DEVICE&) = delete;
    KC_RENDER_DEVICE& operator=(const KC_RENDER_DEVICE&) = delete;

    // ---- device and frame ------------------------------------------------
    // window: the platform window (an SDL_Window* made with an OpenGL surface).
    // far 0 = automatic. 1 after making the context at 1024 x 768 windowed
    // and the default texture; -1 when the backend cannot open (no OpenGL 3.3).
    int fInit(void* window, float nearPlane, float farPlane);
    // Changes the display mode; nothing when unchanged. A mode that cannot be
    // had (a size of 0 or less) keeps the old one. Textures and render
    // targets keep their contents.
    void fSetMode(int width, int height, bool fullscreen, bool letterbox);
    // Puts the GL state back to the engine's defaults and recomputes the
    // letterbox and the camera. 1; -1 without a context.
    int fResetDevice();
    void fSetupLetterbox();
    void fSetupCamera();
    // 1 frame open; -1 not idle or no context; -110 the device was reset in
    // this call; 0 the frame could not begin.
    int fBeginFrame();
    // 0 after presenting; -1 when no frame is open.
    int fEndFrame();
    // 1 pass open; -1 not idle, or the target is null or unusable.
    int fBeginRenderTarget(KC_RENDER_TARGET* target);
    // 0 after the pass; -1 when no render-target pass is open.
    int fEndRenderTarget();
    // Clears colour (to the clear colour) and depth of the current target: 0, or -1 without a context.
    int fClear();
    void fSetClearColor(KC_COLOR color);
    KC_COLOR fGetClearColor() const { return m_clear_color; }
    bool fIsFullscreen() const { return m_fullscreen; }
    bool fIsLetterboxed() const { return m_letterbox; }
    int32_t fGetFrameState() const { return m_frame_state; }
    KC_POINT fGetLogicalSize() const { return KC_POINT(m_logical_width, m_logical_height); }
    KC_POINT fGetBackBufferSize() const { return KC_POINT(m_backbuffer_width, m_backbuffer_height); }
    void* fGetWindow() const { return m_window; }
    float fGetNearPlane() const { return m_near_plane; }
    float fGetFarPlane() const { return m_far_plane; }
    const KC_MATRIX& fGetLetterboxMatrix() const { return m_letterbox_matrix; }
    // Where the logical picture lies on the back buffer (the window maps the
    // pointer back with the same function).
    const KC_LETTERBOX& fGetLetterbox() const { return m_letterbox_fit; }

    // ---- camera ----------------------------------------------------------
    // A new camera for this device (0 = the back buffer's width or height); the caller owns it.
    KC_CAMERA* fCreateCamera(int width, int height);
    // Makes the camera active (null: none) and uses its view from now on.
    void fSetCamera(KC_CAMERA* camera);
    KC_CAMERA* fGetCamera() const { return m_active_camera; }
    // The view matrix the device draws with now.
    const KC_MATRIX& fGetView() const { return m_device_view; }
    // The display modes of the primary screen at 60 Hz (or of unknown rate)
    // that are not portrait, in the driver's order, each size once.
    void fListDisplayModes(std::vector<KC_POINT>& modes) const;
    static void fFilterDisplayModes(const std::vector<PLATFORM::KC_DISPLAY_MODE>& all,
                                    std::vector<KC_POINT>& modes);

    // ---- batch and render states ----------------------------------------
    // Appends a mesh to the batch, placed by the batch matrix. A null state
    // draws nothing. A mesh larger than the batch is drawn in pieces when it
    // has no indices, and refused when it has (or when an index points past
    // its vertices).
    void fDraw(const KC_VERTEX* vertices, KC_TEXTURE* texture, const KC_RENDER_STATE* state,
               int32_t vertexCount, const uint16_t* indices, int32_t indexCount);
    // Issues the open batch as one draw call; nothing when it is empty.
    void fFlush();
    // False when it equals the current state (nothing done); else applies the
    // differences and returns true.
    bool fApplyState(const KC_RENDER_STATE* state);
    const KC_RENDER_STATE& fGetCurrentState() const { return m_current_state; }
    KC_TEXTURE* fGetCurrentTexture() const { return m_current_texture; }

    // Draws a linked list of particles as point sprites. Each record begins
    // with its KC_POINT_VERTEX and links on through m_next.
    template <class PARTICLE>
    void fDrawParticles(const PARTICLE* first, KC_TEXTURE* texture, const KC_RENDER_STATE* state)
    {
        if (!fBeginPoints(first != nullptr, texture, state))
            return;
        for (const PARTICLE* particle = first; particle; particle = particle->m_next)
            fAddPoint(*reinterpret_cast<const KC_POINT_VERTEX*>(particle));
        fEndPoints();
    }
    // The same for plain points.
    void fDrawPoints(const KC_POINT_VERTEX* points, int32_t count, KC_TEXTURE* texture,
                     const KC_RENDER_STATE* state);
    int32_t fGetPointOffset() const { return m_point_offset; }

    // Batch matrix := pivot, rotation, scale and position of the transform's own values.
    void fSetWorld(const KS_TRANSFORM3& transform);
    void fSetBatchMatrix(const KC_MATRIX& matrix);
    const KC_MATRIX& fGetBatchMatrix() const { return m_batch_matrix; }
    void fMultiplyWorld(const KS_TRANSFORM3& transform);
    void fUseScreenMatrices();
    void fUseWorldMatrices();

    // Filled square of side pixels, opaque, in screen pixels.
    void fDrawRect(int x, int y, KC_COLOR colour, float side);
    // One-pixel line through the pixels (x1, y1) and (x2, y2).
    void fDrawLine(int x1, int y1, int x2, int y2, KC_COLOR colour);
    void fDrawLine3D(float x1, float y1, float z1, float x2, float y2, float z2, KC_COLOR colour);
    // Makes the dynamic buffer of four vertices the renderer keeps (and frees
    // with itself; a second call replaces it): 0, or -1 without a context or
    // when the buffer cannot be made.
    int fCreateQuadBuffer();
    uint32_t fGetQuadBuffer() const { return m_quad_buffer; }

    // ---- textures and render targets ------------------------------------
    // A blank texture, or null when the size is not possible.
    KC_TEXTURE* fCreateTexture(int width, int height);
    // The decoded PNG or JPEG file (relative to the working folder); the
    // default texture when it cannot be read or decoded.
    KC_TEXTURE* fLoadTexture(const char* fileName);
    // The same from bytes in memory; a failure shows "Texture load from memory
    // failed" with the name as caption, then gives the default texture. An
    // image whose header claims more than the largest texture is refused
    // before it is decoded.
    KC_TEXTURE* fLoadTextureFromMemory(const void* bytes, size_t size, const char* name = "unnamed");
    // The 16 x 16 stand-in for every image that fails to load; never freed.
    KC_TEXTURE* fGetDefaultTexture() const { return m_default_texture; }
    // Frees a texture the renderer made; the default texture and records the
    // renderer does not know are left alone.
    void fFreeTexture(KC_TEXTURE* texture);
    // Writes width x height pixels of 4 bytes (rows from the top, packed).
    bool fWriteTexture(KC_TEXTURE* texture, const void* pixels);
    // The texture's current pixels for reading and writing until fUnlockTexture.
    KC_LOCKED_RECT fLockTexture(KC_TEXTURE* texture);
    bool fUnlockTexture(KC_TEXTURE* texture);
    int fGetTextureCount() const { return int(m_textures.size()); }
    // 4 bytes a pixel of every texture alive: what the driver keeps for them.
    int64_t fGetTextureBytes() const;

    KC_RENDER_TARGET* fCreateRenderTarget(int width, int height);
    void fFreeRenderTarget(KC_RENDER_TARGET* target);
    int fGetRenderTargetCount() const { return int(m_render_targets.size()); }

    // Stencil masks: what is drawn after fBeginMask marks the mask; after
    // fUseMask every draw lands only inside it; fEndMask ends the test.
    void fBeginMask();
    void fUseMask();
    void fEndMask();
    uint8_t fGetMaskLevel() const { return m_mask_level; }

    // ---- layout checks ---------------------------------------------------
    // The listener told of every mesh drawn on the screen and of every text (null: none; not owned).
    void fSetDrawListener(KC_DRAW_LISTENER* listener) { m_draw_listener = listener; }
    KC_DRAW_LISTENER* fGetDrawListener() const { return m_draw_listener; }

    // ---- counters --------------------------------------------------------
    const KC_RENDER_STATS& fGetFrameStats() const { return m_stats; }
    const KC_RENDER_STATS& fGetLastFrameStats() const { return m_last_frame_stats; }
    void fResetFrameStats() { m_stats = KC_RENDER_STATS(); }

    // Reads back pixels of the current target as 0xAARRGGBB values, rows from
    // the top of the picture. Flushes first.
    bool fReadPixels(int x, int y, int width, int height, std::vector<uint32_t>& out);

  private:
    friend class KC_RENDER_TARGET;
    friend class KC_CAMERA;

    bool fHasContext() const { return m_backend->fIsOpen(); }
    void fApplyDefaultGlState();
    int fClearTarget(KC_COLOR colour, bool stencilToo);
    void fCreateDefaultTexture();
    void fAdoptDrawableSize();
    // The GL switches for the bits of the state word that changed; the GL calls made.
    int64_t fSwitchState(uint32_t changed, const KC_RENDER_STATE& next);
    void fBindBatchTexture(KC_TEXTURE* texture);
    void fUnbindBatchTexture();
    void fAppend(const KC_VERTEX* vertices, int32_t vertexCount, const uint16_t* indices, int32_t indexCount);
    void fDrawInPieces(const KC_VERTEX* vertices, KC_TEXTURE* texture, const KC_RENDER_STATE* state,
                       int32_t vertexCount);
    // Transforms, texturing and point-sprite switch for a draw of the primitive.
    void fPrepareDraw(int primitive);
    void fCountDraw(int32_t vertexCount);
    void fSetDeviceTransforms(const KC_MATRIX& world, const KC_MATRIX& view, const KC_MATRIX& projection);
    void fSetDeviceView(const KC_MATRIX& view);
    void fUploadTransformsIfChanged();
    // Cameras linked to this device (a camera may outlive it, or go first).
    void fLinkCamera(KC_CAMERA* camera);
    void fUnlinkCamera(KC_CAMERA* camera);
    void fCameraViewChanged(const KC_CAMERA& camera);
    void fUpdatePointScale();
    bool fBeginPoints(bool any, KC_TEXTURE* texture, const KC_RENDER_STATE* state);
    void fAddPoint(const KC_POINT_VERTEX& point);
    void fEndPoints();
    void fDrawPointChunk();
    KC_TEXTURE* fTextureFromPixels(const uint8_t* bgra, int width, int height);
    KC_TEXTURE* fDecodeTexture(const void* bytes, size_t size);
    KC_TEXTURE* fFailedLoad(int width, int height);
    bool fCreateTargetObjects(KC_RENDER_TARGET* target);
    void fReleaseTargetObjects(KC_RENDER_TARGET* target);
    void fForgetRenderTarget(KC_RENDER_TARGET* target);
    void fBuildTargetCamera(KC_RENDER_TARGET* target);
    void fBindCurrentTarget();

    // State, in the order the engine describes it.
    KC_COLOR m_clear_color{0xFF444444u};
    KC_RENDER_STATE m_current_state;
    KC_TEXTURE* m_current_texture = nullptr; // only handed back: the caller's record may be gone
    uint64_t m_current_texture_id = 0;       // the id of the record, compared
    uint32_t m_current_texture_name = 0;     // the GL texture the batch draws with
    KC_TEXTURE* m_default_texture = nullptr;
    KC_TEXTURE* m_fallback_texture = nullptr; // handed out for failed loads while there is no default texture
    int32_t m_frame_state = kIdle;
    void* m_window = nullptr;
    std::map<uint32_t, KC_TEXTURE*> m_textures;
    uint16_t m_next_target_id = 0;
    std::map<uint16_t, KC_RENDER_TARGET*> m_render_targets;
    float m_near_plane = 0.1f;
    float m_far_plane = 0.0f;
    KC_MATRIX m_world;
    KC_MATRIX m_batch_matrix;
    bool m_batch_identity = true;
    KC_MATRIX m_screen_world;
    KC_MATRIX m_screen_view;
    KC_MATRIX m_screen_projection;
    int32_t m_point_offset = 0;
    int32_t m_vertex_count = 0;
    int32_t m_index_count = 0;
    KC_CAMERA* m_active_camera = nullptr;
    std::vector<KC_CAMERA*> m_cameras; // linked, not owned
    KC_RENDER_TARGET* m_current_target = nullptr;
    bool m_letterbox = false;
    bool m_fullscreen = false;
    bool m_windowed = true;
    int32_t m_present_width = 0; // the size the mode asked the back buffer for
    int32_t m_present_height = 0;
    int32_t m_logical_width = 0;
    int32_t m_logical_height = 0;
    int32_t m_backbuffer_width = 0; // the drawable's size as presented
    int32_t m_backbuffer_height = 0;
    KC_MATRIX m_letterbox_matrix;
    KC_LETTERBOX m_letterbox_fit;
    uint8_t m_mask_level = 0;

    // The transforms the shader draws with, and whether they changed since
    // the last upload.
    KC_MATRIX m_device_world;
    KC_MATRIX m_device_view;
    KC_MATRIX m_device_projection;
    bool m_transforms_changed = true;

    // The graphics API and the CPU side of the batch, made once.
    std::unique_ptr<KC_GL_BACKEND> m_backend;
    uint32_t m_quad_buffer = 0;
    std::vector<KC_VERTEX> m_batch_vertices;
    std::vector<uint16_t> m_batch_indices;
    std::vector<KC_POINT_VERTEX> m_points;
    int32_t m_point_count = 0;
    std::unordered_map<const KC_TEXTURE*, std::vector<uint8_t>> m_locks;

    KC_RENDER_STATS m_stats;
    KC_RENDER_STATS m_last_frame_stats;
    KC_DRAW_LISTENER* m_draw_listener = nullptr;
};
} // namespace KEL

extern KEL::KC_RENDER_DEVICE* kcRENDERER;
