#include <cstdint>
#include <string>
#include <vector>

// The writer's code private to this file: test programs that write pictures of their own keep theirs.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "support/test_support.h"

namespace TEST_SUPPORT
{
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
