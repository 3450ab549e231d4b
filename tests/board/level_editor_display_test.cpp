// The board's level editor mode on a real display (Xvfb with Mesa), driven
// through the engine's input one tick at a time: mouse moves, button presses
// and releases and keys go into the input state, the board's editor update
// runs, the input ages. Saved levels go to XML/levels/ of a temporary working
// folder. The screenshot goes to build/test_output/board/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "board_display_fixture.h"
#include "engine/gui/kc_gui_textbox.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "engine/render/kc_sprite_toggle.h"
#include "engine/resources/kc_file_system.h"
#include "game/board/board_report.h"
#include "game/board/game_field.h"
#include "game/board/level_file.h"
#include "game/board/tile_set.h"
#include "scripted_player.h"

namespace
{
constexpr int kLeft = 1;
constexpr int kRight = 2;

// One tile as the level file keeps it.
using TILE_RECORD = std::tuple<float, float, int32_t, int32_t, bool, bool, bool>;

std::vector<TILE_RECORD> fRecords(const GAME_FIELD& board)
{
    std::vector<TILE_RECORD> records;
    for (const VAVADID_CHIP* tile : board.m_tiles)
        records.emplace_back(tile->m_position.x, tile->m_position.y, tile->m_layer, tile->m_face,
                             tile->m_fixed, tile->m_bonus, tile->m_special);
    std::sort(records.begin(), records.end());
    return records;
}

class LEVEL_EDITOR_DISPLAY : public BOARD_TEST::BOARD_DISPLAY
{
  protected:
    void SetUp() override
    {
        BOARD_DISPLAY::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        m_resources = std::string(VAVADID_TEST_BUILD_DIR) + "/Resources/";
        kcGAME_FILE_SYSTEM->fSetCurrentFolder(m_resources);
        fUseInput(1000, 760);

        kcGAME->fAddPlainRepository("data/editor/");
        m_board = std::make_unique<GAME_FIELD>("2", nullptr, true, nullptr);
        m_board->fEnterEditor(kcGAME->fLoadImage("data/editor/ face_palette.png"));
        m_panel = m_board->m_editor_panel.get();
        // Saves land in XML/levels/ of a working folder of the test's own.
        m_work = TEST_SUPPORT::fMakeTempFolder("level_editor");
        kcGAME_FILE_SYSTEM->fSetCurrentFolder(m_work);
    }

    void TearDown() override
    {
        if (!m_resources.empty())
            kcGAME_FILE_SYSTEM->fSetCurrentFolder(m_resources);
        m_board.reset();
        BOARD_DISPLAY::TearDown();
    }

    // One pass of the game loop for the editor: update, then the input ages.
    void fTick(int count = 1)
    {
        for (int n = 0; n < count; ++n)
        {
            m_board->fEditorUpdate();
            m_input->fUpdate();
        }
    }

    void fMove(float x, float y)
    {
        m_input->fOnMouseMove(int(x), int(y));
        fTick();
    }

    void fClick(float x, float y, int button = kLeft)
    {
        fMove(x, y);
        m_input->fOnKeyDown(button);
        fTick();
        m_input->fOnKeyUp(button);
        fTick(2);
    }

    void fClickButton(const KEL::KC_SPRITE_BUTTON& button)
    {
        const KEL::KC_VECTOR2 at = button.fGetPosition();
        fClick(at.x, at.y);
    }

    void fClickBox(const KEL::KC_SPRITE_TOGGLE& box)
    {
        const KEL::KC_VECTOR2 at = box.fGetPosition();
        fClick(at.x, at.y);
    }

    void fKey(int code)
    {
        m_input->fOnKeyDown(code);
        fTick();
        m_input->fOnKeyUp(code);
        fTick();
    }

