/*
 * Decodes PNG or JPEG bytes into KC_IMAGE through the C codec calls, choosing the decoder by the
 * file's first bytes. fReadSize runs a header-only job. fDecode runs a full job with the side and
 * pixel limits and turns the codec's result into a failure reason. The codec's malloc buffer is
 * adopted by m_pixels and released with free.
 */
#include "engine/render/kc_image.h"

#include <cstdlib>

#include "engine/render/kc_image_codecs.h"

namespace KEL
{
namespace
{
// Runs the decoder the file's first bytes name; false when they name none.
bool fRunCodec(const void* bytes, size_t size, KS_IMAGE_CODEC_JOB& job, KC_IMAGE_CODEC_RESULT& result)
{
    const auto* data = static_cast<const uint8_t*>(bytes);
    size_t start = 0;
    if (fIsPng(data, size))
        result = fDecodePng(data, size, &job);
    else if (fIsJpeg(data, size, &start))
        result = fDecodeJpeg(data + start, size - start, &job);
    else
        return false;
    return true;
}

bool fUsable(const void* bytes, size_t size)
{
    return bytes && size > 0;
}
} // namespace

void KC_IMAGE::KC_PIXELS_FREE::operator()(uint8_t* pixels) const
{
    std::free(pixels);
}

bool KC_IMAGE::fReadSize(const void* bytes, size_t size, int& width, int& height)
{
    KS_IMAGE_CODEC_JOB job{};
    job.m_header_only = 1;
    KC_IMAGE_CODEC_RESULT result = kcIMAGE_CODEC_DAMAGED;
    if (!fUsable(bytes, size) || !fRunCodec(bytes, size, job, result) || result != kcIMAGE_CODEC_DONE)
        return false;
    width = job.m_width;
    height = job.m_height;
    return true;
}

bool KC_IMAGE::fDecode(const void* bytes, size_t size, int maxSide)
{
    // Cleared first, so a failed decode never leaves pixels or a size from an earlier call.
    m_width = m_height = 0;
    m_pixels.reset();
    KS_IMAGE_CODEC_JOB job{};
    job.m_max_side = maxSide;
    job.m_max_pixels = kMaxPixels;
    KC_IMAGE_CODEC_RESULT result = kcIMAGE_CODEC_DAMAGED;
    if (!fUsable(bytes, size))
        m_failure = kNoBytes;
    else if (!fRunCodec(bytes, size, job, result))
        m_failure = kUnknown;
    else if (result == kcIMAGE_CODEC_TOO_LARGE)
        m_failure = kTooLarge;
    else if (result != kcIMAGE_CODEC_DONE)
        m_failure = kUndecodable;
    else
        m_failure = kNoFailure;
    if (m_failure != kNoFailure)
        return false;
    // The job holds a buffer only after a successful decode, and the image takes it over here.
    m_pixels.reset(job.m_pixels);
    m_width = job.m_width;
    m_height = job.m_height;
    return true;
}
} // namespace KEL
