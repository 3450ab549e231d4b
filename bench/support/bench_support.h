// What the benchmarks share: the resource tree's password archives, a count of
// heap allocations (every operator new of the program), one offscreen renderer,
// plain textures, and a loop that times one frame per iteration.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/kc_render_device.h"
#include "engine/render/kc_texture.h"

namespace BENCH
{
// The password archives of Resources/ the benchmarks open (the board's files
// and every archive that holds pictures), each with the password the game
// registers it with, in the game's order.
const std::vector<std::pair<std::string, std::string>>& fArchives();

// Heap allocations made so far by the whole program.
long fAllocationCount();

// The one renderer of the program, on a 1024 x 768 offscreen window; exits
// with a message when there is no OpenGL 3.3 display.
KEL::KC_RENDER_DEVICE* fRenderer();

// A texture of the given size filled with one colour.
KEL::KC_TEXTURE* fTexture(int width, int height, uint32_t colour);

// One timed frame per iteration: work() and the flush after it are timed,
// opening and presenting the frame are not. Counters: draw calls per frame
// and heap allocations per frame.
template <class WORK> void fRunFrames(benchmark::State& state, WORK work)
{
    KEL::KC_RENDER_DEVICE* renderer = fRenderer();
    long allocations = 0;
    int64_t drawCalls = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        renderer->fBeginFrame();
        const long before = fAllocationCount();
        state.ResumeTiming();
        work();
        renderer->fFlush();
        state.PauseTiming();
        allocations += fAllocationCount() - before;
        drawCalls = renderer->fGetFrameStats().m_draw_calls;
        renderer->fEndFrame();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = double(drawCalls);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}
} // namespace BENCH