    // Clicks into the box, then types the ASCII text key by key.
    void fTypeInto(KEL::KC_GUI_TEXTBOX& box, const std::string& text)
    {
        const KEL::KC_VECTOR2 at = box.fGetPosition();
        fClick(at.x, at.y);
        for (char c : text)
            fKey((c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c == '-' ? 0xBD : c);
        // Away from the box, so that later keys are not typed into it.
        fClick(1000.0f, 760.0f);
    }

    // The screen point of a lattice spot: a cell centre of the layout grid.
    KEL::KC_VECTOR2 fSpot(int column, int row) const
    {
        const TILE_SET& metrics = TILE_SET::fMetrics();
        const float half_x = float(metrics.sizeX / 2);
        const float half_y = float(metrics.sizeY / 2);
        // The first whole half cell right of and below the origin, then whole cells on.
        const float x0 = (std::floor(m_board->m_origin.x / half_x) + 1.0f) * half_x;
        const float y0 = (std::floor(m_board->m_origin.y / half_y) + 1.0f) * half_y;
        return KEL::KC_VECTOR2(x0 + float(2 * column) * half_x + 3.0f, y0 + float(2 * row) * half_y + 3.0f);
    }

    std::vector<uint32_t> fDrawEditor()
    {
        fBeginFrame(0xFF404040u);
        m_board->fEditorDraw();
        m_renderer->fFlush();
        std::vector<uint32_t> pixels = fPixels(0, 0, kWidth, kHeight);
        m_renderer->fEndFrame();
        return pixels;
    }

    std::string m_resources;
    std::string m_work;
    std::unique_ptr<GAME_FIELD> m_board;
    LEVEL_EDIT_MENU* m_panel = nullptr;
};
} // namespace

TEST_F(LEVEL_EDITOR_DISPLAY, PanelStartsWithTheNormalBrushAllSuitsAndTheFreeFace)
{
    const KEL::KC_VECTOR2 circle = m_panel->fBrushCirclePosition();
    EXPECT_FLOAT_EQ(circle.x, 84.0f);
    EXPECT_FLOAT_EQ(circle.y, 174.0f);
    EXPECT_EQ(m_panel->m_selected_face, LEVEL_EDIT_MENU::FREE_FACE);
    EXPECT_FALSE(m_panel->m_palette_open);
    for (const auto& suit : m_panel->m_suits)
        EXPECT_TRUE(suit->fIsChecked());
    EXPECT_FALSE(m_board->m_bonus_brush);
    EXPECT_FALSE(m_board->m_special_brush);
    // The keys 1 and 3 move the circle to the bonus and the special brush.
    fKey('1');
    EXPECT_TRUE(m_board->m_bonus_brush);
    EXPECT_FLOAT_EQ(m_panel->fBrushCirclePosition().x, 29.0f);
    fClickButton(*m_panel->m_special_brush);
    EXPECT_TRUE(m_board->m_special_brush);
    EXPECT_FALSE(m_board->m_bonus_brush);
    EXPECT_FLOAT_EQ(m_panel->fBrushCirclePosition().x, 139.0f);
    // The special brush lies over the grid's first cells: its click placed no tile.
    EXPECT_TRUE(m_board->m_tiles.empty());
    // Digits typed into a box are text, not brush keys.
    fKey('2');
    EXPECT_FALSE(m_board->m_special_brush);
    fTypeInto(*m_panel->m_specials_box, "13");
    EXPECT_EQ(LEVEL_EDIT_MENU::fText(*m_panel->m_specials_box), "13");
    EXPECT_FALSE(m_board->m_bonus_brush);
    EXPECT_FALSE(m_board->m_special_brush);
    // The panel's pictures come from their folders, not the renderer's stand-in.
    KEL::KC_TEXTURE* blank = m_renderer->fGetDefaultTexture();
    EXPECT_NE(m_panel->m_palette_button->fGetSprite()->fGetTexture(), blank);
    EXPECT_NE(m_panel->m_suits[0]->fGetSprite()->fGetTexture(), blank);
    EXPECT_NE(m_panel->m_save->fGetSprite()->fGetTexture(), blank);
    EXPECT_NE(m_board->m_editor_free_image->fGetTexture(), blank);
}

TEST_F(LEVEL_EDITOR_DISPLAY, ThreeClicksOnOneSpotGiveLayersZeroOneOne)
{
    const KEL::KC_VECTOR2 spot = fSpot(4, 3);
    fClick(spot.x, spot.y);
    fClick(spot.x, spot.y);
    fClick(spot.x, spot.y);
    ASSERT_EQ(m_board->m_tiles.size(), 3u);
    std::vector<int32_t> layers;
    for (const VAVADID_CHIP* tile : m_board->m_tiles)
        layers.push_back(tile->m_layer);
    EXPECT_EQ(layers, (std::vector<int32_t>{0, 1, 1}));
    EXPECT_EQ(m_board->m_highest_layer, 1);
    EXPECT_EQ(m_board->m_top_layer, 1);
    for (const VAVADID_CHIP* tile : m_board->m_tiles)
    {
        EXPECT_EQ(tile->m_face, LEVEL_EDIT_MENU::FREE_FACE);
        EXPECT_FALSE(tile->m_fixed);
    }

    // A right click takes the tile exactly under the snapped mouse on the
    // layer below the placement layer; the placement layer comes from the
    // lowest tile, so the tile taken is the layer-0 one.
    fClick(spot.x, spot.y, kRight);
    ASSERT_EQ(m_board->m_tiles.size(), 2u);
    EXPECT_EQ(m_board->m_tiles[0]->m_layer, 1);
    EXPECT_EQ(m_board->m_tiles[1]->m_layer, 1);
    fKey(109);
    EXPECT_EQ(m_board->m_highest_layer, 0);
    fKey(109);
    EXPECT_EQ(m_board->m_highest_layer, 0) << "never below 0";
    fKey(107);
    EXPECT_EQ(m_board->m_highest_layer, 1);
    fKey(107);
    EXPECT_EQ(m_board->m_highest_layer, 1) << "never above the top layer";
}

TEST_F(LEVEL_EDITOR_DISPLAY, ADragPaintsEmptySpotsAndSkipsCoveredOnes)
{
    const KEL::KC_VECTOR2 covered = fSpot(6, 2);
    fClick(covered.x, covered.y);
    ASSERT_EQ(m_board->m_tiles.size(), 1u);
    const KEL::KC_VECTOR2 start = fSpot(3, 2);
    fMove(start.x, start.y);
    m_input->fOnKeyDown(kLeft);
    fTick();
    for (int column = 4; column <= 8; ++column)
        fMove(fSpot(column, 2).x, start.y);
    m_input->fOnKeyUp(kLeft);
    fTick(2);
    // Columns 3, 4, 5, 7 and 8 painted; column 6 already had its tile.
    ASSERT_EQ(m_board->m_tiles.size(), 6u);
    for (const VAVADID_CHIP* tile : m_board->m_tiles)
        EXPECT_EQ(tile->m_layer, 0);
    EXPECT_EQ(m_board->m_stroke_layer, -1);
    EXPECT_FLOAT_EQ(m_board->m_stroke_position.x, -1.0f);
}

TEST_F(LEVEL_EDITOR_DISPLAY, PlacementsOffTheGridOrOffTheLatticeAddNothingAndShiftsStayInside)
{
    const TILE_SET& metrics = TILE_SET::fMetrics();
    const float half_x = float(metrics.sizeX / 2);
    const KEL::KC_VECTOR2 spot = fSpot(0, 0);
    const KEL::KC_VECTOR2 d(std::floor(spot.x / half_x) * half_x - m_board->m_origin.x,
                            std::floor(spot.y / float(metrics.sizeY / 2)) * float(metrics.sizeY / 2) -
                                m_board->m_origin.y);
    m_board->fAddEditorTile(KEL::KC_VECTOR2(d.x + 1.0f, d.y), 0, false, false, 3);
    m_board->fAddEditorTile(KEL::KC_VECTOR2(0.0f, 0.0f), 0, false, false, 3); // on the grid's edge
    m_board->fAddEditorTile(KEL::KC_VECTOR2(-half_x, d.y), 0, false, false, 3);
    m_board->fAddEditorTile(d, 0, false, false, 43);
    m_board->fAddEditorTile(d, 0, false, false, -4);
    EXPECT_TRUE(m_board->m_tiles.empty());
    m_board->fAddEditorTile(d, 0, false, false, 5);
    ASSERT_EQ(m_board->m_tiles.size(), 1u);
    EXPECT_TRUE(m_board->m_tiles[0]->m_fixed);
    EXPECT_EQ(m_board->m_tiles[0]->m_face, 5);

    // The tile sits on the first placeable column: one half cell left would
    // put it on the grid's edge, so nothing moves; right it goes.
    const KEL::KC_VECTOR2 before = m_board->m_tiles[0]->m_position;
    m_board->fShiftTiles(KEL::KC_VECTOR2(-2.0f * half_x, 0.0f));
    EXPECT_EQ(m_board->m_tiles[0]->m_position.x, before.x);
    m_board->fShiftTiles(KEL::KC_VECTOR2(half_x, 0.0f));
    EXPECT_EQ(m_board->m_tiles[0]->m_position.x, before.x + half_x);
    EXPECT_EQ(m_board->m_tiles[0]->m_position_copy.x, before.x + half_x);
    // The arrows shift while no box has the focus.
    fKey(37);
    EXPECT_EQ(m_board->m_tiles[0]->m_position.x, before.x);
}

TEST_F(LEVEL_EDITOR_DISPLAY, TaskTypesAreExclusiveAndTheCheckedOneClearsItsGroup)
{
    LEVEL_EDIT_MENU::TASK_WIDGETS& task = m_panel->m_tasks[0];
    fClickBox(*task.time);
    EXPECT_TRUE(task.time->fIsChecked());
    EXPECT_EQ(m_panel->fTaskType(0), "time");
    fClickBox(*task.money);
    EXPECT_TRUE(task.money->fIsChecked());
    EXPECT_FALSE(task.time->fIsChecked());
    EXPECT_FALSE(task.moves->fIsChecked());
    EXPECT_EQ(m_panel->fTaskType(0), "money");
    fClickBox(*task.money);
    EXPECT_FALSE(task.time->fIsChecked());
    EXPECT_FALSE(task.money->fIsChecked());
    EXPECT_FALSE(task.moves->fIsChecked());
    EXPECT_EQ(m_panel->fTaskType(0), "");
    // The other task's group is its own.
    fClickBox(*m_panel->m_tasks[1].moves);
    EXPECT_EQ(m_panel->fTaskType(1), "moves");
    EXPECT_EQ(m_panel->fTaskType(0), "");
}

TEST_F(LEVEL_EDITOR_DISPLAY, ChoosingAFaceClosesThePaletteAndPaintsThatFace)
{
    fClickButton(*m_panel->m_palette_button);
    ASSERT_TRUE(m_panel->m_palette_open);
    // While the palette is open the mouse does not paint.
    fClickButton(*m_panel->m_face_buttons[30]);
    EXPECT_FALSE(m_panel->m_palette_open);
    EXPECT_EQ(m_panel->m_selected_face, 30);
    EXPECT_TRUE(m_board->m_tiles.empty());
    const KEL::KC_VECTOR2 spot = fSpot(10, 4);
    fClick(spot.x, spot.y);
    ASSERT_EQ(m_board->m_tiles.size(), 1u);
    EXPECT_EQ(m_board->m_tiles[0]->m_face, 30);
    EXPECT_TRUE(m_board->m_tiles[0]->m_fixed);
    // Reopened and closed again with the palette button, the face stays.
    fClickButton(*m_panel->m_palette_button);
    fClickButton(*m_panel->m_palette_button);
    EXPECT_FALSE(m_panel->m_palette_open);
    EXPECT_EQ(m_panel->m_selected_face, 30);
}

TEST_F(LEVEL_EDITOR_DISPLAY, TargetMovesComeFromTheFirstTaskBoxWhenSaving)
{
    fClickButton(*m_panel->m_save);
    EXPECT_EQ(m_board->m_target_moves, 10);
    ASSERT_TRUE(std::filesystem::exists(m_work + "/XML/levels/default.xml"));
    fTypeInto(*m_panel->m_tasks[0].value, "12abc");
    EXPECT_EQ(LEVEL_EDIT_MENU::fText(*m_panel->m_tasks[0].value), "12abc");
    fClickButton(*m_panel->m_save);
    EXPECT_EQ(m_board->m_target_moves, 12);
    pugi::xml_document saved;
    ASSERT_TRUE(saved.load_file((m_work + "/XML/levels/default.xml").c_str()));
    EXPECT_EQ(saved.child("tiles").attribute("targetmoves").as_int(), 12);
    EXPECT_STREQ(saved.child("extratask1").attribute("val").as_string(), "12abc");
}

TEST_F(LEVEL_EDITOR_DISPLAY, RefusedNamesWriteNothingAndSayWhy)
{
    const KEL::KC_VECTOR2 spot = fSpot(5, 5);
    fClick(spot.x, spot.y);
    const std::string names[] = {"../evil", "a/b", "two words"};
    for (const std::string& name : names)
    {
        m_panel->m_name_box->fSetTextA(name);
        const int warnings = BOARD_REPORT::fCount();
        fClickButton(*m_panel->m_save);
        EXPECT_GT(BOARD_REPORT::fCount(), warnings) << name;
        EXPECT_NE(m_board->m_editor_notice.find("Not saved"), std::string::npos) << name;
        fClickButton(*m_panel->m_load);
        EXPECT_EQ(m_board->m_tiles.size(), 1u);
    }
    // A non-ASCII letter typed into the box (the wide text, as the box keeps it).
    m_panel->m_name_box->fSetTextA("");
    m_panel->m_name_box->fInsertChar(L'ж', 0);
    fClickButton(*m_panel->m_save);
    EXPECT_NE(m_board->m_editor_notice.find("Not saved"), std::string::npos);
    // Nothing was written anywhere: not in the work folder, not beside it.
    EXPECT_FALSE(std::filesystem::exists(m_work + "/evil.xml"));
    EXPECT_FALSE(std::filesystem::exists(m_work + "/XML/evil.xml"));
    EXPECT_FALSE(std::filesystem::exists(m_work + "/XML/levels/a"));
    EXPECT_FALSE(std::filesystem::exists(m_work + "/XML/levels/two words.xml"));
}

TEST_F(LEVEL_EDITOR_DISPLAY, AFailedSaveIsReportedAndTheOldFileStaysWhole)
{
    const KEL::KC_VECTOR2 spot = fSpot(2, 2);
    fClick(spot.x, spot.y);
    m_panel->m_name_box->fSetTextA("kept");
    fClickButton(*m_panel->m_save);
    const std::string path = m_work + "/XML/levels/kept.xml";
    const std::string before = TEST_SUPPORT::fReadFile(path);
    ASSERT_FALSE(before.empty());

    fClick(fSpot(3, 2).x, spot.y);
    ASSERT_EQ(m_board->m_tiles.size(), 2u);
    KEL::KC_FILE_SYSTEM::fSetFaultBeforeRename([](const std::string&) { return false; });
    const int warnings = BOARD_REPORT::fCount();
    fClickButton(*m_panel->m_save);
    KEL::KC_FILE_SYSTEM::fSetFaultBeforeRename(nullptr);
    EXPECT_GT(BOARD_REPORT::fCount(), warnings);
    EXPECT_NE(m_board->m_editor_notice.find("Could not save"), std::string::npos);
    EXPECT_EQ(TEST_SUPPORT::fReadFile(path), before);
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_work + "/XML/levels"))
        ++files;
    EXPECT_EQ(files, 1u) << "no temporary file is left";
}

