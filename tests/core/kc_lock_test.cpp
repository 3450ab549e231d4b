/*
 * Checks the index-addressed lock functions, the thread helpers and the KC_LOCK_GUARD scope lock.
 * Locks are re-entrant: each fLock needs its own fUnlock before fIsLocked reports false, and
 * running fInitLocks again leaves held locks as they are. Threads are judged by their effect on a
 * shared counter and by fRunningThreadCount after a join.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "engine/core/kc_lock.h"
#include "engine/core/kc_lock_guard.h"

using namespace KEL;

TEST(KC_LOCK, OutOfRangeIndexesDoNothing)
{
    fInitLocks();
    // Index 10 and index -1 lie outside the lock table, so neither may lock anything, and fUnlock
    // reports 0 for -1.
    fLock(10);
    EXPECT_EQ(fUnlock(-1), 0);
    EXPECT_FALSE(fIsLocked(10));
    EXPECT_FALSE(fIsLocked(-1));
}

TEST(KC_LOCK, ReentrantAndReinitialisationKeepsHeldLocks)
{
    fInitLocks();
    fLock(1);
    fLock(1);
    // Reinitialising while lock 1 is held twice must not reset its count, so two unlocks are still
    // needed below.
    fInitLocks();
    EXPECT_TRUE(fIsLocked(1));
    fUnlock(1);
    EXPECT_TRUE(fIsLocked(1));
    fUnlock(1);
    EXPECT_FALSE(fIsLocked(1));
}

namespace
{
// fWork adds its argument here, so the test can see that the worker ran and got the value 7.
std::atomic<int> gRan{0};
void fWork(intptr_t argument)
{
    gRan += static_cast<int>(argument);
}
} // namespace

TEST(KC_LOCK, FinishedThreadLeavesTheList)
{
    int before = fRunningThreadCount();
    KC_THREAD* thread = fCreateThread(&fWork, 7);
    fJoinThread(thread);
    EXPECT_EQ(gRan.load(), 7);
    // Once joined, the thread must be gone from the running list, so the count returns to its
    // value from before creation.
    EXPECT_EQ(fRunningThreadCount(), before);
}

namespace
{
// Takes lock 2 under a guard and leaves early by the way asked for.
int fGuardedWork(bool throwOut)
{
    KC_LOCK_GUARD guard(2);
    EXPECT_TRUE(fIsLocked(2));
    if (throwOut)
        throw 1;
    return 5;
}
} // namespace

TEST(KC_LOCK_GUARD, HoldsItsLockForTheScopeAndLetsGoOnEveryWayOut)
{
    fInitLocks();
    EXPECT_EQ(fGuardedWork(false), 5);
    EXPECT_FALSE(fIsLocked(2));
    // The guard's destructor must release lock 2 during stack unwinding as well as on a normal
    // return.
    EXPECT_THROW(fGuardedWork(true), int);
    EXPECT_FALSE(fIsLocked(2));
    {
        KC_LOCK_GUARD outer(2);
        {
            KC_LOCK_GUARD inner(2); // re-entrant on one thread
        }
        EXPECT_TRUE(fIsLocked(2)) << "the inner guard left the outer one's hold";
    }
    EXPECT_FALSE(fIsLocked(2));
}
