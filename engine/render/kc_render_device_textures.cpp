// Textures, render targets and stencil masks of KC_RENDER_DEVICE. Images are
// decoded with stb_image into 8-bit BGRA rows from the top; every image that
// cannot be made gives the 16 x 16 default texture.
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include <epoxy/gl.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>

#include "engine/platform/kc_platform.h"
#include "engine/render/kc_render_device.h"
#include "engine/render/kc_render_math.h"

namespace KEL
{
namespace
{
constexpr float kPi = 3.14159265358979323846f;

// The default texture's quadrants: top-left, top-right, bottom-left, bottom-right.
constexpr uint32_t kDefaultQuadrants[4] = {0xFFFF2400u, 0xFF3CAA3Cu, 0xFFFDE910u, 0xFF3C57A9u};

int fMaxTextureSize()
{
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

// Clears errors left by earlier calls, so the next glGetError() speaks for
// the call it follows. Bounded: a lost context may report without end.
void fDrainGlErrors()
{
    for (int i = 0; i < 64 && glGetError() != GL_NO_ERROR; ++i)
    {
    }
}

// stb_image's RGBA bytes to the BGRA order of KC_COLOR in memory.
void fSwapRedAndBlue(uint8_t* pixels, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        std::swap(pixels[i * 4], pixels[i * 4 + 2]);
}
} // namespace

// ---- textures -------------------------------------------------------------------

KC_TEXTURE* KC_RENDER_DEVICE::fCreateTexture(int width, int height)
{
    if (!m_context || width <= 0 || height <= 0 || width > fMaxTextureSize() || height > fMaxTextureSize())
        return nullptr;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    fDrainGlErrors();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    bool made = glGetError() == GL_NO_ERROR;
    fRestoreTextureBinding();
    if (!made)
    {
        glDeleteTextures(1, &name);
        return nullptr;
    }
    auto* texture = new KC_TEXTURE;
    texture->m_texture = name;
    texture->m_width = width;
    texture->m_height = height;
    m_textures[name] = texture;
    return texture;
}

void KC_RENDER_DEVICE::fCreateDefaultTexture()
{
    KC_TEXTURE* texture = fCreateTexture(kDefaultTextureSize, kDefaultTextureSize);
    if (!texture)
        return;
    uint32_t pixels[kDefaultTextureSize * kDefaultTextureSize];
    const int half = kDefaultTextureSize / 2;
    for (int row = 0; row < kDefaultTextureSize; ++row)
        for (int column = 0; column < kDefaultTextureSize; ++column)
            pixels[row * kDefaultTextureSize + column] = kDefaultQuadrants[(row < half ? 0 : 2) + (column < half ? 0 : 1)];
    texture->fWritePixels(pixels);
    m_default_texture = texture;
}

KC_TEXTURE* KC_RENDER_DEVICE::fTextureFromPixels(const uint8_t* bgra, int width, int height)
{
    KC_TEXTURE* texture = fCreateTexture(width, height);
    if (texture)
        fWriteTexture(texture, bgra);
    return texture;
}

KC_TEXTURE* KC_RENDER_DEVICE::fDecodeTexture(const void* bytes, size_t size)
{
    if (!bytes || size == 0 || size > size_t(INT_MAX))
        return nullptr;
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(static_cast<const stbi_uc*>(bytes), int(size), &width, &height, &channels, 4);
    if (!pixels)
        return nullptr;
    fSwapRedAndBlue(pixels, size_t(width) * size_t(height));
    KC_TEXTURE* texture = fTextureFromPixels(pixels, width, height);
    stbi_image_free(pixels);
    return texture;
}

KC_TEXTURE* KC_RENDER_DEVICE::fFailedLoad(int width, int height)
{
    if (m_default_texture)
        return m_default_texture;
    fMessageBox("defaultTexture not exist!!!", "error");
    // One record without a GL texture stands in for every such failure: it
    // draws untextured, and the renderer frees it with itself.
    if (!m_fallback_texture)
        m_fallback_texture = new KC_TEXTURE;
    m_fallback_texture->m_width = width;
    m_fallback_texture->m_height = height;
    return m_fallback_texture;
}

KC_TEXTURE* KC_RENDER_DEVICE::fLoadTexture(const char* fileName)
{
    std::vector<char> bytes;
    if (fileName)
    {
        std::ifstream file(fileName, std::ios::binary);
        if (file)
            bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    KC_TEXTURE* texture = fDecodeTexture(bytes.data(), bytes.size());
    return texture ? texture : fFailedLoad(0, 0);
}

KC_TEXTURE* KC_RENDER_DEVICE::fLoadTextureFromMemory(const void* bytes, size_t size, const char* name)
{
    KC_TEXTURE* texture = fDecodeTexture(bytes, size);
    if (texture)
        return texture;
    fMessageBox("Texture load from memory failed", name ? name : "");
    return fFailedLoad(0, 0);
}

void KC_RENDER_DEVICE::fFreeTexture(KC_TEXTURE* texture)
{
    if (!texture || texture == m_default_texture || texture == m_fallback_texture)
        return;
    auto entry = m_textures.find(texture->m_texture);
    if (entry == m_textures.end() || entry->second != texture)
        return; // not one of the renderer's records
    if (texture == m_current_texture)
    {
        // The batch may still draw with it: draw now, then let it go.
        fFlush();
        m_current_texture = nullptr;
        m_current_texture_name = 0;
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    m_locks.erase(texture);
    GLuint name = texture->m_texture;
    glDeleteTextures(1, &name);
    m_textures.erase(entry);
    texture->m_texture = 0;
    texture->m_width = texture->m_height = 0;
    delete texture;
}

bool KC_RENDER_DEVICE::fWriteTexture(KC_TEXTURE* texture, const void* pixels)
{
    if (!texture || !pixels || texture->m_texture == 0 || !m_context)
        return false;
    if (texture == m_current_texture)
        fFlush(); // what is batched was meant with the old pixels
    glBindTexture(GL_TEXTURE_2D, texture->m_texture);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    fDrainGlErrors();
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->m_width, texture->m_height, GL_BGRA, GL_UNSIGNED_BYTE,
                    pixels);
    bool written = glGetError() == GL_NO_ERROR;
    fRestoreTextureBinding();
    return written;
}

KC_LOCKED_RECT KC_RENDER_DEVICE::fLockTexture(KC_TEXTURE* texture)
{
    KC_LOCKED_RECT locked;
    if (!texture || texture->m_texture == 0 || !m_context || m_locks.count(texture))
        return locked;
    std::vector<uint8_t>& bits = m_locks[texture];
    bits.resize(size_t(texture->m_width) * size_t(texture->m_height) * 4);
    glBindTexture(GL_TEXTURE_2D, texture->m_texture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, bits.data());
    fRestoreTextureBinding();
    locked.m_pitch = texture->m_width * 4;
    locked.m_bits = bits.data();
    return locked;
}

bool KC_RENDER_DEVICE::fUnlockTexture(KC_TEXTURE* texture)
{
    auto lock = m_locks.find(texture);
    if (lock == m_locks.end())
        return false;
    std::vector<uint8_t> bits = std::move(lock->second);
    m_locks.erase(lock);
    return fWriteTexture(texture, bits.data());
}

// ---- render targets ----------------------------------------------------------------

KC_RENDER_TARGET::KC_RENDER_TARGET(KC_RENDER_DEVICE* renderer, int width, int height)
    : m_width(width), m_height(height), m_renderer(renderer)
{
    m_view = new KC_MATRIX;
    m_projection = new KC_MATRIX;
    if (!renderer)
        return;
    m_id = renderer->m_next_target_id++;
    renderer->fBuildTargetCamera(this);
    if (renderer->fCreateTargetObjects(this))
        renderer->m_render_targets[uint16_t(m_id)] = this;
}

KC_RENDER_TARGET::~KC_RENDER_TARGET()
{
    if (m_renderer)
        m_renderer->fForgetRenderTarget(this);
    delete m_view;
    delete m_projection;
}

void KC_RENDER_DEVICE::fBuildTargetCamera(KC_RENDER_TARGET* target)
{
    float width = float(target->m_width);
    float height = float(target->m_height);
    if (width <= 0.0f || height <= 0.0f)
        return;
    float distance = float((double(height) / 2.0) / std::tan(double(kPi) / 8.0));
    *target->m_view = RENDER_MATH::fLookAtLH(KC_VECTOR3(width / 2.0f, -height / 2.0f, -distance),
                                             KC_VECTOR3(width / 2.0f, -height / 2.0f, 0.0f),
                                             KC_VECTOR3(0.0f, 1.0f, 0.0f));
    float farPlane = m_far_plane != 0.0f ? m_far_plane : 2.0f * distance;
    // The picture is stored with its top row first, like every image, so the
    // target's projection turns y over.
    *target->m_projection =
        RENDER_MATH::fMultiply(RENDER_MATH::fPerspectiveFovLH(kPi / 4.0f, width / height, m_near_plane, farPlane),
                               RENDER_MATH::fScaling(1.0f, -1.0f, 1.0f));
}

bool KC_RENDER_DEVICE::fCreateTargetObjects(KC_RENDER_TARGET* target)
{
    int width = target->m_width, height = target->m_height;
    if (!m_context)
        return false;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize ||
        width > fMaxTextureSize() || height > fMaxTextureSize())
        return false;
    fFlush();
    glGenTextures(1, &target->m_texture);
    glBindTexture(GL_TEXTURE_2D, target->m_texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    fRestoreTextureBinding();
    // Depth and stencil of the target's own size, so any size can be drawn into.
    glGenRenderbuffers(1, &target->m_depth_stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, target->m_depth_stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &target->m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target->m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->m_texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target->m_depth_stencil);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete)
    {
        // A new target shows nothing until drawn into.
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    fBindCurrentTarget();
    if (!complete)
        fReleaseTargetObjects(target);
    return complete;
}

void KC_RENDER_DEVICE::fReleaseTargetObjects(KC_RENDER_TARGET* target)
{
    if (!m_context)
        return;
    if (target->m_framebuffer)
        glDeleteFramebuffers(1, &target->m_framebuffer);
    if (target->m_depth_stencil)
        glDeleteRenderbuffers(1, &target->m_depth_stencil);
    if (target->m_texture)
        glDeleteTextures(1, &target->m_texture);
    target->m_framebuffer = target->m_depth_stencil = target->m_texture = 0;
}

void KC_RENDER_DEVICE::fForgetRenderTarget(KC_RENDER_TARGET* target)
{
    if (target == m_current_target)
    {
        // Freed inside its own pass: the pass ends here.
        fFlush();
        m_current_target = nullptr;
        m_frame_state = kIdle;
        fBindCurrentTarget();
        fUseScreenMatrices();
    }
    if (target->m_texture != 0 && target->m_texture == m_current_texture_name)
    {
        // The batch draws with the target's picture (through a caller's record):
        // draw it now and bind nothing, so no deleted name is bound again later.
        fFlush();
        m_current_texture = nullptr;
        m_current_texture_name = 0;
        if (m_context)
            glBindTexture(GL_TEXTURE_2D, 0);
    }
    auto entry = m_render_targets.find(uint16_t(target->m_id));
    if (entry != m_render_targets.end() && entry->second == target)
        m_render_targets.erase(entry);
    fReleaseTargetObjects(target);
}

KC_RENDER_TARGET* KC_RENDER_DEVICE::fCreateRenderTarget(int width, int height)
{
    auto* target = new KC_RENDER_TARGET(this, width, height);
    if (target->fIsValid())
        return target;
    delete target;
    return nullptr;
}

void KC_RENDER_DEVICE::fFreeRenderTarget(KC_RENDER_TARGET* target) { delete target; }

// ---- stencil masks ------------------------------------------------------------------

void KC_RENDER_DEVICE::fBeginMask()
{
    if (!m_context)
        return;
    fFlush();
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    m_mask_level = 255;
    glStencilFunc(GL_ALWAYS, 255, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

void KC_RENDER_DEVICE::fUseMask()
{
    if (!m_context)
        return;
    fFlush();
    m_mask_level = uint8_t(m_mask_level - 1);
    glStencilFunc(GL_LESS, m_mask_level, 0xFF);
    m_mask_level = uint8_t(m_mask_level - 1);
    // The mask itself is never written over, so every later draw stays inside it.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void KC_RENDER_DEVICE::fEndMask()
{
    if (!m_context)
        return;
    fFlush();
    glDisable(GL_STENCIL_TEST);
}

// ---- read-back ---------------------------------------------------------------------

bool KC_RENDER_DEVICE::fReadPixels(int x, int y, int width, int height, std::vector<uint32_t>& out)
{
    out.clear();
    if (!m_context || width <= 0 || height <= 0)
        return false;
    fFlush();
    out.resize(size_t(width) * size_t(height));
    if (m_current_target)
    {
        // Target pictures are stored from the top.
        fDrainGlErrors();
        glReadPixels(x, y, width, height, GL_BGRA, GL_UNSIGNED_BYTE, out.data());
        return glGetError() == GL_NO_ERROR;
    }
    // The window's rows run from the bottom.
    std::vector<uint32_t> rows(out.size());
    fDrainGlErrors();
    glReadPixels(x, m_backbuffer_height - y - height, width, height, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
    for (int row = 0; row < height; ++row)
        std::memcpy(&out[size_t(row) * width], &rows[size_t(height - 1 - row) * width], size_t(width) * 4);
    return glGetError() == GL_NO_ERROR;
}
} // namespace KEL
