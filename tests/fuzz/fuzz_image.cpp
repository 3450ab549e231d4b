// Pictures (PNG and JPEG, from the repositories or straight from the
// Resources folder): the header read and the pixels decoded through KC_IMAGE,
// as the renderer does before it uploads them. The upload needs a GL context
// and is left to the display tests.
#include <cstddef>
#include <cstdint>

#include "engine/render/kc_image.h"

namespace
{
// A texture limit small enough that the fuzzer spends its time on the
// decoder's paths rather than on filling large pictures; the header check
// is the same for any limit.
constexpr int kcMAX_SIDE = 1024;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int width = 0, height = 0;
    KEL::KC_IMAGE::fReadSize(data, size, width, height);
    KEL::KC_IMAGE image;
    if (!image.fDecode(data, size, kcMAX_SIDE))
        return 0;
    // Every pixel the size promises is there: the last one is read.
    const size_t last = (size_t(image.m_width) * size_t(image.m_height) - 1) * 4;
    volatile uint8_t alpha = image.fGetPixels()[last + 3];
    (void)alpha;
    return 0;
}
