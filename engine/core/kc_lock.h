#pragma once
// The engine's ten numbered locks and its thread starter. Only lock 1 is used:
// it guards the sound device and every sound, on whichever thread calls.
#include <cstdint>
#include <thread>

namespace KEL
{
using KC_THREAD_FUNCTION = void (*)(intptr_t argument);

struct KC_THREAD
{
    uint64_t m_thread_id = 0;
    std::thread* m_handle = nullptr;
    KC_THREAD_FUNCTION m_function = nullptr;
    intptr_t m_argument = 0;
};

constexpr int kcLOCK_COUNT = 10;
constexpr int kcSOUND_LOCK = 1;

void fInitLocks();
void fLock(int index);  // re-entrant; an index outside 0..9 does nothing
int fUnlock(int index); // an index outside 0..9 does nothing; answers 0
bool fIsLocked(int index);

// Starts function(argument) on a new thread; the record stays listed until the function returns.
KC_THREAD* fCreateThread(KC_THREAD_FUNCTION function, intptr_t argument);
// Waits for a thread started by fCreateThread to end (its function must have been told to return).
void fJoinThread(KC_THREAD* thread);
// Number of engine threads whose function has not returned yet.
int fRunningThreadCount();

void fSleep(int milliseconds);
} // namespace KEL
