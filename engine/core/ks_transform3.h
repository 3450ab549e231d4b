#pragma once
// The transform every visual object owns or shares: position, rotation (z is
// the 2D angle), scale, pivot and an optional parent. The world value is
// composed with the parent chain in 2D on demand.
#include <cstdint>

#include "engine/core/kc_vector2.h"
#include "engine/core/kc_vector3.h"

namespace KEL
{
class KS_TRANSFORM3
{
  public:
    // Travels with the transform: the world computation copies it, while
    // assignment keeps the target's own value.
    int32_t m_tag = 0;
    KC_VECTOR3 m_pivot;    // stored and written, not used by the world computation
    KC_VECTOR3 m_rotation; // radians
    KC_VECTOR3 m_scale = KC_VECTOR3(1.0f);
    KC_VECTOR3 m_position;
    KS_TRANSFORM3* m_parent = nullptr; // not owned

    KS_TRANSFORM3() = default;
    KS_TRANSFORM3(const KS_TRANSFORM3& other) = default;
    // Twelve blank-separated values: position, pivot, rotation, scale. With
    // fewer values the transform keeps its defaults.
    explicit KS_TRANSFORM3(const char* text);

    KS_TRANSFORM3& operator=(const KS_TRANSFORM3& other);
    // Position, rotation and scale, component by component.
    bool operator==(const KS_TRANSFORM3& other) const;
    bool operator!=(const KS_TRANSFORM3& other) const { return !(*this == other); }

    // Written into one static buffer that the next call overwrites.
    const char* fToString() const;

    void fSetPosition(float x, float y, float z) { m_position.fSet(x, y, z); }
    void fSetPosition(const KC_VECTOR3& p) { m_position = p; }
    void fSetPosition(const KC_VECTOR2& p)
    {
        m_position.x = p.x;
        m_position.y = p.y;
    }
    KC_VECTOR2 fGetPosition() const { return KC_VECTOR2(m_position.x, m_position.y); }
    KC_VECTOR3 fGetPosition3() const { return m_position; }
    void fReadPosition(KC_VECTOR2& out) const { out = fGetPosition(); }
    void fSetPivot(float x, float y, float z) { m_pivot.fSet(x, y, z); }
    void fSetRotation(float x, float y, float z) { m_rotation.fSet(x, y, z); }
    void fSetAngle(float angle) { m_rotation.z = angle; }
    void fSetScale(float x, float y, float z) { m_scale.fSet(x, y, z); }

    void fMove(float dx, float dy, float dz) { m_position += KC_VECTOR3(dx, dy, dz); }
    void fMoveXY(float dx, float dy)
    {
        m_position.x += dx;
        m_position.y += dy;
    }
    void fRotate(float dx, float dy, float dz) { m_rotation += KC_VECTOR3(dx, dy, dz); }
    // Adds the deltas to the scale (it does not multiply).
    void fScale(float dx, float dy, float dz) { m_scale += KC_VECTOR3(dx, dy, dz); }

    // Returns the previous parent.
    KS_TRANSFORM3* fSetParent(KS_TRANSFORM3* parent);

    // This transform composed with its whole parent chain; the skip flags act
    // only at this level, the parent's world is always complete.
    KS_TRANSFORM3 fGetWorld(bool skipTranslation = false, bool skipRotation = false,
                            bool skipScale = false) const;
    void fApplyParent(KS_TRANSFORM3 parentWorld, bool skipTranslation, bool skipRotation, bool skipScale);
    // Moves, turns and scales without scaling the position.
    void fApplyParentAll(const KS_TRANSFORM3& parentWorld);
};
} // namespace KEL