TEST_F(LEVEL_EDITOR_DISPLAY, ScriptedSessionSavesClearsLoadsAndTheLevelIsDealt)
{
    // Layer 0: a block of 4 x 3 free-face tiles painted with one drag per row.
    for (int row = 1; row <= 3; ++row)
    {
        fMove(fSpot(5, row).x, fSpot(5, row).y);
        m_input->fOnKeyDown(kLeft);
        fTick();
        for (int column = 6; column <= 8; ++column)
            fMove(fSpot(column, row).x, fSpot(column, row).y);
        m_input->fOnKeyUp(kLeft);
        fTick(2);
    }
    ASSERT_EQ(m_board->m_tiles.size(), 12u);
    // Layer 1: two bonus tiles and two special ones on top.
    fKey('1');
    fClick(fSpot(6, 2).x, fSpot(6, 2).y);
    fClick(fSpot(7, 2).x, fSpot(7, 2).y);
    fKey('3');
    fClick(fSpot(6, 1).x, fSpot(6, 1).y);
    fClick(fSpot(7, 1).x, fSpot(7, 1).y);
    fKey('2');
    // Two fixed faces (a pair of dragons) on the ground.
    fClickButton(*m_panel->m_palette_button);
    fClickButton(*m_panel->m_face_buttons[27]);
    fClick(fSpot(10, 1).x, fSpot(10, 1).y);
    fClick(fSpot(10, 3).x, fSpot(10, 3).y);
    ASSERT_EQ(m_board->m_tiles.size(), 18u);
    int32_t top = 0;
    for (const VAVADID_CHIP* tile : m_board->m_tiles)
        top = std::max(top, tile->m_layer);
    EXPECT_EQ(top, 1);

    // Suits: no flowers, no seasons. Tasks: 90 seconds and 300 money.
    fClickBox(*m_panel->m_suits[5]);
    fClickBox(*m_panel->m_suits[6]);
    fTypeInto(*m_panel->m_tasks[0].value, "90");
    fClickBox(*m_panel->m_tasks[0].time);
    fTypeInto(*m_panel->m_tasks[1].value, "300");
    fClickBox(*m_panel->m_tasks[1].money);
    fTypeInto(*m_panel->m_specials_box, "2");
    fTypeInto(*m_panel->m_name_box, "tower-7");
    ASSERT_EQ(LEVEL_EDIT_MENU::fText(*m_panel->m_name_box), "tower-7");
    fMove(fSpot(9, 2).x, fSpot(9, 2).y); // the cursor tile over the layout
    fSaveScreenshot(fDrawEditor(), "level_editor.png");
    fClickButton(*m_panel->m_palette_button);
    ASSERT_TRUE(m_panel->m_palette_open);
    fSaveScreenshot(fDrawEditor(), "level_editor_palette.png");
    fClickButton(*m_panel->m_palette_button);
    ASSERT_FALSE(m_panel->m_palette_open);
    fMove(fSpot(9, 2).x, fSpot(9, 2).y);

    const std::vector<TILE_RECORD> placed = fRecords(*m_board);
    fClickButton(*m_panel->m_save);
    const std::string path = m_work + "/XML/levels/tower-7.xml";
    ASSERT_TRUE(std::filesystem::exists(path)) << m_board->m_editor_notice;
    EXPECT_EQ(m_board->m_target_moves, 90);

    fClickButton(*m_panel->m_clear);
    EXPECT_TRUE(m_board->m_tiles.empty());
    EXPECT_EQ(m_board->m_highest_layer, 0);
    EXPECT_EQ(m_board->m_top_layer, 0);

    fClickButton(*m_panel->m_load);
    EXPECT_EQ(fRecords(*m_board), placed);
    EXPECT_EQ(m_board->m_highest_layer, 1);
    EXPECT_EQ(m_board->m_top_layer, 1);
    const std::array<bool, FACE_CODE::SUIT_COUNT> suits{true, true, true, true, true, false, false};
    EXPECT_EQ(m_board->m_suits, suits);
    EXPECT_EQ(m_board->m_specials, 2);
    EXPECT_EQ(m_board->m_tasks[0].type, LEVEL_FILE::TASK_TIME);
    EXPECT_EQ(m_board->m_tasks[0].value, 90 * 60); // "m.ss": 90 minutes
    EXPECT_EQ(m_board->m_tasks[1].type, LEVEL_FILE::TASK_MONEY);
    EXPECT_EQ(m_board->m_tasks[1].value, 300);

    // The saved level is dealt as the game deals it.
    kcGAME_FILE_SYSTEM->fSetCurrentFolder(m_resources);
    GAME_FIELD player("2", nullptr, true, nullptr);
    const std::string folder = m_resources + "board_test_editor";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(path, folder + "/pk1lv42.xml",
                               std::filesystem::copy_options::overwrite_existing);
    kcGAME->fAddPlainRepository("board_test_editor");
    const int loaded = player.fLoadAndStartLevel("board_test_editor pk1lv42.xml");
    std::filesystem::remove_all(folder);
    ASSERT_EQ(loaded, 1);
    ASSERT_EQ(player.m_tiles.size(), 18u);
    EXPECT_EQ(player.m_deal.fFallbacks(), 0);
    EXPECT_FALSE(player.m_editor);
    for (const VAVADID_CHIP* tile : player.m_tiles)
    {
        EXPECT_TRUE(FACE_CODE::fIsFace(tile->m_face));
        EXPECT_FALSE(FACE_CODE::fIsFlower(tile->m_face));
        EXPECT_FALSE(FACE_CODE::fIsSeason(tile->m_face));
        if (tile->m_fixed)
        {
            EXPECT_EQ(tile->m_face, 27);
        }
    }
    EXPECT_GT(player.fCountAvailablePairs(), 0);
    // Played to its end, pair by pair in the deal's order, by the board's rules:
    // each pair is free and matching when its turn comes, and the board ends empty.
    EXPECT_EQ(player.m_deal.fPairOrder().size(), 9u);
    EXPECT_EQ(BOARD_TEST::fCheckOrderClears(player.m_tiles, player.m_deal.fPairOrder()), "");

    // And played to its end as a person plays it: clicks on free tiles through the engine's input.
    SCRIPTED_PLAYER scripted(player, *m_input);
    ASSERT_TRUE(scripted.fPlayToEnd()) << scripted.fFailure();
    ASSERT_FALSE(scripted.fResults().empty());
    EXPECT_EQ(scripted.fResults().back(), FIELD_STEP_RESULT::BOARD_EMPTY);
    EXPECT_TRUE(player.m_tiles.empty());
}

