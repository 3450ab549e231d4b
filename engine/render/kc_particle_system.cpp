/*
 * Keeps live particles in a doubly linked list headed by m_live and freshly killed ones in m_dead,
 * both drawn from m_pool. Each fUpdate runs fStep and then fFreeDead. fStep moves particles whose
 * life went below 0 in the previous frame to m_dead and ages the rest through fAge and the update
 * hook. It then advances the clock and tries one timed emission. A new particle is a copy of
 * m_template, placed in the area and aimed in the cone before it is pushed onto the front of
 * m_live. fDraw hands only m_live to the renderer.
 */
#include "engine/render/kc_particle_system.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/kc_random.h"
#include "engine/core/kc_timer.h"
#include "engine/render/kc_render_device.h"
#include "engine/render/kc_texture.h"

namespace KEL
{
namespace
{
// Alpha blending, additive, point filter; textured point sprites.
const KC_RENDER_STATE kcPARTICLE_STATE = KC_RENDER_STATE::fFromBytes(0x16, 0x34);
constexpr float kcFULL_TURN = 6.2831855f;

// The generator every emission draws from: the current one, or one seeded
// with 0 when the program has made none yet.
KC_RANDOM& fCurrentRandom()
{
    // Once set, the fallback stays in kcRANDOM, and every later emission draws from it until the
    // program installs another generator.
    if (kcRANDOM == nullptr)
    {
        static KC_RANDOM fallback(0);
        if (kcRANDOM == nullptr)
            kcRANDOM = &fallback;
    }
    return *kcRANDOM;
}

KC_COLORF fBlend(const KC_COLORF& from, const KC_COLORF& to, float t)
{
    // t = 0 gives from, t = 1 gives to, and 0.5 gives the midpoint of each channel.
    return from + (to - from) * t;
}
} // namespace

KC_PARTICLE_SYSTEM::KC_PARTICLE_SYSTEM(KC_TEXTURE* texture, const KC_PARTICLE* particleTemplate)
{
    fSetup(texture, particleTemplate);
}

KC_PARTICLE_SYSTEM::KC_PARTICLE_SYSTEM(const char* imageName, const KC_PARTICLE* particleTemplate)
{
    // Without a renderer, the texture is null and the particle size is 0.
    KC_TEXTURE* texture = kcRENDERER != nullptr ? kcRENDERER->fLoadTexture(imageName) : nullptr;
    fSetup(texture, particleTemplate);
}

KC_PARTICLE_SYSTEM::~KC_PARTICLE_SYSTEM()
{
    fFreeLive();
    fFreeDead();
}

void KC_PARTICLE_SYSTEM::fSetup(KC_TEXTURE* texture, const KC_PARTICLE* particleTemplate)
{
    m_render_state = kcPARTICLE_STATE;
    m_period = 1.0f / m_frequency;
    // This must run before the template is built: it sets m_particle_size, which the default
    // template's size takes.
    fSetTexture(texture);
    if (particleTemplate != nullptr)
    {
        m_template = *particleTemplate;
        return;
    }
    m_template = KC_PARTICLE();
    m_template.m_point.m_size = float(m_particle_size);
    m_template.m_point.m_colour = KC_COLOR(m_start_color.fGetValue());
    m_template.m_life = 1.0f;
    m_template.m_lifetime = 2.0f;
    m_template.m_velocity = m_velocity;
}

void KC_PARTICLE_SYSTEM::fUpdate()
{
    fStep();
    fFreeDead();
}

void KC_PARTICLE_SYSTEM::fStart()
{
    m_emitting = true;
    // Setting the clock to the period makes the emission below happen at once, after which fEmit
    // resets the clock to 0.
    m_clock = m_period;
    fEmit(false);
}

void KC_PARTICLE_SYSTEM::fStop()
{
    m_emitting = false;
}

void KC_PARTICLE_SYSTEM::fStep()
{
    const float dt = kcFRAME_TIME;
    KC_PARTICLE* particle = m_live;
    while (particle != nullptr)
    {
        // A particle that fell below 0 in the previous frame was drawn once more; now it goes.
        if (particle->m_life < 0.0f)
        {
            // The next particle is saved first, because fKill rewrites m_next to link the particle
            // into m_dead.
            KC_PARTICLE* next = particle->m_next;
            fKill(particle);
            particle = next;
            continue;
        }
        // A particle whose life drops below 0 here still moves and is drawn this frame; the check
        // above removes it in the next one.
        fAge(*particle, dt);
        fOnParticleUpdate(particle);
        particle = particle->m_next;
    }
    m_clock += dt;
    // At most one timed emission per step. With a frame time of 1/60 s and a frequency of 120, the
    // clock passes the period every frame, so only 60 particles are emitted per second.
    fEmit(false);
}

void KC_PARTICLE_SYSTEM::fAge(KC_PARTICLE& particle, float dt)
{
    // With a lifetime of 2 s and a step of 0.5 s, life drops by 0.25 per step.
    particle.m_life -= dt / particle.m_lifetime;
    const float life = particle.m_life;
    // Life 1 gives the start colour, 0.75 halfway to the average colour, and 0.5 the average
    // colour. Below that, 0.25 is halfway to the end colour and 0 is the end colour.
    const KC_COLORF color = life > 0.5f ? fBlend(m_start_color, m_aver_color, 2.0f * (1.0f - life))
                                        : fBlend(m_aver_color, m_end_color, 1.0f - 2.0f * life);
    particle.m_point.m_colour = KC_COLOR(color.fGetValue());
    // Velocity is updated before position, so this frame's move already includes this frame's
    // gravity.
    particle.m_velocity += m_gravity * dt;
    particle.m_point.x += particle.m_velocity.x * dt;
    particle.m_point.y += particle.m_velocity.y * dt;
    particle.m_point.z += particle.m_velocity.z * dt;
}

void KC_PARTICLE_SYSTEM::fEmit(bool forced)
{
    if (!m_emitting)
        return;
    // A stopped system emits nothing, forced or not; a forced emission skips only the maximum and
    // the clock.
    if (!forced && (m_count >= m_max_count || m_clock < m_period))
        return;
    KC_PARTICLE* particle = m_pool.fAcquire(m_template);
    // The colour is reset to the start colour whatever the template holds.
    particle->m_point.m_colour = KC_COLOR(m_start_color.fGetValue());
    fPlaceInArea(*particle);
    fAimInCone(*particle);
    // The hook sees the particle before it is linked into m_live.
    fOnParticleStart(particle);
    particle->m_previous = nullptr;
    particle->m_next = m_live;
    if (m_live != nullptr)
        m_live->m_previous = particle;
    m_live = particle;
    ++m_count;
    // Whatever the clock held beyond the period is dropped.
    if (!forced)
        m_clock = 0.0f;
}

namespace
{
// An area edge as a whole pixel; a description may give any float, and one
// beyond the int range (or not a number) would make the conversion undefined.
int fAreaEdge(float edge)
{
    // NaN is the only value not equal to itself.
    if (!(edge == edge))
        return 0;
    // Clamping in double keeps INT_MAX exact before the conversion back to int.
    return int(std::clamp(double(edge), double(INT_MIN), double(INT_MAX)));
}
} // namespace

void KC_PARTICLE_SYSTEM::fPlaceInArea(KC_PARTICLE& particle)
{
    KC_RANDOM& random = fCurrentRandom();
    if (m_area.m_right != 0.0f)
    {
        // In a rectangle, positions are whole pixels.
        particle.m_point.x = float(random.fGetInt(fAreaEdge(m_area.m_left), fAreaEdge(m_area.m_right)));
        particle.m_point.y = float(random.fGetInt(fAreaEdge(m_area.m_top), fAreaEdge(m_area.m_bottom)));
        return;
    }
    // The radius is drawn evenly, so points crowd towards the centre rather than filling the disc
    // evenly.
    const float r = random.fGetFloat(0.0f, m_area.m_radius);
    const float angle = random.fGetFloat(0.0f, kcFULL_TURN);
    particle.m_point.x = m_area.m_left + std::cos(angle) * r;
    particle.m_point.y = m_area.m_top + std::sin(angle) * r;
}

// Turns the system velocity back by half the spread, then forward by a random
// part of the whole spread: directions fill the cone evenly, the speed is kept.
void KC_PARTICLE_SYSTEM::fAimInCone(KC_PARTICLE& particle)
{
    const float half = m_spread_angle / 2.0f;
    const float vx = m_velocity.x;
    const float vy = m_velocity.y;
    // The system velocity is rotated by half the spread. The result is then rotated back by phi,
    // which is between 0 and the whole spread.
    const float a = vx * std::cos(half) - vy * std::sin(half);
    const float b = vx * std::sin(half) + vy * std::cos(half);
    const float phi = fCurrentRandom().fGetFloat(0.0f, m_spread_angle);
    // With velocity (0, 150) and a spread of pi/2, phi = 0 gives about (-106, 106) and phi = pi/2
    // gives about (106, 106). z keeps the template's value, and a spread of 0 copies the velocity
    // exactly.
    particle.m_velocity.x = a * std::cos(phi) + b * std::sin(phi);
    particle.m_velocity.y = -a * std::sin(phi) + b * std::cos(phi);
}

void KC_PARTICLE_SYSTEM::fEmitCount(int count)
{
    for (int i = 0; i < count; ++i)
        fEmit(true);
}

void KC_PARTICLE_SYSTEM::fBurstAt(int count, int x, int y)
{
    // The bursts are forced emissions, so they ignore the maximum, but they still need the system
    // to be emitting.
    const KS_AREA kept = m_area;
    fSetAreaPoint(float(x), float(y), 0.0f);
    fEmitCount(count);
    m_area = kept;
}

void KC_PARTICLE_SYSTEM::fKill(KC_PARTICLE* particle)
{
    if (particle == nullptr)
        return;
    // The particle is unlinked from m_live, updating its neighbours or the head.
    --m_count;
    if (particle->m_previous != nullptr)
        particle->m_previous->m_next = particle->m_next;
    else
        m_live = particle->m_next;
    if (particle->m_next != nullptr)
        particle->m_next->m_previous = particle->m_previous;
    // m_dead is kept doubly linked like m_live, with the particle pushed onto its front.
    particle->m_previous = nullptr;
    particle->m_next = m_dead;
    if (m_dead != nullptr)
        m_dead->m_previous = particle;
    m_dead = particle;
}

void KC_PARTICLE_SYSTEM::fReleaseList(KC_PARTICLE*& head)
{
    // Head is taken by reference, so the list it names is left empty.
    while (head != nullptr)
    {
        KC_PARTICLE* next = head->m_next;
        m_pool.fRelease(head);
        head = next;
    }
}

void KC_PARTICLE_SYSTEM::fFreeLive()
{
    fReleaseList(m_live);
    // Every live particle has gone back to the pool, so the count restarts at 0.
    m_count = 0;
}

void KC_PARTICLE_SYSTEM::fFreeDead()
{
    fReleaseList(m_dead);
}

void KC_PARTICLE_SYSTEM::fDraw()
{
    // Only m_live is drawn; particles moved to m_dead this frame are not.
    if (kcRENDERER != nullptr)
        kcRENDERER->fDrawParticles(m_live, m_texture, &m_render_state);
}

void KC_PARTICLE_SYSTEM::fSetAreaRect(float x, float y, float width, float height)
{
    // A centre of (100, 50) and a size of 40 x 20 give left 80, top 40, right 120 and bottom 60,
    // with a radius of 0.
    m_area = KS_AREA{x - width / 2.0f, y - height / 2.0f, x + width / 2.0f, y + height / 2.0f, 0.0f};
}

void KC_PARTICLE_SYSTEM::fSetAreaPoint(float x, float y, float radius)
{
    // A disc keeps its centre in m_left and m_top; m_right = 0 marks it as a disc.
    m_area = KS_AREA{x, y, 0.0f, 0.0f, radius};
}

void KC_PARTICLE_SYSTEM::fMoveArea(float x, float y)
{
    // The area keeps its size only when both the right and bottom edges are non-zero; any other
    // area moves as a disc with the same radius.
    if (m_area.m_right != 0.0f && m_area.m_bottom != 0.0f)
    {
        fSetAreaRect(x, y, m_area.m_right - m_area.m_left, m_area.m_bottom - m_area.m_top);
        return;
    }
    fSetAreaPoint(x, y, m_area.m_radius);
}

void KC_PARTICLE_SYSTEM::fSetTexture(KC_TEXTURE* texture)
{
    m_texture = texture;
    // A null texture gives a size of 0.
    m_particle_size = texture != nullptr ? texture->fGetHeight() : 0;
}

void KC_PARTICLE_SYSTEM::fSetFrequency(float frequency)
{
    // A frequency of 0 gives an endless period: only the emission of fStart and forced ones.
    m_frequency = frequency;
    // A frequency of 4, for example, gives a period of 0.25 s.
    m_period = 1.0f / frequency;
}

void KC_PARTICLE_SYSTEM::fSetMultiply(bool additive)
{
    // Only the kAdditive flag changes; the other flags in the state word are kept.
    m_render_state.fSet(KC_RENDER_STATE::kAdditive, additive);
}

bool KC_PARTICLE_SYSTEM::fIsMultiply() const
{
    return m_render_state.fHas(KC_RENDER_STATE::kAdditive);
}
} // namespace KEL
