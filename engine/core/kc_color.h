#pragma once
// Packed colour 0xAARRGGBB (blue in the low byte) as vertices carry it, and a
// float colour for blending arithmetic. Packed channel arithmetic wraps per channel.
#include <cstdint>

namespace KEL
{
class KC_COLOR
{
  public:
    uint32_t m_value = 0;

    KC_COLOR() = default;
    KC_COLOR(uint32_t value) : m_value(value) {}
    KC_COLOR(int a, int r, int g, int b)
        : m_value((uint32_t(a & 0xFF) << 24) | (uint32_t(r & 0xFF) << 16) | (uint32_t(g & 0xFF) << 8) |
                  uint32_t(b & 0xFF))
    {
    }

    void fSetValue(uint32_t value) { m_value = value; }
    uint32_t fGetValue() const { return m_value; }
    int fA() const { return int(m_value >> 24); }
    int fR() const { return int((m_value >> 16) & 0xFF); }
    int fG() const { return int((m_value >> 8) & 0xFF); }
    int fB() const { return int(m_value & 0xFF); }

    KC_COLOR operator+(const KC_COLOR& o) const
    {
        return KC_COLOR(fA() + o.fA(), fR() + o.fR(), fG() + o.fG(), fB() + o.fB());
    }
    KC_COLOR operator-(const KC_COLOR& o) const
    {
        return KC_COLOR(fA() - o.fA(), fR() - o.fR(), fG() - o.fG(), fB() - o.fB());
    }
    KC_COLOR operator*(int n) const { return KC_COLOR(fA() * n, fR() * n, fG() * n, fB() * n); }
    // Only the divisor's low byte counts; a zero low byte is outside the contract.
    KC_COLOR operator/(int divisor) const
    {
        int d = divisor & 0xFF;
        return KC_COLOR(fA() / d, fR() / d, fG() / d, fB() / d);
    }
    bool operator==(const KC_COLOR& o) const { return m_value == o.m_value; }
    bool operator!=(const KC_COLOR& o) const { return m_value != o.m_value; }
};

class KC_COLORF
{
  public:
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    KC_COLORF() = default;
    KC_COLORF(float ar, float ag, float ab, float aa) : r(ar), g(ag), b(ab), a(aa) {}
    explicit KC_COLORF(uint32_t packed)
    {
        const float scale = 1.0f / 255.0f;
        r = float((packed >> 16) & 0xFF) * scale;
        g = float((packed >> 8) & 0xFF) * scale;
        b = float(packed & 0xFF) * scale;
        a = float(packed >> 24) * scale;
    }

    uint32_t fGetValue() const { return (fPack(a) << 24) | (fPack(r) << 16) | (fPack(g) << 8) | fPack(b); }

    KC_COLORF operator+(const KC_COLORF& o) const { return KC_COLORF(r + o.r, g + o.g, b + o.b, a + o.a); }
    KC_COLORF operator-(const KC_COLORF& o) const { return KC_COLORF(r - o.r, g - o.g, b - o.b, a - o.a); }
    KC_COLORF operator*(const KC_COLORF& o) const { return KC_COLORF(r * o.r, g * o.g, b * o.b, a * o.a); }
    KC_COLORF operator*(float s) const { return KC_COLORF(r * s, g * s, b * s, a * s); }
    KC_COLORF operator/(float s) const { return KC_COLORF(r / s, g / s, b / s, a / s); }
    KC_COLORF& operator+=(const KC_COLORF& o) { return *this = *this + o; }
    KC_COLORF& operator-=(const KC_COLORF& o) { return *this = *this - o; }
    KC_COLORF& operator*=(float s) { return *this = *this * s; }
    bool operator==(const KC_COLORF& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const KC_COLORF& o) const { return !(*this == o); }

  private:
    static uint32_t fPack(float channel)
    {
        if (channel >= 1.0f)
            return 255;
        // Not a number (a particle of no lifetime blends its colours by an
        // infinite factor) packs as 0 like a negative channel: converting it
        // to an integer would be undefined.
        if (!(channel > 0.0f))
            return 0;
        return uint32_t(channel * 255.0f + 0.5f);
    }
};
} // namespace KEL
