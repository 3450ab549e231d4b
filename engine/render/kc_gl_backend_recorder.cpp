/*
 * Records each backend call the renderer makes into a shared list of KC_RECORD entries instead of
 * touching a GPU. It keeps enough state to answer later calls as a GPU would. Textures and vertex
 * buffers live in maps under names handed out by one counter that starts at 1. Binds, the textured
 * flag and the latest uploads are held until a draw. Each draw copies that held state into a
 * KC_DRAW, so what a test sees for a draw depends on the calls made before it.
 */
#include "engine/render/kc_gl_backend_recorder.h"

#include <algorithm>
#include <cstring>

namespace KEL
{
void KC_GL_BACKEND_RECORDER::fRecord(KC_CALL call, int64_t first, int64_t second)
{
    // The list sits behind a shared_ptr, so copies taken with fShareCalls keep seeing every
    // record, even after the recorder is gone.
    m_calls->push_back(KC_RECORD{call, first, second});
}

int KC_GL_BACKEND_RECORDER::fCount(KC_CALL call) const
{
    // Scans the whole list each time, so the count covers everything since construction or the
    // last fClearRecord.
    return int(std::count_if(m_calls->begin(), m_calls->end(),
                             [call](const KC_RECORD& r) { return r.m_call == call; }));
}

void KC_GL_BACKEND_RECORDER::fClearRecord()
{
    // Clears the shared vector in place, so holders of fShareCalls see it empty too. Textures,
    // buffers, binds and the name counter are left as they are.
    m_calls->clear();
    m_draws.clear();
}

size_t KC_GL_BACKEND_RECORDER::fGetVertexBufferSize(uint32_t buffer) const
{
    auto entry = m_vertex_buffers.find(buffer);
    // An unknown or deleted name gives 0, the same as a zero-byte buffer.
    return entry == m_vertex_buffers.end() ? 0 : entry->second;
}

bool KC_GL_BACKEND_RECORDER::fOpen(void* /*window*/, int32_t vertices, int32_t /*indices*/, int32_t points,
                                   std::string* error)
{
    // Recorded before the failure check, so a refused open still appears, with vertices first and
    // points second. The index count is not kept.
    fRecord(kOpen, vertices, points);
    if (!m_can_open)
    {
        if (error)
            *error = "the recorder was told to fail";
        return false;
    }
    m_open = true;
    return true;
}

void KC_GL_BACKEND_RECORDER::fClose()
{
    // Closing when not open records nothing, so closing twice gives one kClose.
    if (!m_open)
        return;
    fRecord(kClose);
    m_open = false;
}

bool KC_GL_BACKEND_RECORDER::fGetDrawableSize(int& width, int& height)
{
    // If either dimension is 0 or less, the outputs are left untouched and false is returned.
    if (m_drawable_width <= 0 || m_drawable_height <= 0)
        return false;
    width = m_drawable_width;
    height = m_drawable_height;
    return true;
}

bool KC_GL_BACKEND_RECORDER::fGetDesktopSize(int& width, int& height)
{
    // Unlike the drawable size, the outputs are written even when the answer is false.
    width = m_desktop_width;
    height = m_desktop_height;
    return width > 0 && height > 0;
}

void KC_GL_BACKEND_RECORDER::fResetState()
{
    // After a reset, the next draw shows texture 0 and untextured until something is bound or
    // switched again.
    fRecord(kResetState);
    m_bound_texture = 0;
    m_textured = false;
}

void KC_GL_BACKEND_RECORDER::fBindFramebuffer(uint32_t framebuffer, int width, int height)
{
    // Width goes in the high 32 bits and height in the low 32: 640x480 gives (640 << 32) | 480 =
    // 2748779069920. The uint32_t cast keeps a negative height from spilling into the width bits.
    fRecord(kBindFramebuffer, framebuffer, (int64_t(width) << 32) | uint32_t(height));
}

void KC_GL_BACKEND_RECORDER::fSetMatrix(const KC_MATRIX& worldViewProjection)
{
    fRecord(kMatrix);
    m_matrix = worldViewProjection;
}

void KC_GL_BACKEND_RECORDER::fSetTextured(bool on)
{
    fRecord(kTextured, on);
    m_textured = on;
}

void KC_GL_BACKEND_RECORDER::fUploadVertices(const KC_VERTEX* vertices, int32_t count)
{
    // m_uploaded is shared with fUploadPoints, so a draw reports whichever upload came last.
    fRecord(kUploadVertices, count);
    m_uploaded = count;
    m_uploaded_vertices.assign(vertices, vertices + count);
}

void KC_GL_BACKEND_RECORDER::fClear(const KC_COLORF& colour, uint32_t buffers)
{
    fRecord(kClear, buffers);
    // Other buffer bits are only recorded; the stored colour changes only when the colour bit is
    // set.
    if (buffers & kClearColour)
        m_clear_colour = colour;
}

void KC_GL_BACKEND_RECORDER::fUploadIndices(const uint16_t* indices, int32_t count)
{
    fRecord(kUploadIndices, count);
    m_uploaded_indices.assign(indices, indices + count);
}

void KC_GL_BACKEND_RECORDER::fDrawIndexed(KC_MODE mode, int32_t count)
{
    fRecord(kDrawIndexed, mode, count);
    KC_DRAW draw;
    draw.m_mode = mode;
    draw.m_count = count;
    // A snapshot of the current bind, flag and vertices, so later state changes do not alter past
    // draws.
    draw.m_vertices = m_uploaded;
    draw.m_texture = m_bound_texture;
    draw.m_textured = m_textured;
    draw.m_vertex_data = m_uploaded_vertices;
    // Keeps at most count indices: with 6 uploaded, a count of 3 keeps the first 3, and a count of
    // 10 keeps all 6.
    draw.m_index_data.assign(m_uploaded_indices.begin(),
                             m_uploaded_indices.begin() +
                                 std::min<size_t>(size_t(count), m_uploaded_indices.size()));
    m_draws.push_back(std::move(draw));
}

void KC_GL_BACKEND_RECORDER::fUploadPoints(const KC_POINT_VERTEX* /*points*/, int32_t count)
{
    fRecord(kUploadPoints, count);
    // The point data is not kept; only the count, which the next draw reports as its vertices.
    m_uploaded = count;
}

void KC_GL_BACKEND_RECORDER::fDrawPoints(int32_t count)
{
    fRecord(kDrawPoints, count);
    KC_DRAW draw;
    // A point draw carries no vertex or index data, and m_mode keeps its default.
    draw.m_points = true;
    draw.m_count = count;
    draw.m_vertices = m_uploaded;
    draw.m_texture = m_bound_texture;
    draw.m_textured = m_textured;
    m_draws.push_back(std::move(draw));
}

void KC_GL_BACKEND_RECORDER::fBindTexture(uint32_t texture)
{
    fRecord(kBindTexture, texture);
    // Any value is accepted as a binding, even a name that was never created.
    m_bound_texture = texture;
}

uint32_t KC_GL_BACKEND_RECORDER::fCreateTexture(int width, int height)
{
    fRecord(kCreateTexture, width, height);
    // A rejected size is still recorded, and 0 is returned; since names start at 1, 0 never names
    // a texture. With a limit of 8192, a width of 8193 is refused.
    if (width <= 0 || height <= 0 || width > m_max_texture_size || height > m_max_texture_size)
        return 0;
    // One counter serves textures, targets and vertex buffers, so a name is unique across all of
    // them.
    uint32_t name = m_next_name++;
    KC_IMAGE_DATA& image = m_textures[name];
    image.m_width = width;
    image.m_height = height;
    // Four zero bytes per pixel, so a 2x3 texture holds 24 bytes.
    image.m_pixels.assign(size_t(width) * size_t(height) * 4, 0);
    return name;
}

bool KC_GL_BACKEND_RECORDER::fWriteTexture(uint32_t texture, int width, int height, const void* pixels)
{
    fRecord(kWriteTexture, texture);
    auto entry = m_textures.find(texture);
    // Width and height must equal those given at creation; otherwise nothing is copied.
    if (entry == m_textures.end() || entry->second.m_width != width || entry->second.m_height != height)
        return false;
    // Copies width * height * 4 bytes, so pixels must hold at least that much.
    std::memcpy(entry->second.m_pixels.data(), pixels, entry->second.m_pixels.size());
    return true;
}

bool KC_GL_BACKEND_RECORDER::fReadTexture(uint32_t texture, int width, int height, void* pixels)
{
    fRecord(kReadTexture, texture);
    auto entry = m_textures.find(texture);
    if (entry == m_textures.end() || entry->second.m_width != width || entry->second.m_height != height)
        return false;
    std::memcpy(pixels, entry->second.m_pixels.data(), entry->second.m_pixels.size());
    return true;
}

void KC_GL_BACKEND_RECORDER::fDeleteTexture(uint32_t texture)
{
    fRecord(kDeleteTexture, texture);
    m_textures.erase(texture);
    // Deleting the bound texture unbinds it, as GL does, so later draws show 0.
    if (texture == m_bound_texture)
        m_bound_texture = 0;
}

bool KC_GL_BACKEND_RECORDER::fCreateTarget(int width, int height, uint32_t& texture, uint32_t& depthStencil,
                                           uint32_t& framebuffer)
{
    // The inner fCreateTexture records kCreateTexture too, so one target adds two records.
    fRecord(kCreateTarget, width, height);
    texture = fCreateTexture(width, height);
    if (!texture)
    {
        depthStencil = framebuffer = 0;
        return false;
    }
    // These names have no storage behind them. On a fresh recorder a target gets texture 1,
    // depth-stencil 2 and framebuffer 3.
    depthStencil = m_next_name++;
    framebuffer = m_next_name++;
    return true;
}

void KC_GL_BACKEND_RECORDER::fDeleteTarget(uint32_t texture, uint32_t /*depthStencil*/, uint32_t framebuffer)
{
    // Only the framebuffer name is recorded. The texture's deletion adds its own kDeleteTexture
    // record.
    fRecord(kDeleteTarget, framebuffer);
    if (texture)
        fDeleteTexture(texture);
}

bool KC_GL_BACKEND_RECORDER::fReadPixels(int /*x*/, int /*y*/, int width, int height, void* pixels)
{
    fRecord(kReadPixels, width, height);
    // Always succeeds and fills width * height * 4 bytes with zeros; x and y play no part.
    std::memset(pixels, 0, size_t(width) * size_t(height) * 4);
    return true;
}

uint32_t KC_GL_BACKEND_RECORDER::fCreateVertexBuffer(size_t bytes)
{
    // Any size is accepted, including 0, and each call gets a new name.
    fRecord(kCreateVertexBuffer, int64_t(bytes));
    uint32_t name = m_next_name++;
    m_vertex_buffers[name] = bytes;
    return name;
}

void KC_GL_BACKEND_RECORDER::fDeleteVertexBuffer(uint32_t buffer)
{
    fRecord(kDeleteVertexBuffer, buffer);
    m_vertex_buffers.erase(buffer);
}
} // namespace KEL
