// The solvable deal on every shipped level and on layouts written to break
// it: the dealing order must clear the board, fallbacks must be counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include "board_test_support.h"
#include "engine/core/kc_random.h"
#include "game/board/board_report.h"
#include "game/board/tile_rules.h"
#include "game/board/tile_set.h"
#include "game/board/vavadid_chip.h"
#include "support/test_support.h"

using BOARD_TEST::LAYOUT;

namespace
{
constexpr int kGeneratorStates = 100;

LEVEL_FILE::TILE fAt(double x, double y, int level)
{
    LEVEL_FILE::TILE tile;
    tile.posx = x;
    tile.posy = y;
    tile.level = level;
    return tile;
}

// A field of stacks, one digit per cell (its height), rows split by "/".
std::vector<LEVEL_FILE::TILE> fStacks(const char* rows)
{
    std::vector<LEVEL_FILE::TILE> tiles;
    int row = 0, column = 0;
    for (const char* cell = rows; *cell; ++cell)
    {
        if (*cell == '/')
        {
            ++row;
            column = 0;
            continue;
        }
        for (int layer = 0; layer < *cell - '0'; ++layer)
            tiles.push_back(fAt(column * 2, row * 2, layer));
        ++column;
    }
    return tiles;
}

struct DEAL_RESULT
{
    std::string fault;
    int32_t fallbacks = 0;
    size_t pairs = 0;
    size_t dropped = 0;
    std::vector<int32_t> faces; // of every tile after the deal
};

// Faces that pair up: seasons with seasons, flowers with flowers, any other face with itself.
bool fFacesPairUp(const std::vector<int32_t>& faces)
{
    std::map<int32_t, int> counts;
    for (int32_t face : faces)
        ++counts[FACE_CODE::fIsSeason(face) ? 38 : FACE_CODE::fIsFlower(face) ? 34 : face];
    return std::all_of(counts.begin(), counts.end(), [](const auto& entry) { return entry.second % 2 == 0; });
}

// Deals a copy of the layout with the generator in the given state.
DEAL_RESULT fDeal(const std::vector<LEVEL_FILE::TILE>& records, uint32_t seed,
                  TILE_DEAL::BOARD_VALUES values = {})
{
    LAYOUT layout(records);
    KEL::KC_RANDOM random(seed);
    TILE_DEAL deal(random);
    TILE_DEAL::TILES dealt = layout.m_tiles;
    deal.fDeal(dealt, values, false);
    DEAL_RESULT result;
    result.fallbacks = deal.fFallbacks();
    result.pairs = deal.fPairOrder().size();
    result.dropped = deal.fDropped().size();
    result.fault = BOARD_TEST::fCheckOrderClears(dealt, deal.fPairOrder());
    for (const VAVADID_CHIP* tile : dealt)
    {
        if (!FACE_CODE::fIsFace(tile->m_face))
            result.fault += " a tile has no face;";
        result.faces.push_back(tile->m_face);
    }
    return result;
}

TILE_DEAL::BOARD_VALUES fValuesOf(const LEVEL_FILE::CONTENT& content)
{
    TILE_DEAL::BOARD_VALUES values;
    if (content.has_suits)
        values.suits = content.suits;
    values.specials = content.specsTotal;
    values.pair_distance = content.tilesDistance;
    return values;
}

class TILE_DEAL_TEST : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        BOARD_TEST::fLoadGeneratedMetrics();
        TEST_SUPPORT::fClearMessageBoxes();
    }
};
} // namespace

