// A real board on the screen (needs a display: Xvfb with Mesa): levels of the
// generated resource set are loaded, dealt and drawn; pixels read back show
// the tiles where they belong and the upper layers over the lower ones.
// Screenshots go to build/test_output/board/.
#include <algorithm>
#include <fstream>

#include "board_display_fixture.h"
#include "engine/core/kc_callback.h"
#include "game/board/board_report.h"
#include "game/board/game_field.h"
#include "game/board/tile_set.h"

namespace
{
class GAME_FIELD_DISPLAY : public BOARD_TEST::BOARD_DISPLAY
{
  protected:
    // Draws the board alone in a frame cleared to black; answers the frame's pixels.
    std::vector<uint32_t> fDrawBoard(GAME_FIELD& board, KEL::KC_RENDER_STATS* stats = nullptr)
    {
        fBeginFrame(RENDER_TEST::kBlack);
        m_renderer->fResetFrameStats();
        board.fDraw(false, nullptr, nullptr);
        m_renderer->fFlush();
        if (stats)
            *stats = m_renderer->fGetFrameStats();
        std::vector<uint32_t> pixels = fPixels(0, 0, kWidth, kHeight);
        m_renderer->fEndFrame();
        return pixels;
    }

    // Loads, starts and draws the level; checks places and layer order.
    void fCheckLevel(const std::string& name, const std::string& screenshot)
    {
        SCOPED_TRACE(name);
        GAME_FIELD board("2", nullptr, true, nullptr);
        ASSERT_EQ(board.fLoadLevel(name), 1);
        board.fStartLevel(0, 1);
        fLand(board);
        ASSERT_FALSE(board.m_tiles.empty());
        EXPECT_EQ(board.m_deal.fFallbacks(), 0);
        for (const VAVADID_CHIP* tile : board.m_tiles)
            ASSERT_TRUE(FACE_CODE::fIsFace(tile->m_face));

        KEL::KC_RENDER_STATS stats;
        const std::vector<uint32_t> full = fDrawBoard(board, &stats);
        fSaveScreenshot(full, screenshot);
        // One atlas, one render state: the whole board is one run of the batch.
        EXPECT_LE(stats.m_draw_calls, int64_t(board.m_highest_layer + 1));
        EXPECT_EQ(stats.m_draw_calls, 1);

        // Every tile's body is drawn where its layer puts it.
        for (const VAVADID_CHIP* tile : board.m_tiles)
            EXPECT_NE(fAt(full, tile->fBasePoint()), RENDER_TEST::kBlack)
                << "tile at " << tile->m_position.x << ", " << tile->m_position.y << " layer "
                << tile->m_layer;
        // Left of the leftmost body nothing is drawn.
        const auto leftmost = std::min_element(board.m_tiles.begin(), board.m_tiles.end(),
                                               [](const VAVADID_CHIP* a, const VAVADID_CHIP* b)
                                               { return a->fBasePoint().x < b->fBasePoint().x; });
        const KEL::KC_VECTOR2 left = (*leftmost)->fBasePoint();
        const int32_t half_body = TILE_SET::fMetrics().fBodyWidth() / 2;
        EXPECT_EQ(fAt(full, KEL::KC_VECTOR2(left.x - float(half_body) - 4.0f, left.y)), RENDER_TEST::kBlack);

        // A tile of the top layer over a lower one looks, at its face, exactly
        // as it does drawn alone: the lower layers lie under it.
        int checked = 0;
        const GAME_FIELD::TILES all = board.m_tiles;
        for (VAVADID_CHIP* top : all)
        {
            if (top->m_layer != board.m_highest_layer || top->m_layer == 0)
                continue;
            board.m_tiles = {top};
            const std::vector<uint32_t> alone = fDrawBoard(board);
            board.m_tiles = all;
            EXPECT_TRUE(
                RENDER_TEST::fNearColour(fAt(full, top->fFacePoint()), fAt(alone, top->fFacePoint()), 0))
                << "a lower layer covers the top tile at " << top->m_position.x << ", " << top->m_position.y;
            if (++checked == 4)
                break;
        }
        EXPECT_GT(checked, 0) << "the level has tiles on more than one layer";
        // Drawn the wrong way round (the lower tile after the upper one), the
        // face of the upper tile is hidden: the check above can fail.
        VAVADID_CHIP* upper = nullptr;
        VAVADID_CHIP* lower = nullptr;
        for (VAVADID_CHIP* a : all)
            for (VAVADID_CHIP* b : all)
                if (!upper && a->m_layer == b->m_layer + 1 && a->m_position.x == b->m_position.x &&
                    a->m_position.y == b->m_position.y)
                {
                    upper = a;
                    lower = b;
                }
        if (upper)
        {
            board.m_tiles = {upper};
            const std::vector<uint32_t> alone = fDrawBoard(board);
            const int32_t saved = lower->m_layer;
            lower->m_layer = upper->m_layer + 1; // drawn after it
            board.m_tiles = {upper, lower};
            const std::vector<uint32_t> reversed = fDrawBoard(board);
            lower->m_layer = saved;
            board.m_tiles = all;
            EXPECT_NE(fAt(alone, upper->fFacePoint()), fAt(reversed, upper->fFacePoint()));
        }
    }
};
} // namespace