TEST_F(LEVEL_EDITOR_DISPLAY, DrawsTheGridTheTilesAndThePanel)
{
    const KEL::KC_VECTOR2 spot = fSpot(8, 4);
    fClick(spot.x, spot.y);
    fClick(spot.x, spot.y);
    fMove(1000.0f, 760.0f); // off the grid: no cursor tile
    EXPECT_EQ(m_board->m_cursor_tile, nullptr);
    const std::vector<uint32_t> pixels = fDrawEditor();
    // A grid line in white away from the tiles.
    const TILE_SET& metrics = TILE_SET::fMetrics();
    const float right = m_board->m_origin.x + float(metrics.columns * metrics.sizeX);
    const float y = m_board->m_origin.y + 5.0f;
    EXPECT_TRUE(fAt(pixels, right, y) == 0xFFFFFFFFu || fAt(pixels, right - 1.0f, y) == 0xFFFFFFFFu ||
                fAt(pixels, right + 1.0f, y) == 0xFFFFFFFFu);
    // The upper tile's free-face picture shows where the lower one does not reach.
    const KEL::KC_VECTOR2 face = m_board->m_tiles[1]->fFacePoint();
    const KEL::KC_VECTOR2 corner(face.x + 20.0f, face.y - 20.0f);
    EXPECT_NE(fAt(pixels, corner), 0xFF404040u);
    // The panel's background covers the left edge.
    EXPECT_NE(fAt(pixels, 5.0f, 300.0f), 0xFF404040u);
    // Layer down: the upper tile is no longer drawn.
    fKey(109);
    const std::vector<uint32_t> lower = fDrawEditor();
    EXPECT_EQ(fAt(lower, corner), 0xFF404040u);
}

