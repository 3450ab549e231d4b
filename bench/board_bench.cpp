// The board's costs: the deal of a 144-tile layout (four layers, pyramid
// shaped) and of the largest shipped level, one full frame of a real board
// drawing that level, alone and in play with the side panel (CPU time to
// submit, draw calls and heap allocations per frame), and the step per tick
// with 144 tiles. Run from the build folder, which holds Resources/.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "engine/core/kc_input.h"
#include "engine/core/kc_random.h"
#include "engine/core/kc_timer.h"
#include "engine/render/kc_font.h"
#include "engine/resources/kc_resource_loader.h"
#include "engine/service/kc_game.h"
#include "game/board/game_field.h"
#include "game/board/level_file.h"
#include "game/board/tile_rules.h"
#include "game/board/tile_set.h"
#include "game/board/vavadid_chip.h"
#include "game/data/player_profile.h"
#include "scripted_player.h"

namespace
{
constexpr const char* kLargestLevel = "pk6lv17.xml"; // 138 tiles on five layers

KEL::KC_INPUT& fBenchInput()
{
    static KEL::KC_INPUT input;
    kcINPUT = &input;
    kcMOUSE_POSITION = &input.m_mouse.m_position;
    return input;
}

void fUseResources()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    kcGAME = KEL::KC_GAME::fGetGame();
    if (!kcGAME_RESOURCE_LOADER)
        kcGAME_RESOURCE_LOADER = new KEL::KC_RESOURCE_LOADER;
    for (const auto& [name, password] : BENCH::fArchives())
        kcGAME->fAddRepository(name.c_str(), password.c_str());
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

// The level's tiles as the board makes them, at the origin it computes for 1024 x 768.
TILE_DEAL::TILES fMakeTiles(const std::vector<LEVEL_FILE::TILE>& records,
                            std::vector<std::unique_ptr<VAVADID_CHIP>>& owned)
{
    const TILE_SET& metrics = TILE_SET::fMetrics();
    const KEL::KC_VECTOR2 origin = metrics.fOrigin(1024, 768);
    owned.clear();
    TILE_DEAL::TILES tiles;
    for (const LEVEL_FILE::TILE& record : records)
    {
        owned.push_back(std::make_unique<VAVADID_CHIP>(nullptr,
                                                       metrics.fToScreen(origin, record.posx, record.posy),
                                                       record.level, record.bonus, record.special));
        owned.back()->m_face = record.type;
        owned.back()->m_fixed = record.fixed;
        tiles.push_back(owned.back().get());
    }
    return tiles;
}

void fBenchDeal(benchmark::State& state, const std::vector<LEVEL_FILE::TILE>& records,
                const TILE_DEAL::BOARD_VALUES& level_values = {})
{
    std::vector<std::unique_ptr<VAVADID_CHIP>> owned;
    const TILE_DEAL::TILES tiles = fMakeTiles(records, owned);
    KEL::KC_RANDOM random(1);
    TILE_DEAL deal(random);
    int64_t fallbacks = 0;
    int64_t attempts = 0;
    for (auto _ : state)
    {
        TILE_DEAL::TILES list = tiles;
        TILE_DEAL::BOARD_VALUES values = level_values;
        deal.fDeal(list, values, false);
        fallbacks += deal.fFallbacks();
        attempts += deal.fSweepAttempts();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["tiles"] = double(records.size());
    state.counters["fallbacks"] = double(fallbacks);
    state.counters["attempts"] = benchmark::Counter(double(attempts), benchmark::Counter::kAvgIterations);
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

// The deal's values a level start takes from the level file (GAME_FIELD::fLoadLevel).
TILE_DEAL::BOARD_VALUES fLevelValues(const LEVEL_FILE::CONTENT& content)
{
    TILE_DEAL::BOARD_VALUES values;
    if (content.has_suits)
        values.suits = content.suits;
    if (content.has_tiles_element)
    {
        values.specials = content.specsTotal;
        values.pair_distance = content.tilesDistance;
    }
    return values;
}

// The sweep's work on every shipped level (pk1lv1 to pk6lv20), each dealt as a level start deals
// it (the tiles in the board's order, their free flags set) from range(0) generator states (state n
// seeds the generator with n * 2654435761, as the deal's tests do). The faces' use counters start
// from zero once and carry from deal to deal, as in a long session of the game. The counters give the most
// steps a deal's sweep took, its share of the budget TILE_DEAL::MAX_SWEEP_STEPS, and how many deals needed a
// second order or fell back; the label names the level and state of the most.
void BM_ShippedLevelSweeps(benchmark::State& state)
{
    fUseResources();
    const uint32_t states = uint32_t(state.range(0));
    int64_t most = 0, deals = 0, retried = 0, fallbacks = 0;
    std::string where;
    TILE_DEAL::fUseCounters().fill(0);
    for (auto _ : state)
        for (int pack = 1; pack <= 6; ++pack)
            for (int level = 1; level <= 20; ++level)
            {
                const std::string name = "pk" + std::to_string(pack) + "lv" + std::to_string(level) + ".xml";
                const pugi::xml_document* document = kcGAME->fLoadXmlDoc(name.c_str());
                if (!document)
                {
                    state.SkipWithError(("no " + name).c_str());
                    return;
                }
                const LEVEL_FILE::CONTENT content = LEVEL_FILE::fRead(*document);
                std::vector<std::unique_ptr<VAVADID_CHIP>> owned;
                for (uint32_t n = 0; n < states; ++n)
                {
                    TILE_DEAL::TILES tiles = fMakeTiles(content.tiles, owned);
                    TILE_RULES::fSortTiles(tiles, 1, true, 1024, 768);
                    TILE_RULES::fUpdateFreeFlags(tiles);
                    TILE_DEAL::BOARD_VALUES values = fLevelValues(content);
                    KEL::KC_RANDOM random(n * 2654435761u);
                    TILE_DEAL deal(random);
                    deal.fDeal(tiles, values, false);
                    ++deals;
                    retried += deal.fSweepAttempts() > 1 ? 1 : 0;
                    fallbacks += deal.fFallbacks() > 0 ? 1 : 0;
                    if (deal.fSweepSteps() > most)
                    {
                        most = deal.fSweepSteps();
                        where = name + ", state " + std::to_string(n);
                    }
                }
            }
    state.counters["deals"] = double(deals);
    state.counters["most_steps"] = double(most);
    state.counters["budget_share"] = double(most) / double(TILE_DEAL::MAX_SWEEP_STEPS);
    state.counters["retried"] = double(retried);
    state.counters["fell_back"] = double(fallbacks);
    state.SetLabel("most at " + where);
}
BENCHMARK(BM_ShippedLevelSweeps)->ArgName("states")->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A level as the reader takes it, from tiles given as (posx, posy, level).
std::vector<LEVEL_FILE::TILE> fTiles(const std::vector<std::array<int, 3>>& places)
{
    std::vector<LEVEL_FILE::TILE> tiles;
    for (const std::array<int, 3>& place : places)
    {
        LEVEL_FILE::TILE tile;
        tile.posx = place[0];
        tile.posy = place[1];
        tile.level = place[2];
        tiles.push_back(tile);
    }
    return tiles;
}

// 500 tiles on one cell, as a hostile level file lays them out (the reader refuses it: the deal
// alone is measured).
void BM_DealStack500(benchmark::State& state)
{
    fUseResources();
    std::vector<std::array<int, 3>> places;
    for (int level = 0; level < 500; ++level)
        places.push_back({13, 8, level});
    fBenchDeal(state, fTiles(places));
}
BENCHMARK(BM_DealStack500)->Unit(benchmark::kMillisecond);

// Layouts at the reader's limits (288 tiles, layers 0 to 7, posx 0 to 36, posy 0 to 20).
// Shape 0: a tower of 8 in a corner of a field of two layers; shape 1: a field of 8 layers, each
// shifted by half a cell; shape 2, the hardest for the deal found: 36 towers of 8 apart from each
// other, their tops fixed to 36 faces no two of which match, so that no order of the sweep ever
// gets past them and the deal spends its whole budget of work; shape 3: all 288 tiles on one cell,
// 35 or 37 on each layer, so that a single tile of each layer is left to cover the one below.
std::vector<LEVEL_FILE::TILE> fLimitLayout(int shape)
{
    std::vector<std::array<int, 3>> places;
    if (shape == 3)
    {
        for (int level = 0; level < 8; ++level)
            for (int n = 0; n < (level % 2 == 0 ? 37 : 35); ++n)
                places.push_back({17, 9, level});
        return fTiles(places);
    }
    if (shape == 2)
    {
        for (int tower = 0; tower < 36; ++tower)
            for (int level = 0; level < 8; ++level)
                places.push_back({1 + 4 * (tower % 9), 1 + 4 * (tower / 9), level});
        std::vector<LEVEL_FILE::TILE> tiles = fTiles(places);
        for (size_t n = 7; n < tiles.size(); n += 8)
        {
            // Faces 0 to 33 match only themselves; one flower and one season have no partner here.
            const size_t tower = n / 8;
            tiles[n].fixed = true;
            tiles[n].type = tower < 34 ? int32_t(tower) : tower == 34 ? 34 : 38;
        }
        return tiles;
    }
    const int tower = shape == 0 ? 8 : 0;
    for (int level = 0; level < tower; ++level)
        places.push_back({1, 1, level});
    for (int level = 0; level < 8 && int(places.size()) < int(LEVEL_FILE::MOST_TILES); ++level)
        for (int y = 1 + level % 2; y <= 19 && int(places.size()) < int(LEVEL_FILE::MOST_TILES); y += 2)
            for (int x = 1 + level % 2; x <= 35 && int(places.size()) < int(LEVEL_FILE::MOST_TILES); x += 2)
                if (!(x == 1 && y == 1 && tower > 0))
                    places.push_back({x, y, level});
    return fTiles(places);
}

void BM_DealAtTheLimits(benchmark::State& state)
{
    fUseResources();
    const std::vector<LEVEL_FILE::TILE> tiles = fLimitLayout(int(state.range(0)));
    LEVEL_FILE::CONTENT content;
    content.tiles = tiles;
    const std::string refusal = LEVEL_FILE::fRefusal(content);
    if (!refusal.empty())
    {
        state.SkipWithError(("the reader refuses the layout: " + refusal).c_str());
        return;
    }
    fBenchDeal(state, tiles);
}
// The slowest deal a search over 4,800 random layouts within the limits found: 234 tiles on random
// lattice spots and layers, a third of them fixed to random faces, a pair distance of 929 pixels
// (kept among the level fuzzer's seeds).
void BM_DealSlowestFound(benchmark::State& state)
{
    fUseResources();
    pugi::xml_document document;
    if (!document.load_file(VAVADID_SOURCE_DIR "/tests/fuzz_game/seeds/level/slowest_deal_found.xml"))
    {
        state.SkipWithError("no slowest_deal_found.xml");
        return;
    }
    const LEVEL_FILE::CONTENT content = LEVEL_FILE::fRead(document);
    TILE_DEAL::BOARD_VALUES values;
    values.pair_distance = content.tilesDistance;
    fBenchDeal(state, content.tiles, values);
}
BENCHMARK(BM_DealSlowestFound)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_DealAtTheLimits)
    ->ArgName("shape")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond);

// The tiles where the fly-in lands them, the fly-in over.
void fLandAtOnce(GAME_FIELD& board)
{
    board.m_fly_in.fStop();
    board.fLandTiles();
}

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
    fLandAtOnce(board);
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

// One frame of a level in play as the playing state draws it: the board
// (a hovered tile, a selected tile with its frame, a pair in flight with its
// trails and score pop-up) and the side panel over it.
void BM_PlayingFrame(benchmark::State& state)
{
    KEL::KC_RENDER_DEVICE* renderer = BENCH::fRenderer();
    kcGAME_RENDERER = renderer;
    fUseResources();
    kcFRAME_TIME = 1.0f / 60.0f;
    PLAYER_PROFILE profile("", L"Bench");
    GAME_FIELD board("2", &profile, true, nullptr);
    board.fLoadLevel(kLargestLevel);
    board.fStartLevel(0, 17);
    fLandAtOnce(board);
    board.m_panel->slide_offset = 0.0f;
    SCRIPTED_PLAYER::PAIR pair;
    SCRIPTED_PLAYER player(board, fBenchInput());
    if (player.fChooseFreePair(pair))
    {
        pair.first->fStartRemove();
        pair.second->fStartRemove();
        pair.first->m_points = 30;
        pair.first->m_points_text = "30";
        for (int tick = 0; tick < 12; ++tick)
            for (VAVADID_CHIP* tile : {pair.first, pair.second})
            {
                tile->fUpdate(kcFRAME_TIME);
                tile->fSetPosition(board.m_removal_path.fGetPoint(tile->m_start_point, tile->m_remove_time,
                                                                  tile->m_removing, kcFRAME_TIME));
            }
    }
    std::vector<VAVADID_CHIP*> free;
    for (VAVADID_CHIP* tile : board.m_tiles)
        if (tile->fIsSelectable())
            free.push_back(tile);
    if (free.size() >= 2)
    {
        board.m_hovered = free[0];
        board.m_hovered->m_highlight_alpha = 75;
        board.m_selected = free[1];
    }
    KEL::KC_FONT* font = board.m_font.get();
    const bool panel = state.range(0) == 1;
    BENCH::fRunFrames(state,
                      [&]
                      {
                          board.fDraw(true, font, nullptr);
                          if (panel)
                              board.fDrawPanel(font);
                      });
    state.counters["tiles"] = double(board.m_tiles.size());
}
BENCHMARK(BM_PlayingFrame)->ArgName("panel")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A board of the 144-tile pyramid, every tile special so that a level lasts
// until the board is empty, dealt and landed.
class PYRAMID_BOARD
{
  public:
    PYRAMID_BOARD() : m_board("2", nullptr, true, nullptr)
    {
        m_board.fLoadEffects();
        for (const LEVEL_FILE::TILE& record : fPyramid144())
        {
            m_all.push_back(m_board.fCreateTile(record));
            m_board.m_highest_layer = std::max(m_board.m_highest_layer, record.level);
            m_board.m_highest_layer_landing = m_board.m_highest_layer;
        }
        fRestart();
    }

