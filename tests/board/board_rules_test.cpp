// The board's rules as tables: matching, the free rule, the board origin and
// level coordinates, the flight's end.
#include <gtest/gtest.h>

#include "board_test_support.h"
#include "game/board/bezier_path.h"
#include "game/board/board_report.h"
#include "game/board/game_field.h"
#include "game/board/tile_rules.h"
#include "game/board/tile_set.h"
#include "game/board/vavadid_chip.h"

namespace
{
// Metrics of 48 x 64 cells without layer offsets for the table tests.
class BOARD_RULES : public ::testing::Test
{
  protected:
    // fMetrics returns a shared object, so it is saved here and restored in TearDown; a default
    // TILE_SET gives the 48 x 64 cells, with a 12-row, 20-column grid on top.
    void SetUp() override
    {
        m_saved = TILE_SET::fMetrics();
        TILE_SET& metrics = TILE_SET::fMetrics();
        metrics = TILE_SET();
        metrics.rows = 12;
        metrics.columns = 20;
    }
    void TearDown() override
    {
        TILE_SET::fMetrics() = m_saved;
        // The fixture owns every tile fTile made, including those placed in local lists.
        for (VAVADID_CHIP* tile : m_tiles)
            delete tile;
    }
    VAVADID_CHIP* fTile(float x, float y, int layer, int face = 0)
    {
        // Sprites are null because these tests use only positions, layers and faces.
        auto* tile = new VAVADID_CHIP(nullptr, KEL::KC_VECTOR2(x, y), layer, false, false);
        tile->m_face = face;
        m_tiles.push_back(tile);
        return tile;
    }
    TILE_SET m_saved;
    std::vector<VAVADID_CHIP*> m_tiles;
};
} // namespace

TEST_F(BOARD_RULES, MatchTable)
{
    struct CASE
    {
        int a, b;
        bool match;
    };
    // Equal faces match. Faces 34 to 37 match each other, and so do 38 to 41. The groups do not
    // cross: 37 and 38 do not match, and neither do 33 and 34.
    const CASE cases[] = {
        {5, 5, true},   {5, 6, false},   {34, 37, true}, {38, 41, true}, {37, 38, false},
        {34, 34, true}, {33, 34, false}, {0, 9, false},  {26, 26, true}, {41, 38, true},
    };
    for (const CASE& c : cases)
    {
        VAVADID_CHIP* a = fTile(0, 0, 0, c.a);
        VAVADID_CHIP* b = fTile(96, 0, 0, c.b);
        // Every case is checked both ways, so the match has to be symmetric.
        EXPECT_EQ(a->fMatches(*b), c.match) << c.a << " and " << c.b;
        EXPECT_EQ(b->fMatches(*a), c.match) << c.b << " and " << c.a;
    }
    VAVADID_CHIP* self = fTile(0, 0, 0, 3);
    EXPECT_FALSE(self->fMatches(*self));
    // Same x, y and layer: never a pair, whatever the faces.
    VAVADID_CHIP* twin = fTile(0, 0, 0, 3);
    // A tile never matches itself. A twin at the same x, y and layer doesn't match either, while
    // the same spot one layer up does.
    EXPECT_FALSE(self->fMatches(*twin));
    VAVADID_CHIP* above = fTile(0, 0, 1, 3);
    EXPECT_TRUE(self->fMatches(*above));
}

