#pragma once
// The engine's pseudo-random generator: a 32-bit linear congruential generator.
// Every generator becomes the current one (kcRANDOM) when it is constructed;
// the behaviours, particle systems and random-point helpers draw from that one.
#include <cstdint>

#include "engine/core/kc_point.h"

namespace KEL
{
class KC_RANDOM
{
  public:
    explicit KC_RANDOM(uint32_t seed = 0);
    // A generator that goes out of existence stops being the current one (kcRANDOM becomes null).
    ~KC_RANDOM();
    KC_RANDOM(const KC_RANDOM&) = default;
    KC_RANDOM& operator=(const KC_RANDOM&) = default;

    void fSetSeed(uint32_t seed) { m_state = seed; }
    uint32_t fGetState() const { return m_state; }

    // One step; the new state's low 31 bits, so never negative.
    int fNext();
    // a when a == b (no step); else a + next mod (b - a): [a, b) for a < b.
    int fGetInt(int a, int b);
    // a + k / 65535 * (b - a) with k the new state's top 16 bits: both ends can occur.
    float fGetFloat(float a, float b);
    float fGetSignedFloat() { return fGetFloat(-10000.0f, 10000.0f); }
    bool fGetBool() { return fGetInt(0, 2) != 0; }
    // x is drawn first.
    KC_POINT fGetPoint(int x1, int y1, int x2, int y2);
    // Called by the update tick; the generator has nothing to do over time.
    void fUpdate() {}

  private:
    void fStep() { m_state = m_state * 1664525u + 1013904223u; }

    uint32_t m_state;
};

// The most recently constructed generator; null before the first.
extern KC_RANDOM* kcRANDOM;
} // namespace KEL
