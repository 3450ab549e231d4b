/*
 * Replaces the engine's millisecond clock, sleep and event wait with fakes over file-level state
 * for as long as a TEST_CLOCK lives. Time moves through fSet and fAdvance, and by each amount
 * slept or waited when fLetSleepsPass is on. Every sleep and wait is logged for the test to
 * inspect. The state is shared, so a second TEST_CLOCK resets it.
 */
#include "engine/core/kc_clock.h"
#include "engine/platform/kc_platform.h"
#include "support/test_support.h"

namespace TEST_SUPPORT
{
namespace
{
uint32_t gNowMs = 0;
std::vector<int> gSleeps;
std::vector<int> gWaits;
bool gSleepsPass = false;

uint32_t fTestClock()
{
    return gNowMs;
}
void fPass(int milliseconds)
{
    // Zero or negative durations leave the clock where it is.
    if (gSleepsPass && milliseconds > 0)
        gNowMs += static_cast<uint32_t>(milliseconds);
}
void fTestSleep(int milliseconds)
{
    gSleeps.push_back(milliseconds);
    fPass(milliseconds);
}
bool fTestWait(int milliseconds)
{
    gWaits.push_back(milliseconds);
    fPass(milliseconds);
    // The fake wait always reports that no event came.
    return false;
}
} // namespace

TEST_CLOCK::TEST_CLOCK(uint32_t startMs)
{
    gNowMs = startMs;
    gSleeps.clear();
    gWaits.clear();
    gSleepsPass = false;
    KEL::fSetClockSource(&fTestClock);
    KEL::PLATFORM::fSetSleepFunction(&fTestSleep);
    KEL::PLATFORM::fSetEventWaitFunction(&fTestWait);
}

TEST_CLOCK::~TEST_CLOCK()
{
    // Null clears the hooks that the constructor set.
    KEL::fSetClockSource(nullptr);
    KEL::PLATFORM::fSetSleepFunction(nullptr);
    KEL::PLATFORM::fSetEventWaitFunction(nullptr);
}

void TEST_CLOCK::fSet(uint32_t ms)
{
    gNowMs = ms;
}
void TEST_CLOCK::fAdvance(uint32_t ms)
{
    gNowMs += ms;
}
uint32_t TEST_CLOCK::fNow() const
{
    return gNowMs;
}
const std::vector<int>& TEST_CLOCK::fSleeps() const
{
    return gSleeps;
}
void TEST_CLOCK::fClearSleeps()
{
    gSleeps.clear();
}
const std::vector<int>& TEST_CLOCK::fWaits() const
{
    return gWaits;
}
void TEST_CLOCK::fClearWaits()
{
    gWaits.clear();
}
void TEST_CLOCK::fLetSleepsPass(bool on)
{
    gSleepsPass = on;
}
} // namespace TEST_SUPPORT
