// The board's pieces that need images (needs a display: Xvfb with Mesa): the
// removal trail, a tile's drawing, the side panel's slots and values, and a
// board whose level names a far layer.
#include <chrono>

#include "board_display_fixture.h"
#include "engine/core/ks_transform3.h"
#include "engine/render/kc_sprite.h"
#include "game/board/game_field.h"
#include "game/board/left_panel.h"
#include "game/board/motion_trail.h"
#include "game/board/tile_set.h"

namespace
{
using BOARD_PIECES = BOARD_TEST::BOARD_DISPLAY;

// Moves the source and updates the trail by one spawn period at a time.
size_t fMostCopies(int32_t copies)
{
    // A real sprite on the renderer's default texture, so the fixture's renderer must be set up
    // first.
    KEL::KC_SPRITE source(kcGAME_RENDERER->fGetDefaultTexture(), nullptr);
    MOTION_TRAIL trail;
    trail.fSetup(1.0f, 0.02f, copies, false);
    trail.sources.push_back(&source);
    size_t most = 0;
    // 200 updates of 0.01 s make 2 s in all; the check after the loop expects every copy to be
    // gone by then.
    for (int frame = 0; frame < 200; ++frame)
    {
        // The source moves one unit per frame, so each recorded position differs from the one
        // before.
        source.fSetPosition(float(frame), 0.0f, 0.0f);
        trail.fUpdate(0.01f);
        // The peak size over the run is kept, because the final size is expected to be zero.
        most = std::max(most, trail.positions.size());
    }
    EXPECT_TRUE(trail.positions.empty()) << "the lifetime is over: every copy has gone";
    return most;
}
} // namespace

TEST_F(BOARD_PIECES, TrailKeepsFewerCopiesThanItsLength)
{
    // The trail never holds as many copies as its count: 1 gives at most 0 and 5 gives at most 4.
    EXPECT_EQ(fMostCopies(1), 0u);
    EXPECT_EQ(fMostCopies(5), 4u);
}

TEST_F(BOARD_PIECES, TileRemembersItsFirstBodyAndLeavesItOpaque)
{
    KEL::KC_SPRITE face(kcGAME_RENDERER->fGetDefaultTexture(), nullptr);
    KEL::KC_SPRITE first(kcGAME_RENDERER->fGetDefaultTexture(), nullptr);
    KEL::KC_SPRITE second(kcGAME_RENDERER->fGetDefaultTexture(), nullptr);
    VAVADID_CHIP tile(&face, KEL::KC_VECTOR2(100, 100), 0, false, false);
    tile.m_face = 3;
    fBeginFrame();
    tile.m_highlight_alpha = 90;
    // The first draw passes true with the first body and the second passes false with another;
    // only the first body is expected to stick.
    tile.fDraw(&first, true, nullptr);
    tile.fDraw(&second, false, nullptr);
    m_renderer->fEndFrame();
    EXPECT_EQ(tile.m_body_sprite, &first);
    // The highlight alpha of 90 set before drawing must not reach the remembered body: its first
    // colour stays opaque white and it gets no additive state.
    EXPECT_EQ(first.fGetColor(0), 0xFFFFFFFFu);
    EXPECT_FALSE(first.m_render_state.fHas(KEL::KC_RENDER_STATE::kAdditive));
}

TEST_F(BOARD_PIECES, PanelValuesAndSlots)
{
    LEFT_PANEL panel(nullptr);
    // Right after construction band_y reads -271.
    EXPECT_EQ(panel.band_y, -271);
    panel.fSetScore(-5);
    EXPECT_EQ(panel.score_text, "-5");
    panel.fSetScore(0);
    EXPECT_EQ(panel.score_text, "0");
    // A multiplier of 0 or below reads back as 1, while 25 is kept as given.
    panel.fSetMultiplier(0);
    EXPECT_EQ(panel.fGetMultiplier(), 1);
    panel.fSetMultiplier(7);
    panel.fSetMultiplier(25);
    EXPECT_EQ(panel.fGetMultiplier(), 25);
    panel.fSetMultiplier(-3);
    EXPECT_EQ(panel.fGetMultiplier(), 1);

    // The pointers are taken before fCreateSlots so the test can show that a second call keeps the
    // existing button and icon.
    KEL::KC_SPRITE_BUTTON* button = panel.bonus_slot.button.get();
    KEL::KC_SPRITE* icon = panel.bonus_slot.icon.get();
    panel.fCreateSlots(nullptr);
    EXPECT_EQ(panel.bonus_slot.button.get(), button) << "an existing item stays";
    EXPECT_EQ(panel.bonus_slot.icon.get(), icon);
    EXPECT_EQ(panel.bonus_slot.type, 2);
    EXPECT_EQ(panel.ability_slot.type, 3);

    // A slot is not ready until fLayout has run. Disabling its button makes it not ready again,
    // and fResetBonusButton brings it back.
    EXPECT_FALSE(panel.bonus_slot.fIsReady(1024));
    panel.fLayout();
    EXPECT_TRUE(panel.bonus_slot.fIsReady(1024));
    panel.bonus_slot.button->fSetDisabled();
    EXPECT_FALSE(panel.bonus_slot.fIsReady(1024));
    panel.fResetBonusButton();
    EXPECT_TRUE(panel.bonus_slot.fIsReady(1024));

    panel.fSetMenuOpen(true);
    // An open menu puts the menu button in state 3 and a closed one in state 0.
    EXPECT_EQ(panel.menu_button->fGetState(), 3u);
    panel.fSetMenuOpen(false);
    EXPECT_EQ(panel.menu_button->fGetState(), 0u);
    SLOT_BUTTON empty;
    EXPECT_TRUE(empty.fIsEmpty());
    EXPECT_EQ(empty.fUpdate(), 0);
    // Setting the position of an empty slot has no expectation; the call only has to return.
    empty.fSetPosition(5, 5);
}

