// Textures, render targets and stencil masks of KC_RENDER_DEVICE. Images are
// decoded apart (KC_IMAGE) into 8-bit BGRA rows from the top and then
// uploaded; every image that cannot be made gives the 16 x 16 default texture.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/platform/kc_platform.h"
#include "engine/render/kc_image.h"
#include "engine/render/kc_render_device.h"
#include "engine/render/kc_render_math.h"

namespace KEL
{
namespace
{
constexpr float kPi = 3.14159265358979323846f;

// The default texture's quadrants: top-left, top-right, bottom-left, bottom-right.
constexpr uint32_t kDefaultQuadrants[4] = {0xFFFF2400u, 0xFF3CAA3Cu, 0xFFFDE910u, 0xFF3C57A9u};
} // namespace

// ---- textures -------------------------------------------------------------------

KC_TEXTURE* KC_RENDER_DEVICE::fCreateTexture(int width, int height)
{
    // Returns nullptr for a missing context or a non-positive size, before any GL object is made.
    if (!fHasContext() || width <= 0 || height <= 0)
        return nullptr;
    const int largest = m_backend->fGetMaxTextureSize();
    // A side above the backend's limit is refused: with a limit of 4096, a 8192 x 16 request
    // fails.
    if (width > largest || height > largest)
        return nullptr;
    uint32_t name = m_backend->fCreateTexture(width, height);
    // The backend reports failure as name 0, so 0 never enters m_textures and later marks a
    // released record.
    if (name == 0)
        return nullptr;
    auto* texture = new KC_TEXTURE;
    texture->m_texture = name;
    texture->m_width = width;
    texture->m_height = height;
    // Records are keyed by GL name, and fFreeTexture and fGetTextureBytes work only on what this
    // map holds.
    m_textures[name] = texture;
    return texture;
}

void KC_RENDER_DEVICE::fCreateDefaultTexture()
{
    KC_TEXTURE* texture = fCreateTexture(kDefaultTextureSize, kDefaultTextureSize);
    // If even this fails, m_default_texture stays null and every failed load falls to
    // fFailedLoad's record.
    if (!texture)
        return;
    uint32_t pixels[kDefaultTextureSize * kDefaultTextureSize];
    const int half = kDefaultTextureSize / 2;
    // For a 16-pixel side the quadrant index is (row < 8 ? 0 : 2) + (column < 8 ? 0 : 1), so row
    // 10, column 3 gives 2, the bottom-left entry.
    for (int row = 0; row < kDefaultTextureSize; ++row)
        for (int column = 0; column < kDefaultTextureSize; ++column)
            pixels[row * kDefaultTextureSize + column] =
                kDefaultQuadrants[(row < half ? 0 : 2) + (column < half ? 0 : 1)];
    texture->fWritePixels(pixels);
    m_default_texture = texture;
}

KC_TEXTURE* KC_RENDER_DEVICE::fTextureFromPixels(const uint8_t* bgra, int width, int height)
{
    KC_TEXTURE* texture = fCreateTexture(width, height);
    // The upload's result is not checked, so the texture is returned even if writing its pixels
    // failed.
    if (texture)
        fWriteTexture(texture, bgra);
    return texture;
}

KC_TEXTURE* KC_RENDER_DEVICE::fDecodeTexture(const void* bytes, size_t size)
{
    // Without a context there is no limit to check against and nowhere to upload.
    if (!fHasContext())
        return nullptr;
    KC_IMAGE image;
    // The texture limit is handed to the decoder; on a false return no texture is created.
    if (!image.fDecode(bytes, size, m_backend->fGetMaxTextureSize()))
        return nullptr;
    return fTextureFromPixels(image.fGetPixels(), image.m_width, image.m_height);
}

KC_TEXTURE* KC_RENDER_DEVICE::fFailedLoad(int width, int height)
{
    // Every failed load shares this one record, and fFreeTexture ignores it.
    if (m_default_texture)
        return m_default_texture;
    fMessageBox("defaultTexture not exist!!!", "error");
    // One record without a GL texture stands in for every such failure: it
    // draws untextured, and the renderer frees it with itself.
    if (!m_fallback_texture)
        m_fallback_texture = new KC_TEXTURE;
    // Each failure overwrites the fallback's size for every holder; the callers here pass 0 x 0.
    m_fallback_texture->m_width = width;
    m_fallback_texture->m_height = height;
    return m_fallback_texture;
}

KC_TEXTURE* KC_RENDER_DEVICE::fLoadTexture(const char* fileName)
{
    // A null name leaves the vector empty and hands zero bytes to the decoder.
    std::vector<char> bytes;
    if (fileName)
    {
        // What cannot be read whole decodes as nothing: the default texture stands in.
        if (!PLATFORM::fReadRegularFile(fileName, bytes).empty())
            bytes.clear();
    }
    KC_TEXTURE* texture = fDecodeTexture(bytes.data(), bytes.size());
    // fFailedLoad never returns nullptr, so neither does this.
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
    // Only the exact pointer stored under its GL name is freed; a stale record whose name was
    // reused is left alone.
    auto entry = m_textures.find(texture->m_texture);
    if (entry == m_textures.end() || entry->second != texture)
        return; // not one of the renderer's records
    if (texture->fGetId() == m_current_texture_id)
    {
        // The batch may still draw with it: draw now, then let it go.
        fFlush();
        fUnbindBatchTexture();
    }
    // A pending lock buffer is dropped without upload, so a pointer from fLockTexture must not be
    // used after this.
    m_locks.erase(texture);
    m_backend->fDeleteTexture(texture->m_texture);
    m_textures.erase(entry);
    texture->m_texture = 0;
    texture->m_width = texture->m_height = 0;
    delete texture;
}

int64_t KC_RENDER_DEVICE::fGetTextureBytes() const
{
    int64_t bytes = 0;
    for (const auto& entry : m_textures)
        bytes += int64_t(entry.second->m_width) * entry.second->m_height * 4;
    return bytes;
}

bool KC_RENDER_DEVICE::fWriteTexture(KC_TEXTURE* texture, const void* pixels)
{
    if (!texture || !pixels || texture->m_texture == 0 || !fHasContext())
        return false;
    if (texture->m_texture == m_current_texture_name)
        fFlush(); // what is batched was meant with the old pixels
    // The whole texture is replaced at the record's size, so pixels must hold width * height
    // 4-byte values.
    return m_backend->fWriteTexture(texture->m_texture, texture->m_width, texture->m_height, pixels);
}

KC_LOCKED_RECT KC_RENDER_DEVICE::fLockTexture(KC_TEXTURE* texture)
{
    KC_LOCKED_RECT locked;
    // Only one lock per texture at a time; a second lock gets a default-constructed
    // KC_LOCKED_RECT.
    if (!texture || texture->m_texture == 0 || !fHasContext() || m_locks.count(texture))
        return locked;
    // The buffer stays in m_locks until unlock or free, which keeps m_bits valid. A 64 x 32
    // texture gives 8,192 bytes and a pitch of 256.
    std::vector<uint8_t>& bits = m_locks[texture];
    bits.resize(size_t(texture->m_width) * size_t(texture->m_height) * 4);
    m_backend->fReadTexture(texture->m_texture, texture->m_width, texture->m_height, bits.data());
    locked.m_pitch = texture->m_width * 4;
    locked.m_bits = bits.data();
    return locked;
}

bool KC_RENDER_DEVICE::fUnlockTexture(KC_TEXTURE* texture)
{
    auto lock = m_locks.find(texture);
    if (lock == m_locks.end())
        return false;
    // The bytes are moved out before erase destroys the entry. The lock ends even if the upload
    // then fails.
    std::vector<uint8_t> bits = std::move(lock->second);
    m_locks.erase(lock);
    return fWriteTexture(texture, bits.data());
}

// ---- render targets ----------------------------------------------------------------

KC_RENDER_TARGET::KC_RENDER_TARGET(KC_RENDER_DEVICE* renderer, int width, int height)
    : m_width(width), m_height(height), m_renderer(renderer)
{
    // The matrices are allocated before any check so the destructor can delete them for every
    // target.
    m_view = new KC_MATRIX;
    m_projection = new KC_MATRIX;
    if (!renderer)
        return;
    // Every target with a renderer takes a counter value, even one whose GL objects fail.
    m_id = renderer->m_next_target_id++;
    renderer->fBuildTargetCamera(this);
    // Only targets with complete objects are registered, under the id cut to 16 bits: id 65,537 is
    // stored under 1.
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
    // This distance makes the 45° field of view span exactly the height at z = 0, one unit per
    // pixel: height 600 gives 300 / tan(22.5°) ≈ 724.3.
    float distance = float((double(height) / 2.0) / std::tan(double(kPi) / 8.0));
    *target->m_view =
        RENDER_MATH::fLookAtLH(KC_VECTOR3(width / 2.0f, -height / 2.0f, -distance),
                               KC_VECTOR3(width / 2.0f, -height / 2.0f, 0.0f), KC_VECTOR3(0.0f, 1.0f, 0.0f));
    // With no far plane set, depths reach as far behind the picture plane as the eye is in front
    // of it.
    float farPlane = m_far_plane != 0.0f ? m_far_plane : 2.0f * distance;
    // The picture is stored with its top row first, like every image, so the
    // target's projection turns y over.
    *target->m_projection = RENDER_MATH::fMultiply(
        RENDER_MATH::fPerspectiveFovLH(kPi / 4.0f, width / height, m_near_plane, farPlane),
        RENDER_MATH::fScaling(1.0f, -1.0f, 1.0f));
}

bool KC_RENDER_DEVICE::fCreateTargetObjects(KC_RENDER_TARGET* target)
{
    int width = target->m_width, height = target->m_height;
    if (!fHasContext())
        return false;
    const int largest = m_backend->fGetMaxTargetSize();
    if (width <= 0 || height <= 0 || width > largest || height > largest)
        return false;
    // Batched draws are flushed first, and the current target is rebound once the backend has made
    // its objects.
    fFlush();
    bool complete = m_backend->fCreateTarget(width, height, target->m_texture, target->m_depth_stencil,
                                             target->m_framebuffer);
    fBindCurrentTarget();
    return complete;
}

void KC_RENDER_DEVICE::fReleaseTargetObjects(KC_RENDER_TARGET* target)
{
    if (!fHasContext())
        return;
    m_backend->fDeleteTarget(target->m_texture, target->m_depth_stencil, target->m_framebuffer);
    // Zeroed names make fIsValid false; without a context they stay set.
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
        fUnbindBatchTexture();
    }
    // The pointer is compared too, since another target can hold the same 16-bit key.
    auto entry = m_render_targets.find(uint16_t(target->m_id));
    if (entry != m_render_targets.end() && entry->second == target)
        m_render_targets.erase(entry);
    fReleaseTargetObjects(target);
}