TEST_F(GAME_FIELD_DISPLAY, FirstLevelIsDealtAndDrawnLayerByLayer)
{
    fCheckLevel("pk1lv1.xml", "pk1lv1.png");
}

TEST_F(GAME_FIELD_DISPLAY, LargestLevelIsDealtAndDrawnLayerByLayer)
{
    const std::string largest = BOARD_TEST::fLargestLevel();
    ASSERT_FALSE(largest.empty());
    fCheckLevel(largest, "largest_" + largest.substr(0, largest.size() - 4) + ".png");
}

TEST_F(GAME_FIELD_DISPLAY, AMissingOrBrokenLevelIsNotStarted)
{
    GAME_FIELD board("2", nullptr, true, nullptr);
    ASSERT_EQ(board.fLoadAndStartLevel("pk1lv2.xml"), 1);
    const GAME_FIELD::TILES before = board.m_tiles;
    std::vector<int32_t> faces;
    for (const VAVADID_CHIP* tile : before)
        faces.push_back(tile->m_face);

    EXPECT_EQ(board.fLoadAndStartLevel("pk9lv99.xml"), -1);
    EXPECT_EQ(kcMESSAGE, "the level pk9lv99.xml is not started: no resource has this name");

    // Files the board refuses, each reported: a level cut short (the loader
    // keeps what parsed), well-formed documents that lay out no tile or a
    // single one, or more than a level may hold, and one nested far deeper
    // than any level is.
    const std::string two_tiles = "<tile posx='0' posy='0' level='0' type='1'/>"
                                  "<tile posx='2' posy='0' level='0' type='1'/>";
    std::string deep;
    for (int n = 0; n < 100000; ++n)
        deep += "<a>";
    for (int n = 0; n < 100000; ++n)
        deep += "</a>";
    struct CASE
    {
        const char* name;
        std::string text;
    };
    std::string too_many = "<tiles>";
    for (size_t n = 0; n <= LEVEL_FILE::MOST_TILES; ++n)
        too_many +=
            "<tile posx='" + std::to_string(n % 36) + "' posy='4' level='" + std::to_string(n / 36) + "'/>";
    const CASE cases[] = {
        {"cut short", "<tiles specsTotal='0'>" + two_tiles},
        {"a single tile", "<tiles><tile posx='0' posy='0' level='0' type='1'/></tiles>"},
        {"more tiles than a level holds", too_many + "</tiles>"},
        {"a tile above the top layer", "<tiles>" + two_tiles + "<tile posx='4' posy='0' level='8'/></tiles>"},
        {"no element at all", "<?xml version='1.0'?><!-- no level here -->"},
        {"an empty tiles element", "<tiles specsTotal='0' tilesDistance='0'/>"},
        {"another root", "<level>" + two_tiles + "</level><suits digits='true'/>"},
        {"nested 100000 deep", "<tiles>" + two_tiles + deep + "</tiles>"},
    };
    const std::string folder = std::string(VAVADID_TEST_BUILD_DIR) + "/Resources/board_test_levels";
    std::filesystem::create_directories(folder);
    for (size_t n = 0; n < std::size(cases); ++n)
        std::ofstream(folder + "/pk1lv" + std::to_string(70 + n) + ".xml") << cases[n].text;
    kcGAME->fAddPlainRepository("board_test_levels");
    for (size_t n = 0; n < std::size(cases); ++n)
    {
        SCOPED_TRACE(cases[n].name);
        const int warnings = BOARD_REPORT::fCount();
        EXPECT_EQ(board.fLoadAndStartLevel("board_test_levels pk1lv" + std::to_string(70 + n) + ".xml"), -1);
        EXPECT_GT(BOARD_REPORT::fCount(), warnings);
        EXPECT_EQ(board.m_tiles, before);
    }
    std::filesystem::remove_all(folder);

    ASSERT_EQ(board.m_tiles, before) << "the old tiles stay, unchanged";
    for (size_t n = 0; n < before.size(); ++n)
        EXPECT_EQ(before[n]->m_face, faces[n]);
    // No box, not even for the missing name: the log says why, and the game tells the player with
    // its own box.
    EXPECT_TRUE(TEST_SUPPORT::fMessageBoxes().empty());
}

