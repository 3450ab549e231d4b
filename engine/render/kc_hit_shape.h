#pragma once
// The area of the screen on which an object can be hit: a circle or a
// rectangle on a transform, tested against the transform's world placement.
#include <cstdint>

namespace KEL
{
class KS_TRANSFORM3;

class KC_HIT_SHAPE
{
  public:
    enum KIND : int32_t
    {
        KIND_NONE = 0,
        KIND_CIRCLE = 1,
        KIND_RECTANGLE = 2,
    };

    int32_t m_type = KIND_NONE; // any other value never contains a point
    float m_width = 0.0f;       // rectangle width, or the circle's radius
    float m_height = 0.0f;
    float m_depth = 0.0f;                 // kept for the callers, not used by the test
    KS_TRANSFORM3* m_transform = nullptr; // not owned
    uint32_t m_last = 0;                  // kept for the callers, not used by the test

    KC_HIT_SHAPE() = default;
    KC_HIT_SHAPE(int32_t type, KS_TRANSFORM3* transform, float width, float height, float depth = 0.0f,
                 uint32_t last = 0);

    // Screen pixels; a point exactly on the edge is outside.
    bool fContains(float x, float y) const;

    void fSetWidth(float width) { m_width = width; }
    void fSetHeight(float height) { m_height = height; }
    void fSetRadius(float radius) { m_width = radius; }
    void fSetDepth(float depth) { m_depth = depth; }
    float fGetWidth() const { return m_width; }
    float fGetRadius() const { return m_width; }
    float fGetHeight() const { return m_height; }
    KS_TRANSFORM3* fGetTransform() const { return m_transform; }

  private:
    bool fCircleContains(const KS_TRANSFORM3& world, float x, float y) const;
    bool fRectangleContains(const KS_TRANSFORM3& world, float x, float y) const;
};
} // namespace KEL
