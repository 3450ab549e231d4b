/*
 * Tests KC_FRAME_ANIMATION and KC_FADE_ANIMATION on a texture that has only a width and a height.
 * fShownCell reads the shown cell back from the texture coordinates. fSteps and fCells set the
 * shared global kcFRAME_TIME, step an animation, and collect what the changing updates showed. The
 * cases cover the play sequence of each forward, loop and ping-pong combination, the timing of
 * steps, cell rectangles with mirroring, cross-fade alpha and drawing, and the text forms read by
 * by_str and written by to_str, including the message shown on bad input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/kc_result.h"
#include "engine/core/kc_timer.h"
#include "engine/core/ks_transform3.h"
#include "engine/scene/kc_fade_animation.h"
#include "engine/scene/kc_frame_animation.h"
#include "support/test_support.h"

using namespace KEL;

namespace
{
// Only the size is set, which is all the animations use to size their cells.
struct TEXTURE_FIXTURE
{
    KC_TEXTURE m_texture;
    TEXTURE_FIXTURE(int width, int height)
    {
        m_texture.m_width = width;
        m_texture.m_height = height;
    }
};

// The cell a frame animation shows, from its texture rectangle.
int fShownCell(const KC_FRAME_ANIMATION& animation)
{
    // Mirroring swaps u between vertices 0 and 1, so the smaller of the two is the left edge. For
    // frame 5 mirrored on a 4x2 sheet, u values 0.5 and 0.25 give left 0.25, hence column 1; v 0.5
    // gives row 1; cell = 1 * 4 + 1 = 5.
    const KC_VERTEX& corner = animation.m_vertices[0];
    float u = std::min(corner.u, animation.m_vertices[1].u);
    // Adding 0.5 rounds to the nearest cell, absorbing float error in the coordinates.
    int column = static_cast<int>(u / animation.m_cell_width + 0.5f);
    int row = static_cast<int>(corner.v / animation.m_cell_height + 0.5f);
    return row * animation.m_columns + column;
}

// Steps the animation and lists the cells that the steps showed.
std::vector<int> fSteps(KC_FRAME_ANIMATION& animation, int updates)
{
    // A step after which the animation stopped is written as -(cell + 1), so stopping on cell 0
    // shows as -1 and differs from playing on cell 0.
    std::vector<int> shown;
    kcFRAME_TIME = 0.125f; // speed 10: 1.25 per update, one step each
    for (int i = 0; i < updates; ++i)
        if (animation.fUpdate() == 1)
            shown.push_back(animation.fIsPlaying() ? fShownCell(animation) : -fShownCell(animation) - 1);
    return shown;
}
} // namespace

// The first step after fPlay shows the starting cell. In these cases the runs that stop (no loop,
// or ping-pong without loop) stop back on cell 0.
TEST(KC_FRAME_ANIMATION, SequencesForEveryPlayMode)
{
    TEXTURE_FIXTURE sheet(64, 16);
    struct CASE
    {
        bool forward, loop, pingPong;
        int updates;
        std::vector<int> shown; // -(cell + 1): the step after which it stopped, showing that cell
    } cases[] = {
        {true, true, false, 6, {0, 1, 2, 3, 0, 1}},
        {true, true, true, 10, {0, 1, 2, 3, 2, 1, 0, 1, 2, 3}},
        {true, false, true, 9, {0, 1, 2, 3, 2, 1, -1}},
        {false, false, true, 9, {3, 2, 1, 0, 1, 2, -1}},
        {true, false, false, 6, {0, 1, 2, -1}},
        {false, true, false, 6, {3, 2, 1, 0, 3, 2}},
    };
    for (const CASE& c : cases)
    {
        KC_FRAME_ANIMATION animation(&sheet.m_texture, nullptr, 4, 1, 4, 10, c.forward, c.loop, c.pingPong,
                                     false);
        // Before playing, a forward animation shows cell 0 and a backward one its last cell, 3.
        EXPECT_EQ(fShownCell(animation), c.forward ? 0 : 3);
        // Updates before fPlay show nothing.
        EXPECT_EQ(fSteps(animation, c.updates), std::vector<int>()) << "not playing yet";
        animation.fPlay();
        EXPECT_EQ(fSteps(animation, c.updates), c.shown) << c.forward << c.loop << c.pingPong;
    }
}

// Speed 8 at 0.0625 s per update adds 0.5 per update, so the step needs three updates to pass 1.
TEST(KC_FRAME_ANIMATION, StepsWhenElapsedExceedsOne)
{
    TEXTURE_FIXTURE sheet(64, 16);
    KC_FRAME_ANIMATION animation(&sheet.m_texture, nullptr, 4, 1, 4, 8, true, true, false, false);
    animation.fPlay();
    kcFRAME_TIME = 0.0625f;
    EXPECT_EQ(animation.fUpdate(), 0); // 0.5
    EXPECT_EQ(animation.fUpdate(), 0); // 1.0: not greater
    EXPECT_EQ(animation.fUpdate(), 1); // 1.5
    EXPECT_EQ(animation.m_elapsed, 0); // the excess is dropped
    kcFRAME_TIME = 0;
    // A zero frame time adds nothing, so no step follows.
    EXPECT_EQ(animation.fUpdate(), 0);
}

TEST(KC_FRAME_ANIMATION, GridCellsMirrorAndTextForm)
{
    TEXTURE_FIXTURE wide(100, 50);
    KC_FRAME_ANIMATION grid(&wide.m_texture, nullptr, 3, 2, 6, 10, true, false, false, false);
    // Cell sizes use integer division: 100 / 3 = 33 and 50 / 2 = 25, and the pivot is half of 33.
    EXPECT_EQ(grid.fGetWidth(), 33);
    EXPECT_EQ(grid.fGetHeight(), 25);
    EXPECT_FLOAT_EQ(grid.fGetTransform()->m_pivot.x, 16.5f); // hot spot at the centre

    TEXTURE_FIXTURE sheet(64, 32);
    KC_FRAME_ANIMATION mirrored(&sheet.m_texture, nullptr, 4, 2, 8, 10, true, false, false, true);
    // Frame 5 on a 4x2 sheet is row 1, column 1. Mirroring puts the right edge, 0.5, on vertex 0,
    // and v runs from 0.5 to 1.0.
    mirrored.fShowFrame(5);
    EXPECT_FLOAT_EQ(mirrored.m_vertices[0].u, 0.5f);
    EXPECT_FLOAT_EQ(mirrored.m_vertices[1].u, 0.25f);
    EXPECT_FLOAT_EQ(mirrored.m_vertices[0].v, 0.5f);
    EXPECT_FLOAT_EQ(mirrored.m_vertices[2].v, 1.0f);

    mirrored.fShowFrame(2);
    // Eight fields are read and the trailing word is ignored. Two columns make the width 64 / 2 =
    // 32.
    EXPECT_TRUE(mirrored.by_str("0 1 1 0 2 2 3 12.5 extra"));
    EXPECT_FALSE(mirrored.m_forward);
    EXPECT_TRUE(mirrored.m_ping_pong);
    EXPECT_TRUE(mirrored.m_loop);
    EXPECT_FALSE(mirrored.m_mirror);
    EXPECT_EQ(mirrored.m_columns, 2);
    EXPECT_EQ(mirrored.m_frame_count, 3);
    EXPECT_FLOAT_EQ(mirrored.m_speed, 12.5f);
    EXPECT_EQ(mirrored.fGetFrameIndex(), 2); // index and playing state are kept
    EXPECT_EQ(mirrored.fGetWidth(), 32);
    // Three fields are refused and the columns stay as they were.
    EXPECT_FALSE(mirrored.by_str("1 0 1"));
    EXPECT_EQ(mirrored.m_columns, 2);

    // Zero columns, rows and frames fall back to a single cell, so a looping play keeps showing
    // cell 0.
    KC_FRAME_ANIMATION zero(&sheet.m_texture, nullptr, 0, 0, 0, 10, true, true, false, false);
    EXPECT_EQ(zero.m_columns, 1); // refused: one cell
    zero.fPlay();
    EXPECT_EQ(fSteps(zero, 3), (std::vector<int>{0, 0, 0}));
}

namespace
{
// Records the current cell after each update that answers KC_RESULT_CHANGED, with every update
// taking dt seconds.
std::vector<uint32_t> fCells(KC_FADE_ANIMATION& animation, int updates, float dt)
{
    std::vector<uint32_t> cells;
    kcFRAME_TIME = dt;
    for (int i = 0; i < updates; ++i)
        if (animation.fUpdate() == KC_RESULT_CHANGED)
            cells.push_back(animation.fGetCurrent());
    return cells;
}
} // namespace

TEST(KC_FADE_ANIMATION, SequencesForEveryPlayMode)
{
    TEXTURE_FIXTURE sheet(64, 32);
    struct CASE
    {
        bool loop, pingPong;
        std::vector<uint32_t> cells;
        bool playingAfter;
    } cases[] = {
        {true, false, {2, 3, 4, 1, 2, 3, 4, 1}, true},
        {true, true, {2, 3, 4, 3, 2, 1, 2, 3}, true},
        {false, true, {2, 3, 4, 3, 2, 1}, false},
        {false, false, {2, 3, 4}, false},
    };
    for (const CASE& c : cases)
    {
        KC_FADE_ANIMATION animation(&sheet.m_texture, nullptr, 4, 2, 4, 4, true, c.loop, c.pingPong, false);
        // Fade animation cells count from 1, so a forward animation starts on cell 1.
        EXPECT_EQ(animation.fGetCurrent(), 1u);
        animation.fPlay();
        // Period 0.25 s at ticks of 0.25 s: one change every second tick.
        EXPECT_EQ(fCells(animation, 16, 0.25f), c.cells) << c.loop << c.pingPong;
        // Only the looping cases are still playing after 16 ticks.
        EXPECT_EQ(animation.fIsPlaying(), c.playingAfter);
    }
}

TEST(KC_FADE_ANIMATION, LoopPauseAndOvershoot)
{
    TEXTURE_FIXTURE sheet(64, 32);
    KC_FADE_ANIMATION looping(&sheet.m_texture, nullptr, 4, 2, 4, 4, true, true, false, false);
    // The pause is added when a turn ends, before the animation starts over on cell 1.
    looping.fSetLoopPause(0.5f);
    looping.fPlay();
    std::vector<uint32_t> shown;
    kcFRAME_TIME = 0.25f;
    for (int i = 0; i < 14; ++i)
    {
        looping.fUpdate();
        shown.push_back(looping.fGetCurrent());
    }
    // Cell 4 ends the turn: it stays for the pause plus one period.
    EXPECT_EQ(shown, (std::vector<uint32_t>{1, 2, 2, 3, 3, 4, 4, 4, 4, 1, 1, 2, 2, 3}));

    // Speed 10 gives a period of 0.1 s, shorter than the 0.25 s tick.
    KC_FADE_ANIMATION fast(&sheet.m_texture, nullptr, 4, 2, 8, 10, true, true, false, false);
    fast.fPlay();
    kcFRAME_TIME = 0.25f;
    EXPECT_EQ(fast.fUpdate(), 0);
    // The first tick takes the remaining time from 0.1 to 0.1 - 0.25 = -0.15, with no change yet.
    EXPECT_NEAR(fast.m_time_left, -0.15f, 1e-6);
    EXPECT_EQ(fast.fUpdate(), KC_RESULT_CHANGED);
    // With -0.15 / 0.1 = -1.5, ceil gives -1 and n = 2, moving from cell 1 to cell 3. The test
    // expects the remaining time to become one full period.
    EXPECT_EQ(fast.fGetCurrent(), 3u); // n = 1 - ceil(-1.5) = 2
    EXPECT_FLOAT_EQ(fast.m_time_left, 0.1f);
}

TEST(KC_FADE_ANIMATION, CellRectanglesAndCrossFade)
{
    TEXTURE_FIXTURE sheet(64, 32);
    KC_FADE_ANIMATION animation(&sheet.m_texture, nullptr, 4, 2, 8, 4, true, true, false, false);
    // Four columns on a 64-pixel texture give cells 16 pixels wide.
    EXPECT_EQ(animation.fGetWidth(), 16);
    animation.fShowFrame(1);
    EXPECT_FLOAT_EQ(animation.m_vertices[0].u, 0);
    // Cell 1 spans u 0 to 0.25 and v 0 to 0.5 of the texture.
    EXPECT_FLOAT_EQ(animation.m_vertices[2].u, 0.25f);
    EXPECT_FLOAT_EQ(animation.m_vertices[2].v, 0.5f);
    animation.m_mirror_horizontally = true;
    animation.fShowFrame(1);
    // Horizontal mirroring swaps the left and right u of the rectangle.
    EXPECT_FLOAT_EQ(animation.m_vertices[0].u, 0.25f);
    EXPECT_FLOAT_EQ(animation.m_vertices[1].u, 0);
    animation.fSetMirrorVertically(true);
    animation.fShowFrame(6); // column 1 of row 1
    // Vertical mirroring swaps the top and bottom v, so vertex 0 sits at 1.0.
    EXPECT_FLOAT_EQ(animation.m_vertices[0].v, 1.0f);
    EXPECT_FLOAT_EQ(animation.m_vertices[2].v, 0.5f);

    // The cross-fade alpha stays within 0..255 whatever the remaining time.
    struct CASE
    {
        float timeLeft;
        int alpha;
    } cases[] = {{0.25f, 255}, {0.125f, 127}, {0.0f, 0}, {-0.1f, 0}, {-0.3f, 0}, {0.5f, 255}};
    for (const CASE& c : cases)
    {
        animation.m_time_left = c.timeLeft;
        EXPECT_EQ(animation.fCrossFadeAlpha(), c.alpha) << c.timeLeft;
    }

    // Drawing with the cross-fade leaves the current cell shown, in white at the leaving alpha.
    animation.fSetCrossFade(true);
    animation.m_current = 2;
    animation.m_next = 3;
    animation.m_time_left = -0.1f;
    // A negative remaining time gives alpha 0, so cell 2 (left u 0.25) is drawn white and fully
    // transparent.
    animation.fDraw(false, false, false);
    EXPECT_EQ(animation.m_vertices[0].colour, KC_COLOR(0x00FFFFFF));
    EXPECT_FLOAT_EQ(std::min(animation.m_vertices[0].u, animation.m_vertices[1].u), 0.25f);
    animation.m_time_left = 0.125f;
    animation.fDraw();
    // At 0.125 s left the leaving alpha is 0x7F, i.e. 127.
    EXPECT_EQ(animation.m_vertices[2].colour, KC_COLOR(0x7FFFFFFF));
    animation.fSetCrossFade(false);
    animation.m_current = 4;
    // Without cross-fade, cell 4 is drawn, column 3, left u 0.75.
    animation.fDraw();
    EXPECT_FLOAT_EQ(std::min(animation.m_vertices[0].u, animation.m_vertices[1].u), 0.75f);
}

TEST(KC_FADE_ANIMATION, TextFormRoundTrip)
{
    TEXTURE_FIXTURE sheet(64, 32);
    KC_FADE_ANIMATION animation(&sheet.m_texture, nullptr, 4, 2, 3, 8, 12.5f, true, true, false, false);
    // The text form holds eight fields, the speed printed with six decimals; the 3 passed to the
    // constructor does not appear in it.
    EXPECT_EQ(std::string(animation.to_str()), "1 0 1 0 4 2 8 12.500000");
    EXPECT_FLOAT_EQ(animation.fGetFps(), 12.5f);

    KC_FADE_ANIMATION read(&sheet.m_texture);
    EXPECT_TRUE(read.by_str(animation.to_str()));
    EXPECT_EQ(std::string(read.to_str()), "1 0 1 0 4 2 8 12.500000");
    EXPECT_EQ(read.m_first, 1u);
    // The copy read back starts on cell 1 and is not playing.
    EXPECT_EQ(read.fGetCurrent(), 1u);
    EXPECT_FALSE(read.fIsPlaying());

    KC_FADE_ANIMATION backward(&sheet.m_texture);
    // With forward 0 the animation starts on its last cell, 4; the other flags are read as
    // ping-pong 1, loop 0, mirror 1.
    EXPECT_TRUE(backward.by_str("0 1 0 1 2 2 4 5"));
    EXPECT_EQ(backward.fGetCurrent(), 4u);
    EXPECT_TRUE(backward.m_ping_pong);
    EXPECT_FALSE(backward.m_loop);
    EXPECT_TRUE(backward.m_mirror_horizontally);

    TEST_SUPPORT::fClearMessageBoxes();
    // Seven fields are refused with one message box and an empty caption; the current cell and the
    // columns stay as they were.
    EXPECT_FALSE(backward.by_str("1 0 1 0 4 2 8"));
    ASSERT_EQ(TEST_SUPPORT::fMessageBoxes().size(), 1u);
    EXPECT_EQ(TEST_SUPPORT::fMessageBoxes()[0].m_text,
              "Error in KC_FADE_ANIMATION::by_str: Count params must be 8");
    EXPECT_EQ(TEST_SUPPORT::fMessageBoxes()[0].m_caption, "");
    EXPECT_EQ(backward.fGetCurrent(), 4u); // unchanged
    EXPECT_EQ(backward.m_columns, 2u);
}
