/*
 * Checks that the particle pool hands released slots out again before it grows by another block.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/kc_particle_pool.h"

using namespace KEL;

TEST(KC_PARTICLE_POOL_TEST, ReleasedParticlesAreHandedOutAgainBeforeTheHeapIsAskedForMore)
{
    KC_PARTICLE_POOL pool;
    KC_PARTICLE value;
    value.m_life = 0.5f;
    std::set<KC_PARTICLE*> first;
    for (size_t i = 0; i < KC_PARTICLE_POOL::kcBLOCK_SIZE; ++i)
        first.insert(pool.fAcquire(value));
    EXPECT_EQ(first.size(), KC_PARTICLE_POOL::kcBLOCK_SIZE);
    EXPECT_EQ(pool.fGetCapacity(), KC_PARTICLE_POOL::kcBLOCK_SIZE);
    for (KC_PARTICLE* p : first)
        pool.fRelease(p);
    for (size_t i = 0; i < KC_PARTICLE_POOL::kcBLOCK_SIZE; ++i)
    {
        KC_PARTICLE* p = pool.fAcquire(value);
        EXPECT_TRUE(first.count(p));
        EXPECT_EQ(p->m_life, 0.5f);
    }
    EXPECT_EQ(pool.fGetCapacity(), KC_PARTICLE_POOL::kcBLOCK_SIZE);
    // Every slot of the first block has been handed out again, so this acquire has to add a second
    // block.
    pool.fAcquire(value);
    EXPECT_EQ(pool.fGetCapacity(), 2 * KC_PARTICLE_POOL::kcBLOCK_SIZE);
    // Releasing null is ignored, so the free count is the new block minus the one slot just taken.
    pool.fRelease(nullptr);
    EXPECT_EQ(pool.fGetFreeCount(), KC_PARTICLE_POOL::kcBLOCK_SIZE - 1);
}
