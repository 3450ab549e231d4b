#pragma once
// A decoded image in memory: PNG or JPEG bytes turned into 8-bit BGRA pixels
// (the KC_COLOR layout), rows from the top, ready for the renderer to upload.
// The system's libpng and libjpeg-turbo decode them.
// The size is read from the file's header before anything is decoded, so an
// image that claims more than the caller can take costs no memory at all.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace KEL
{
class KC_IMAGE
{
  public:
    // Why there are no pixels.
    enum KC_FAILURE : int
    {
        kNoFailure = 0,
        kNoBytes,     // nothing to decode
        kUnknown,     // not a PNG or JPEG header
        kTooLarge,    // the header claims more than the limits allow
        kUndecodable, // a PNG or JPEG whose header or pixels could not be decoded
    };

    // However large the texture limit, one image never takes more than this
    // many pixels (256 MB decoded).
    static constexpr int64_t kMaxPixels = int64_t(8192) * 8192;

    int32_t m_width = 0;
    int32_t m_height = 0;
    KC_FAILURE m_failure = kNoFailure;

    // m_width x m_height pixels of 4 bytes; null when nothing was decoded.
    const uint8_t* fGetPixels() const { return m_pixels.get(); }

    // Decodes the bytes when the header's width and height are each at most
    // maxSide and their product at most kMaxPixels. False, with the reason in
    // m_failure and no pixels, otherwise.
    bool fDecode(const void* bytes, size_t size, int maxSide);
    // The width and height the header claims; false when it is not a PNG or
    // JPEG header, or one the decoder cannot read (a JPEG's tables included).
    static bool fReadSize(const void* bytes, size_t size, int& width, int& height);

  private:
    // The decoders' buffer comes from malloc.
    struct KC_PIXELS_FREE
    {
        void operator()(uint8_t* pixels) const;
    };
    std::unique_ptr<uint8_t, KC_PIXELS_FREE> m_pixels;
};
} // namespace KEL
