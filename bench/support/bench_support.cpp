#include "bench/support/bench_support.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/platform/kc_platform_gl.h"

namespace
{
std::atomic<long> gAllocations{0};
} // namespace

// Every allocation of the program is counted, so a benchmark can report how
// many a frame makes. These replace the global operators, so a block from this
// new is the malloc block that free takes back; where GCC inlines the delete
// into a delete expression it sees free meet operator new's block and calls it
// a mismatch, which it is not here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept
{
    std::free(block);
}
void operator delete(void* block, size_t) noexcept
{
    std::free(block);
}
#pragma GCC diagnostic pop

namespace BENCH
{
const std::vector<std::pair<std::string, std::string>>& fArchives()
{
    static const std::vector<std::pair<std::string, std::string>> archives = {
        {"XML/config", "k3-wQZ571-902tanfe86pol2"},
        {"XML/levels", "tanUEP47Hs518pxK27b-83Lqmf40726r"},
        {"data/tiles", "QWe3816&kdsRT#%)pxz274MKL593gqqTRA_-"},
        {"data/trophies", "rooa%%725tbx61947kPLqbvcyXGU+--3+8_-hzz512vk86431927613MRTTLpzqa"},
        {"data/btns", "qwlrtpzxv$%)(hkkqa318kk7mPLEOrt482XXq605"},
        {"data/particles", "947"},
    };
    return archives;
}

long fAllocationCount()
{
    return gAllocations.load();
}

KEL::KC_RENDER_DEVICE* fRenderer()
{
    static KEL::KC_RENDER_DEVICE* renderer = []
    {
        void* window = KEL::PLATFORM::fCreateOffscreenGlWindow(1024, 768);
        auto* device = new KEL::KC_RENDER_DEVICE;
        if (!window || device->fInit(window, 0.1f, 0.0f) != 1)
        {
            std::fprintf(stderr, "the renderer needs OpenGL 3.3 on a display\n");
            std::exit(1);
        }
        return device;
    }();
    return renderer;
}

KEL::KC_TEXTURE* fTexture(int width, int height, uint32_t colour)
{
    KEL::KC_TEXTURE* texture = fRenderer()->fCreateTexture(width, height);
    std::vector<uint32_t> pixels(size_t(width) * size_t(height), colour);
    texture->fWritePixels(pixels.data());
    return texture;
}
} // namespace BENCH
