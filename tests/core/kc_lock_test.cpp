#include <gtest/gtest.h>

#include <atomic>

#include "engine/core/kc_lock.h"

using namespace KEL;

TEST(KC_LOCK, OutOfRangeIndexesDoNothing)
{
    fInitLocks();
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
    fInitLocks();
    EXPECT_TRUE(fIsLocked(1));
    fUnlock(1);
    EXPECT_TRUE(fIsLocked(1));
    fUnlock(1);
    EXPECT_FALSE(fIsLocked(1));
}

namespace
{
std::atomic<int> gRan{0};
void fWork(intptr_t argument) { gRan += static_cast<int>(argument); }
} // namespace

TEST(KC_LOCK, FinishedThreadLeavesTheList)
{
    int before = fRunningThreadCount();
    KC_THREAD* thread = fCreateThread(&fWork, 7);
    fJoinThread(thread);
    EXPECT_EQ(gRan.load(), 7);
    EXPECT_EQ(fRunningThreadCount(), before);
}
