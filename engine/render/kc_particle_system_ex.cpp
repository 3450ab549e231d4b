/*
 * Adds size growth and pushes along and across the direction of motion through the base class's
 * particle hooks. A new particle starts at m_start_size. Each frame, its size grows and its
 * velocity is pushed radially and tangentially.
 */
#include "engine/render/kc_particle_system_ex.h"

#include "engine/core/kc_timer.h"

using namespace KEL;

KC_PARTICLE_SYSTEM_EX::KC_PARTICLE_SYSTEM_EX(KC_TEXTURE* texture, const KC_PARTICLE* particleTemplate)
    : KC_PARTICLE_SYSTEM(texture, particleTemplate)
{
}

void KC_PARTICLE_SYSTEM_EX::fOnParticleStart(KC_PARTICLE* particle)
{
    particle->m_point.m_size = m_start_size;
}

void KC_PARTICLE_SYSTEM_EX::fOnParticleUpdate(KC_PARTICLE* particle)
{
    fGrow(particle);
    fAccelerate(particle);
}

void KC_PARTICLE_SYSTEM_EX::fGrow(KC_PARTICLE* particle)
{
    // Each frame adds (end - start) * dt / lifetime, so over a whole lifetime the size moves from
    // start to end; 4 to 20 over 2 s is 8 pixels per second.
    particle->m_point.m_size += (m_end_size - m_start_size) * kcFRAME_TIME / particle->m_lifetime;
}

void KC_PARTICLE_SYSTEM_EX::fAccelerate(KC_PARTICLE* particle)
{
    const float dt = kcFRAME_TIME;
    KC_VECTOR3 direction = particle->m_velocity;
    direction.fNormalize(); // a particle at rest stays at rest
    particle->m_velocity += direction * (m_radial * dt);
    // The tangential push acts across the motion, turning the particle.
    particle->m_velocity += direction.fPerpendicular() * (m_tangent * dt);
}
