/*
 * Holds the current millisecond source in an atomic pointer, so a source can be swapped while
 * other threads read the clock; installing null puts the steady clock back.
 */
#include "engine/core/kc_clock.h"

#include <atomic>
#include <chrono>

namespace KEL
{
namespace
{
uint32_t fSteadyClockMs()
{
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::atomic<KC_CLOCK_SOURCE> gClockSource{&fSteadyClockMs};
} // namespace

uint32_t fClockMs()
{
    return gClockSource.load()();
}

KC_CLOCK_SOURCE fSetClockSource(KC_CLOCK_SOURCE source)
{
    return gClockSource.exchange(source ? source : &fSteadyClockMs);
}
} // namespace KEL
