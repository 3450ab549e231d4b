// The board's costs: the deal of a 144-tile layout (four layers, pyramid
// shaped) and of the largest shipped level, and one full frame of a real
// board drawing that level (CPU time to submit, draw calls and heap
// allocations per frame). Run from the build folder, which holds Resources/.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/bench_support.h"
#include "engine/service/kc_game.h"
#include "engine/core/kc_random.h"
#include "engine/resources/kc_resource_loader.h"
#include "game/board/game_field.h"
#include "game/board/level_file.h"
#include "game/board/tile_rules.h"
#include "game/board/tile_set.h"
#include "game/board/vavadid_chip.h"

namespace
{
constexpr const char* kLargestLevel = "pk6lv17.xml"; // 138 tiles on five layers

void fUseResources()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    kcGAME = KEL::KC_GAME::fGetGame();
    if (!kcGAME_RESOURCE_LOADER)
        kcGAME_RESOURCE_LOADER = new KEL::KC_RESOURCE_LOADER;
    kcGAME->fAddRepository("XML/config", "k3-wQZ571-902tanfe86pol2");
    kcGAME->fAddRepository("XML/levels", "tanUEP47Hs518pxK27b-83Lqmf40726r");
    kcGAME->fAddRepository("data/tiles", "QWe3816&kdsRT#%)pxz274MKL593gqqTRA_-");
    kcGAME->fAddRepository("data/btns", "qwlrtpzxv$%)(hkkqa318kk7mPLEOrt482XXq605");
    kcGAME->fAddPlainRepository("data/fonts");
    kcGAME->fAddPlainRepository("data/surfaces");
    TILE_SET::fMetrics().fRead(kcGAME->fLoadXmlDoc("tiles.xml"));
}

// 12 x 6, 10 x 4, 8 x 3 and 4 x 2 tiles, each layer centred on the one below.
std::vector<LEVEL_FILE::TILE> fPyramid144()
{
    std::vector<LEVEL_FILE::TILE> tiles;
    const int sizes[4][2] = {{12, 6}, {10, 4}, {8, 3}, {4, 2}};
    for (int layer = 0; layer < 4; ++layer)
        for (int row = 0; row < sizes[layer][1]; ++row)
            for (int column = 0; column < sizes[layer][0]; ++column)
            {
                LEVEL_FILE::TILE tile;
                tile.posx = (12 - sizes[layer][0]) + column * 2;
                tile.posy = (6 - sizes[layer][1]) + row * 2;
                tile.level = layer;
                tiles.push_back(tile);
            }
    return tiles;
}

void fBenchDeal(benchmark::State& state, const std::vector<LEVEL_FILE::TILE>& records)
{
    const TILE_SET& metrics = TILE_SET::fMetrics();
    const KEL::KC_VECTOR2 origin = metrics.fOrigin(1024, 768);
    std::vector<std::unique_ptr<VAVADID_CHIP>> owned;
    TILE_DEAL::TILES tiles;
    for (const LEVEL_FILE::TILE& record : records)
    {
        owned.push_back(std::make_unique<VAVADID_CHIP>(nullptr,
                                                       metrics.fToScreen(origin, record.posx, record.posy),
                                                       record.level, record.bonus, record.special));
        tiles.push_back(owned.back().get());
    }
    KEL::KC_RANDOM random(1);
    TILE_DEAL deal(random);
    int64_t fallbacks = 0;
    for (auto _ : state)
    {
        TILE_DEAL::TILES list = tiles;
        TILE_DEAL::BOARD_VALUES values;
        deal.fDeal(list, values, false);
        fallbacks += deal.fFallbacks();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["tiles"] = double(records.size());
    state.counters["fallbacks"] = double(fallbacks);
}

void BM_DealPyramid144(benchmark::State& state)
{
    fUseResources();
    fBenchDeal(state, fPyramid144());
}
BENCHMARK(BM_DealPyramid144)->Unit(benchmark::kMicrosecond);

void BM_DealLargestLevel(benchmark::State& state)
{
    fUseResources();
    const pugi::xml_document* document = kcGAME->fLoadXmlDoc(kLargestLevel);
    fBenchDeal(state, LEVEL_FILE::fRead(*document).tiles);
}
BENCHMARK(BM_DealLargestLevel)->Unit(benchmark::kMicrosecond);

// One frame of the board: every tile of the largest level, bodies, faces and
// the (transparent) shade over blocked tiles; a tile hovered (argument 1)
// adds its additive highlight.
void BM_BoardFrame(benchmark::State& state)
{
    KEL::KC_RENDER_DEVICE* renderer = BENCH::fRenderer();
    kcGAME_RENDERER = renderer;
    fUseResources();
    GAME_FIELD board("2", nullptr, true, nullptr);
    board.fLoadLevel(kLargestLevel);
    board.fStartLevel(0, 17);
    if (state.range(0) == 1)
    {
        board.m_hovered = board.m_tiles.back();
        board.m_hovered->m_highlight_alpha = 90;
    }
    BENCH::fRunFrames(state, [&] { board.fDraw(false, nullptr, nullptr); });
    state.counters["tiles"] = double(board.m_tiles.size());
    state.counters["layers"] = double(board.m_highest_layer + 1);
}
BENCHMARK(BM_BoardFrame)->ArgName("hovered")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