KC_RENDER_TARGET* KC_RENDER_DEVICE::fCreateRenderTarget(int width, int height)
{
    auto* target = new KC_RENDER_TARGET(this, width, height);
    // Deleting a refused target runs its destructor, which releases whatever objects it has.
    if (target->fIsValid())
        return target;
    delete target;
    return nullptr;
}

void KC_RENDER_DEVICE::fFreeRenderTarget(KC_RENDER_TARGET* target)
{
    delete target;
}

// ---- stencil masks ------------------------------------------------------------------

void KC_RENDER_DEVICE::fBeginMask()
{
    if (!fHasContext())
        return;
    fFlush();
    m_backend->fClear(KC_COLORF(), KC_GL_BACKEND::kClearStencil);
    m_mask_level = 255;
    m_backend->fSetStencil(KC_GL_BACKEND::kStencilWrite, m_mask_level);
}

void KC_RENDER_DEVICE::fUseMask()
{
    if (!fHasContext())
        return;
    fFlush();
    // Two decrements per call: after fBeginMask the test uses 254 and leaves 253. uint8_t
    // arithmetic wraps 0 to 255.
    m_mask_level = uint8_t(m_mask_level - 1);
    m_backend->fSetStencil(KC_GL_BACKEND::kStencilInside, m_mask_level);
    m_mask_level = uint8_t(m_mask_level - 1);
}

