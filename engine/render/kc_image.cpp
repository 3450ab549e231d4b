#include "engine/render/kc_image.h"

#include <algorithm>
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
bool fUsable(const void* bytes, size_t size)
{
    return bytes && size > 0 && size <= size_t(INT_MAX);
}

// Every Huffman table of one DHT segment (its tables from `at` to `end`)
// names at most 256 codes. Counts past the file's end read as 0, as the
// decoder reads them.
bool fHuffmanTablesFit(const uint8_t* bytes, size_t size, size_t at, size_t end)
{
    while (at < end)
    {
        unsigned codes = 0;
        for (size_t i = at + 1; i <= at + 16 && i < size; ++i)
            codes += bytes[i];
        if (codes > 256)
            return false;
        at += 17 + codes;
    }
    return true;
}

// Markers that carry no length: fill, restarts, start of image, TEM.
bool fHasNoLength(uint8_t marker)
{
    return marker == 0x00 || marker == 0xFF || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

// The installed stb_image trusts a JPEG Huffman table's count of codes: a
// damaged file claiming more than 256 makes it write past its tables. Such a
// file is refused before the decoder sees it. Like the decoder, the walk
// skips a segment by its length and takes any other 0xFF followed by a
// marker as one, in a scan's data too (where 0xFF 0x00 and restarts are
// data); everything else odd is left for the decoder to refuse.
bool fJpegTablesFit(const uint8_t* bytes, size_t size)
{
    if (size < 2 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return true; // not a JPEG
    size_t at = 2;
    while (at + 3 < size)
    {
        const uint8_t marker = bytes[at + 1];
        if (bytes[at] != 0xFF || fHasNoLength(marker))
        {
            ++at;
            continue;
        }
        if (marker == 0xD9)
            return true; // end of image
        const size_t end = at + 2 + ((size_t(bytes[at + 2]) << 8) | bytes[at + 3]);
        if (marker == 0xC4 && !fHuffmanTablesFit(bytes, size, at + 4, end))
            return false;
        at = std::max(end, at + 4);
    }
    return true;
}

// stb_image's RGBA bytes to the BGRA order of KC_COLOR in memory.
void fSwapRedAndBlue(uint8_t* pixels, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        std::swap(pixels[i * 4], pixels[i * 4 + 2]);
}
} // namespace

void KC_IMAGE::KC_PIXELS_FREE::operator()(uint8_t* pixels) const
{
    stbi_image_free(pixels);
}

bool KC_IMAGE::fReadSize(const void* bytes, size_t size, int& width, int& height)
{
    int channels = 0;
    return fUsable(bytes, size) && stbi_info_from_memory(static_cast<const stbi_uc*>(bytes), int(size),
                                                         &width, &height, &channels) != 0;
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
    else if (!fJpegTablesFit(static_cast<const uint8_t*>(bytes), size))
        m_failure = kUndecodable;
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
