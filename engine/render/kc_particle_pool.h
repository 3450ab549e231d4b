#pragma once
// Storage for one particle system's particles: blocks of particles taken from
// the heap once and handed out again and again, so that emitting and freeing a
// particle never touches the heap in a running effect.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/render/kc_particle.h"

namespace KEL
{
class KC_PARTICLE_POOL
{
  public:
    static constexpr size_t kcBLOCK_SIZE = 256;

    KC_PARTICLE_POOL() = default;
    KC_PARTICLE_POOL(const KC_PARTICLE_POOL&) = delete;
    KC_PARTICLE_POOL& operator=(const KC_PARTICLE_POOL&) = delete;

    // A particle whose fields are the given ones (links included).
    KC_PARTICLE* fAcquire(const KC_PARTICLE& value);
    // Gives the particle back; it must come from this pool.
    void fRelease(KC_PARTICLE* particle);

    size_t fGetCapacity() const { return m_blocks.size() * kcBLOCK_SIZE; }
    size_t fGetFreeCount() const { return m_free_count; }

  private:
    void fGrow();

    std::vector<std::unique_ptr<KC_PARTICLE[]>> m_blocks;
    KC_PARTICLE* m_free = nullptr; // chained through m_next
    size_t m_free_count = 0;
};
} // namespace KEL