TEST_F(LEVEL_EDITOR_DISPLAY, ALoadOfAMissingOrBrokenFileChangesNothing)
{
    const KEL::KC_VECTOR2 spot = fSpot(4, 4);
    fClick(spot.x, spot.y);
    const std::vector<TILE_RECORD> before = fRecords(*m_board);
    m_panel->m_tasks[0].value->fSetTextA("55");

    // No such file: not even the target moves change.
    m_panel->m_name_box->fSetTextA("missing");
    fClickButton(*m_panel->m_load);
    EXPECT_EQ(fRecords(*m_board), before);
    EXPECT_EQ(m_board->m_target_moves, 10);

    // A file cut short is not read at all, nor one nested far deeper than a level is.
    std::filesystem::create_directories(m_work + "/XML/levels");
    std::ofstream(m_work + "/XML/levels/broken.xml") << "<tiles><tile posx='0' posy='0' level='0' type='1'/>";
    std::string deep = "<tiles><tile posx='0' posy='0' level='0' type='1'/>";
    for (int n = 0; n < 100000; ++n)
        deep += "<a>";
    for (int n = 0; n < 100000; ++n)
        deep += "</a>";
    std::ofstream(m_work + "/XML/levels/deep.xml") << deep << "</tiles>";
    for (const char* name : {"broken", "deep"})
    {
        SCOPED_TRACE(name);
        m_panel->m_name_box->fSetTextA(name);
        const int warnings = BOARD_REPORT::fCount();
        fClickButton(*m_panel->m_load);
        EXPECT_GT(BOARD_REPORT::fCount(), warnings);
        EXPECT_EQ(fRecords(*m_board), before);
        EXPECT_NE(m_board->m_editor_notice.find("Could not read"), std::string::npos);
    }
}