TEST_F(BOARD_RULES, FreeRuleTable)
{
    struct NEIGHBOUR
    {
        float dx, dy;
        int layer;
    };
    struct CASE
    {
        const char* what;
        std::vector<NEIGHBOUR> neighbours;
        bool free;
    };
    // The tile sits at (200, 200) on layer 1 with 48 x 64 cells. On its own layer, a side
    // neighbour blocks only at exactly 48 across and at most 32 (half a cell) up or down, and it
    // takes both sides to block. One layer up, a tile blocks when it is within 24 across and 32
    // down.
    const CASE cases[] = {
        {"alone", {}, true},
        {"one cell left and right", {{-48, 0, 0}, {48, 0, 0}}, false},
        {"left only", {{-48, 0, 0}}, true},
        {"right only", {{48, 0, 0}}, true},
        {"right neighbour half a cell lower", {{-48, 0, 0}, {48, 32, 0}}, false},
        {"right neighbour more than half a cell lower", {{-48, 0, 0}, {48, 33, 0}}, true},
        {"neighbours a little further than one cell", {{-49, 0, 0}, {48, 0, 0}}, true},
        {"half covered from one layer up", {{24, 0, 1}}, false},
        {"covered exactly", {{0, 0, 1}}, false},
        {"overlap of more than half a cell", {{25, 0, 1}}, true},
        {"half a cell up and across from above", {{24, 32, 1}}, false},
        {"two layers up never blocks", {{0, 0, 2}}, true},
        {"below never blocks", {{0, 0, -1}}, true},
        {"neighbours on another layer", {{-48, 0, 1}, {48, 0, 1}}, true},
    };
    for (const CASE& c : cases)
    {
        VAVADID_CHIP* tile = fTile(200, 200, 1);
        std::vector<VAVADID_CHIP*> list{tile};
        for (const NEIGHBOUR& n : c.neighbours)
            list.push_back(fTile(200 + n.dx, 200 + n.dy, 1 + n.layer));
        EXPECT_EQ(TILE_RULES::fIsTileFree(*tile, list), c.free) << c.what;
        // fIsTileFree also stores its answer in m_free.
        EXPECT_EQ(tile->m_free, c.free) << c.what;
    }
}

TEST_F(BOARD_RULES, RemovingTilesNeitherBlockNorAreFree)
{
    VAVADID_CHIP* tile = fTile(200, 200, 0);
    VAVADID_CHIP* cover = fTile(200, 200, 1);
    std::vector<VAVADID_CHIP*> list{tile, cover};
    cover->m_removing = true;
    // A removing cover doesn't block. A removing tile is never free, yet its old m_free flag is
    // left as it was.
    EXPECT_TRUE(TILE_RULES::fIsTileFree(*tile, list));
    tile->m_removing = true;
    tile->m_free = true;
    EXPECT_FALSE(TILE_RULES::fIsTileFree(*tile, list));
    EXPECT_TRUE(tile->m_free) << "the flag of a removing tile stays";
}

TEST_F(BOARD_RULES, OriginAndHalfCells)
{
    TILE_SET& metrics = TILE_SET::fMetrics();
    // With 20 columns and 12 rows on 1024 x 768 the origin is (30, 19). fToScreen steps in half
    // cells of 24 x 32, so (2, -1) gives 30 + 2·24 = 78 and 19 - 32 = -13.
    KEL::KC_VECTOR2 origin = metrics.fOrigin(1024, 768);
    EXPECT_EQ(origin.x, 30.0f);
    EXPECT_EQ(origin.y, 19.0f);
    KEL::KC_VECTOR2 at = metrics.fToScreen(origin, 2.0, -1.0);
    EXPECT_EQ(at.x, 78.0f);
    EXPECT_EQ(at.y, -13.0f);
    // An odd grid is centred half a cell to the right: columns / 2 is 10 for 21.
    metrics.columns = 21;
    // With 21 columns the integer half is still 10, so the origin x matches 20 columns. With 18
    // columns and 10 rows, two fewer of each move the origin one whole cell: +48 and +64.
    EXPECT_EQ(metrics.fOrigin(1024, 768).x, 30.0f);
    metrics.columns = 18;
    metrics.rows = 10;
    EXPECT_EQ(metrics.fOrigin(1024, 768).x, 30.0f + 48.0f);
    EXPECT_EQ(metrics.fOrigin(1024, 768).y, 19.0f + 64.0f);
}

TEST_F(BOARD_RULES, BasePointFacePointAndHitRectangle)
{
    TILE_SET& metrics = TILE_SET::fMetrics();
    metrics.layer_offsetX = 6;
    metrics.layer_offsetY = 8;
    // Each layer shifts by (6, -8). Layer 2 at (100, 200) has its base point at (112, 184), and
    // the face point is one more shift on, at (118, 176).
    VAVADID_CHIP* tile = fTile(100, 200, 2);
    EXPECT_EQ(tile->fBasePoint().x, 112.0f);
    EXPECT_EQ(tile->fBasePoint().y, 184.0f);
    EXPECT_EQ(tile->fFacePoint().x, 118.0f);
    EXPECT_EQ(tile->fFacePoint().y, 176.0f);
    // The hit rectangle is ±24 by ±32 around the base point, edges included; 25 across or 33 up
    // misses.
    EXPECT_TRUE(tile->fHitTest(112 - 24, 184 - 32));
    EXPECT_TRUE(tile->fHitTest(112 + 24, 184 + 32));
    EXPECT_FALSE(tile->fHitTest(112 + 25, 184));
    EXPECT_FALSE(tile->fHitTest(112, 184 - 33));
}