TEST_F(TILE_DEAL_TEST, EveryShippedLevelDealsASolutionWithoutFallbacks)
{
    for (int pack = 1; pack <= 6; ++pack)
        for (int level = 1; level <= 20; ++level)
        {
            SCOPED_TRACE(BOARD_TEST::fLevelName(pack, level));
            pugi::xml_document* document = BOARD_TEST::fLevelDocument(pack, level);
            ASSERT_NE(document, nullptr);
            const LEVEL_FILE::CONTENT content = LEVEL_FILE::fRead(*document);
            ASSERT_FALSE(content.tiles.empty());
            // A level laid out by hand (the tutorial's) fixes most of its faces: the deal leaves
            // those as they are and deals the rest, and the author's faces must pair up.
            const size_t fixed =
                size_t(std::count_if(content.tiles.begin(), content.tiles.end(),
                                     [](const LEVEL_FILE::TILE& tile) { return tile.fixed; }));
            const bool byHand = 2 * fixed > content.tiles.size();
            for (uint32_t seed = 0; seed < kGeneratorStates; ++seed)
            {
                const DEAL_RESULT result = fDeal(content.tiles, seed * 2654435761u, fValuesOf(content));
                ASSERT_EQ(result.fallbacks, 0) << "generator state " << seed;
                if (byHand)
                {
                    ASSERT_EQ(result.pairs * 2, content.tiles.size() - fixed);
                    ASSERT_EQ(result.fault.find("no face"), std::string::npos) << result.fault;
                    ASSERT_TRUE(fFacesPairUp(result.faces)) << "generator state " << seed;
                    continue;
                }
                ASSERT_EQ(result.fault, "") << "generator state " << seed;
                ASSERT_EQ(result.pairs * 2, content.tiles.size());
            }
        }
    EXPECT_TRUE(TEST_SUPPORT::fMessageBoxes().empty());
}

namespace
{
// One digest of everything a level's deal and a shuffle after it give, over
// many generator states: the tiles in the board's order with their faces and
// flags, the pairs in dealing order, the dropped tiles, the pair count, the
// fallbacks and the generator's state afterwards (so also how many draws the
// deal took). The use counters start from zero for each state.
uint64_t fDealDigest(const std::vector<LEVEL_FILE::TILE>& records,
                     const TILE_DEAL::BOARD_VALUES& level_values, int32_t& fallbacks)
{
    uint64_t digest = 1469598103934665603ull;
    auto mix = [&digest](int64_t value)
    {
        for (int byte = 0; byte < 8; ++byte)
        {
            digest ^= uint64_t(value >> (8 * byte)) & 0xFFu;
            digest *= 1099511628211ull;
        }
    };
    for (uint32_t seed = 0; seed < kGeneratorStates; ++seed)
    {
        LAYOUT layout(records);
        std::map<const VAVADID_CHIP*, int64_t> index;
        for (const VAVADID_CHIP* tile : layout.m_tiles)
            index.emplace(tile, int64_t(index.size()));
        TILE_DEAL::fUseCounters().fill(0);
        KEL::KC_RANDOM random(seed * 2654435761u);
        TILE_DEAL deal(random);
        TILE_DEAL::BOARD_VALUES values = level_values;
        TILE_DEAL::TILES tiles = layout.m_tiles;
        for (const bool shuffle : {false, true})
        {
            deal.fDeal(tiles, values, shuffle);
            for (const VAVADID_CHIP* tile : tiles)
                for (int64_t part :
                     {index[tile], int64_t(tile->m_face), int64_t(tile->m_special), int64_t(tile->m_fixed)})
                    mix(part);
            for (const TILE_DEAL::PAIR& pair : deal.fPairOrder())
            {
                mix(index[pair.first]);
                mix(index[pair.second]);
            }
            for (const VAVADID_CHIP* tile : deal.fDropped())
                mix(index[tile]);
            mix(values.pairs);
            mix(deal.fFallbacks());
            fallbacks += deal.fFallbacks();
            mix(int64_t(random.fGetState()));
        }
    }
    return digest;
}

const char* const kDealDigestsFile = VAVADID_TEST_SOURCE_DIR "/tests/board/shipped_level_deals.txt";
} // namespace

