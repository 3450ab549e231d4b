// A tile clicked through the window system's queue as a tap comes: the press
// and the release in one pass of the message pump, perhaps with the pointer
// moving off in the same pass. The board takes a tile when the release is
// seen over it, so the release must be seen where it happened.
#include <SDL.h>

#include "board_play_fixture.h"
#include "engine/platform/kc_window.h"

namespace
{
using BOARD_TEST::BOARD_PLAY;

void fPushMotion(int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

void fPushLeftButton(Uint32 type)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

TEST_F(BOARD_PLAY, AQuickClickThroughTheMessagePumpTakesTheTile)
{
    struct CLICK
    {
        const char* m_name;
        bool m_one_pass;
        bool m_leave_after;
    };
    const CLICK clicks[] = {
        {"press and release in one pass", true, false},
        {"press, release and a move away in one pass", true, true},
        {"press and release in two passes", false, false},
    };
    for (const CLICK& click : clicks)
    {
        SCOPED_TRACE(click.m_name);
        GAME_FIELD& board = fStart("pk1lv1.xml", m_profile.get());
        ASSERT_TRUE(m_player->fSettle());
        // A tick as the loop runs it: the board's update and the ageing, then the pump.
        auto tick = [this]
        {
            m_player->fTick();
            KEL::fProcessMessages(m_input, nullptr);
        };
        SCRIPTED_PLAYER::PAIR pair;
        ASSERT_TRUE(m_player->fChooseFreePair(pair));
        KEL::KC_VECTOR2 point;
        ASSERT_TRUE(m_player->fClickPoint(*pair.first, point));
        KEL::fProcessMessages(m_input, nullptr); // whatever the window system left queued
        fPushMotion(int(point.x), int(point.y));
        KEL::fProcessMessages(m_input, nullptr);
        tick();
        tick();
        ASSERT_EQ(board.m_hovered, pair.first);
        ASSERT_EQ(board.m_selected, nullptr);
        fPushLeftButton(SDL_MOUSEBUTTONDOWN);
        if (!click.m_one_pass)
        {
            KEL::fProcessMessages(m_input, nullptr);
            tick();
        }
        fPushLeftButton(SDL_MOUSEBUTTONUP);
        if (click.m_leave_after)
            fPushMotion(2, 2);
        KEL::fProcessMessages(m_input, nullptr);
        for (int n = 0; n < 4; ++n)
            tick();
        EXPECT_EQ(board.m_selected, pair.first);
    }
}
} // namespace
