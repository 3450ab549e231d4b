#include "engine/render/kc_render_device.h"

#include "engine/core/kc_result.h"

KEL::KC_RENDER_DEVICE* kcRENDERER = nullptr;

namespace KEL
{
// Placeholder frame logic without drawing, until the GL device is in place.
KC_RENDER_DEVICE::KC_RENDER_DEVICE() { kcRENDERER = this; }

int KC_RENDER_DEVICE::fInit(void* window, float, float)
{
    m_window = window;
    return KC_RESULT_OK;
}

void KC_RENDER_DEVICE::fSetMode(int, int, bool, bool) {}
void KC_RENDER_DEVICE::fSetupCamera() {}

int KC_RENDER_DEVICE::fBeginFrame()
{
    if (m_in_frame)
        return KC_RESULT_FAIL;
    m_in_frame = true;
    return KC_RESULT_OK;
}

int KC_RENDER_DEVICE::fEndFrame()
{
    if (!m_in_frame)
        return KC_RESULT_FAIL;
    m_in_frame = false;
    return 0;
}

void KC_RENDER_DEVICE::fSetClearColor(KC_COLOR color) { m_clear_color = color; }
} // namespace KEL