TEST_F(BOARD_RULES, TileSizeZeroIsRefusedAndReported)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(
        "<tiles sizeX='0' sizeY='-3' layer_offsetX='5'/><layout rows='10' columns='18'/>"));
    const int warnings = BOARD_REPORT::fCount();
    TILE_SET metrics;
    metrics.fRead(&document);
    // A size of 0 or -3 is refused and falls back to 48 x 64, with one report each, so two
    // reports. The other attributes are read as given.
    EXPECT_EQ(metrics.sizeX, 48);
    EXPECT_EQ(metrics.sizeY, 64);
    EXPECT_EQ(metrics.layer_offsetX, 5);
    EXPECT_EQ(metrics.columns, 18);
    EXPECT_EQ(BOARD_REPORT::fCount(), warnings + 2);
    // A missing file reads as zeros, with the sizes refused alike.
    metrics.fRead(nullptr);
    EXPECT_EQ(metrics.sizeX, 48);
    EXPECT_EQ(metrics.rows, 0);
}

TEST_F(BOARD_RULES, TileSetPictureByName)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<tiles><set name='1' pic='a.png'/><set name='2' pic='b.png'/>"
                                     "<set name='2' pic='c.png'/></tiles>"));
    // With two sets named "2" the first one wins. An unknown name or a null document answers an
    // empty string.
    EXPECT_EQ(TILE_SET::fFindPicture(&document, "2"), "b.png");
    EXPECT_EQ(TILE_SET::fFindPicture(&document, "3"), "");
    EXPECT_EQ(TILE_SET::fFindPicture(nullptr, "1"), "");
    // An unknown set falls back to the first, and says so.
    const int warnings = BOARD_REPORT::fCount();
    // An unknown set answers the first set's picture and adds one report. A known set adds none.
    EXPECT_EQ(TILE_SET::fPictureOrFirst(&document, "7"), "a.png");
    EXPECT_EQ(BOARD_REPORT::fCount(), warnings + 1);
    EXPECT_EQ(TILE_SET::fPictureOrFirst(&document, "2"), "b.png");
    EXPECT_EQ(BOARD_REPORT::fCount(), warnings + 1);
}

TEST_F(BOARD_RULES, SortKeepsLayersAndOrdersEachLayerFromFarToNear)
{
    VAVADID_CHIP* high = fTile(100, 100, 2);
    VAVADID_CHIP* near = fTile(0, 700, 0);  // nearest to (-1536, 1536)
    VAVADID_CHIP* far = fTile(900, 100, 0); // farthest
    VAVADID_CHIP* middle = fTile(500, 300, 1);
    std::vector<VAVADID_CHIP*> list{high, near, far, middle};
    // With 1 and true, layers go from low to high, and within a layer the tile farther from
    // (-1536, 1536) comes first. With -1 and false, layers go from high to low, but layer 0 still
    // lists far before near.
    TILE_RULES::fSortTiles(list, 1, true, 1024, 768);
    EXPECT_EQ(list, (std::vector<VAVADID_CHIP*>{far, near, middle, high}));
    TILE_RULES::fSortTiles(list, -1, false, 1024, 768);
    EXPECT_EQ(list, (std::vector<VAVADID_CHIP*>{high, middle, far, near}));
}

TEST_F(BOARD_RULES, AvailablePairsIgnoreBlockedAndFlyingTiles)
{
    VAVADID_CHIP* a = fTile(0, 0, 0, 4);
    VAVADID_CHIP* b = fTile(200, 0, 0, 4);
    // Faces 35 and 36 match through the 34-to-37 group. Tiles 200 apart do not block each other,
    // so the count is 2 until a removing tile or a cleared free flag drops a pair.
    VAVADID_CHIP* c = fTile(400, 0, 0, 35);
    VAVADID_CHIP* d = fTile(600, 0, 0, 36);
    std::vector<VAVADID_CHIP*> list{a, b, c, d};
    EXPECT_EQ(TILE_RULES::fCountAvailablePairs(list), 2);
    b->m_removing = true;
    EXPECT_EQ(TILE_RULES::fCountAvailablePairs(list), 1);
    c->m_free = false;
    EXPECT_EQ(TILE_RULES::fCountAvailablePairs(list), 0);
}

