#pragma once
// One character of a bitmap font: its rectangle on the font's page in texture
// coordinates, and its size and offsets in pixels.
#include <cstdint>

namespace KEL
{
class KC_GLYPH
{
  public:
    int32_t m_id = 0; // the character code
    float m_u0 = 0.0f;
    float m_v0 = 0.0f;
    float m_u1 = 0.0f;
    float m_v1 = 0.0f;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_x_offset = 0; // read from the description, not used in drawing
    int32_t m_y_offset = 0;
};
} // namespace KEL
