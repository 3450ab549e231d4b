#include "engine/render/kc_image.h"

#include <climits>
#include <cstring>
#include <utility>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>

namespace KEL
{
namespace
{
bool fUsable(const void* bytes, size_t size) { return bytes && size > 0 && size <= size_t(INT_MAX); }

// stb_image's RGBA bytes to the BGRA order of KC_COLOR in memory.
void fSwapRedAndBlue(uint8_t* pixels, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        std::swap(pixels[i * 4], pixels[i * 4 + 2]);
}
} // namespace

void KC_IMAGE::KC_PIXELS_FREE::operator()(uint8_t* pixels) const { stbi_image_free(pixels); }

bool KC_IMAGE::fReadSize(const void* bytes, size_t size, int& width, int& height)
{
    int channels = 0;
    return fUsable(bytes, size) &&
           stbi_info_from_memory(static_cast<const stbi_uc*>(bytes), int(size), &width, &height, &channels) != 0;
}

bool KC_IMAGE::fDecode(const void* bytes, size_t size, int maxSide)
{
    m_width = m_height = 0;
    m_pixels.reset();
    int width = 0, height = 0;
    if (!fUsable(bytes, size))
        m_failure = kNoBytes;
    else if (!fReadSize(bytes, size, width, height))
        m_failure = kUnknown;
    else if (width <= 0 || height <= 0 || width > maxSide || height > maxSide ||
             int64_t(width) * int64_t(height) > kMaxPixels)
        m_failure = kTooLarge;
    else
        m_failure = kNoFailure;
    if (m_failure != kNoFailure)
        return false;

    int channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(static_cast<const stbi_uc*>(bytes), int(size), &width, &height, &channels, 4);
    if (!pixels)
    {
        m_failure = kUndecodable;
        return false;
    }
    const size_t count = size_t(width) * size_t(height);
    fSwapRedAndBlue(pixels, count);
    m_pixels.reset(pixels);
    m_width = width;
    m_height = height;
    return true;
}
} // namespace KEL