TEST(BEZIER_PATH_TEST, EveryFlightEndsExactlyOnItsEndPoint)
{
    BEZIER_PATH path;
    path.fSet(KEL::KC_VECTOR2(500, 100), KEL::KC_VECTOR2(930.25f, 30.5f), 0.55f);
    const std::vector<std::vector<float>> frame_patterns = {
        {0.016f}, {0.1f, 0.3f}, {0.0333f, 0.007f, 0.2f}, {0.54f}, {0.55f}, {2.0f}, {0.6f, 0.01f}};
    for (const std::vector<float>& frames : frame_patterns)
    {
        float elapsed = 0.0f;
        bool running = true;
        KEL::KC_VECTOR2 point;
        int steps = 0;
        for (size_t n = 0; running && steps < 10000; ++n, ++steps)
            point = path.fGetPoint(KEL::KC_VECTOR2(100, 600), elapsed, running, frames[n % frames.size()]);
        EXPECT_FALSE(running);
        EXPECT_EQ(point.x, 930.25f);
        EXPECT_EQ(point.y, 30.5f);
    }
    // Half way along the curve with the control point halfway too.
    BEZIER_PATH straight;
    // Starting at 0 with the control at 50 and the end at 100, a time of 0.5 gives 0.25·0 + 0.5·50
    // + 0.25·100 = 50.
    straight.fSet(KEL::KC_VECTOR2(50, 0), KEL::KC_VECTOR2(100, 0), 1.0f);
    float elapsed = 0.0f;
    bool running = true;
    EXPECT_FLOAT_EQ(straight.fGetPoint(KEL::KC_VECTOR2(0, 0), elapsed, running, 0.5f).x, 50.0f);
}

TEST(BEZIER_PATH_TEST, AFlightWithoutDurationArrivesAtOnce)
{
    // A zero or negative duration ends on the first call at the end point.
    for (float duration : {0.0f, -1.0f})
    {
        BEZIER_PATH path;
        path.fSet(KEL::KC_VECTOR2(1, 1), KEL::KC_VECTOR2(930, 30), duration);
        float elapsed = 0.0f;
        bool running = true;
        KEL::KC_VECTOR2 point = path.fGetPoint(KEL::KC_VECTOR2(100, 600), elapsed, running, 0.016f);
        EXPECT_FALSE(running);
        EXPECT_EQ(point.x, 930.0f);
        EXPECT_EQ(point.y, 30.0f);
    }
}

TEST(GAME_FIELD_POPUP, FadesInHoldsAndFadesOutWhileRising)
{
    struct CASE
    {
        float t;
        int32_t alpha;
        float rise;
    };
    // Fade 0.2 s, hold 0.5 s, rising 40 pixels over 0.9 s.
    const CASE cases[] = {
        {0.0f, 0, 0.0f}, {0.1f, 127, 4.444f}, {0.5f, -1, 22.222f}, {0.8f, 127, 35.556f}, {0.9f, 0, 40.0f}};
    for (const CASE& c : cases)
    {
        const GAME_FIELD::POPUP_LOOK look = GAME_FIELD::fPopupLook(c.t, 0.2f, 0.5f, 40);
        EXPECT_EQ(look.alpha, c.alpha) << c.t;
        EXPECT_NEAR(look.rise, c.rise, 0.01f) << c.t;
    }
    // No life at all: risen at once, never a division by zero.
    EXPECT_EQ(GAME_FIELD::fPopupLook(0.0f, 0.0f, 0.0f, 40).rise, 40.0f);
}

TEST_F(BOARD_RULES, ASecondRemovalChangesNothing)
{
    // The generated resources are registered before any removal starts.
    BOARD_TEST::fUseGeneratedResources();
    VAVADID_CHIP* tile = fTile(100, 200, 0, 5);
    tile->fStartRemove();
    EXPECT_TRUE(tile->m_removing);
    EXPECT_FALSE(tile->fIsSelectable());
    tile->m_remove_time = 0.25f;
    tile->fSetPosition(300, 100);
    // A second fStartRemove must keep the first remove time and start point, even after the tile
    // has moved to (300, 100).
    tile->fStartRemove();
    EXPECT_EQ(tile->m_remove_time, 0.25f);
    EXPECT_EQ(tile->m_start_point.x, 100.0f);
    EXPECT_EQ(tile->m_start_point.y, 200.0f);
}
