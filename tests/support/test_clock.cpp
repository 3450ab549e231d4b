#include "engine/core/kc_clock.h"
#include "engine/platform/kc_platform.h"
#include "support/test_support.h"

namespace TEST_SUPPORT
{
namespace
{
uint32_t gNowMs = 0;
std::vector<int> gSleeps;

uint32_t fTestClock()
{
    return gNowMs;
}
void fTestSleep(int milliseconds)
{
    gSleeps.push_back(milliseconds);
}
} // namespace

TEST_CLOCK::TEST_CLOCK(uint32_t startMs)
{
    gNowMs = startMs;
    gSleeps.clear();
    KEL::fSetClockSource(&fTestClock);
    KEL::PLATFORM::fSetSleepFunction(&fTestSleep);
}

TEST_CLOCK::~TEST_CLOCK()
{
    KEL::fSetClockSource(nullptr);
    KEL::PLATFORM::fSetSleepFunction(nullptr);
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
} // namespace TEST_SUPPORT
