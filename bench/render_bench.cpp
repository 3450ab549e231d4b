// CPU cost per frame of submitting sprites to the renderer: 5,000 sprites on
// one texture, 5,000 on two alternating textures, and a board-like scene of
// 150 tiles x 3 quads on one atlas. The frame is opened and presented outside
// the timing; what is timed is the drawing calls and the batch's flushes.
// Counters: draw calls per frame and heap allocations per frame (operator new).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/bench_support.h"
#include "engine/core/ks_transform3.h"
#include "engine/render/kc_render_device.h"
#include "engine/render/kc_sprite.h"

namespace
{
using namespace KEL;
using BENCH::fRenderer;
using BENCH::fRunFrames;
using BENCH::fTexture;

std::vector<std::unique_ptr<KC_SPRITE>> fScatteredSprites(int count, KC_TEXTURE* first, KC_TEXTURE* second)
{
    std::vector<std::unique_ptr<KC_SPRITE>> sprites;
    for (int i = 0; i < count; ++i)
    {
        auto sprite = std::make_unique<KC_SPRITE>((i % 2 == 0 || !second) ? first : second, nullptr);
        sprite->fSetXY(float((i * 37) % 1024), float((i * 53) % 768));
        sprite->fSetAngle(float(i % 7) * 0.1f);
        sprites.push_back(std::move(sprite));
    }
    return sprites;
}

// 5,000 sprites on one texture (argument 1) or on two alternating textures (argument 2).
void BM_FiveThousandSprites(benchmark::State& state)
{
    KC_TEXTURE* first = fTexture(32, 32, 0xFFFFFFFFu);
    KC_TEXTURE* second = state.range(0) > 1 ? fTexture(32, 32, 0xFF808080u) : nullptr;
    auto sprites = fScatteredSprites(5000, first, second);
    fRunFrames(state,
               [&]
               {
                   for (auto& sprite : sprites)
                       sprite->fDraw();
               });
    sprites.clear();
    fRenderer()->fFreeTexture(first);
    fRenderer()->fFreeTexture(second);
}
BENCHMARK(BM_FiveThousandSprites)->ArgName("textures")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The same 5,000 sprites with primitive 4 in their state word, which draws
// nothing: every engine step is taken (transforms, batching, flushes) but
// the driver gets no draw call, so this is the engine's own share.
void BM_FiveThousandSpritesEngineOnly(benchmark::State& state)
{
    KC_TEXTURE* texture = fTexture(32, 32, 0xFFFFFFFFu);
    auto sprites = fScatteredSprites(5000, texture, nullptr);
    for (auto& sprite : sprites)
        sprite->m_render_state.fSetPrimitive(4);
    fRunFrames(state,
               [&]
               {
                   for (auto& sprite : sprites)
                       sprite->fDraw();
               });
    sprites.clear();
    fRenderer()->fFreeTexture(texture);
}
BENCHMARK(BM_FiveThousandSpritesEngineOnly)->Unit(benchmark::kMillisecond);

// 150 tiles laid out in layers under one board transform, each drawn as its
// body, its face and a shade: three sheet cells of one 9 x 6 atlas.
void BM_BoardScene(benchmark::State& state)
{
    KC_TEXTURE* atlas = fTexture(9 * 64, 6 * 80, 0xFFFFFFFFu);
    KS_TRANSFORM3 board;
    board.fSetPosition(100.0f, 60.0f, 0.0f);
    struct TILE
    {
        KS_TRANSFORM3 m_place;
        int m_face = 0;
    };
    std::vector<TILE> tiles(150);
    for (int i = 0; i < 150; ++i)
    {
        int layer = i / 60, cell = i % 60;
        tiles[i].m_place.fSetPosition(float((cell % 12) * 60 + layer * 6),
                                      float((cell / 12) * 76 - layer * 6), 0.0f);
        tiles[i].m_place.fSetParent(&board);
        tiles[i].m_face = i % 42;
    }
    KC_SPRITE body(atlas, nullptr), face(atlas, nullptr), shade(atlas, nullptr);
    for (KC_SPRITE* sprite : {&body, &face, &shade})
    {
        sprite->fSetSize(64, 80);
        sprite->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);
    }
    body.fSetFrame(9, 6, 42);
    shade.fSetFrame(9, 6, 45);
    shade.fSetColor(KC_COLOR(0x80FFFFFFu));
    fRunFrames(state,
               [&]
               {
                   for (TILE& tile : tiles)
                   {
                       KS_TRANSFORM3* kept = body.fSwapTransform(&tile.m_place);
                       body.fDraw();
                       body.fSwapTransform(kept);
                       kept = face.fSwapTransform(&tile.m_place);
                       face.fSetFrame(9, 6, tile.m_face);
                       face.fDraw();
                       face.fSwapTransform(kept);
                       kept = shade.fSwapTransform(&tile.m_place);
                       shade.fDraw();
                       shade.fSwapTransform(kept);
                   }
               });
    fRenderer()->fFreeTexture(atlas);
}
BENCHMARK(BM_BoardScene)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