TEST_F(TILE_DEAL_TEST, EveryShippedLevelDealsExactlyAsRecorded)
{
    // The digests were recorded from the deal as it stood before it learnt to
    // try again: a deal that needed no second try must stay exactly the same.
    // VAVADID_RECORD_DEALS=1 writes the table anew (only after a change that
    // is meant to deal the shipped levels differently).
    std::map<std::string, std::string> recorded;
    {
        std::ifstream file(kDealDigestsFile);
        std::string name, digest;
        while (file >> name >> digest)
            recorded[name] = digest;
    }
    const bool record = std::getenv("VAVADID_RECORD_DEALS") != nullptr;
    std::ofstream written;
    if (record)
        written.open(kDealDigestsFile);
    int compared = 0;
    for (int pack = 1; pack <= 6; ++pack)
        for (int level = 1; level <= 20; ++level)
        {
            const std::string name = BOARD_TEST::fLevelName(pack, level);
            SCOPED_TRACE(name);
            pugi::xml_document* document = BOARD_TEST::fLevelDocument(pack, level);
            ASSERT_NE(document, nullptr);
            const LEVEL_FILE::CONTENT content = LEVEL_FILE::fRead(*document);
            // Every recorded deal and shuffle cleared its board by the first
            // sweep: none of them may change.
            int32_t fallbacks = 0;
            char digest[32];
            std::snprintf(
                digest, sizeof(digest), "%016llx",
                static_cast<unsigned long long>(fDealDigest(content.tiles, fValuesOf(content), fallbacks)));
            EXPECT_EQ(fallbacks, 0);
            if (record)
                written << name << " " << digest << "\n";
            else
            {
                EXPECT_EQ(recorded[name], digest);
                ++compared;
            }
        }
    if (!record)
    {
        EXPECT_EQ(compared, 120);
    }
}

TEST_F(TILE_DEAL_TEST, StressLayoutsEndAndReportTheirFallbacks)
{
    struct CASE
    {
        const char* what;
        std::vector<LEVEL_FILE::TILE> tiles;
        bool may_fall_back;
    };
    std::vector<CASE> cases;
    {
        // 500 tiles: a 25 x 10 grid twice, the second layer shifted by half a cell.
        CASE big{"500 tiles", {}, true};
        for (int layer = 0; layer < 2; ++layer)
            for (int row = 0; row < 10; ++row)
                for (int column = 0; column < 25; ++column)
                    big.tiles.push_back(fAt(column * 2 + layer, row * 2 + layer, layer));
        cases.push_back(big);
    }
    {
        CASE towers{"towers 8 high", {}, true};
        for (int tower = 0; tower < 6; ++tower)
            for (int layer = 0; layer < 8; ++layer)
                towers.tiles.push_back(fAt(tower * 4, 4, layer));
        cases.push_back(towers);
    }
    {
        CASE row{"a single long row", {}, true};
        for (int column = 0; column < 60; ++column)
            row.tiles.push_back(fAt(column * 2, 0, 0));
        cases.push_back(row);
    }
    {
        CASE tower{"one tower 8 high", {}, true};
        for (int layer = 0; layer < 8; ++layer)
            tower.tiles.push_back(fAt(0, 0, layer));
        cases.push_back(tower);
    }
    cases.push_back({"two tiles", {fAt(0, 0, 0), fAt(2, 0, 0)}, false});
    cases.push_back({"two stacked tiles", {fAt(0, 0, 0), fAt(0, 0, 1)}, true});
    cases.push_back({"three tiles", {fAt(0, 0, 0), fAt(4, 0, 0), fAt(8, 0, 0)}, true});
    for (const CASE& c : cases)
        for (uint32_t seed = 0; seed < 5; ++seed)
        {
            SCOPED_TRACE(c.what);
            const int warnings = BOARD_REPORT::fCount();
            const DEAL_RESULT result = fDeal(c.tiles, seed);
            EXPECT_EQ(result.pairs * 2 + result.dropped, c.tiles.size());
            // Every fallback is reported, and a layout that needed none is solved.
            EXPECT_EQ(BOARD_REPORT::fCount() - warnings, result.fallbacks);
            if (result.fallbacks == 0)
            {
                EXPECT_EQ(result.fault, "");
            }
            if (!c.may_fall_back)
            {
                EXPECT_EQ(result.fallbacks, 0);
            }
            if (seed == 0)
                std::printf("%s: %d fallbacks, %zu pairs, %zu dropped\n", c.what, result.fallbacks,
                            result.pairs, result.dropped);
        }
    // Two stacked tiles and an odd count cannot be dealt as a solution.
    EXPECT_GT(fDeal(cases[3].tiles, 1).fallbacks, 0);
    EXPECT_GT(fDeal(cases[5].tiles, 1).fallbacks, 0);
    EXPECT_EQ(fDeal(cases[6].tiles, 1).dropped, 1u);
    EXPECT_TRUE(TEST_SUPPORT::fMessageBoxes().empty()) << "no box may wait in an automated run";
}

