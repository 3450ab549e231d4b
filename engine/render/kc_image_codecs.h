#pragma once
// The system's PNG and JPEG decoders (libpng, libjpeg-turbo) behind two plain
// calls, for KC_IMAGE. Both libraries leave a damaged file by longjmp out of
// their own code, and such a jump must never cross a C++ frame: the calls that
// can take it live in C (kc_image_codecs.c), and hand back a result code.
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C"
{
#endif

    enum KC_IMAGE_CODEC_RESULT
    {
        kcIMAGE_CODEC_DONE = 0,
        kcIMAGE_CODEC_DAMAGED,   // the header or the pixels could not be read
        kcIMAGE_CODEC_TOO_LARGE, // the header claims more than the limits allow
    };

    // One decode: the limits in, the size and the pixels out.
    typedef struct KS_IMAGE_CODEC_JOB
    {
        int m_header_only;    // non-zero: read the size alone, decode nothing
        int32_t m_max_side;   // width and height each at most
        int64_t m_max_pixels; // width x height at most
        int32_t m_width;      // from the header
        int32_t m_height;
        uint8_t* m_pixels; // m_width x m_height BGRA pixels, rows from the top, from malloc; or null
    } KS_IMAGE_CODEC_JOB;

    // The file's kind by its first bytes. A JPEG may start with 0xFF fill
    // bytes before its start of image: *start is where libjpeg must begin.
    int fIsPng(const uint8_t* bytes, size_t size);
    int fIsJpeg(const uint8_t* bytes, size_t size, size_t* start);

    // Reads the header, checks the limits, then decodes to 8-bit BGRA. On any
    // result but kcIMAGE_CODEC_DONE, m_pixels stays null (the size may be set).
    enum KC_IMAGE_CODEC_RESULT fDecodePng(const uint8_t* bytes, size_t size, KS_IMAGE_CODEC_JOB* job);
    enum KC_IMAGE_CODEC_RESULT fDecodeJpeg(const uint8_t* bytes, size_t size, KS_IMAGE_CODEC_JOB* job);

#ifdef __cplusplus
}
#endif
