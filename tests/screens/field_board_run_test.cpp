// The game's board in the running game: the manager makes it by default, a
// level is loaded and dealt on it, its tiles fly in behind the level start
// panel, and the panel's hooks reach the board.
#include <gtest/gtest.h>

#include "game/board/game_field.h"
#include "game/screens/field_board.h"
#include "screen_run_fixture.h"

namespace
{
using FieldBoardRun = SCREEN_RUN;
} // namespace

TEST_F(FieldBoardRun, ALevelIsPlayedOnTheGameBoard)
{
    // A manager as the program makes one: its factory gives the game's board
    // (the harness gave the running manager the stand-in).
    VAVADID_GAME_MANAGER fresh;
    std::unique_ptr<PLAYING_BOARD> made = fresh.m_board_factory();
    ASSERT_NE(dynamic_cast<FIELD_BOARD*>(made.get()), nullptr);
    FIELD_BOARD& board = static_cast<FIELD_BOARD&>(*fUseBoard(std::move(made)));
    GAME_FIELD& field = board.fGetField();

    fAtLevel(1, 1);
    fSetScreen(SCREEN_LEVELS);
    m_manager->fStartLevel();
    // The level click's screen change, once the levels have slid out.
    fEnterScreen(SCREEN_LEVELS, SCREEN_LEVEL_START);
    ASSERT_FALSE(field.m_tiles.empty());
    EXPECT_EQ(field.m_profile, m_manager->m_profile.get());
    EXPECT_GT(board.fCountAvailablePairs(), 0);
    EXPECT_EQ(board.fGetScore(), 0);
    EXPECT_EQ(board.fGetTask(0).type, field.m_tasks[0].type);

    // Behind the start panel the layout drops in and lands where it belongs.
    m_run.fRunTicks(300);
    EXPECT_FALSE(board.fIsFlying());
    for (const VAVADID_CHIP* tile : field.m_tiles)
        EXPECT_TRUE(tile->m_position.x == tile->m_start_point.x &&
                    tile->m_position.y == tile->m_start_point.y);
    m_run.fScreenshotAt(m_run.fTick() + 1, "field_board_level_start");
    m_run.fRunTicks(3);
    ASSERT_NE(m_run.fScreenshot("field_board_level_start"), nullptr);
    const KEL::KC_VECTOR2 face = field.m_tiles.back()->fFacePoint();
    EXPECT_NE(m_run.fScreenshotPixel("field_board_level_start", int(face.x), int(face.y)),
              m_run.fScreenshotPixel("field_board_level_start", 2, int(face.y)));
}