TEST_F(BOARD_PIECES, AFarLayerNumberDrawsAtOnce)
{
    GAME_FIELD board("2", nullptr, true, nullptr);
    ASSERT_EQ(board.fLoadLevel("pk1lv3.xml"), 1);
    board.fStartLevel(0, 3);
    fLand(board);
    // The last tile and the board's highest layer are set to two billion. The five-second bound
    // fails if the draw's work grows with the layer number rather than with the number of tiles.
    board.m_tiles.back()->m_layer = 2000000000;
    board.m_highest_layer = 2000000000;
    const auto start = std::chrono::steady_clock::now();
    fBeginFrame();
    board.fDraw(false, nullptr, nullptr);
    m_renderer->fEndFrame();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(BOARD_PIECES, ShadeAndPauseFadesReplaceEachOther)
{
    GAME_FIELD board("2", nullptr, true, nullptr);
    ASSERT_EQ(board.fLoadLevel("pk1lv1.xml"), 1);
    board.fStartLevel(0, 1);
    fLand(board);
    board.fShowShading(true);
    // Each overlay takes over the single fade, so the pause menu replaces the tile shade as its
    // sprite.
    EXPECT_EQ(board.m_overlay_fade.sprite, board.m_tile_shade.get());
    board.fShowPauseMenu(true);
    EXPECT_EQ(board.m_overlay_fade.sprite, board.m_dark_overlay.get());
    EXPECT_TRUE(board.m_panel->fIsMenuOpen());
    // Tiles start with the level's moves and the pairs count the specials took.
    EXPECT_GE(board.m_pairs, 0);
    // m_specials must equal the number of tiles flagged special after the level starts.
    EXPECT_EQ(board.m_specials, int32_t(std::count_if(board.m_tiles.begin(), board.m_tiles.end(),
                                                      [](const VAVADID_CHIP* t) { return t->m_special; })));
}

TEST_F(BOARD_PIECES, AnotherTileSetKeepsTheSpritesTilesRemember)
{
    GAME_FIELD board("2", nullptr, true, nullptr);
    ASSERT_EQ(board.fLoadLevel("pk1lv1.xml"), 1);
    board.fStartLevel(0, 1);
    fLand(board);
    fBeginFrame();
    // A first draw makes the tiles remember their body sprite before the tile set changes.
    board.fDraw(false, nullptr, nullptr);
    m_renderer->fEndFrame();
    KEL::KC_SPRITE* body = board.m_body.get();
    KEL::KC_TEXTURE* old_atlas = body->fGetTexture();
    VAVADID_CHIP* tile = board.m_tiles.front();
    ASSERT_NE(tile->m_body_sprite, nullptr);
    KEL::KC_TEXTURE* atlas = board.fLoadTileSet("1");
    EXPECT_NE(atlas, old_atlas);
    // Loading set "1" retextures the same body, face and shade sprites rather than replacing them,
    // so the pointers the tiles hold stay valid.
    EXPECT_EQ(board.m_body.get(), body) << "the same sprite, on the new atlas";
    EXPECT_EQ(body->fGetTexture(), atlas);
    EXPECT_EQ(board.m_face_sprite->fGetTexture(), atlas);
    EXPECT_EQ(board.m_tile_shade->fGetTexture(), atlas);
    // A removal after the change draws its trail from live sprites.
    tile->fStartRemove();
    // This draw passes if the removal trail, made from the retextured sprites, draws without
    // fault.
    tile->fUpdate(0.05f);
    fBeginFrame();
    board.fDraw(false, nullptr, nullptr);
    m_renderer->fEndFrame();
}