TEST_F(LEVEL_EDITOR_DISPLAY, TheEditorPlacesAndLoadsNoMoreThanALevelMayHold)
{
    const TILE_SET& metrics = TILE_SET::fMetrics();
    const float half_x = float(metrics.sizeX / 2);
    const float half_y = float(metrics.sizeY / 2);
    const KEL::KC_VECTOR2 spot = fSpot(0, 0);
    const KEL::KC_VECTOR2 first(std::floor(spot.x / half_x) * half_x - m_board->m_origin.x,
                                std::floor(spot.y / half_y) * half_y - m_board->m_origin.y);
    auto at = [&](int n)
    {
        return KEL::KC_VECTOR2(first.x + float(2 * (n % 18)) * half_x,
                               first.y + float(2 * (n / 18 % 10)) * half_y);
    };
    // The top layer takes a tile, the one above it none.
    m_board->fAddEditorTile(at(0), LEVEL_FILE::MOST_LAYERS - 1, false, false, LEVEL_EDIT_MENU::FREE_FACE);
    ASSERT_EQ(m_board->m_tiles.size(), 1u);
    m_board->fAddEditorTile(at(1), LEVEL_FILE::MOST_LAYERS, false, false, LEVEL_EDIT_MENU::FREE_FACE);
    EXPECT_EQ(m_board->m_tiles.size(), 1u);
    EXPECT_NE(m_board->m_editor_notice.find("Not placed"), std::string::npos) << m_board->m_editor_notice;
    // Every spot of the grid on two layers, up to the most tiles a level holds, and not one more.
    for (int n = 1; n < int(LEVEL_FILE::MOST_TILES); ++n)
        m_board->fAddEditorTile(at(n), n / 180, false, false, LEVEL_EDIT_MENU::FREE_FACE);
    ASSERT_EQ(m_board->m_tiles.size(), LEVEL_FILE::MOST_TILES);
    m_board->m_editor_notice.clear();
    m_board->fAddEditorTile(at(300), 2, false, false, LEVEL_EDIT_MENU::FREE_FACE);
    EXPECT_EQ(m_board->m_tiles.size(), LEVEL_FILE::MOST_TILES);
    EXPECT_NE(m_board->m_editor_notice.find("288 tiles"), std::string::npos) << m_board->m_editor_notice;

    // What it saves, the game opens; a file beyond the limits it does not load.
    m_panel->m_name_box->fSetTextA("full");
    fClickButton(*m_panel->m_save);
    pugi::xml_document saved;
    ASSERT_TRUE(saved.load_file((m_work + "/XML/levels/full.xml").c_str()));
    EXPECT_EQ(LEVEL_FILE::fRefusal(LEVEL_FILE::fRead(saved)), "");
    pugi::xml_node extra = saved.child("tiles").append_child("tile");
    extra.append_attribute("posx") = "13";
    extra.append_attribute("posy") = "8";
    extra.append_attribute("level") = "3";
    saved.save_file((m_work + "/XML/levels/overfull.xml").c_str());
    fClickButton(*m_panel->m_clear);
    ASSERT_TRUE(m_board->m_tiles.empty());
    m_panel->m_name_box->fSetTextA("overfull");
    const int warnings = BOARD_REPORT::fCount();
    fClickButton(*m_panel->m_load);
    EXPECT_GT(BOARD_REPORT::fCount(), warnings);
    EXPECT_TRUE(m_board->m_tiles.empty());
    EXPECT_NE(m_board->m_editor_notice.find("Not loaded: it lays out 289 tiles"), std::string::npos)
        << m_board->m_editor_notice;
}

