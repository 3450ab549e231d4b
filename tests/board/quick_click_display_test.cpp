// A tile clicked through the window system's queue as a tap comes: the press
// and the release in one pass of the message pump, perhaps with the pointer
// moving off in the same pass. The board takes a tile when the release is
// seen over it, so the release must be seen where it happened.
#include "board_play_fixture.h"
#include "engine/platform/kc_window.h"
#include "platform/quick_click.h"

namespace
{
using BOARD_TEST::BOARD_PLAY;

TEST_F(BOARD_PLAY, AQuickClickThroughTheMessagePumpTakesTheTile)
{
    for (const QUICK_CLICK::CASE& click : QUICK_CLICK::kcCASES)
    {
        SCOPED_TRACE(click.m_name);
        GAME_FIELD& board = fStart("pk1lv1.xml", m_profile.get());
        ASSERT_TRUE(m_player->fSettle());
        auto pump = [this] { KEL::fProcessMessages(m_input, nullptr); };
        // A tick as the loop runs it: the board's update and the ageing, then the pump.
        auto tick = [this, &pump]
        {
            m_player->fTick();
            pump();
        };
        SCRIPTED_PLAYER::PAIR pair;
        ASSERT_TRUE(m_player->fChooseFreePair(pair));
        KEL::KC_VECTOR2 point;
        ASSERT_TRUE(m_player->fClickPoint(*pair.first, point));
        pump(); // whatever the window system left queued
        QUICK_CLICK::fPushMotion(int(point.x), int(point.y));
        pump();
        tick();
        tick();
        ASSERT_EQ(board.m_hovered, pair.first);
        ASSERT_EQ(board.m_selected, nullptr);
        QUICK_CLICK::fClick(click, 2, 2, pump, tick);
        EXPECT_EQ(board.m_selected, pair.first);
    }
}
} // namespace
