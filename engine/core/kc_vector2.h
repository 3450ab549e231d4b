/*
 * Two-float vector with chainable setters, component-wise arithmetic and comparisons by length.
 * Binary operators return new vectors, and each compound operator assigns the binary result back.
 * Only the setters, fAdd, fNormalize and the compound forms change the receiver. Comparisons
 * against an int measure the length against that number.
 */
#pragma once
// Two-float vector. Its comparisons, equality included, compare lengths.
#include <cmath>

namespace KEL
{
class KC_VECTOR2
{
  public:
    float x = 0.0f;
    float y = 0.0f;

    KC_VECTOR2() = default;
    // Explicit, so a float never becomes a vector silently; assigning a float goes through
    // operator=(float).
    explicit KC_VECTOR2(float v) : x(v), y(v) {}
    KC_VECTOR2(float ax, float ay) : x(ax), y(ay) {}

    KC_VECTOR2& fZero() { return fSet(0.0f, 0.0f); }
    KC_VECTOR2& fSet(float ax, float ay)
    {
        x = ax;
        y = ay;
        return *this;
    }
    void fAdd(float dx, float dy)
    {
        x += dx;
        y += dy;
    }

    // Written into one static buffer that the next call overwrites.
    const char* fToString() const;
    void fFromString(const char* text);

    // Compares components, not lengths: (3, -4) gives -4 here and 3 from fMax.
    float fMin() const { return x < y ? x : y; }
    float fMax() const { return x > y ? x : y; }
    float fLength() const { return std::sqrt(fLengthSquared()); }
    // Skips the square root, so it serves when only the order of lengths matters.
    float fLengthSquared() const { return x * x + y * y; }
    float fNormalize();
    float fAngle() const;
    // A quarter turn toward +y: (1, 0) becomes (0, 1), and (0, 1) becomes (-1, 0).
    KC_VECTOR2 fPerpendicular() const { return KC_VECTOR2(-y, x); }
    float fAngleTo(const KC_VECTOR2& other) const;
    float fDistance(const KC_VECTOR2& other) const { return (*this - other).fLength(); }
    float fDot(const KC_VECTOR2& other) const { return x * other.x + y * other.y; }
    bool fIsZero() const { return x == 0.0f && y == 0.0f; }
    // Exact float equality of the two roots, with no tolerance.
    bool fSameLength(const KC_VECTOR2& other) const { return fLength() == other.fLength(); }
    bool fDifferentLength(const KC_VECTOR2& other) const { return !fSameLength(other); }

    bool operator>(const KC_VECTOR2& o) const { return fLength() > o.fLength(); }
    bool operator<(const KC_VECTOR2& o) const { return fLength() < o.fLength(); }
    bool operator>=(const KC_VECTOR2& o) const { return fLength() >= o.fLength(); }
    bool operator<=(const KC_VECTOR2& o) const { return fLength() <= o.fLength(); }
    // So (3, 4) == (5, 0) holds, since both have length 5, even though the components differ.
    bool operator==(const KC_VECTOR2& o) const { return fSameLength(o); }
    bool operator!=(const KC_VECTOR2& o) const { return fDifferentLength(o); }
    bool operator>(int n) const { return fLength() > static_cast<float>(n); }
    bool operator<(int n) const { return fLength() < static_cast<float>(n); }
    bool operator>=(int n) const { return fLength() >= static_cast<float>(n); }
    bool operator<=(int n) const { return fLength() <= static_cast<float>(n); }
    // Exact comparison: (3, 4) == 5 holds, but (1, 1) == 1 does not.
    bool operator==(int n) const { return fLength() == static_cast<float>(n); }
    bool operator!=(int n) const { return fLength() != static_cast<float>(n); }

    KC_VECTOR2 operator-() const { return KC_VECTOR2(-x, -y); }
    // Any index other than 0 or 1 answers 0.
    float operator[](int index) const { return index == 0 ? x : (index == 1 ? y : 0.0f); }

    KC_VECTOR2 operator+(const KC_VECTOR2& o) const { return KC_VECTOR2(x + o.x, y + o.y); }
    KC_VECTOR2 operator-(const KC_VECTOR2& o) const { return KC_VECTOR2(x - o.x, y - o.y); }
    // Component-wise, not the scalar product (that is fDot): (2, 3) * (4, 5) = (8, 15).
    KC_VECTOR2 operator*(const KC_VECTOR2& o) const { return KC_VECTOR2(x * o.x, y * o.y); }
    KC_VECTOR2 operator/(const KC_VECTOR2& o) const { return KC_VECTOR2(x / o.x, y / o.y); }
    // The float is added to both components, not to the length.
    KC_VECTOR2 operator+(float s) const { return KC_VECTOR2(x + s, y + s); }
    KC_VECTOR2 operator-(float s) const { return KC_VECTOR2(x - s, y - s); }
    KC_VECTOR2 operator*(float s) const { return KC_VECTOR2(x * s, y * s); }
    KC_VECTOR2 operator/(float s) const { return KC_VECTOR2(x / s, y / s); }
    KC_VECTOR2& operator+=(const KC_VECTOR2& o) { return *this = *this + o; }
    KC_VECTOR2& operator-=(const KC_VECTOR2& o) { return *this = *this - o; }
    KC_VECTOR2& operator*=(const KC_VECTOR2& o) { return *this = *this * o; }
    KC_VECTOR2& operator/=(const KC_VECTOR2& o) { return *this = *this / o; }
    KC_VECTOR2& operator+=(float s) { return *this = *this + s; }
    KC_VECTOR2& operator-=(float s) { return *this = *this - s; }
    KC_VECTOR2& operator*=(float s) { return *this = *this * s; }
    KC_VECTOR2& operator/=(float s) { return *this = *this / s; }
    KC_VECTOR2& operator=(float s) { return fSet(s, s); }
};
} // namespace KEL
