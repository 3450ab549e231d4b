/*
 * Checks that a clock function installed with fSetClockSource drives fClockMs and KC_TIMER, and
 * that installing null restores an engine clock.
 */
#include <gtest/gtest.h>

#include "engine/core/kc_clock.h"
#include "engine/core/kc_timer.h"

using namespace KEL;

namespace
{
uint32_t gNow = 0;
uint32_t fFixedClock()
{
    return gNow;
}
} // namespace

TEST(KC_CLOCK, AnInstalledSourceDrivesTheTimersAndNullPutsBackTheRealClock)
{
    gNow = 0xFFFFFF00u; // 256 ms before the wrap
    KC_CLOCK_SOURCE previous = fSetClockSource(&fFixedClock);
    EXPECT_EQ(fClockMs(), 0xFFFFFF00u);
    KC_TIMER timer;
    gNow += 500; // across the wrap
    // The fixed clock now reads 0xF4 after wrapping, yet the tick still reports the 500 ms that
    // passed, as 0.5 s.
    EXPECT_FLOAT_EQ(timer.fTick(), 0.5f);

    EXPECT_EQ(fSetClockSource(nullptr), &fFixedClock);
    EXPECT_NE(fSetClockSource(previous), &fFixedClock) << "null put back a clock of the engine's own";
}
