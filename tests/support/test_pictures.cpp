#include <cstdint>
#include <string>
#include <vector>

// The writer's code private to this file: a test program may hold another copy of its own.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "support/test_support.h"

namespace TEST_SUPPORT
{
namespace
{
void fAppendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}
} // namespace

std::vector<uint8_t> fEncodePng(const uint8_t* pixels, int width, int height, int channels)
{
    std::vector<uint8_t> bytes;
    stbi_write_png_to_func(&fAppendBytes, &bytes, width, height, channels, pixels, width * channels);
    return bytes;
}

std::vector<uint8_t> fEncodeJpeg(const uint8_t* pixels, int width, int height, int channels, int quality)
{
    std::vector<uint8_t> bytes;
    stbi_write_jpg_to_func(&fAppendBytes, &bytes, width, height, channels, pixels, quality);
    return bytes;
}

bool fWritePng(const std::string& path, const std::vector<uint32_t>& argb, int width, int height)
{
    std::vector<unsigned char> rgba(argb.size() * 4);
    for (size_t i = 0; i < argb.size(); ++i)
    {
        rgba[i * 4 + 0] = static_cast<unsigned char>(argb[i] >> 16);
        rgba[i * 4 + 1] = static_cast<unsigned char>(argb[i] >> 8);
        rgba[i * 4 + 2] = static_cast<unsigned char>(argb[i]);
        rgba[i * 4 + 3] = 255;
    }
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}
} // namespace TEST_SUPPORT