TEST_F(GAME_FIELD_DISPLAY, SavedBoardReadsBackTheSameTiles)
{
    GAME_FIELD board("2", nullptr, true, nullptr);
    ASSERT_EQ(board.fLoadLevel("pk2lv5.xml"), 1);
    board.fStartLevel(0, 5);
    fLand(board);
    board.m_tiles.front()->m_fixed = true;
    const std::string folder = TEST_SUPPORT::fMakeTempFolder("board_save");
    LEVEL_FILE::EDITOR_FIELDS fields;
    fields.suits.fill(true);
    ASSERT_EQ(board.fSaveLevel(folder + "/saved.xml", fields), 1);
    pugi::xml_document saved;
    ASSERT_TRUE(saved.load_file((folder + "/saved.xml").c_str()));
    const LEVEL_FILE::CONTENT content = LEVEL_FILE::fRead(saved);
    ASSERT_EQ(content.tiles.size(), board.m_tiles.size());
    for (size_t n = 0; n < content.tiles.size(); ++n)
    {
        const VAVADID_CHIP& tile = *board.m_tiles[n];
        const KEL::KC_VECTOR2 at =
            TILE_SET::fMetrics().fToScreen(board.m_origin, content.tiles[n].posx, content.tiles[n].posy);
        EXPECT_EQ(at.x, tile.m_position.x);
        EXPECT_EQ(at.y, tile.m_position.y);
        EXPECT_EQ(content.tiles[n].level, tile.m_layer);
        EXPECT_EQ(content.tiles[n].type, tile.m_face);
        EXPECT_EQ(content.tiles[n].fixed, tile.m_fixed);
        EXPECT_EQ(content.tiles[n].bonus, tile.m_bonus);
        EXPECT_EQ(content.tiles[n].special, tile.m_special);
    }
}

TEST_F(GAME_FIELD_DISPLAY, ShadingSelectionHighlightAndFlights)
{
    GAME_FIELD board("2", nullptr, true, nullptr);
    ASSERT_EQ(board.fLoadLevel("pk1lv1.xml"), 1);
    board.fStartLevel(0, 1);
    fLand(board);
    // The shade over the tiles that cannot be taken, fully faded in.
    board.fShowShading(true);
    board.m_overlay_fade.fFinish();
    VAVADID_CHIP* blocked = nullptr;
    std::vector<VAVADID_CHIP*> free_tiles;
    for (VAVADID_CHIP* tile : board.m_tiles)
        if (!tile->m_free && !blocked)
            blocked = tile;
        else if (tile->m_free)
            free_tiles.push_back(tile);
    ASSERT_NE(blocked, nullptr);
    ASSERT_GE(free_tiles.size(), 4u);
    const std::vector<uint32_t> plain = [&]
    {
        board.m_tile_shade->fSetColor(KEL::KC_COLOR(0x00FFFFFFu));
        std::vector<uint32_t> pixels = fDrawBoard(board);
        board.m_tile_shade->fSetColor(KEL::KC_COLOR(0xFFFFFFFFu));
        return pixels;
    }();
    // A selected tile with its frame, a hovered one with its highlight, and a
    // pair on its way off with its trail and its points.
    board.m_selected = free_tiles[0];
    board.m_hovered = free_tiles[1];
    board.m_hovered->m_highlight_alpha = 90;
    VAVADID_CHIP* flying = free_tiles[2];
    flying->m_points = 20;
    flying->m_points_text = "20";
    flying->fStartRemove();
    free_tiles[3]->fStartRemove();
    for (int frame = 0; frame < 12; ++frame)
        for (VAVADID_CHIP* tile : {flying, free_tiles[3]})
        {
            const float dt = 1.0f / 60.0f;
            tile->fUpdate(dt);
            tile->m_popup_time += dt;
            tile->fSetPosition(board.m_removal_path.fGetPoint(tile->m_start_point, tile->m_remove_time,
                                                              tile->m_removing, dt));
        }
    KEL::KC_RENDER_STATS stats;
    fBeginFrame(RENDER_TEST::kBlack);
    m_renderer->fResetFrameStats();
    board.fDraw(false, board.m_font.get(), nullptr);
    m_renderer->fFlush();
    stats = m_renderer->fGetFrameStats();
    const std::vector<uint32_t> shaded = fPixels(0, 0, kWidth, kHeight);
    m_renderer->fEndFrame();
    fSaveScreenshot(shaded, "pk1lv1_shading_selection_flight.png");

    // The shade darkens the blocked tiles: over the patches around their
    // centres the picture is darker than without it.
    auto patch = [](const std::vector<uint32_t>& pixels, const KEL::KC_VECTOR2& centre)
    {
        int64_t sum = 0;
        for (int dy = -8; dy <= 8; ++dy)
            for (int dx = -8; dx <= 8; ++dx)
            {
                const uint32_t colour =
                    fAt(pixels, KEL::KC_VECTOR2(centre.x + float(dx), centre.y + float(dy)));
                sum += int((colour >> 16) & 0xFF) + int((colour >> 8) & 0xFF) + int(colour & 0xFF);
            }
        return sum;
    };
    int64_t with_shade = 0;
    int64_t without = 0;
    for (const VAVADID_CHIP* tile : board.m_tiles)
        if (!tile->m_free && !tile->m_removing && tile != board.m_hovered && tile != board.m_selected)
        {
            with_shade += patch(shaded, tile->fBasePoint());
            without += patch(plain, tile->fBasePoint());
        }
    EXPECT_LT(with_shade, without * 9 / 10);
    // The flying tiles have left their places.
    EXPECT_NE(flying->m_position.x, flying->m_start_point.x);
    // Highlight, selection frame, trails and text each add runs of the batch.
    EXPECT_LE(stats.m_draw_calls, 40);
}
