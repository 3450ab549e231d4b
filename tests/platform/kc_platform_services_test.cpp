// Desktop services that need the display: the pointer, the cursor, and a
// message box that must never wait in an automated run.
#include <gtest/gtest.h>

#include "support/test_display.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/platform/kc_platform.h"
#include "engine/platform/kc_window.h"
#include "engine/service/kc_game.h"

namespace
{
TEST(PlatformServicesTest, CursorPositionIsTruncatedToWholeScreenPixels)
{
    KC_SKIP_WITHOUT_DISPLAY();
    ASSERT_TRUE(KEL::PLATFORM::fInitVideo());
    KEL::KC_GAME game;
    game.fSetCursorPosition(10.9f, 20.2f);
    int x = -1, y = -1;
    for (int round = 0; round < 100 && (x != 10 || y != 20); ++round)
    {
        SDL_PumpEvents();
        SDL_GetGlobalMouseState(&x, &y);
        SDL_Delay(10);
    }
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
}

TEST(PlatformServicesTest, OneCallShowsOrHidesTheCursor)
{
    KC_SKIP_WITHOUT_DISPLAY();
    ASSERT_TRUE(KEL::PLATFORM::fInitVideo());
    KEL::KC_GAME game;
    game.fHideCursor();
    game.fHideCursor();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    game.fShowCursor();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST(PlatformServicesTest, DefaultMessageBoxOnlyWritesWhenAskedNotToWait)
{
    setenv("KEL_NO_MESSAGE_BOX", "1", 1);
    KEL::KC_MESSAGE_BOX_HANDLER recording = KEL::fSetMessageBoxHandler(nullptr);
    testing::internal::CaptureStderr();
    KEL::fMessageBox("Resource not found", "logo.png");
    std::string written = testing::internal::GetCapturedStderr();
    KEL::fSetMessageBoxHandler(recording);
    unsetenv("KEL_NO_MESSAGE_BOX");
    EXPECT_NE(written.find("Resource not found"), std::string::npos);
    EXPECT_NE(written.find("logo.png"), std::string::npos);
}
} // namespace
