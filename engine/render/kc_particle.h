#pragma once
// One particle: the point-sprite vertex the renderer draws as it stands,
// followed by the particle's age, motion and its links in a system's lists.
#include "engine/core/kc_vector3.h"
#include "engine/render/kc_point_vertex.h"

namespace KEL
{
class KC_PARTICLE
{
  public:
    KC_POINT_VERTEX m_point; // must stay first: the renderer reads the lists through it
    float m_life = 1.0f;     // 1 at birth, falling to 0 over the lifetime; below 0 it dies
    float m_lifetime = 2.0f; // seconds
    KC_VECTOR3 m_velocity;   // pixels per second
    KC_PARTICLE* m_next = nullptr;
    KC_PARTICLE* m_previous = nullptr;

    KC_PARTICLE() = default;

    float fGetLifetime() const { return m_lifetime; }
    void fSetLifetime(float lifetime) { m_lifetime = lifetime; }
    KC_VECTOR3& fGetVelocity() { return m_velocity; }
};
} // namespace KEL
