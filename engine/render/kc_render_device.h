#pragma once
// The renderer singleton. This is the frame interface the main loop uses; the
// rendering work fills in the rest.
#include "engine/core/kc_color.h"

namespace KEL
{
class KC_RENDER_DEVICE
{
  public:
    KC_RENDER_DEVICE();

    // window: the platform window handle (an SDL_Window*). far 0 = automatic.
    int fInit(void* window, float nearPlane, float farPlane);
    void fSetMode(int width, int height, bool fullscreen, bool letterbox);
    void fSetupCamera();
    // 1 frame open; -1 not possible now; -110 the device was reset in this call; 0 the frame could not begin.
    int fBeginFrame();
    // 0 after presenting; -1 when no frame is open.
    int fEndFrame();
    void fSetClearColor(KC_COLOR color);

  private:
    void* m_window = nullptr;
    KC_COLOR m_clear_color{0xFF000000u};
    bool m_in_frame = false;
};
} // namespace KEL

extern KEL::KC_RENDER_DEVICE* kcRENDERER;
