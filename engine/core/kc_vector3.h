/*
 * Three-float vector with chainable setters, component-wise arithmetic, dot and cross products,
 * and comparisons against vectors or int lengths. Binary operators return new vectors, and
 * compound operators assign the binary result back. The matrix is only forward-declared here, so
 * only the source file needs the matrix header.
 */
#pragma once
// Three-float vector. Ordering compares lengths; equality compares components.
#include <cmath>

namespace KEL
{
class KC_MATRIX;

class KC_VECTOR3
{
  public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    KC_VECTOR3() = default;
    // Explicit: a float fills all three components only when asked for.
    explicit KC_VECTOR3(float v) : x(v), y(v), z(v) {}
    KC_VECTOR3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}

    KC_VECTOR3& fZero() { return fSet(0.0f, 0.0f, 0.0f); }
    KC_VECTOR3& fSet(float ax, float ay, float az)
    {
        x = ax;
        y = ay;
        z = az;
        return *this;
    }

    const char* fToString() const;
    void fFromString(const char* text);

    // Smallest and largest component: (2, -1, 5) gives -1 and 5.
    float fMin() const;
    float fMax() const;
    float fLength() const { return std::sqrt(fLengthSquared()); }
    float fLengthSquared() const { return x * x + y * y + z * z; }
    float fNormalize();
    // Turns x and y a quarter turn about the z axis and keeps z: (1, 0, 7) becomes (0, 1, 7).
    KC_VECTOR3 fPerpendicular() const { return KC_VECTOR3(-y, x, z); }
    KC_VECTOR3 fCross(const KC_VECTOR3& o) const
    {
        // Right-handed: (1, 0, 0) × (0, 1, 0) = (0, 0, 1); swapping the operands flips the sign.
        return KC_VECTOR3(y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x);
    }
    // Absolute difference of the lengths: (3, 4, 0) and (0, 0, 2) give 3.
    float fLengthDifference(const KC_VECTOR3& o) const { return std::fabs(fLength() - o.fLength()); }
    float fAngleTo(const KC_VECTOR3& other) const;
    float fDot(const KC_VECTOR3& o) const { return x * o.x + y * o.y + z * o.z; }
    bool fIsZero() const { return x == 0.0f && y == 0.0f && z == 0.0f; }
    // This point as the row vector (x, y, z, 1) times the matrix, w dropped
    // (no division by it); the vector changes in place.
    KC_VECTOR3& fTransformCoord(const KC_MATRIX& matrix);

    bool operator>(const KC_VECTOR3& o) const { return fLength() > o.fLength(); }
    bool operator<(const KC_VECTOR3& o) const { return fLength() < o.fLength(); }
    bool operator>=(const KC_VECTOR3& o) const { return fLength() >= o.fLength(); }
    bool operator<=(const KC_VECTOR3& o) const { return fLength() <= o.fLength(); }
    // Unlike the ordering, this is exact component equality: (5, 0, 0) and (3, 4, 0) are unequal
    // though equally long.
    bool operator==(const KC_VECTOR3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const KC_VECTOR3& o) const { return !(*this == o); }
    bool operator>(int n) const { return fLength() > static_cast<float>(n); }
    bool operator<(int n) const { return fLength() < static_cast<float>(n); }
    bool operator>=(int n) const { return fLength() >= static_cast<float>(n); }
    bool operator<=(int n) const { return fLength() <= static_cast<float>(n); }
    // Against an int the length is compared, so (3, 4, 0) == 5 holds.
    bool operator==(int n) const { return fLength() == static_cast<float>(n); }
    bool operator!=(int n) const { return fLength() != static_cast<float>(n); }

    KC_VECTOR3 operator-() const { return KC_VECTOR3(-x, -y, -z); }
    // Indices other than 0, 1 and 2 answer 0.
    float operator[](int index) const { return index == 0 ? x : index == 1 ? y : index == 2 ? z : 0.0f; }

    KC_VECTOR3 operator+(const KC_VECTOR3& o) const { return KC_VECTOR3(x + o.x, y + o.y, z + o.z); }
    KC_VECTOR3 operator-(const KC_VECTOR3& o) const { return KC_VECTOR3(x - o.x, y - o.y, z - o.z); }
    // Component-wise; fDot gives the scalar product and fCross the vector product.
    KC_VECTOR3 operator*(const KC_VECTOR3& o) const { return KC_VECTOR3(x * o.x, y * o.y, z * o.z); }
    KC_VECTOR3 operator/(const KC_VECTOR3& o) const { return KC_VECTOR3(x / o.x, y / o.y, z / o.z); }
    // The float goes to every component: (1, 2, 3) + 1 = (2, 3, 4).
    KC_VECTOR3 operator+(float s) const { return KC_VECTOR3(x + s, y + s, z + s); }
    KC_VECTOR3 operator-(float s) const { return KC_VECTOR3(x - s, y - s, z - s); }
    KC_VECTOR3 operator*(float s) const { return KC_VECTOR3(x * s, y * s, z * s); }
    KC_VECTOR3 operator/(float s) const { return KC_VECTOR3(x / s, y / s, z / s); }
    KC_VECTOR3& operator+=(const KC_VECTOR3& o) { return *this = *this + o; }
    KC_VECTOR3& operator-=(const KC_VECTOR3& o) { return *this = *this - o; }
    KC_VECTOR3& operator*=(const KC_VECTOR3& o) { return *this = *this * o; }
    KC_VECTOR3& operator/=(const KC_VECTOR3& o) { return *this = *this / o; }
    KC_VECTOR3& operator+=(float s) { return *this = *this + s; }
    KC_VECTOR3& operator-=(float s) { return *this = *this - s; }
    KC_VECTOR3& operator*=(float s) { return *this = *this * s; }
    KC_VECTOR3& operator/=(float s) { return *this = *this / s; }
    KC_VECTOR3& operator=(float s) { return fSet(s, s, s); }
};
} // namespace KEL