TEST_F(TILE_DEAL_TEST, LayoutsWhoseSweepEndsOnStackedTilesAreDealtAsASolution)
{
    // Two tiles in one spot are never a pair, however near the deal may pair.
    // Each layout here leaves the sweep, in the deal's own order, with such
    // tiles: it must try another order rather than fall back.
    struct CASE
    {
        const char* what;
        std::vector<LEVEL_FILE::TILE> tiles;
    };
    const std::vector<LEVEL_FILE::TILE> towers_beside_singles = []
    {
        std::vector<LEVEL_FILE::TILE> tiles = fStacks("3030303");
        for (int single = 0; single < 6; ++single)
            tiles.push_back(fAt(single * 6, 8, 0));
        return tiles;
    }();
    std::vector<LEVEL_FILE::TILE> larger = fStacks("232222/321221/003202");
    larger.push_back(fAt(30, 0, 0));
    // What the level editor writes when a tile is stacked on its half-cell
    // lattice half over another: a stack of two beside a lone tile, over a row.
    std::vector<LEVEL_FILE::TILE> painted = {fAt(0, 0, 0), fAt(2, 0, 0), fAt(3, 0, 1),
                                             fAt(3, 0, 2), fAt(0, 2, 0), fAt(2, 2, 0)};
    pugi::xml_document written;
    LEVEL_FILE::EDITOR_FIELDS fields;
    fields.suits.fill(true);
    LEVEL_FILE::fWrite(written, fields, painted);
    const CASE cases[] = {
        {"three towers of two side by side", fStacks("222")},
        {"towers of two in an L", fStacks("20/22")},
        {"a tower of three in a square", fStacks("31/11")},
        {"one tower of three and three single tiles", fStacks("3001001001")},
        {"towers of three beside single tiles", towers_beside_singles},
        {"stacks of three at both edges of a row", fStacks("3000003/1000001")},
        {"a larger field of stacks", larger},
        {"the level editor's own output", LEVEL_FILE::fRead(written).tiles},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.tiles.size() % 2, 0u);
        int32_t most_attempts = 0;
        for (uint32_t seed = 0; seed < 20; ++seed)
        {
            LAYOUT layout(c.tiles);
            TILE_DEAL::fUseCounters().fill(0); // the same draws whichever tests ran before
            KEL::KC_RANDOM random(seed * 2654435761u);
            TILE_DEAL deal(random);
            TILE_DEAL::BOARD_VALUES values;
            TILE_DEAL::TILES dealt = layout.m_tiles;
            const int warnings = BOARD_REPORT::fCount();
            deal.fDeal(dealt, values, false);
            EXPECT_EQ(deal.fFallbacks(), 0) << "generator state " << seed;
            EXPECT_EQ(BOARD_REPORT::fCount(), warnings) << "nothing to report";
            EXPECT_EQ(deal.fPairOrder().size() * 2, c.tiles.size());
            EXPECT_EQ(BOARD_TEST::fCheckOrderClears(dealt, deal.fPairOrder()), "")
                << "generator state " << seed;
            EXPECT_GT(deal.fSweepAttempts(), 1) << "the deal's own order gets stuck";
            most_attempts = std::max(most_attempts, deal.fSweepAttempts());
        }
        std::printf("%s (%zu tiles): at most %d sweep attempts\n", c.what, c.tiles.size(), most_attempts);
    }
}

