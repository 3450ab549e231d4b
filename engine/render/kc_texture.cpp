/*
 * Gives each texture record a process-wide id from an atomic counter, fresh on construction, copy
 * and assignment. fGetId renews the id lazily once m_texture differs from the name the id was
 * taken for. Pixel writes go through the renderer.
 */
#include "engine/render/kc_texture.h"

#include <atomic>

#include "engine/render/kc_render_device.h"

namespace KEL
{
namespace
{
uint64_t fNextTextureId()
{
    static std::atomic<uint64_t> counter{0};
    // Pre-increment, so the first id is 1 and 0 is never handed out.
    return ++counter;
}
} // namespace

KC_TEXTURE::KC_TEXTURE() : m_id(fNextTextureId()) {}

KC_TEXTURE::KC_TEXTURE(const KC_TEXTURE& other)
    : m_texture(other.m_texture), m_width(other.m_width), m_height(other.m_height), m_id(fNextTextureId()),
      m_id_texture(other.m_texture)
{
}

KC_TEXTURE& KC_TEXTURE::operator=(const KC_TEXTURE& other)
{
    m_texture = other.m_texture;
    m_width = other.m_width;
    m_height = other.m_height;
    m_id = fNextTextureId();
    m_id_texture = m_texture;
    return *this;
}

uint64_t KC_TEXTURE::fGetId() const
{
    if (m_id_texture != m_texture)
    {
        // Both fields are mutable, so this const getter can refresh the id in place.
        m_id = fNextTextureId();
        m_id_texture = m_texture;
    }
    return m_id;
}

bool KC_TEXTURE::fWritePixels(const void* pixels)
{
    return kcRENDERER && kcRENDERER->fWriteTexture(this, pixels);
}
} // namespace KEL
