#pragma once
// An image on the GPU: the GL texture name and the image's size in pixels.
// Records are made and freed by the renderer (KC_RENDER_DEVICE); a record
// without a GL texture draws untextured. Each record has an id of its own,
// never given twice in a run: the batch tells textures apart by it, since a
// record's address and a GL name may both be reused once freed.
#include <cstdint>

#include "engine/core/kc_point.h"

namespace KEL
{
class KC_TEXTURE
{
  public:
    uint32_t m_texture = 0; // GL texture name; 0 = none
    int32_t m_width = 0;
    int32_t m_height = 0;

    KC_TEXTURE();
    // A copy shows the same picture under an id of its own.
    KC_TEXTURE(const KC_TEXTURE& other);
    KC_TEXTURE& operator=(const KC_TEXTURE& other);

    KC_POINT fGetSize() const { return KC_POINT(m_width, m_height); }
    int fGetWidth() const { return m_width; }
    int fGetHeight() const { return m_height; }
    // Writes width x height pixels of 4 bytes (the KC_COLOR layout, rows from
    // the top) through the renderer; true when they were written.
    bool fWritePixels(const void* pixels);
    KC_TEXTURE* fGetSelf() { return this; }
    // The record's id; a new one once m_texture was given another GL
    // texture, since the record then shows another picture.
    uint64_t fGetId() const;

  private:
    mutable uint64_t m_id = 0;
    mutable uint32_t m_id_texture = 0; // the GL texture the id was given for
};
} // namespace KEL