void KC_RENDER_DEVICE::fEndMask()
{
    if (!fHasContext())
        return;
    fFlush();
    // m_mask_level keeps its value until the next fBeginMask sets 255.
    m_backend->fSetStencil(KC_GL_BACKEND::kStencilOff, 0);
}

// ---- read-back ---------------------------------------------------------------------

bool KC_RENDER_DEVICE::fReadPixels(int x, int y, int width, int height, std::vector<uint32_t>& out)
{
    // Bad input returns false with out empty; after the resize, out holds width * height entries
    // even if the read fails.
    out.clear();
    if (!fHasContext() || width <= 0 || height <= 0)
        return false;
    fFlush();
    out.resize(size_t(width) * size_t(height));
    // Target pictures are stored from the top.
    if (m_current_target)
        return m_backend->fReadPixels(x, y, width, height, out.data());
    // The window's rows run from the bottom.
    std::vector<uint32_t> rows(out.size());
    // Top-based y becomes bottom-based: on a 600-high window, y 0 and height 10 read from row 590,
    // and the loop reverses the rows.
    bool read = m_backend->fReadPixels(x, m_backbuffer_height - y - height, width, height, rows.data());
    for (int row = 0; row < height; ++row)
        std::memcpy(&out[size_t(row) * width], &rows[size_t(height - 1 - row) * width], size_t(width) * 4);
    return read;
}
} // namespace KEL
