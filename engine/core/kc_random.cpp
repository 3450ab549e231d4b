#include "engine/core/kc_random.h"

namespace KEL
{
KC_RANDOM* kcRANDOM = nullptr;

KC_RANDOM::KC_RANDOM(uint32_t seed) : m_state(seed)
{
    kcRANDOM = this;
}

KC_RANDOM::~KC_RANDOM()
{
    if (kcRANDOM == this)
        kcRANDOM = nullptr;
}

int KC_RANDOM::fNext()
{
    fStep();
    return static_cast<int>(m_state & 0x7FFFFFFFu);
}

int KC_RANDOM::fGetInt(int a, int b)
{
    if (a == b)
        return a;
    // The draw is never negative and C++'s remainder takes the dividend's sign,
    // so b < a gives [a, 2a - b). The span is widened so a - b cannot overflow.
    long long span = static_cast<long long>(b) - a;
    long long draw = fNext();
    return static_cast<int>(a + draw % span);
}

float KC_RANDOM::fGetFloat(float a, float b)
{
    fStep();
    const float step = 0.000015259022f; // 1 / 65535
    float k = static_cast<float>(m_state >> 16);
    return a + k * step * (b - a);
}

KC_POINT KC_RANDOM::fGetPoint(int x1, int y1, int x2, int y2)
{
    int x = fGetInt(x1, x2);
    int y = fGetInt(y1, y2);
    return KC_POINT(x, y);
}
} // namespace KEL
