#include "engine/render/kc_texture.h"

#include "engine/render/kc_render_device.h"

namespace KEL
{
bool KC_TEXTURE::fWritePixels(const void* pixels)
{
    return kcRENDERER && kcRENDERER->fWriteTexture(this, pixels);
}
} // namespace KEL
