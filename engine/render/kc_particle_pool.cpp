/*
 * Hands out particles from a free list chained through m_next and takes them back onto its head.
 * When the list is empty, fAcquire first adds one block through fGrow.
 */
#include "engine/render/kc_particle_pool.h"

namespace KEL
{
KC_PARTICLE* KC_PARTICLE_POOL::fAcquire(const KC_PARTICLE& value)
{
    if (m_free == nullptr)
        fGrow();
    KC_PARTICLE* particle = m_free;
    m_free = particle->m_next;
    --m_free_count;
    *particle = value;
    return particle;
}

void KC_PARTICLE_POOL::fRelease(KC_PARTICLE* particle)
{
    if (particle == nullptr)
        return;
    particle->m_previous = nullptr;
    particle->m_next = m_free;
    m_free = particle;
    ++m_free_count;
}

void KC_PARTICLE_POOL::fGrow()
{
    m_blocks.push_back(std::make_unique<KC_PARTICLE[]>(kcBLOCK_SIZE));
    KC_PARTICLE* block = m_blocks.back().get();
    // Each new particle goes onto the free list in order, so block[255] ends up at its head and is
    // handed out first.
    for (size_t i = 0; i < kcBLOCK_SIZE; ++i)
        fRelease(&block[i]);
}
} // namespace KEL
