/*
 * Provides ten re-entrant numbered locks, each with a depth counter, and a thread starter that
 * lists the threads whose function is still running. fLock and fUnlock pair up around a recursive
 * mutex. fIsLocked reads the atomic depth without taking the mutex. fCreateThread lists each
 * record under the list guard before starting its thread. The thread removes its own record after
 * its function returns, so fRunningThreadCount falls as threads finish.
 */
#include "engine/core/kc_lock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

namespace KEL
{
namespace
{
struct COUNTED_LOCK
{
    std::recursive_mutex m_mutex;
    // Atomic so that fIsLocked can read it from another thread; it tells that some thread holds
    // the lock, not which one.
    std::atomic<int> m_depth{0};
};

// The locks and the thread list live in storage that is never destroyed, so a
// sound thread still running during static destruction never touches a dead mutex.
COUNTED_LOCK* fLocks()
{
    static COUNTED_LOCK* locks = new COUNTED_LOCK[kcLOCK_COUNT];
    return locks;
}

struct THREAD_LIST
{
    std::mutex m_guard;
    std::vector<KC_THREAD*> m_threads;
};

THREAD_LIST& fThreadList()
{
    static THREAD_LIST* list = new THREAD_LIST;
    return *list;
}

bool fIsLockIndex(int index)
{
    return index >= 0 && index < kcLOCK_COUNT;
}

void fThreadStart(KC_THREAD* record)
{
    record->m_function(record->m_argument);
    THREAD_LIST& list = fThreadList();
    std::lock_guard<std::mutex> guard(list.m_guard);
    // Matched by hashed id. fCreateThread stores that id while it holds the same guard, so the id
    // is set before this search can run.
    auto found = std::find_if(list.m_threads.begin(), list.m_threads.end(),
                              [&](KC_THREAD* t) { return t->m_thread_id == record->m_thread_id; });
    if (found != list.m_threads.end())
        list.m_threads.erase(found);
}
} // namespace

void fInitLocks()
{
    // Forces the array to be created before any thread uses it.
    fLocks();
}

void fLock(int index)
{
    if (!fIsLockIndex(index))
        return;
    COUNTED_LOCK& lock = fLocks()[index];
    lock.m_mutex.lock();
    // Raised only once the mutex is held.
    ++lock.m_depth;
}

int fUnlock(int index)
{
    if (!fIsLockIndex(index))
        return 0;
    COUNTED_LOCK& lock = fLocks()[index];
    // Lowered while the lock is still held. The caller must own the lock, because unlocking a
    // std::recursive_mutex that the calling thread does not own is undefined.
    --lock.m_depth;
    lock.m_mutex.unlock();
    return 0;
}

bool fIsLocked(int index)
{
    if (!fIsLockIndex(index))
        return false;
    return fLocks()[index].m_depth.load() > 0;
}

KC_THREAD* fCreateThread(KC_THREAD_FUNCTION function, intptr_t argument)
{
    KC_THREAD* record = new KC_THREAD;
    record->m_function = function;
    record->m_argument = argument;
    THREAD_LIST& list = fThreadList();
    {
        // Held while the thread starts, so its own removal waits until the record is complete.
        std::lock_guard<std::mutex> guard(list.m_guard);
        list.m_threads.push_back(record);
        record->m_handle = new std::thread(fThreadStart, record);
        record->m_thread_id = std::hash<std::thread::id>{}(record->m_handle->get_id());
    }
    return record;
}

void fJoinThread(KC_THREAD* thread)
{
    if (!thread || !thread->m_handle)
        return;
    // A thread joining itself would throw, so it returns at once. An already joined handle is
    // skipped by joinable().
    if (thread->m_handle->joinable() && thread->m_handle->get_id() != std::this_thread::get_id())
        thread->m_handle->join();
}

int fRunningThreadCount()
{
    THREAD_LIST& list = fThreadList();
    std::lock_guard<std::mutex> guard(list.m_guard);
    return static_cast<int>(list.m_threads.size());
}

void fSleep(int milliseconds)
{
    // Negative times count as 0.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::max(0, milliseconds)));
}
} // namespace KEL