    void fRestart()
    {
        for (VAVADID_CHIP* tile : m_all)
        {
            tile->m_removing = false;
            tile->m_remove_time = 0.0f;
            tile->m_points = 0;
            tile->m_special = true;
            tile->fSetPosition(tile->m_start_point);
        }
        m_board.m_tiles = m_all;
        m_board.m_specials = 0;
        m_board.fSortTiles(1, true);
        m_board.fStartLevel(1, 1);
        fLandAtOnce(m_board);
    }

    GAME_FIELD m_board;
    std::vector<VAVADID_CHIP*> m_all;
};

// The step's cost per tick with 144 tiles. Argument 0: the mouse crosses the
// board, so the hover changes every tick; argument 1: a scripted player plays
// free pairs through the input (each iteration one pair with the ticks its
// clicks and flight take; the counter gives the ticks).
void BM_BoardStep144(benchmark::State& state)
{
    KEL::KC_RENDER_DEVICE* renderer = BENCH::fRenderer();
    kcGAME_RENDERER = renderer;
    fUseResources();
    kcFRAME_TIME = 1.0f / 60.0f;
    PYRAMID_BOARD pyramid;
    GAME_FIELD& board = pyramid.m_board;
    KEL::KC_INPUT& input = fBenchInput();
    SCRIPTED_PLAYER player(board, input);
    int64_t ticks = 0;
    size_t next = 0;
    for (auto _ : state)
    {
        if (state.range(0) == 0)
        {
            const VAVADID_CHIP* tile = board.m_tiles[next++ % board.m_tiles.size()];
            const KEL::KC_VECTOR2 at = tile->fBasePoint();
            input.fOnMouseMove(int(at.x), int(at.y));
            benchmark::DoNotOptimize(board.fStep());
            input.fUpdate();
            ++ticks;
            continue;
        }
        // The first free pair each time: when the board runs out of them (or
        // empties), the level starts again outside the timing.
        SCRIPTED_PLAYER::PAIR pair;
        if (!board.m_playing || !player.fChooseFreePair(pair))
        {
            state.PauseTiming();
            pyramid.fRestart();
            player.fChooseFreePair(pair);
            state.ResumeTiming();
        }
        const int before = player.fTicksRun();
        player.fPlayPair(pair);
        ticks += player.fTicksRun() - before;
    }
    state.counters["tiles"] = 144;
    state.counters["ticks_per_iteration"] =
        benchmark::Counter(double(ticks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BoardStep144)->ArgName("playing")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
