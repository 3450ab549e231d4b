/*
 * Tests behaviours that write colours into a vertex array. KC_BOT_COLOR blends toward a target,
 * the pulse and analog blinkers set alpha from drawn values, and the lazy blinker fades only on
 * request. QUAD gives each test a four-vertex array filled with one colour. fTick advances a
 * behaviour by a given time and returns its answer, and the tests compare the colours read back
 * after each tick.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/kc_random.h"
#include "engine/scene/kc_bot_blink_analog.h"
#include "engine/scene/kc_bot_blink_pulse.h"
#include "engine/scene/kc_bot_color.h"
#include "engine/scene/kc_bot_lazy_blinker.h"
#include "scene_test_support.h"

using namespace KEL;
using namespace SCENE_TEST;

namespace
{
// A four-vertex quad's colours, as a mesh holds them.
struct QUAD
{
    KC_VERTEX_ARRAY m_array;
    explicit QUAD(uint32_t colour)
    {
        m_array.fAllocate(4);
        m_array.fSetColor(KC_COLOR(colour));
    }
    uint32_t fColour(int i = 0) const { return m_array.m_vertices[i].colour.fGetValue(); }
    // Alpha is the top byte of the packed colour.
    int fAlpha() const { return static_cast<int>(fColour() >> 24); }
};
} // namespace

TEST(KC_BOT_COLOR, ChannelsBlendAndCutTowardZero)
{
    QUAD quad(0xFF000000);
    FIRE_COUNTER counter;
    KC_BOT_COLOR colour(&quad.m_array, 1, KC_COLOR(0xFFFF0000), 0);
    fAttach(colour, counter);
    // The blend lags one tick: tick n uses fraction (n-1) * 0.25 of duration 1, and channels are
    // cut toward zero. For example, 255 * 0.25 = 63.75 gives 63, and 255 * 0.75 = 191.25 gives
    // 191. Vertex 3 is read to show that every vertex is written.
    for (int red : {0, 63, 127, 191})
    {
        EXPECT_EQ(fTick(colour, 0.25f), 0);
        EXPECT_EQ(quad.fColour(3), 0xFF000000u | uint32_t(red) << 16) << red;
    }
    EXPECT_EQ(fTick(colour, 0.25f), KC_BASE_FINISHED);
    EXPECT_EQ(quad.fColour(), 0xFFFF0000u);
    EXPECT_EQ(counter.m_count, 1);

    // Channels fall as well as rise.
    QUAD mixed(0x80FF0040);
    KC_BOT_COLOR down(&mixed.m_array, 1, KC_COLOR(0x0000FF40), 0);
    // The second half-second tick blends halfway from 0x80FF0040. Alpha 128 falls to 64, red 255
    // falls to 127.5 and is cut to 127, green 0 rises to 127, and blue stays 0x40.
    fTick(down, 0.5f);
    fTick(down, 0.5f);
    EXPECT_EQ(mixed.fColour(), 0x407F7F40u);
}

TEST(KC_BOT_COLOR, StartColourIsTakenWhenTheDelayEnds)
{
    QUAD quad(0xFF000000);
    KC_BOT_COLOR colour(&quad.m_array, 1, KC_COLOR(0xFF0000FF), 0.5f);
    // The start colour is read when the delay ends, not at construction, so the colour set between
    // the two delay ticks becomes the start.
    fTick(colour, 0.25f);
    quad.m_array.fSetColor(KC_COLOR(0xFF000080));
    fTick(colour, 0.25f); // the delay ends
    EXPECT_EQ(colour.m_start, KC_COLOR(0xFF000080));
    fTick(colour, 0.5f);
    EXPECT_EQ(quad.fColour(), 0xFF000080u); // first blending tick: the start colour itself
    fTick(colour, 0.5f);
    // Blue goes halfway from 128 to 255: 191.5 is cut to 191.
    EXPECT_EQ(quad.fColour(), 0xFF0000BFu);
}

TEST(KC_BOT_BLINK, PulseJumpsToDrawnAlphas)
{
    KC_RANDOM random(0);
    QUAD quad(0xFF123456);
    // The pulse draws its period at construction. Alphas drawn from 10 to 11 land on 10 here, and
    // only alpha changes.
    KC_BOT_BLINK_PULSE pulse(&quad.m_array, 10, 11, 0.1f, 0.1f, 0, 0, true, 0, 0);
    EXPECT_TRUE(pulse.fIsName("bot_blink_pulse"));
    EXPECT_NEAR(pulse.m_period_left, 0.1f, 1e-6); // drawn at construction
    EXPECT_EQ(fTick(pulse, 0.05f), 0);
    EXPECT_EQ(quad.fAlpha(), 255); // the first jump comes one period later
    for (int i = 0; i < 20; ++i)
    {
        ASSERT_EQ(fTick(pulse, 0.05f), 0);
        if (i > 0)
        {
            ASSERT_EQ(quad.fColour(), 0x0A123456u) << i;
        }
    }
}

TEST(KC_BOT_BLINK, AnalogRampsTowardDrawnAlphas)
{
    KC_RANDOM random(0);
    QUAD quad(0x00FFFFFF);
    // Alpha climbs toward the drawn 200 at 400 per second, that is 200 over the 0.5 s period, so
    // each 0.125 s tick adds 50.
    KC_BOT_BLINK_ANALOG analog(&quad.m_array, 200, 201, 0.5f, 0.5f, 0, 0, false, 0, 0);
    EXPECT_EQ(fTick(analog, 0.125f), 0); // group size 0: never ends, even with no duration
    EXPECT_FLOAT_EQ(analog.m_alpha_rate, 400);
    EXPECT_EQ(quad.fAlpha(), 50);
    for (int alpha : {100, 150, 200})
    {
        fTick(analog, 0.125f);
        EXPECT_EQ(quad.fAlpha(), alpha);
    }
    EXPECT_EQ(quad.fColour() & 0xFFFFFF, 0xFFFFFFu);
}

TEST(KC_BOT_BLINK, AnalogWithoutAPeriodJumpsToEachAlpha)
{
    KC_RANDOM random(0);
    struct CASE
    {
        uint32_t colour;
        int alpha;                                      // drawn from [alpha, alpha]
    } cases[] = {{0x00FFFFFF, 200}, {0xC8FFFFFF, 200}}; // a change, and none (0 / 0)
    for (const CASE& c : cases)
    {
        QUAD quad(c.colour);
        // With period 0 the rate stays 0 and alpha jumps straight to the drawn value, whether or
        // not it already held it.
        KC_BOT_BLINK_ANALOG analog(&quad.m_array, c.alpha, c.alpha, 0, 0, 0, 0, false, 0, 0);
        for (int i = 0; i < 3; ++i)
        {
            ASSERT_EQ(fTick(analog, 0.125f), 0);
            EXPECT_EQ(quad.fAlpha(), c.alpha) << i;
            EXPECT_EQ(analog.m_alpha_rate, 0) << i;
        }
    }
}

TEST(KC_BOT_BLINK, GroupsRestAndFiniteBlinksEndOpaque)
{
    KC_RANDOM random(0);
    QUAD quad(0xFF000000);
    // Periods of 0.25 s at ticks of 0.25 s: one change per tick; groups of two, pause 1 s.
    KC_BOT_BLINK_PULSE pulse(&quad.m_array, 0, 100, 0.25f, 0.25f, 2, 1, false, 2.0f, 0);
    std::vector<int> changes;
    int answer = 0;
    for (int i = 0; i < 20 && answer == 0; ++i)
    {
        answer = fTick(pulse, 0.25f);
        changes.push_back(pulse.m_changes_in_group);
    }
    EXPECT_EQ(answer, KC_BASE_FINISHED);
    // The first period waits; two changes, a 1 s rest (four ticks), one more
    // change, and then the duration of 2 s has run out.
    EXPECT_EQ(changes, (std::vector<int>{0, 1, 2, 2, 2, 2, 2, 1, 1}));
    EXPECT_EQ(quad.fAlpha(), 255);

    QUAD other(0x40102030);
    FIRE_COUNTER counter;
    // With group size 3 this blinker finishes on its first tick. Finishing sets alpha to 255,
    // keeps the other channels and fires the callback once.
    KC_BOT_BLINK_ANALOG ended(&other.m_array, 0, 10, 1, 1, 3, 0, false, 0, 0);
    fAttach(ended, counter);
    EXPECT_EQ(fTick(ended, 0.1f), KC_BASE_FINISHED);
    EXPECT_EQ(other.fColour(), 0xFF102030u);
    EXPECT_EQ(counter.m_count, 1);
}

TEST(KC_BOT_LAZY_BLINKER, FadesOnRequestAndAlternates)
{
    QUAD quad(0x00FFFFFF);
    KC_BOT_LAZY_BLINKER blinker(&quad.m_array, 0, 1, 0.5f);
    // Until fBlinkOnce is called the blinker leaves alpha alone.
    EXPECT_EQ(fTick(blinker, 0.25f), 0);
    EXPECT_EQ(quad.fAlpha(), 0); // idle until asked

    blinker.fBlinkOnce(0);
    std::vector<int> alphas;
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(fTick(blinker, 0.25f), 0);
        alphas.push_back(quad.fAlpha());
    }
    // k = 0, 0.25, 0.5, 0.75 (never 1), then the hold, the flip, and rest.
    EXPECT_EQ(alphas, (std::vector<int>{0, 64, 128, 191, 191, 191, 191, 191, 191, 191}));
    EXPECT_EQ(blinker.m_state, 1);

    // The second request fades the other way, so alpha drops below the held 191.
    blinker.fBlinkOnce(0); // now toward transparent
    fTick(blinker, 0.25f);
    fTick(blinker, 0.25f);
    EXPECT_LT(quad.fAlpha(), 191);

    QUAD endless(0x00000000);
    KC_BOT_LAZY_BLINKER forever(&endless.m_array, 0, 0.25f, 0.25f);
    // Started this way the blinker is endless, and over 60 ticks alpha is seen both at 0 and above
    // 100.
    forever.fStart(0, 0);
    std::set<int> seen;
    for (int i = 0; i < 60; ++i)
    {
        fTick(forever, 0.125f);
        seen.insert(endless.fAlpha());
    }
    EXPECT_TRUE(seen.count(0));
    EXPECT_GT(*seen.rbegin(), 100);
    EXPECT_TRUE(forever.m_endless);
    // Setting a finish callback on it answers 0 and leaves the callback null.
    EXPECT_EQ(forever.message(KC_MSG_SET_FINISH_CALLBACK, 0, 0, 0, 1), 0);
    EXPECT_EQ(forever.fGetFinishCallback(), nullptr);
}