TEST_F(TILE_DEAL_TEST, ADealThatNoOrderClearsStopsAtItsWorkBudget)
{
    // Tiles stacked on one cell can never all be paired: every order of the
    // sweep gets stuck. The reproducer of 500 such tiles once took all 128
    // attempts (seconds); the deal now stops at its budget of work, falls
    // back, reports it and still gives every tile a pair or drops it.
    pugi::xml_document reproducer;
    ASSERT_TRUE(reproducer.load_file(
        (std::string(VAVADID_TEST_SOURCE_DIR) + "/tests/fuzz_game/regressions/level/stack500.xml").c_str()));
    std::vector<LEVEL_FILE::TILE> stack1000;
    for (int level = 0; level < 1000; ++level)
        stack1000.push_back(fAt(13, 8, level));
    const struct
    {
        const char* what;
        std::vector<LEVEL_FILE::TILE> tiles;
    } cases[] = {
        {"stack500.xml", LEVEL_FILE::fRead(reproducer).tiles},
        {"1000 tiles on one cell", stack1000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        LAYOUT layout(c.tiles);
        KEL::KC_RANDOM random(7);
        TILE_DEAL deal(random);
        TILE_DEAL::BOARD_VALUES values;
        TILE_DEAL::TILES dealt = layout.m_tiles;
        const int warnings = BOARD_REPORT::fCount();
        deal.fDeal(dealt, values, false);
        EXPECT_LT(deal.fSweepAttempts(), TILE_DEAL::MAX_SWEEP_ATTEMPTS)
            << "the budget ends it, not the attempts";
        // The attempts stop once the budget is spent; the kept attempt has as
        // much again, and stops within a pass and a refresh of every flag.
        const int64_t n = int64_t(c.tiles.size());
        EXPECT_LE(deal.fSweepSteps(), 2 * TILE_DEAL::MAX_SWEEP_STEPS + 4 * n * n);
        EXPECT_GT(deal.fFallbacks(), 0);
        EXPECT_GE(BOARD_REPORT::fCount() - warnings, deal.fFallbacks());
        EXPECT_EQ(deal.fPairOrder().size() * 2 + deal.fDropped().size(), c.tiles.size());
        std::printf("%s: %d attempts, %lld steps\n", c.what, deal.fSweepAttempts(),
                    static_cast<long long>(deal.fSweepSteps()));
    }

    // A shipped level's sweep clears its board in a small part of the budget:
    // the budget never changes how a shipped level is dealt.
    int64_t most = 0;
    for (int pack = 1; pack <= 6; ++pack)
        for (int level = 1; level <= 20; ++level)
        {
            const LEVEL_FILE::CONTENT content = LEVEL_FILE::fRead(*BOARD_TEST::fLevelDocument(pack, level));
            LAYOUT layout(content.tiles);
            KEL::KC_RANDOM random(uint32_t(pack * 100 + level));
            TILE_DEAL deal(random);
            TILE_DEAL::BOARD_VALUES values = fValuesOf(content);
            TILE_DEAL::TILES dealt = layout.m_tiles;
            deal.fDeal(dealt, values, false);
            EXPECT_EQ(deal.fSweepAttempts(), 1);
            most = std::max(most, deal.fSweepSteps());
        }
    std::printf("the shipped levels' sweeps: at most %lld steps\n", static_cast<long long>(most));
    EXPECT_LT(most * 10, TILE_DEAL::MAX_SWEEP_STEPS);
}

TEST_F(TILE_DEAL_TEST, SpecialTilesKeptAndDropped)
{
    std::vector<LEVEL_FILE::TILE> tiles;
    for (int column = 0; column < 10; ++column)
    {
        tiles.push_back(fAt(column * 2, 0, 0));
        tiles.back().special = column < 5;
    }
    for (uint32_t seed = 0; seed < 50; ++seed)
    {
        LAYOUT layout(tiles);
        KEL::KC_RANDOM random(seed);
        TILE_DEAL deal(random);
        TILE_DEAL::TILES list = layout.m_tiles;
        VAVADID_CHIP* last_special = nullptr;
        for (VAVADID_CHIP* tile : list)
            if (tile->m_special)
                last_special = tile;
        ASSERT_TRUE(deal.fPickSpecials(list, 2));
        EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const VAVADID_CHIP* t) { return t->m_special; }),
                  2);
        EXPECT_FALSE(last_special->m_special) << "the last special tile is never drawn";
    }
    LAYOUT layout(tiles);
    KEL::KC_RANDOM random(7);
    TILE_DEAL deal(random);
    EXPECT_FALSE(deal.fPickSpecials(layout.m_tiles, 6)) << "more specials asked for than marked";
    TILE_DEAL::BOARD_VALUES values;
    values.specials = 6;
    TILE_DEAL::TILES list = layout.m_tiles;
    deal.fDeal(list, values, false);
    EXPECT_EQ(deal.fFallbacks(), 1) << "a level that cannot be dealt is reported";
    EXPECT_TRUE(deal.fPairOrder().empty());
    EXPECT_TRUE(deal.fPickSpecials(layout.m_tiles, 0));
    EXPECT_EQ(std::count_if(layout.m_tiles.begin(), layout.m_tiles.end(),
                            [](const VAVADID_CHIP* t) { return t->m_special; }),
              5);
}

