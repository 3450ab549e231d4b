#pragma once
// A particle system whose particles grow from a start size to an end size over
// their lifetime and are pushed along (radial) and across (tangential) their
// own direction of motion.
#include "engine/render/kc_particle_system.h"

class KC_PARTICLE_SYSTEM_EX : public KEL::KC_PARTICLE_SYSTEM
{
  public:
    float m_start_size = 4.0f;
    float m_end_size = 20.0f;
    float m_tangent = 0.0f; // pixels per second squared; positive turns +x towards +y
    float m_radial = 0.0f;  // pixels per second squared; positive speeds up

    KC_PARTICLE_SYSTEM_EX(KEL::KC_TEXTURE* texture, const KEL::KC_PARTICLE* particleTemplate);
    ~KC_PARTICLE_SYSTEM_EX() override = default;

    void fOnParticleStart(KEL::KC_PARTICLE* particle) override;
    void fOnParticleUpdate(KEL::KC_PARTICLE* particle) override;

    void fSetStartSize(float size) { m_start_size = size; }
    void fSetEndSize(float size) { m_end_size = size; }
    void fSetTangent(float acceleration) { m_tangent = acceleration; }
    void fSetRadial(float acceleration) { m_radial = acceleration; }
    float fGetStartSize() const { return m_start_size; }
    float fGetEndSize() const { return m_end_size; }
    float fGetTangent() const { return m_tangent; }
    float fGetRadial() const { return m_radial; }

    void fGrow(KEL::KC_PARTICLE* particle);
    void fAccelerate(KEL::KC_PARTICLE* particle);
};
