// Desktop services that need the display: the pointer, the cursor, and a
// message box that must never wait in an automated run.
#include <gtest/gtest.h>

#include "support/test_display.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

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
TEST(PlatformServicesTest, FreedHeapGoesBackToTheSystemWhenAsked)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' allocator keeps its pages its own way";
#endif
    // 64 MB of blocks the allocator serves from its heap, each with a small
    // block kept after it: once freed they stay resident, as a passing peak's
    // would in a heap in use.
    constexpr size_t kBlock = 32 * 1024, kBlocks = 2048;
    std::vector<char*> blocks(kBlocks), kept_blocks(kBlocks);
    for (size_t i = 0; i < kBlocks; ++i)
    {
        blocks[i] = static_cast<char*>(std::malloc(kBlock));
        std::memset(blocks[i], 1, kBlock);
        kept_blocks[i] = static_cast<char*>(std::malloc(64));
        kept_blocks[i][0] = 1;
    }
    // Read back through a volatile, so the compiler keeps every allocation.
    volatile char seen = 0;
    for (size_t i = 0; i < kBlocks; ++i)
        seen = seen + blocks[i][kBlock - 1] + kept_blocks[i][0];
    for (char* block : blocks)
        std::free(block);
    const uint64_t kept = KEL::PLATFORM::fProcessMemoryBytes();
    KEL::PLATFORM::fReturnFreeMemory();
    const uint64_t returned = KEL::PLATFORM::fProcessMemoryBytes();
    for (char* block : kept_blocks)
        std::free(block);
    EXPECT_GT(kept, returned + 32u * 1024u * 1024u) << "resident " << kept << " then " << returned;
}
} // namespace
