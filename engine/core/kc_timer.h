#pragma once
// Millisecond timer over the engine clock. The frame timer publishes each
// update tick's delta into kcFRAME_TIME, by which everything that moves advances.
#include <cstdint>

namespace KEL
{
class KC_TIMER
{
  public:
    float* m_output = nullptr; // receives every delta; null = none
    uint32_t m_start = 0;      // the clock at construction
    uint32_t m_now = 0;        // the clock as the last tick read it
    uint32_t m_last = 0;       // the reference for the next delta
    float m_total = 0.0f;      // sum of all deltas, seconds
    float m_delta = 0.0f;      // the last delta, seconds
    float m_cap = 0.0f;        // upper bound of a delta; 0 = none

    KC_TIMER();

    void fBindTarget(float* target) { m_output = target; }
    // Seconds since the previous tick; a wrap of the 32-bit clock still gives the true delta.
    float fTick();
};
} // namespace KEL

// The frame time in seconds, written by the frame timer on every update tick.
extern float kcFRAME_TIME;
