#pragma once
// An off-screen picture the renderer can draw into between frames: a GL
// framebuffer with a colour texture and a depth-stencil buffer of its own
// size, and the camera that maps its pixels one to one. Its contents last for
// its whole life (a display-mode change keeps them). Rows are stored from the
// top, like every loaded image, so a sprite over m_texture shows it upright.
#include <cstdint>

#include "engine/core/kc_matrix.h"

namespace KEL
{
class KC_RENDER_DEVICE;

class KC_RENDER_TARGET
{
  public:
    // Creates the target on the renderer and registers it there. A target the
    // GPU refused has no framebuffer (fIsValid false) and cannot be drawn into.
    KC_RENDER_TARGET(KC_RENDER_DEVICE* renderer, int width, int height);
    // Releases the GL objects and leaves the renderer's list.
    ~KC_RENDER_TARGET();
    KC_RENDER_TARGET(const KC_RENDER_TARGET&) = delete;
    KC_RENDER_TARGET& operator=(const KC_RENDER_TARGET&) = delete;

    bool fIsValid() const { return m_framebuffer != 0; }

    uint32_t m_id = 0; // the renderer's counter at creation, 16 bits
    int32_t m_width = 0;
    int32_t m_height = 0;
    uint32_t m_texture = 0; // GL texture name of the picture
    KC_MATRIX* m_view = nullptr;
    KC_MATRIX* m_projection = nullptr;
    uint32_t m_framebuffer = 0;
    uint32_t m_depth_stencil = 0;

  private:
    KC_RENDER_DEVICE* m_renderer = nullptr;
};
} // namespace KEL
