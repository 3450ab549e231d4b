#include "engine/render/kc_render_device.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/kc_result.h"
#include "engine/render/kc_camera.h"
#include "engine/render/kc_render_math.h"

KEL::KC_RENDER_DEVICE* kcRENDERER = nullptr;

namespace KEL
{
namespace
{
constexpr float kPi = 3.14159265358979323846f;
constexpr float kFieldOfView = kPi / 4.0f;
constexpr int kStartWidth = 1024;
constexpr int kStartHeight = 768;

// The eye distance at which a field of view of pi/4 spans the given height.
float fEyeDistance(float height)
{
    return float((double(height) / 2.0) / std::tan(double(kPi) / 8.0));
}
} // namespace

KC_RENDER_DEVICE::KC_RENDER_DEVICE() : KC_RENDER_DEVICE(fMakeGlBackend()) {}

KC_RENDER_DEVICE::KC_RENDER_DEVICE(std::unique_ptr<KC_GL_BACKEND> backend) : m_backend(std::move(backend))
{
    kcRENDERER = this;
}

KC_RENDER_DEVICE::~KC_RENDER_DEVICE()
{
    if (fHasContext() && m_backend->fMakeCurrent())
    {
        while (!m_render_targets.empty())
            delete m_render_targets.begin()->second;
        for (auto& entry : m_textures)
        {
            m_backend->fDeleteTexture(entry.first);
            delete entry.second;
        }
        m_textures.clear();
        m_backend->fDeleteVertexBuffer(m_quad_buffer);
        m_quad_buffer = 0;
        m_backend->fClose();
    }
    delete m_fallback_texture;
    // Cameras that outlive the device keep only their view from now on.
    for (KC_CAMERA* camera : m_cameras)
        camera->m_device = nullptr;
    if (kcRENDERER == this)
        kcRENDERER = nullptr;
}

int KC_RENDER_DEVICE::fInit(void* window, float nearPlane, float farPlane)
{
    m_window = window;
    m_near_plane = nearPlane;
    m_far_plane = farPlane;
    std::string error;
    if (!m_backend->fOpen(window, kBatchVertices, kBatchIndices, kPointChunk, &error))
    {
        std::fprintf(stderr, "OpenGL: %s\n", error.c_str());
        return KC_RESULT_FAIL;
    }
    m_batch_vertices.resize(kBatchVertices);
    m_batch_indices.resize(kBatchIndices);
    m_points.resize(kPointChunk);
    fSetMode(kStartWidth, kStartHeight, false, false);
    fCreateDefaultTexture();
    fUseScreenMatrices();
    return KC_RESULT_OK;
}

void KC_RENDER_DEVICE::fSetMode(int width, int height, bool fullscreen, bool letterbox)
{
    if (width <= 0 || height <= 0)
        return; // no such mode: the old one stays
    if (width == m_present_width && height == m_present_height && m_windowed == !fullscreen)
        return;
    m_fullscreen = fullscreen;
    m_letterbox = letterbox;
    m_windowed = !fullscreen;
    m_logical_width = width;
    m_logical_height = height;
    m_present_width = width;
    m_present_height = height;
    int desktopWidth = 0, desktopHeight = 0;
    // Fullscreen covers the desktop; a letterboxed picture keeps its shape on it.
    if (fullscreen && letterbox && m_backend->fGetDesktopSize(desktopWidth, desktopHeight))
    {
        m_present_width = desktopWidth;
        m_present_height = desktopHeight;
    }
    m_backbuffer_width = m_present_width;
    m_backbuffer_height = m_present_height;
    fResetDevice();
}

int KC_RENDER_DEVICE::fResetDevice()
{
    if (!fHasContext())
        return KC_RESULT_FAIL;
    // Whatever was batched is drawn with the old settings; textures and render
    // targets live in the context, which a mode change keeps.
    fFlush();
    fApplyDefaultGlState();
    fSetupLetterbox();
    fSetupCamera();
    return KC_RESULT_OK;
}

void KC_RENDER_DEVICE::fApplyDefaultGlState()
{
    m_current_state = KC_RENDER_STATE(KC_RENDER_STATE::kAlphaBlend | KC_RENDER_STATE::kScreenSpace);
    m_current_texture = nullptr;
    m_current_texture_id = 0;
    m_current_texture_name = 0;
    m_backend->fResetState();
}

void KC_RENDER_DEVICE::fSetupLetterbox()
{
    m_letterbox_matrix.fIdentity();
    m_letterbox_fit = KC_LETTERBOX();
    if (!m_letterbox)
        return;
    m_letterbox_fit =
        KC_LETTERBOX::fFit(m_backbuffer_width, m_backbuffer_height, m_logical_width, m_logical_height);
    // The projection shrinks the picture to its share of the back buffer, centred.
    m_letterbox_matrix = RENDER_MATH::fScaling(m_letterbox_fit.m_extent.x, m_letterbox_fit.m_extent.y, 1.0f);
}

void KC_RENDER_DEVICE::fSetupCamera()
{
    // (x, y, z) -> (x, -y, -z): pixels run downwards, nearer things have larger z.
    m_screen_world = RENDER_MATH::fYawPitchRoll(kPi, 0.0f, kPi);
    m_screen_world.m[0][1] = m_screen_world.m[0][2] = 0.0f; // exact, without rounding noise
    m_screen_world.m[1][0] = m_screen_world.m[1][2] = 0.0f;
    m_screen_world.m[2][0] = m_screen_world.m[2][1] = 0.0f;
    m_world = m_screen_world;
    // The plane z = 0 spans exactly the logical screen: pixel (x, y) covers [x, x+1) x [y, y+1).
    float width = float(m_logical_width);
    float height = float(m_logical_height);
    float distance = fEyeDistance(height);
    m_screen_view =
        RENDER_MATH::fLookAtLH(KC_VECTOR3(width / 2.0f, -height / 2.0f, -distance),
                               KC_VECTOR3(width / 2.0f, -height / 2.0f, 0.0f), KC_VECTOR3(0.0f, 1.0f, 0.0f));
    if (m_far_plane == 0.0f)
        m_far_plane = 2.0f * distance;
    m_screen_projection = RENDER_MATH::fMultiply(
        RENDER_MATH::fPerspectiveFovLH(kFieldOfView, width / height, m_near_plane, m_far_plane),
        m_letterbox_matrix);
    // The state word in force decides which matrices the device draws with.
    if (m_current_state.fIsScreenSpace())
        fUseScreenMatrices();
    else
        fUseWorldMatrices();
    fSetBatchMatrix(KC_MATRIX());
    fUpdatePointScale();
}

void KC_RENDER_DEVICE::fAdoptDrawableSize()
{
    int width = 0, height = 0;
    if (!m_backend->fGetDrawableSize(width, height))
        return;
    if (width == m_backbuffer_width && height == m_backbuffer_height)
        return;
    // The window system gave the window another size than the mode asked
    // for (a desktop of another size, a high-density screen): present at that size.
    m_backbuffer_width = width;
    m_backbuffer_height = height;
    fSetupLetterbox();
    fSetupCamera();
}

int KC_RENDER_DEVICE::fBeginFrame()
{
    if (m_frame_state != kIdle || !fHasContext())
        return KC_RESULT_FAIL;
    fAdoptDrawableSize();
    m_stats = KC_RENDER_STATS();
    fBindCurrentTarget();
    if (fClearTarget(m_clear_color, true) != 0)
        return KC_RESULT_FAIL;
    m_frame_state = kInsideFrame;
    return KC_RESULT_OK;
}

int KC_RENDER_DEVICE::fEndFrame()
{
    if (m_frame_state != kInsideFrame)
        return KC_RESULT_FAIL;
    fFlush();
    m_last_frame_stats = m_stats;
    m_backend->fPresent();
    m_frame_state = kIdle;
    return 0;
}

void KC_RENDER_DEVICE::fBindCurrentTarget()
{
    if (m_current_target)
        m_backend->fBindFramebuffer(m_current_target->m_framebuffer, m_current_target->m_width,
                                    m_current_target->m_height);
    else
        m_backend->fBindFramebuffer(0, m_backbuffer_width, m_backbuffer_height);
}

int KC_RENDER_DEVICE::fClear()
{
    return fClearTarget(m_clear_color, false);
}

int KC_RENDER_DEVICE::fClearTarget(KC_COLOR colour, bool stencilToo)
{
    if (!fHasContext())
        return KC_RESULT_FAIL;
    fFlush();
    uint32_t buffers = KC_GL_BACKEND::kClearColour | KC_GL_BACKEND::kClearDepth;
    if (stencilToo)
        buffers |= KC_GL_BACKEND::kClearStencil;
    m_backend->fClear(KC_COLORF(colour.fGetValue()), buffers);
    return 0;
}

void KC_RENDER_DEVICE::fSetClearColor(KC_COLOR color)
{
    m_clear_color = color;
}

int KC_RENDER_DEVICE::fBeginRenderTarget(KC_RENDER_TARGET* target)
{
    if (m_frame_state != kIdle || !fHasContext() || !target || !target->fIsValid())
        return KC_RESULT_FAIL;
    fFlush();
    m_current_target = target;
    fBindCurrentTarget();
    fSetDeviceTransforms(m_device_world, *target->m_view, *target->m_projection);
    fSetBatchMatrix(KC_MATRIX());
    fUpdatePointScale();
    fClearTarget(KC_COLOR(0u), true); // transparent black
    m_frame_state = kInsideRenderTarget;
    return KC_RESULT_OK;
}

int KC_RENDER_DEVICE::fEndRenderTarget()
{
    if (m_frame_state != kInsideRenderTarget)
        return KC_RESULT_FAIL;
    fFlush();
    m_current_target = nullptr;
    fBindCurrentTarget();
    // Back to the screen's matrices, or to the active camera's view for world drawing.
    if (m_current_state.fIsScreenSpace())
        fUseScreenMatrices();
    else
        fSetDeviceTransforms(m_device_world, m_active_camera ? m_active_camera->fGetView() : m_screen_view,
                             m_screen_projection);
    fUpdatePointScale();
    m_frame_state = kIdle;
    return 0;
}

void KC_RENDER_DEVICE::fUpdatePointScale()
{
    // Point sizes are logical pixels; the picture may be scaled onto the back buffer.
    float scale = 1.0f;
    if (!m_current_target && m_logical_height > 0)
        scale = float(m_backbuffer_height) / float(m_logical_height) * m_letterbox_matrix.m[1][1];
    if (fHasContext())
        m_backend->fSetPointScale(scale);
}

KC_CAMERA* KC_RENDER_DEVICE::fCreateCamera(int width, int height)
{
    float cameraWidth = float(width != 0 ? width : m_present_width);
    float cameraHeight = float(height != 0 ? height : m_present_height);
    return new KC_CAMERA(this, cameraWidth, cameraHeight);
}

void KC_RENDER_DEVICE::fLinkCamera(KC_CAMERA* camera)
{
    m_cameras.push_back(camera);
}

void KC_RENDER_DEVICE::fUnlinkCamera(KC_CAMERA* camera)
{
    m_cameras.erase(std::remove(m_cameras.begin(), m_cameras.end(), camera), m_cameras.end());
    if (m_active_camera == camera)
        fSetCamera(nullptr);
}

void KC_RENDER_DEVICE::fCameraViewChanged(const KC_CAMERA& camera)
{
    // Only the active camera steers the view, and only for world-space drawing.
    if (m_active_camera == &camera && !m_current_target && !m_current_state.fIsScreenSpace())
        fSetDeviceView(camera.fGetView());
}

void KC_RENDER_DEVICE::fSetCamera(KC_CAMERA* camera)
{
    m_active_camera = camera;
    // A pass keeps the target's camera, and screen drawing the screen's.
    if (m_current_target || m_current_state.fIsScreenSpace())
        return;
    fSetDeviceView(camera ? camera->fGetView() : m_screen_view);
}

void KC_RENDER_DEVICE::fListDisplayModes(std::vector<KC_POINT>& modes) const
{
    fFilterDisplayModes(PLATFORM::fListDisplayModes(), modes);
}

void KC_RENDER_DEVICE::fFilterDisplayModes(const std::vector<PLATFORM::KC_DISPLAY_MODE>& all,
                                           std::vector<KC_POINT>& modes)
{
    modes.clear();
    for (const PLATFORM::KC_DISPLAY_MODE& mode : all)
    {
        // 60 Hz as the driver rounds it; 0 when the driver does not know.
        bool sixtyHertz = mode.m_refresh_rate == 0 || std::abs(mode.m_refresh_rate - 60) <= 1;
        bool trueColour = mode.m_bits_per_pixel >= 24;
        if (!sixtyHertz || !trueColour || mode.m_width < mode.m_height)
            continue;
        KC_POINT size(mode.m_width, mode.m_height);
        bool known = false;
        for (const KC_POINT& listed : modes)
            known = known || listed == size;
        if (!known)
            modes.push_back(size);
    }
}
} // namespace KEL
