#include <gtest/gtest.h>

#include "engine/core/kc_random.h"

using namespace KEL;

TEST(KC_RANDOM, SequenceFromSeedZeroIsFixed)
{
    const int golden[] = {1013904223, 1196435762, 1372387049, 720982836,
                          1649599747, 523159174,  1476291629, 601448360};
    KC_RANDOM random(0);
    for (int expected : golden)
        EXPECT_EQ(random.fNext(), expected);

    // Reseeding replays the same sequence.
    random.fSetSeed(0);
    EXPECT_EQ(random.fNext(), golden[0]);
}

TEST(KC_RANDOM, ResultsKeepLow31BitsWhenTopBitIsSet)
{
    KC_RANDOM random(0);
    random.fNext();
    random.fNext(); // the state after the second step has its top bit set
    EXPECT_GE(random.fNext(), 0);
    for (int i = 0; i < 1000; ++i)
        ASSERT_GE(random.fNext(), 0);
}

TEST(KC_RANDOM, IntegerDraws)
{
    KC_RANDOM random(0);
    EXPECT_EQ(random.fGetInt(5, 5), 5);
    EXPECT_EQ(random.fGetState(), 0u); // no step when the ends are equal
    EXPECT_EQ(random.fGetInt(3, 10), 3 + 1013904223 % 7);
    random.fSetSeed(0);
    EXPECT_EQ(random.fGetInt(10, 3), 10 + 1013904223 % 7); // b < a lies in [a, 2a - b)
    random.fSetSeed(0);
    EXPECT_EQ(random.fGetInt(0, 1), 0);
    EXPECT_NE(random.fGetState(), 0u); // one draw was still made

    for (int i = 0; i < 500; ++i)
    {
        int v = random.fGetInt(-4, 4);
        ASSERT_GE(v, -4);
        ASSERT_LT(v, 4);
        int w = random.fGetInt(2, -3);
        ASSERT_GE(w, 2);
        ASSERT_LT(w, 7);
    }
    // The full int range does not overflow the span.
    EXPECT_LT(random.fGetInt(-2147483647 - 1, 2147483647), 0);
}

TEST(KC_RANDOM, FloatBoolAndPointDraws)
{
    KC_RANDOM random(0);
    EXPECT_FLOAT_EQ(random.fGetFloat(0, 1), (1013904223u >> 16) * 0.000015259022f);

    random.fSetSeed(1491137001u); // the next state's top 16 bits are all ones
    EXPECT_NEAR(random.fGetFloat(0, 1), 1.0f, 1e-6);
    random.fSetSeed(1491137001u);
    EXPECT_NEAR(random.fGetFloat(2, 4), 4.0f, 1e-5);

    random.fSetSeed(0);
    float s = random.fGetSignedFloat();
    EXPECT_GE(s, -10000.0f);
    EXPECT_LE(s, 10000.0f);

    int trues = 0;
    for (int i = 0; i < 1000; ++i)
        trues += random.fGetBool() ? 1 : 0;
    EXPECT_GT(trues, 400);
    EXPECT_LT(trues, 600);

    random.fSetSeed(0);
    KC_POINT p = random.fGetPoint(0, 100, 10, 200);
    EXPECT_EQ(p.x, 1013904223 % 10); // x first
    EXPECT_EQ(p.y, 100 + 1196435762 % 100);
}

TEST(KC_RANDOM, NewestGeneratorIsCurrent)
{
    KC_RANDOM first(0);
    EXPECT_EQ(kcRANDOM, &first);
    first.fNext();
    KC_RANDOM second(7);
    EXPECT_EQ(kcRANDOM, &second);
    first.fSetSeed(3);
    EXPECT_EQ(kcRANDOM, &second);
    EXPECT_EQ(second.fGetState(), 7u);
    EXPECT_EQ(first.fGetState(), 3u);

    {
        KC_RANDOM shortLived(1);
        EXPECT_EQ(kcRANDOM, &shortLived);
    }
    EXPECT_EQ(kcRANDOM, nullptr); // never left pointing at a generator that is gone
}
