#pragma once
// Holds one of the engine's numbered locks for the life of a scope, so every
// way out of the scope (a return, an exception) lets go of it.
#include "engine/core/kc_lock.h"

namespace KEL
{
class KC_LOCK_GUARD
{
  public:
    explicit KC_LOCK_GUARD(int index) : m_index(index) { fLock(m_index); }
    ~KC_LOCK_GUARD() { fUnlock(m_index); }
    KC_LOCK_GUARD(const KC_LOCK_GUARD&) = delete;
    KC_LOCK_GUARD& operator=(const KC_LOCK_GUARD&) = delete;

  private:
    int m_index;
};
} // namespace KEL
