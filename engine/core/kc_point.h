/*
 * Integer 2-D point with chainable setters and component-wise arithmetic. Each compound operator
 * assigns the result of its binary counterpart back, and each binary operator returns a new point,
 * so only the setters and compound forms change the receiver. Text conversion and distance are
 * defined out of line.
 */
#pragma once
// Integer point for sizes, resolutions and mouse positions. Ordering compares
// x + y; equality compares both coordinates. Division truncates toward zero.

namespace KEL
{
class KC_POINT
{
  public:
    int x = 0; // zero rather than unset, so a point read before it is set is harmless
    int y = 0;

    KC_POINT() = default;
    // Explicit, so an int never turns into a point silently; assigning an int still works through
    // operator=(int).
    explicit KC_POINT(int v) : x(v), y(v) {}
    KC_POINT(int ax, int ay) : x(ax), y(ay) {}

    KC_POINT& fZero() { return fSet(0, 0); }
    KC_POINT& fSet(int ax, int ay)
    {
        x = ax;
        y = ay;
        return *this;
    }
    KC_POINT& fSetBoth(int v) { return fSet(v, v); }

    const char* fToString() const;
    void fFromString(const char* text);

    bool fIsZero() const { return x == 0 && y == 0; }
    int fDistance(const KC_POINT& other) const;

    // Because only the sum counts, (3, 1) and (1, 3) are neither less nor greater than each other,
    // yet they are unequal.
    bool operator>(const KC_POINT& o) const { return x + y > o.x + o.y; }
    bool operator<(const KC_POINT& o) const { return x + y < o.x + o.y; }
    bool operator>=(const KC_POINT& o) const { return x + y >= o.x + o.y; }
    bool operator<=(const KC_POINT& o) const { return x + y <= o.x + o.y; }
    bool operator==(const KC_POINT& o) const { return x == o.x && y == o.y; }
    bool operator!=(const KC_POINT& o) const { return !(*this == o); }

    KC_POINT operator-() const { return KC_POINT(-x, -y); }
    // Any index other than 0 or 1 answers 0 rather than failing.
    int operator[](int index) const { return index == 0 ? x : (index == 1 ? y : 0); }

    KC_POINT operator+(const KC_POINT& o) const { return KC_POINT(x + o.x, y + o.y); }
    KC_POINT operator-(const KC_POINT& o) const { return KC_POINT(x - o.x, y - o.y); }
    // Component by component, not a dot product: (2, 3) * (4, 5) = (8, 15).
    KC_POINT operator*(const KC_POINT& o) const { return KC_POINT(x * o.x, y * o.y); }
    KC_POINT operator/(const KC_POINT& o) const { return KC_POINT(x / o.x, y / o.y); }
    KC_POINT operator+(int n) const { return KC_POINT(x + n, y + n); }
    KC_POINT operator-(int n) const { return KC_POINT(x - n, y - n); }
    KC_POINT operator*(int n) const { return KC_POINT(x * n, y * n); }
    KC_POINT operator/(int n) const { return KC_POINT(x / n, y / n); }
    KC_POINT& operator+=(const KC_POINT& o) { return *this = *this + o; }
    KC_POINT& operator-=(const KC_POINT& o) { return *this = *this - o; }
    KC_POINT& operator*=(const KC_POINT& o) { return *this = *this * o; }
    KC_POINT& operator/=(const KC_POINT& o) { return *this = *this / o; }
    KC_POINT& operator+=(int n) { return *this = *this + n; }
    KC_POINT& operator-=(int n) { return *this = *this - n; }
    KC_POINT& operator*=(int n) { return *this = *this * n; }
    KC_POINT& operator/=(int n) { return *this = *this / n; }
    KC_POINT& operator=(int n) { return fSetBoth(n); }
};
} // namespace KEL
