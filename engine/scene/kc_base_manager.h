#pragma once
// The engine's ready-made owner of behaviours: one process-wide instance that
// keeps its members ordered by sort key (largest first), runs update and draw
// passes over them with level filters, deletes the members that finish, and
// offers broadcasts and lookups by name, last name and tag.
#include <cstdint>
#include <deque>
#include <string>

#include "engine/scene/kc_base.h"

namespace KEL
{
// How a member's level is compared with the reference; other values: always.
enum KC_LEVEL_FILTER : int32_t
{
    KC_LEVEL_AT_MOST = 2,
    KC_LEVEL_EQUAL = 3,
    KC_LEVEL_AT_LEAST = 5,
    KC_LEVEL_NOT_EQUAL = 6,
};

class KC_BASE_MANAGER
{
  public:
    static KC_BASE_MANAGER& fInstance();

    // The manager owns the behaviour from now on.
    void fAdd(KC_BASE* bot);
    // Largest sort key first.
    void fSort();
    // Message 1 to every member that passes the update filter, front to back;
    // -113 deletes the member, -109 ends the pass at once and is answered.
    // Members found out of order are sorted after a complete pass.
    int fUpdate();
    // Message 2 to every member that passes the draw filter, back to front
    // (the largest key is drawn last, on top); -109 ends the pass.
    int fDraw();
    void fResetLevels();

    // The broadcasts' filters: a null name or last name and a zero tag are not
    // asked for; the two one-byte filters exclude every member when not 0.
    // Answers the last answer (0 when none passed); removes nothing.
    int fSendMessage(int number, intptr_t a, intptr_t b, intptr_t c, intptr_t d, const char* name = nullptr,
                     const char* lastName = nullptr, uint32_t tag = 0, uint8_t filterA = 0,
                     uint8_t filterB = 0);
    // As fSendMessage, but deletes members answering -113 and stops at -109;
    // answers how many members the message was sent to.
    int fDispatch(int number, intptr_t a, intptr_t b, intptr_t c, intptr_t d, const char* name = nullptr,
                  const char* lastName = nullptr, uint32_t tag = 0, uint8_t filterA = 0, uint8_t filterB = 0);

    KC_BASE* fFindByName(const char* name) const;
    KC_BASE* fFindByTag(uint32_t tag) const;
    // Deletes the first member whose name and tag both match.
    void fRemove(const char* name, uint32_t tag);
    // Hands the first matching member back to the caller; null when none.
    KC_BASE* fDetach(const char* name, const std::string& lastName = std::string(), uint32_t tag = 0);

    size_t fGetCount() const { return m_members.size(); }
    KC_BASE* fGetMember(size_t index) const { return m_members[index]; }

    KC_BASE* m_current = nullptr;
    bool m_resort_pending = false;
    KC_BASE* m_previous = nullptr;
    uint8_t m_update_reference = 1;
    int32_t m_update_filter = KC_LEVEL_AT_LEAST;
    uint8_t m_draw_reference = 1;
    int32_t m_draw_filter = KC_LEVEL_AT_LEAST;
    bool m_in_draw_pass = false;

  private:
    KC_BASE_MANAGER() = default;
    bool fPasses(const KC_BASE* bot, const char* name, const char* lastName, uint32_t tag, uint8_t filterA,
                 uint8_t filterB) const;
    void fErase(size_t index);
    // False when a handler removed or moved the member being processed (the
    // message handlers may call fRemove and fDetach).
    bool fCurrentIsAt(size_t index) const;
    // After a draw handler changed the list: the index the back-to-front walk
    // goes on below.
    size_t fDrawResumePoint(size_t index) const;
    // Deletes the member being processed, at that index.
    void fDeleteCurrent(size_t index);

    std::deque<KC_BASE*> m_members;
};

// True when the level passes the filter mode against the reference.
bool fLevelPasses(uint8_t level, int32_t mode, uint8_t reference);
} // namespace KEL
