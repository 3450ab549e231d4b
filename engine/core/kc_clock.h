#pragma once
// The engine's millisecond clock, behind a hook: a monotonic clock by default,
// replaceable by a higher layer (the platform) or by a test clock. It wraps at
// 2^32 ms; every user takes differences in unsigned arithmetic.
#include <cstdint>

namespace KEL
{
using KC_CLOCK_SOURCE = uint32_t (*)();

uint32_t fClockMs();
// Installs a source (null restores the default clock); answers the previous one.
KC_CLOCK_SOURCE fSetClockSource(KC_CLOCK_SOURCE source);
} // namespace KEL
