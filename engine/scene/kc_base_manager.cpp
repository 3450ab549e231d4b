/*
 * Implements the process-wide member list, kept in a deque with the largest sort key first. Update
 * and dispatch walk it front to back, and draw walks it back to front. Every pass records the
 * member being messaged in m_current, and after each handler checks that it still sits at the same
 * index, because handlers may remove or detach members. When a member has left, the index is not
 * advanced, so the next member takes that index. Members answering -113 are deleted in place, and
 * an answer of -109 returns at once.
 */
#include "engine/scene/kc_base_manager.h"

#include <algorithm>

namespace KEL
{
// Example: with the defaults (at least, reference 1), level 0 fails and levels of 1 or more pass,
// so the KC_BOT classes, which set draw level 0, are skipped by the default draw filter.
bool fLevelPasses(uint8_t level, int32_t mode, uint8_t reference)
{
    switch (mode)
    {
    case KC_LEVEL_AT_MOST:
        return level <= reference;
    case KC_LEVEL_EQUAL:
        return level == reference;
    case KC_LEVEL_AT_LEAST:
        return level >= reference;
    case KC_LEVEL_NOT_EQUAL:
        return level != reference;
    default:
        return true;
    }
}

KC_BASE_MANAGER& KC_BASE_MANAGER::fInstance()
{
    // Lives until the process ends; members still in it are not deleted.
    static KC_BASE_MANAGER* instance = new KC_BASE_MANAGER();
    return *instance;
}

void KC_BASE_MANAGER::fAdd(KC_BASE* bot)
{
    // The passes message every member: a null one is never taken in.
    if (bot)
        m_members.push_back(bot);
}

void KC_BASE_MANAGER::fSort()
{
    // std::sort is not stable, so members with equal keys, such as behaviours still at
    // kcBOT_SORT_KEY, may swap places.
    std::sort(m_members.begin(), m_members.end(),
              [](const KC_BASE* a, const KC_BASE* b) { return a->m_sort_key > b->m_sort_key; });
}

void KC_BASE_MANAGER::fErase(size_t index)
{
    // Erasing shifts every later member down one index; the passes rely on this when they do not
    // advance.
    m_members.erase(m_members.begin() + static_cast<std::ptrdiff_t>(index));
}

bool KC_BASE_MANAGER::fCurrentIsAt(size_t index) const
{
    // A null m_current, which is left by fRemove, fDetach or a deletion, never matches.
    return m_current && index < m_members.size() && m_members[index] == m_current;
}

size_t KC_BASE_MANAGER::fDrawResumePoint(size_t index) const
{
    // The members below the current one are still to be drawn: go on below
    // wherever it stands now, or below its old place (never past the end) when it is gone.
    auto at = std::find(m_members.begin(), m_members.end(), m_current);
    if (at != m_members.end())
        return static_cast<size_t>(at - m_members.begin());
    // Example: with five members, drawing index 4 and that member removed, this answers 4, and the
    // loop's decrement draws index 3 next.
    return std::min(index, m_members.size());
}

void KC_BASE_MANAGER::fDeleteCurrent(size_t index)
{
    // Deleted before it is erased; m_current is cleared so nothing keeps the freed pointer.
    delete m_current;
    m_current = nullptr;
    fErase(index);
}

int KC_BASE_MANAGER::fUpdate()
{
    m_in_draw_pass = false;
    if (m_members.empty())
        return 0;
    // Cleared so that the first member is compared with itself.
    m_current = nullptr;
    size_t index = 0;
    while (index < m_members.size())
    {
        // The first member, and the first after a removal, count as in order.
        m_previous = m_current ? m_current : m_members[index];
        m_current = m_members[index];
        // Example: keys 5 then 7 flag a resort, because 7 should stand before 5.
        if (m_current->m_sort_key > m_previous->m_sort_key)
            m_resort_pending = true;
        if (!fLevelPasses(m_current->m_update_level, m_update_filter, m_update_reference))
        {
            ++index;
            continue;
        }
        int answer = m_current->message(KC_MSG_UPDATE, 0, 0, 0, 0);
        // Returns before the resort; m_resort_pending stays set until a pass completes.
        if (answer == KC_BASE_STOP_PASS)
            return KC_BASE_STOP_PASS;
        // Checked before the -113 test, so a member that removed itself is not deleted twice.
        if (!fCurrentIsAt(index))
            continue; // it left the list (or moved back): the next member stands here now
        if (answer == KC_BASE_FINISHED)
        {
            fDeleteCurrent(index);
            continue;
        }
        ++index;
    }
    if (m_resort_pending)
    {
        fSort();
        m_resort_pending = false;
    }
    return 0;
}

int KC_BASE_MANAGER::fDraw()
{
    if (m_members.empty())
        return 0;
    // Stays true after the pass until fUpdate clears it.
    m_in_draw_pass = true;
    // The test runs before the decrement, so i goes from size-1 down to 0 without wrapping.
    for (size_t i = m_members.size(); i-- > 0;)
    {
        m_current = m_members[i];
        if (!fLevelPasses(m_current->m_draw_level, m_draw_filter, m_draw_reference))
            continue;
        if (m_current->message(KC_MSG_DRAW, 0, 0, 0, 0) == KC_BASE_STOP_PASS)
            return KC_BASE_STOP_PASS;
        // Keeps the walk from skipping or repeating members after the handler changed the list.
        if (!fCurrentIsAt(i))
            i = fDrawResumePoint(i);
    }
    return 0;
}

void KC_BASE_MANAGER::fResetLevels()
{
    m_update_reference = 1;
    m_draw_reference = 1;
}

bool KC_BASE_MANAGER::fPasses(const KC_BASE* bot, const char* name, const char* lastName, uint32_t tag,
                              uint8_t filterA, uint8_t filterB) const
{
    // The two one-byte filters have no settled meaning: any value but 0 matches nothing.
    if (filterA != 0 || filterB != 0)
        return false;
    if (name && !bot->fIsName(name))
        return false;
    if (lastName && !bot->fIsLastName(lastName))
        return false;
    // A zero tag matches every member.
    return tag == 0 || bot->fIsTag(tag);
}

int KC_BASE_MANAGER::fSendMessage(int number, intptr_t a, intptr_t b, intptr_t c, intptr_t d,
                                  const char* name, const char* lastName, uint32_t tag, uint8_t filterA,
                                  uint8_t filterB)
{
    int answer = 0;
    for (size_t i = 0; i < m_members.size(); ++i)
    {
        m_current = m_members[i];
        if (fPasses(m_current, name, lastName, tag, filterA, filterB))
            answer = m_current->message(number, a, b, c, d);
    }
    return answer;
}

int KC_BASE_MANAGER::fDispatch(int number, intptr_t a, intptr_t b, intptr_t c, intptr_t d, const char* name,
                               const char* lastName, uint32_t tag, uint8_t filterA, uint8_t filterB)
{
    int sent = 0;
    size_t index = 0;
    while (index < m_members.size())
    {
        m_current = m_members[index];
        if (!fPasses(m_current, name, lastName, tag, filterA, filterB))
        {
            ++index;
            continue;
        }
        // Counted before the call, so a member answering -109 is included.
        ++sent;
        int answer = m_current->message(number, a, b, c, d);
        if (answer == KC_BASE_STOP_PASS)
            return sent;
        if (!fCurrentIsAt(index))
            continue; // it left the list (or moved back): the next member stands here now
        if (answer == KC_BASE_FINISHED)
        {
            fDeleteCurrent(index);
            continue;
        }
        ++index;
    }
    return sent;
}

KC_BASE* KC_BASE_MANAGER::fFindByName(const char* name) const
{
    // fIsName answers false for a null name, so a null name finds nothing.
    for (KC_BASE* bot : m_members)
        if (bot->fIsName(name))
            return bot;
    return nullptr;
}

KC_BASE* KC_BASE_MANAGER::fFindByTag(uint32_t tag) const
{
    for (KC_BASE* bot : m_members)
        if (bot->fIsTag(tag))
            return bot;
    return nullptr;
}

void KC_BASE_MANAGER::fRemove(const char* name, uint32_t tag)
{
    for (size_t i = 0; i < m_members.size(); ++i)
    {
        KC_BASE* bot = m_members[i];
        // Unlike the broadcasts, a tag of 0 is no wildcard here; a null name matches nothing.
        if (bot->fIsName(name) && bot->fIsTag(tag))
        {
            fErase(i);
            // Clearing m_current lets a running pass see, through fCurrentIsAt, that the member is
            // gone.
            if (m_current == bot)
                m_current = nullptr;
            delete bot;
            return;
        }
    }
}

KC_BASE* KC_BASE_MANAGER::fDetach(const char* name, const std::string& lastName, uint32_t tag)
{
    if (!name)
        return nullptr;
    for (size_t i = 0; i < m_members.size(); ++i)
    {
        KC_BASE* bot = m_members[i];
        if (!bot->fIsName(name))
            continue;
        // An empty last name accepts any last name.
        if (!lastName.empty() && bot->m_last_name != lastName)
            continue;
        if (tag != 0 && !bot->fIsTag(tag))
            continue;
        fErase(i);
        if (m_current == bot)
            m_current = nullptr;
        // The caller now owns the behaviour; the manager no longer deletes it.
        bot->m_spare = 0;
        return bot;
    }
    return nullptr;
}
} // namespace KEL
