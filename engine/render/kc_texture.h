#pragma once
// An image on the GPU: the GL texture name and the image's size in pixels.
// Records are made and freed by the renderer (KC_RENDER_DEVICE); a record
// without a GL texture draws untextured.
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

    KC_TEXTURE() = default;

    KC_POINT fGetSize() const { return KC_POINT(m_width, m_height); }
    int fGetWidth() const { return m_width; }
    int fGetHeight() const { return m_height; }
    // Writes width x height pixels of 4 bytes (the KC_COLOR layout, rows from
    // the top) through the renderer; true when they were written.
    bool fWritePixels(const void* pixels);
    KC_TEXTURE* fGetSelf() { return this; }
};
} // namespace KEL
