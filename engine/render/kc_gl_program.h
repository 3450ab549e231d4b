#pragma once
// The renderer's one shader set, standing in for the fixed-function stage:
// texel times vertex colour, vertex colour alone when untextured, point
// sprites textured over the point. Positions go through one combined matrix.
#include <cstdint>
#include <string>

namespace KEL
{
class KC_MATRIX;

class KC_GL_PROGRAM
{
  public:
    // Vertex attribute slots shared with the renderer's vertex layouts.
    static constexpr uint32_t kPositionSlot = 0;
    static constexpr uint32_t kColourSlot = 1;
    static constexpr uint32_t kTexCoordSlot = 2;
    static constexpr uint32_t kPointSizeSlot = 3;

    // Compiles and links on the current context; false with the reason.
    bool fCreate(std::string* error);
    void fDestroy();
    void fUse() const;

    void fSetMatrix(const KC_MATRIX& worldViewProjection) const;
    void fSetTextured(bool on);
    void fSetPointSprite(bool on);
    void fSetPointScale(float scale);

  private:
    uint32_t m_program = 0;
    int32_t m_matrix_location = -1;
    int32_t m_textured_location = -1;
    int32_t m_point_sprite_location = -1;
    int32_t m_point_scale_location = -1;
    // The uniforms as last set, so that unchanged values cost no GL call.
    int m_textured = -1;
    int m_point_sprite = -1;
    float m_point_scale = -1.0f;
};
} // namespace KEL
