// The harness's own contract, which every screen test relies on: what the
// game's update sees on each tick of a script.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/kc_input.h"
#include "engine/service/kc_game.h"
#include "harness/game_run.h"

namespace
{
// What the probe read from the input service on one tick. The zero defaults let a tick that nobody
// stored compare as released and empty.
struct SEEN
{
    int key_a = 0;
    int left = 0;
    wchar_t text = 0;
    KEL::KC_POINT mouse{0, 0};
};

TEST(GameRunScript, KeysClicksMovesAndTextReachTheUpdateOnTheirTicks)
{
    GAME_RUN run;
    ASSERT_GAME_STARTED(run);
    std::map<int, SEEN> seen;
    run.fSetInputProbe(
        [&seen](int tick)
        {
            // The map's operator[] creates this tick's record, and each later probe call on the
            // same tick overwrites it.
            SEEN& now = seen[tick];
            now.key_a = kcGAME_INPUT->fGetKey('A');
            now.left = kcGAME_INPUT->fGetKey(GAME_RUN::MOUSE_LEFT);
            now.text = kcGAME_INPUT->m_text[0];
            now.mouse = kcGAME_INPUT->fGetMousePosition();
        });
    run.fPressKey(2, 'A');
    run.fClick(5, 100, 200);
    run.fType(10, L"ab");
    run.fRunTicks(16);
    // A key pressed on tick 2 reads 1 on that tick, -1 on tick 3 as its release, and 0 after that.
    EXPECT_EQ(seen[2].key_a, 1);
    EXPECT_EQ(seen[3].key_a, -1);
    EXPECT_EQ(seen[4].key_a, 0);
    EXPECT_EQ(seen[5].mouse, KEL::KC_POINT(100, 200));
    // A click moves the mouse on its own tick. The left button reads pressed only on the next tick
    // and released on the tick after.
    EXPECT_EQ(seen[5].left, 0);
    EXPECT_EQ(seen[6].left, 1);
    EXPECT_EQ(seen[7].left, -1);
    // Typed characters arrive on alternate ticks: 'a' on 10, none on 11, 'b' on 12. Typing 'a'
    // also reports key 'A' as pressed.
    EXPECT_EQ(seen[10].text, L'a');
    EXPECT_EQ(seen[10].key_a, 1);
    EXPECT_EQ(seen[11].text, 0);
    EXPECT_EQ(seen[12].text, L'b');
}
} // namespace
