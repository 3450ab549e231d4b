#pragma once
// Point-sprite particles emitted from a rectangle or a disc, moved by a common
// velocity with a random spread and a constant gravity, faded from a start
// colour through an average colour to an end colour over their lifetime, and
// drawn in one call. Everything advances by kcFRAME_TIME.
#include <cstdint>

#include "engine/core/kc_color.h"
#include "engine/core/kc_vector3.h"
#include "engine/render/kc_particle.h"
#include "engine/render/kc_particle_pool.h"
#include "engine/render/kc_render_state.h"

namespace KEL
{
class KC_TEXTURE;

class KC_PARTICLE_SYSTEM
{
  public:
    // The emission area: a rectangle when m_right is not 0, else a disc of
    // m_radius around (m_left, m_top) (a point when the radius is 0).
    struct KS_AREA
    {
        float m_left = 0.0f;
        float m_top = 0.0f;
        float m_right = 0.0f;
        float m_bottom = 0.0f;
        float m_radius = 0.0f;
    };

    int32_t m_count = 0; // live particles
    int32_t m_max_count = 8096;
    KC_VECTOR3 m_gravity{0.0f, 140.0f, 0.0f};  // pixels per second squared
    KC_VECTOR3 m_velocity{0.0f, 150.0f, 0.0f}; // the emission velocity
    float m_spread_angle = 0.0f;               // full width of the cone, radians
    KC_COLORF m_start_color{0xFFFFFFFFu};
    KC_COLORF m_aver_color{0xFF00FF00u};
    KC_COLORF m_end_color{0x88FFF700u};
    KC_RENDER_STATE m_render_state;
    KC_PARTICLE m_template; // copied into every new particle
    KC_PARTICLE* m_live = nullptr;
    KC_PARTICLE* m_dead = nullptr;
    bool m_emitting = false;
    float m_frequency = 1.0f; // particles per second
    float m_period = 1.0f;
    float m_clock = 0.0f;            // seconds since the last timed emission
    KC_TEXTURE* m_texture = nullptr; // not owned
    int32_t m_particle_size = 0;     // the texture's height
    KS_AREA m_area;

    KC_PARTICLE_SYSTEM(KC_TEXTURE* texture, const KC_PARTICLE* particleTemplate);
    KC_PARTICLE_SYSTEM(const char* imageName, const KC_PARTICLE* particleTemplate);
    virtual ~KC_PARTICLE_SYSTEM();
    KC_PARTICLE_SYSTEM(const KC_PARTICLE_SYSTEM&) = delete;
    KC_PARTICLE_SYSTEM& operator=(const KC_PARTICLE_SYSTEM&) = delete;

    // One frame, then the particles that died in it go back to the pool.
    virtual void fUpdate();
    virtual void fOnParticleStart(KC_PARTICLE* /*particle*/) {}
    virtual void fOnParticleUpdate(KC_PARTICLE* /*particle*/) {}

    void fStart();
    void fStop();
    bool fIsEmitting() const { return m_emitting; }
    // Every live particle one frame on, then the clock and one timed emission.
    void fStep();
    // At most one new particle; a forced one ignores the clock and the maximum.
    void fEmit(bool forced);
    void fEmitCount(int count);
    // Forced emissions from the point (x, y); the area is left as it was.
    void fBurstAt(int count, int x, int y);
    void fKill(KC_PARTICLE* particle);
    void fFreeLive();
    void fFreeDead();
    void fDraw();

    void fSetAreaRect(float x, float y, float width, float height);
    void fSetAreaPoint(float x, float y, float radius);
    void fMoveArea(float x, float y);
    void fSetTexture(KC_TEXTURE* texture);
    void fSetFrequency(float frequency);
    void fSetVelocity(float x, float y) { m_velocity.fSet(x, y, 0.0f); }
    void fSetGravity(float x, float y) { m_gravity.fSet(x, y, 0.0f); }
    void fSetSpreadAngle(float angle) { m_spread_angle = angle; }
    void fSetMaxCount(int count) { m_max_count = count; }
    void fSetStartColor(const KC_COLORF& color) { m_start_color = color; }
    void fSetAverColor(const KC_COLORF& color) { m_aver_color = color; }
    void fSetEndColor(const KC_COLORF& color) { m_end_color = color; }
    void fSetMultiply(bool additive);
    bool fIsMultiply() const;
    KC_PARTICLE& fGetTemplate() { return m_template; }
    int fGetCount() const { return m_count; }
    KC_PARTICLE* fGetLive() const { return m_live; }
    const KC_PARTICLE_POOL& fGetPool() const { return m_pool; }

  private:
    void fSetup(KC_TEXTURE* texture, const KC_PARTICLE* particleTemplate);
    void fAge(KC_PARTICLE& particle, float dt);
    void fPlaceInArea(KC_PARTICLE& particle);
    void fAimInCone(KC_PARTICLE& particle);
    void fReleaseList(KC_PARTICLE*& head);

    KC_PARTICLE_POOL m_pool;
};
} // namespace KEL