TEST_F(TILE_DEAL_TEST, SpecialsAreDealtFirstAndCountThePairs)
{
    // A pyramid whose special tile lies at the bottom, under others.
    std::vector<LEVEL_FILE::TILE> tiles;
    for (int column = 0; column < 8; ++column)
        tiles.push_back(fAt(column * 2, 0, 0));
    for (int column = 0; column < 4; ++column)
        tiles.push_back(fAt(column * 2 + 2, 0, 1));
    tiles[3].special = true;
    LAYOUT layout(tiles);
    KEL::KC_RANDOM random(3);
    TILE_DEAL deal(random);
    TILE_DEAL::BOARD_VALUES values;
    TILE_DEAL::TILES list = layout.m_tiles;
    deal.fDeal(list, values, false);
    EXPECT_EQ(deal.fFallbacks(), 0);
    EXPECT_EQ(BOARD_TEST::fCheckOrderClears(list, deal.fPairOrder()), "");
    ASSERT_GT(values.pairs, 0);
    // The special tile is in the last pair of the special passes.
    const TILE_DEAL::PAIR& freeing = deal.fPairOrder()[size_t(values.pairs - 1)];
    EXPECT_TRUE(freeing.first->m_special || freeing.second->m_special);
    // The board's order: lowest layer first.
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(),
                               [](const VAVADID_CHIP* a, const VAVADID_CHIP* b)
                               { return a->m_layer < b->m_layer; }));
}

TEST_F(TILE_DEAL_TEST, FacesFollowTheSuitsAndFlowerPairsDiffer)
{
    std::vector<LEVEL_FILE::TILE> tiles;
    for (int column = 0; column < 40; ++column)
        tiles.push_back(fAt(column * 3, 0, 0));
    TILE_DEAL::BOARD_VALUES values;
    values.suits = {false, false, false, false, false, true, true};
    LAYOUT layout(tiles);
    KEL::KC_RANDOM random(11);
    TILE_DEAL deal(random);
    TILE_DEAL::TILES list = layout.m_tiles;
    deal.fDeal(list, values, false);
    EXPECT_EQ(deal.fFallbacks(), 0);
    for (const TILE_DEAL::PAIR& pair : deal.fPairOrder())
    {
        EXPECT_TRUE(FACE_CODE::fIsFlower(pair.first->m_face) || FACE_CODE::fIsSeason(pair.first->m_face));
        EXPECT_NE(pair.first->m_face, pair.second->m_face) << "a flower or season pair shows two faces";
        EXPECT_TRUE(pair.first->fMatches(*pair.second));
    }
}

