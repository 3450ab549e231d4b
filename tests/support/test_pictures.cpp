// Pictures written for the tests with the system's encoders (libpng's simple
// API, libjpeg-turbo), the same libraries the engine decodes with.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "support/test_support.h"

namespace TEST_SUPPORT
{
namespace
{
// Describes the picture for libpng's simplified API; channels must be 1 to 4, which pick grey,
// grey with alpha, RGB or RGBA in that order.
png_image fPngDescription(int width, int height, int channels)
{
    static const png_uint_32 formats[] = {PNG_FORMAT_GRAY, PNG_FORMAT_GA, PNG_FORMAT_RGB, PNG_FORMAT_RGBA};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = formats[channels - 1];
    return image;
}
} // namespace

std::vector<uint8_t> fEncodePng(const uint8_t* pixels, int width, int height, int channels)
{
    png_image image = fPngDescription(width, height, channels);
    png_alloc_size_t size = 0;
    // The first call, with no buffer, only reports the size needed; a row stride of width times
    // channels means tightly packed rows from the top.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, width * channels, nullptr))
        return {};
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, width * channels, nullptr))
        return {};
    bytes.resize(size);
    return bytes;
}

// Baseline JPEG with the standard tables; from quality 90 on the colours keep
// full resolution (4:4:4), below it they are halved both ways (4:2:0).
std::vector<uint8_t> fEncodeJpeg(const uint8_t* pixels, int width, int height, int channels, int quality)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer itself and sets size by the time jpeg_finish_compress
    // returns; the bytes are copied out and the buffer freed below.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = channels;
    // With four channels the fourth byte of each pixel is skipped, so alpha is dropped.
    info.in_color_space = channels == 1 ? JCS_GRAYSCALE : channels == 4 ? JCS_EXT_RGBX : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (quality >= 90)
        info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height)
    {
        // Rows are packed from the top: with width 4 and 3 channels, scanline 2 starts at byte 24.
        // libjpeg only reads the row, hence the const_cast.
        JSAMPROW row = const_cast<uint8_t*>(pixels) + size_t(info.next_scanline) * size_t(width * channels);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    free(buffer);
    return bytes;
}

bool fWritePng(const std::string& path, const std::vector<uint32_t>& argb, int width, int height)
{
    std::vector<unsigned char> rgba(argb.size() * 4);
    for (size_t i = 0; i < argb.size(); ++i)
    {
        // Red sits in bits 16 to 23: 0x80FF2010 becomes R 0xFF, G 0x20, B 0x10, and the alpha byte
        // 0x80 is replaced by 255.
        rgba[i * 4 + 0] = static_cast<unsigned char>(argb[i] >> 16);
        rgba[i * 4 + 1] = static_cast<unsigned char>(argb[i] >> 8);
        rgba[i * 4 + 2] = static_cast<unsigned char>(argb[i]);
        rgba[i * 4 + 3] = 255;
    }
    png_image image = fPngDescription(width, height, 4);
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), width * 4, nullptr) != 0;
}
} // namespace TEST_SUPPORT
