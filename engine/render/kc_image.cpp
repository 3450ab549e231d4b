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

// What the walk over a JPEG has seen so far.
struct KC_JPEG_WALK
{
    bool m_framed = false;      // a start of frame was seen: only the first counts
    bool m_progressive = false; // that frame is progressive
    unsigned m_tables = 0;      // bit class * 4 + id for every Huffman table defined
};

// Bytes past the file's end read as 0, as the decoder reads them.
uint8_t fByteAt(const uint8_t* bytes, size_t size, size_t at)
{
    return at < size ? bytes[at] : 0;
}

bool fTableDefined(const KC_JPEG_WALK& walk, unsigned tableClass, unsigned id)
{
    return id <= 3 && (walk.m_tables >> (tableClass * 4 + id) & 1u) != 0;
}

// Every Huffman table of one DHT segment (its tables from `at` to `end`)
// names at most 256 codes; each is noted as defined.
bool fHuffmanTablesFit(const uint8_t* bytes, size_t size, size_t at, size_t end, KC_JPEG_WALK& walk)
{
    while (at < end)
    {
        const unsigned tableClass = fByteAt(bytes, size, at) >> 4, id = fByteAt(bytes, size, at) & 15u;
        unsigned codes = 0;
        for (size_t i = at + 1; i <= at + 16; ++i)
            codes += fByteAt(bytes, size, i);
        if (codes > 256)
            return false;
        if (tableClass <= 1 && id <= 3)
            walk.m_tables |= 1u << (tableClass * 4 + id);
        at += 17 + codes;
    }
    return true;
}

// The tables a scan (its header from `at`, after the length) decodes with are
// defined: both for every component of a sequential scan; of a progressive
// one, the DC table for a first DC scan, none for a DC refinement, the AC
// table for an AC scan.
bool fScanTablesDefined(const uint8_t* bytes, size_t size, size_t at, const KC_JPEG_WALK& walk)
{
    const unsigned components = fByteAt(bytes, size, at);
    const size_t spectrum = at + 1 + 2 * size_t(components); // start, end, approximation
    const bool dcScan = fByteAt(bytes, size, spectrum) == 0;
    const bool refinement = (fByteAt(bytes, size, spectrum + 2) >> 4) != 0;
    const bool needsDc = !walk.m_progressive || (dcScan && !refinement);
    const bool needsAc = !walk.m_progressive || !dcScan;
    for (unsigned i = 0; i < components; ++i)
    {
        const uint8_t tables = fByteAt(bytes, size, at + 2 + 2 * size_t(i));
        if ((needsDc && !fTableDefined(walk, 0, tables >> 4)) ||
            (needsAc && !fTableDefined(walk, 1, tables & 15u)))
            return false;
    }
    return true;
}

// Markers that carry no length: fill, restarts, start of image, TEM.
bool fHasNoLength(uint8_t marker)
{
    return marker == 0x00 || marker == 0xFF || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

void fNoteFrame(uint8_t marker, KC_JPEG_WALK& walk)
{
    // The frames the decoder takes: baseline, extended, progressive.
    if (!walk.m_framed && marker >= 0xC0 && marker <= 0xC2)
    {
        walk.m_framed = true;
        walk.m_progressive = marker == 0xC2;
    }
}

// The installed stb_image trusts a JPEG's Huffman tables: a damaged file
// whose table claims more than 256 codes makes it write past its tables, and
// it builds them while it reads the header, so asking it for the size is
// enough; a scan that names a table no segment defined is decoded with
// whatever that table's memory held, reading far outside it. Such a file is
// refused before any call of the decoder sees it. Like the decoder, the walk
// skips a segment by its length and takes any other 0xFF followed by a
// marker as one, in a scan's data too (where 0xFF 0x00 and restarts are
// data); everything else odd is left for the decoder to refuse.
bool fJpegTablesSound(const uint8_t* bytes, size_t size)
{
    // The decoder takes any run of 0xFF fill bytes before the start of image.
    size_t at = 0;
    while (at < size && bytes[at] == 0xFF)
        ++at;
    if (at == 0 || at == size || bytes[at] != 0xD8)
        return true; // not a JPEG
    ++at;
    KC_JPEG_WALK walk;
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
        fNoteFrame(marker, walk);
        if (marker == 0xC4 && !fHuffmanTablesFit(bytes, size, at + 4, end, walk))
            return false;
        if (marker == 0xDA && !fScanTablesDefined(bytes, size, at + 4, walk))
            return false;
        at = std::max(end, at + 4);
    }
    return true;
}

uint32_t fBigEndian32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

// The installed stb_image grows its buffer for a PNG's image data to the
// length a chunk claims before it reads the chunk: 53 bytes claiming 2 GB
// cost 2 GB. A chunk before the end chunk that runs past the file's end
// cannot be decoded anyway, so such a file is refused before the decoder
// sees it. (The end chunk's own check sum is never read.)
bool fPngChunksFit(const uint8_t* bytes, size_t size)
{
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < sizeof signature || std::memcmp(bytes, signature, sizeof signature) != 0)
        return true; // not a PNG
    size_t at = sizeof signature;
    while (size - at >= 8) // each chunk: length, type, data, check sum
    {
        const uint32_t length = fBigEndian32(bytes + at);
        if (length > size - at - 8)
            return false;
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0)
            return true;
        at += 8 + size_t(length) + std::min<size_t>(4, size - at - 8 - length);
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
    const auto* data = static_cast<const stbi_uc*>(bytes);
    int channels = 0;
    return fUsable(bytes, size) && fJpegTablesSound(data, size) &&
           stbi_info_from_memory(data, int(size), &width, &height, &channels) != 0;
}

bool KC_IMAGE::fDecode(const void* bytes, size_t size, int maxSide)
{
    m_width = m_height = 0;
    m_pixels.reset();
    int width = 0, height = 0;
    if (!fUsable(bytes, size))
        m_failure = kNoBytes;
    else if (!fJpegTablesSound(static_cast<const uint8_t*>(bytes), size) ||
             !fPngChunksFit(static_cast<const uint8_t*>(bytes), size))
        m_failure = kUndecodable;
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