TEST_F(TILE_DEAL_TEST, NoSuitEnabledFallsBackToEverySuit)
{
    std::vector<LEVEL_FILE::TILE> tiles;
    for (int column = 0; column < 6; ++column)
        tiles.push_back(fAt(column * 3, 0, 0));
    TILE_DEAL::BOARD_VALUES values;
    values.suits = {};
    const DEAL_RESULT result = fDeal(tiles, 5, values);
    EXPECT_EQ(result.fault, "");
    EXPECT_EQ(result.fallbacks, 1) << "counted once per deal";
}

TEST_F(TILE_DEAL_TEST, AllFixedLayoutsKeepTheirFaces)
{
    std::vector<LEVEL_FILE::TILE> tiles;
    const int faces[] = {3, 3, 20, 20, 35, 37, 39, 38};
    for (int n = 0; n < 8; ++n)
    {
        tiles.push_back(fAt(n * 3, 0, 0));
        tiles.back().fixed = true;
        tiles.back().type = faces[n];
    }
    LAYOUT layout(tiles);
    KEL::KC_RANDOM random(2);
    TILE_DEAL deal(random);
    TILE_DEAL::BOARD_VALUES values;
    TILE_DEAL::TILES list = layout.m_tiles;
    deal.fDeal(list, values, false);
    ASSERT_EQ(list.size(), 8u);
    std::multiset<int> kept;
    for (const VAVADID_CHIP* tile : list)
        kept.insert(FACE_CODE::fIsFlower(tile->m_face)   ? 34
                    : FACE_CODE::fIsSeason(tile->m_face) ? 38
                                                         : tile->m_face);
    EXPECT_EQ(kept, (std::multiset<int>{3, 3, 20, 20, 34, 34, 38, 38}));
}

TEST_F(TILE_DEAL_TEST, APairDistanceBeyondTheBoardIsRelaxedAndRestored)
{
    std::vector<LEVEL_FILE::TILE> tiles;
    for (int column = 0; column < 12; ++column)
        tiles.push_back(fAt(column * 2, column % 2 ? 4 : 0, 0));
    tiles[0].special = true;
    TILE_DEAL::BOARD_VALUES values;
    values.pair_distance = 100000;
    LAYOUT layout(tiles);
    KEL::KC_RANDOM random(9);
    TILE_DEAL deal(random);
    TILE_DEAL::TILES list = layout.m_tiles;
    deal.fDeal(list, values, false);
    EXPECT_EQ(values.pair_distance, 100000);
    EXPECT_EQ(deal.fFallbacks(), 0);
    EXPECT_GT(deal.fDistanceRelaxations(), 0);
    EXPECT_EQ(BOARD_TEST::fCheckOrderClears(list, deal.fPairOrder()), "");
}

TEST_F(TILE_DEAL_TEST, ASpecialTileThatCannotBeDugOutEndsAndIsReported)
{
    // The special tile at the bottom of a tower: nothing can be paired to
    // free it, and no free tile can be its partner.
    std::vector<LEVEL_FILE::TILE> tiles;
    for (int layer = 0; layer < 4; ++layer)
        tiles.push_back(fAt(0, 0, layer));
    tiles[0].special = true;
    const int warnings = BOARD_REPORT::fCount();
    const DEAL_RESULT result = fDeal(tiles, 4);
    EXPECT_GE(result.fallbacks, 2);
    EXPECT_EQ(BOARD_REPORT::fCount() - warnings, result.fallbacks);
    EXPECT_EQ(result.pairs * 2, tiles.size()) << "every tile still gets a face";
    EXPECT_TRUE(TEST_SUPPORT::fMessageBoxes().empty());
}