TEST_F(LEVEL_EDITOR_DISPLAY, ARefusedPlaceNamesTheBoundThatRefusedIt)
{
    // The editor's grid follows the tile set, a level's bounds do not: with a
    // set one column and one row larger than a level spans, the grid offers
    // places beyond posx and posy.
    TILE_SET& metrics = TILE_SET::fMetrics();
    struct KEEP_METRICS
    {
        TILE_SET& metrics;
        const TILE_SET kept = metrics;
        ~KEEP_METRICS() { metrics = kept; }
    } keep{metrics};
    const int32_t width = int32_t(LEVEL_FILE::GRID_WIDTH);
    const int32_t height = int32_t(LEVEL_FILE::GRID_HEIGHT);
    metrics.columns = width / 2 + 1;
    metrics.rows = height / 2 + 1;
    const float half_x = float(metrics.sizeX / 2);
    const float half_y = float(metrics.sizeY / 2);
    // Whole half cells from the first one inside the origin, as the mouse places them.
    auto at = [&](int32_t x, int32_t y)
    {
        return KEL::KC_VECTOR2(
            (std::floor(m_board->m_origin.x / half_x) + 1.0f + float(x)) * half_x - m_board->m_origin.x,
            (std::floor(m_board->m_origin.y / half_y) + 1.0f + float(y)) * half_y - m_board->m_origin.y);
    };
    const std::string tiles = std::to_string(LEVEL_FILE::MOST_TILES) + " tiles";
    const std::string layers = "layers 0 to " + std::to_string(LEVEL_FILE::MOST_LAYERS - 1);
    const std::string posx = "posx 0 to " + std::to_string(width);
    const std::string posy = "posy 0 to " + std::to_string(height);
    const struct
    {
        const char* place;
        int32_t x, y, layer;
        bool full; // the level already holds as many tiles as it may
        const std::string& bound;
    } cases[] = {
        {"above the top layer", 4, 4, LEVEL_FILE::MOST_LAYERS, false, layers},
        {"below the ground", 4, 4, -1, false, layers},
        {"right of the grid", width, 4, 0, false, posx},
        {"below the grid", 4, height, 0, false, posy},
        {"a free spot of a full level", 4, 4, 3, true, tiles},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.place);
        fClickButton(*m_panel->m_clear);
        if (c.full)
            for (int n = 0; n < int(LEVEL_FILE::MOST_TILES); ++n)
                m_board->fAddEditorTile(at(2 * (n % 18), 2 * (n / 18 % 10)), n / 180, false, false,
                                        LEVEL_EDIT_MENU::FREE_FACE);
        const size_t before = m_board->m_tiles.size();
        m_board->m_editor_notice.clear();
        m_board->fAddEditorTile(at(c.x, c.y), c.layer, false, false, LEVEL_EDIT_MENU::FREE_FACE);
        EXPECT_EQ(m_board->m_tiles.size(), before);
        const std::string& notice = m_board->m_editor_notice;
        EXPECT_NE(notice.find("Not placed"), std::string::npos) << notice;
        for (const std::string* bound : {&tiles, &layers, &posx, &posy})
            EXPECT_EQ(notice.find(*bound) != std::string::npos, bound == &c.bound)
                << notice << " / " << *bound;
    }
    // The same places one step inside the bounds take their tile.
    fClickButton(*m_panel->m_clear);
    for (const auto& [x, y, layer] : {std::tuple{width - 2, 4, 0}, {4, height - 2, 0}, {4, 4, 0}})
        m_board->fAddEditorTile(at(x, y), layer, false, false, LEVEL_EDIT_MENU::FREE_FACE);
    m_board->fAddEditorTile(at(4, 4), LEVEL_FILE::MOST_LAYERS - 1, false, false, LEVEL_EDIT_MENU::FREE_FACE);
    EXPECT_EQ(m_board->m_tiles.size(), 4u) << m_board->m_editor_notice;
}

TEST_F(LEVEL_EDITOR_DISPLAY, EscapeEndsTheProgramAfterThePass)
{
    kcGAME->m_running = true;
    fKey(27);
    EXPECT_FALSE(kcGAME->m_running);
}
