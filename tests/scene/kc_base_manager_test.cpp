/*
 * Tests the process-wide behaviour manager with two members. LOGGING_BOT appends a (message, id)
 * pair to a shared log and returns a scripted answer. HOOKED_BOT also runs a hook on one message,
 * which can change the manager's list from inside a handler. Tests add heap members with fAdd,
 * drive fUpdate, fDraw, fSendMessage and fDispatch, and read the visiting order back with fIds.
 * The manager is one instance shared by every test, so TearDown must empty it and restore its
 * filters and levels, or members and settings would carry into the next test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/kc_base_manager.h"
#include "engine/scene/kc_bot_sleep.h"
#include "scene_test_support.h"

using namespace KEL;
using namespace SCENE_TEST;

namespace
{
// Records (message, id) pairs and answers a scripted result.
class LOGGING_BOT : public KC_BASE
{
  public:
    // The log pointer is not owned. Every member in a test writes into the fixture's m_log, so one
    // vector shows the order across all members.
    LOGGING_BOT(int id, float key, std::vector<std::pair<int, int>>* log, int answer = 0)
        : m_id(id), m_log(log), m_answer(answer)
    {
        m_sort_key = key;
        m_name = "logging";
    }
    int message(int number, intptr_t, intptr_t, intptr_t, intptr_t) override
    {
        m_log->push_back({number, m_id});
        return m_answer;
    }
    int m_id;
    std::vector<std::pair<int, int>>* m_log;
    int m_answer;
};

// A logging member whose handler, on one message, first runs a hook that may
// change the manager's list (even remove this very member).
class HOOKED_BOT : public LOGGING_BOT
{
  public:
    using LOGGING_BOT::LOGGING_BOT;
    int message(int number, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override
    {
        // The answer is read before the hook runs, so returning it afterwards needs no member
        // field.
        const int answer = LOGGING_BOT::message(number, a, b, c, d);
        if (number == m_hooked_message && m_hook)
        {
            // Copying first matters: the hook may delete this member, and with it m_hook, while
            // the call is still running.
            const std::function<void()> hook = m_hook; // may delete this member: touch nothing after it
            hook();
        }
        return answer;
    }
    int m_hooked_message = KC_MSG_UPDATE;
    std::function<void()> m_hook;
};

// Every test leaves the process-wide manager empty and with its default filters.
class KC_BASE_MANAGER_TEST : public testing::Test
{
  protected:
    // This is a reference to the single shared instance; the fixture neither creates nor destroys
    // the manager.
    KC_BASE_MANAGER& m_manager = KC_BASE_MANAGER::fInstance();
    std::vector<std::pair<int, int>> m_log;

    // Each pass detaches a member named like the one at index 0 and deletes it, so the count falls
    // by one each time until the list is empty.
    void TearDown() override
    {
        while (m_manager.fGetCount() > 0)
        {
            KC_BASE* bot = m_manager.fGetMember(0);
            delete m_manager.fDetach(bot->m_name.c_str());
        }
        // The modes are set back here because fResetLevels restores the references but keeps the
        // modes, as LevelFilters checks.
        m_manager.m_update_filter = KC_LEVEL_AT_LEAST;
        m_manager.m_draw_filter = KC_LEVEL_AT_LEAST;
        m_manager.fResetLevels();
    }

    // Keeps only the entries for one message number, in logged order, so tests can compare
    // visiting orders as plain id lists.
    std::vector<int> fIds(int number) const
    {
        std::vector<int> ids;
        for (auto [message, id] : m_log)
            if (message == number)
                ids.push_back(id);
        return ids;
    }
};
} // namespace

// Keys 1, 3, 2 are added in that order. The first update still visits 1, 3, 2, so sorting happens
// after the pass. The second sees the list in falling key order, 3, 2, 1, and drawing walks that
// list backwards, giving 1, 2, 3.
TEST_F(KC_BASE_MANAGER_TEST, UpdateSortsAfterThePassAndDrawGoesBackToFront)
{
    m_manager.fAdd(new LOGGING_BOT(1, 1, &m_log));
    m_manager.fAdd(new LOGGING_BOT(3, 3, &m_log));
    m_manager.fAdd(new LOGGING_BOT(2, 2, &m_log));
    EXPECT_EQ(m_manager.fUpdate(), 0);
    EXPECT_EQ(fIds(KC_MSG_UPDATE), (std::vector<int>{1, 3, 2}));
    m_log.clear();
    m_manager.fUpdate();
    EXPECT_EQ(fIds(KC_MSG_UPDATE), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(m_manager.fDraw(), 0);
    EXPECT_EQ(fIds(KC_MSG_DRAW), (std::vector<int>{1, 2, 3}));
    // The flag is still set after fDraw has returned.
    EXPECT_TRUE(m_manager.m_in_draw_pass);
}

// Keys 3, 2, 1 are already in falling order. Member 2 answers KC_BASE_FINISHED and is deleted, yet
// member 3 after it is still updated.
TEST_F(KC_BASE_MANAGER_TEST, FinishedMembersAreDeletedAndStopEndsThePass)
{
    m_manager.fAdd(new LOGGING_BOT(1, 3, &m_log));
    m_manager.fAdd(new LOGGING_BOT(2, 2, &m_log, KC_BASE_FINISHED));
    m_manager.fAdd(new LOGGING_BOT(3, 1, &m_log));
    m_manager.fUpdate();
    EXPECT_EQ(fIds(KC_MSG_UPDATE), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(m_manager.fGetCount(), 2u);

    m_log.clear();
    // Index 0 holds member 1, because its key 3 is the largest.
    static_cast<LOGGING_BOT*>(m_manager.fGetMember(0))->m_answer = KC_BASE_STOP_PASS;
    EXPECT_EQ(m_manager.fUpdate(), KC_BASE_STOP_PASS);
    EXPECT_EQ(fIds(KC_MSG_UPDATE), (std::vector<int>{1}));
    m_log.clear();
    EXPECT_EQ(m_manager.fDraw(), KC_BASE_STOP_PASS); // drawn last to first: 3, then 1 stops
    EXPECT_EQ(fIds(KC_MSG_DRAW), (std::vector<int>{3, 1}));
}

TEST_F(KC_BASE_MANAGER_TEST, LevelFilters)
{
    float value = 0;
    // The sleep behaviour has draw level 0, so the default draw filter leaves it out. The two
    // logging members, drawn back to front, log 1 then 2.
    KC_BOT_SLEEP* sleep = new KC_BOT_SLEEP(&value, nullptr, 10, 0); // draw level 0
    m_manager.fAdd(sleep);
    LOGGING_BOT* two = new LOGGING_BOT(2, 0, &m_log);
    // With the equal filter and reference 2 set below, level 2 is the only level that passes.
    two->m_update_level = 2;
    m_manager.fAdd(two);
    m_manager.fAdd(new LOGGING_BOT(1, 0, &m_log));

    kcFRAME_TIME = 1;
    m_manager.fDraw();
    EXPECT_EQ(fIds(KC_MSG_DRAW), (std::vector<int>{1, 2})); // the sleep gets no message 2

    m_manager.m_update_filter = KC_LEVEL_EQUAL;
    m_manager.m_update_reference = 2;
    m_manager.fUpdate();
    EXPECT_EQ(fIds(KC_MSG_UPDATE), (std::vector<int>{2}));
    EXPECT_FLOAT_EQ(sleep->m_time_left, 10); // level 1: not updated

    struct CASE
    {
        int32_t mode;
        uint8_t level, reference;
        bool passes;
    } cases[] = {{2, 1, 1, true}, {2, 2, 1, false}, {3, 1, 2, false}, {5, 0, 1, false},
                 {5, 2, 1, true}, {6, 1, 1, false}, {6, 0, 1, true},  {9, 0, 200, true}};
    // Each row calls fLevelPasses directly with a raw mode number, a level and a reference. The
    // mode is streamed into the failure message to identify the row.
    for (const CASE& c : cases)
        EXPECT_EQ(fLevelPasses(c.level, c.mode, c.reference), c.passes) << c.mode;
    m_manager.fResetLevels();
    EXPECT_EQ(m_manager.m_update_reference, 1);
    EXPECT_EQ(m_manager.m_update_filter, KC_LEVEL_EQUAL); // the modes stay
}

TEST_F(KC_BASE_MANAGER_TEST, BroadcastsAndLookups)
{
    // All three share the name "logging" until b is renamed. a and b keep the default tag that
    // fTagValue('n', 'o', 'i', 'd') matches, and c gets its own tag.
    LOGGING_BOT* a = new LOGGING_BOT(1, 0, &m_log, 5);
    LOGGING_BOT* b = new LOGGING_BOT(2, 0, &m_log, KC_BASE_FINISHED);
    LOGGING_BOT* c = new LOGGING_BOT(3, 0, &m_log, 7);
    b->m_name = "second";
    b->m_last_name = "later";
    fMakeTag(c->m_tag, 't', 'a', 'g', '3');
    for (KC_BASE* bot : {static_cast<KC_BASE*>(a), static_cast<KC_BASE*>(b), static_cast<KC_BASE*>(c)})
        m_manager.fAdd(bot);

    EXPECT_EQ(m_manager.fSendMessage(50, 0, 0, 0, 0), 7); // the last answer
    EXPECT_EQ(m_log.size(), 3u);
    // A name that matches nobody answers 0. Selecting by last name reaches only b, and selecting
    // by tag reaches only c, so each call returns that member's answer. No broadcast removes b,
    // although it answers KC_BASE_FINISHED.
    EXPECT_EQ(m_manager.fSendMessage(50, 0, 0, 0, 0, "nobody"), 0);
    EXPECT_EQ(m_manager.fSendMessage(50, 0, 0, 0, 0, nullptr, "later"), KC_BASE_FINISHED);
    EXPECT_EQ(m_manager.fSendMessage(50, 0, 0, 0, 0, nullptr, nullptr, fTagValue('t', 'a', 'g', '3')), 7);
    EXPECT_EQ(m_manager.fSendMessage(50, 0, 0, 0, 0, nullptr, nullptr, 0, 1), 0);
    EXPECT_EQ(m_manager.fGetCount(), 3u); // nothing removed

    EXPECT_EQ(m_manager.fFindByName("second"), b);
    EXPECT_EQ(m_manager.fFindByTag(fTagValue('t', 'a', 'g', '3')), c);
    // a and b both carry the default tag, and the lookup returns a, the first of them in list
    // order.
    EXPECT_EQ(m_manager.fFindByTag(fTagValue('n', 'o', 'i', 'd')), a);
    EXPECT_EQ(m_manager.fFindByName("absent"), nullptr);

    // fDispatch returns one count per member reached. Unlike fSendMessage, it deletes b for
    // answering KC_BASE_FINISHED. Once a answers KC_BASE_STOP_PASS, the next dispatch ends at a
    // and returns 1.
    EXPECT_EQ(m_manager.fDispatch(50, 0, 0, 0, 0), 3);
    EXPECT_EQ(m_manager.fGetCount(), 2u); // b answered -113
    a->m_answer = KC_BASE_STOP_PASS;
    EXPECT_EQ(m_manager.fDispatch(50, 0, 0, 0, 0), 1);

    EXPECT_EQ(m_manager.fDetach("absent"), nullptr);
    // A matching name with a wrong last name finds nothing.
    EXPECT_EQ(m_manager.fDetach("logging", "wrong"), nullptr);
    a->m_spare = 9;
    // Detaching hands the member back undeleted with m_spare reset to 0, and the caller must
    // delete it.
    EXPECT_EQ(m_manager.fDetach("logging", "", fTagValue('n', 'o', 'i', 'd')), a);
    EXPECT_EQ(a->m_spare, 0);
    delete a;

    // Only c is left now: b was deleted by the dispatch and a was detached. Removing by c's tag
    // deletes it, and passes over the empty list answer 0.
    m_manager.fRemove("logging", 0); // tag 0 matches only a member with tag 0
    EXPECT_EQ(m_manager.fGetCount(), 1u);
    m_manager.fRemove("logging", fTagValue('t', 'a', 'g', '3'));
    EXPECT_EQ(m_manager.fGetCount(), 0u);
    EXPECT_EQ(m_manager.fUpdate(), 0);
    EXPECT_EQ(m_manager.fDraw(), 0);
}

TEST_F(KC_BASE_MANAGER_TEST, NullIsRefusedAndSortingOrdersByKeyOnly)
{
    // fAdd ignores null, both on an empty list and between real members.
    m_manager.fAdd(nullptr);
    EXPECT_EQ(m_manager.fGetCount(), 0u);
    for (int id = 1; id <= 20; ++id)
    {
        m_manager.fAdd(nullptr);
        // The keys (id * 7) % 20 take each value from 0 to 19 once; ids 1, 2, 3 get 7, 14, 1.
        // After fSort every neighbouring pair must be non-increasing.
        m_manager.fAdd(new LOGGING_BOT(id, static_cast<float>((id * 7) % 20), &m_log));
    }
    ASSERT_EQ(m_manager.fGetCount(), 20u);
    m_manager.fSort();
    for (size_t i = 1; i < m_manager.fGetCount(); ++i)
        EXPECT_GE(m_manager.fGetMember(i - 1)->m_sort_key, m_manager.fGetMember(i)->m_sort_key) << i;
    EXPECT_EQ(m_manager.fUpdate(), 0);
    EXPECT_EQ(fIds(KC_MSG_UPDATE).size(), 20u);
}

TEST_F(KC_BASE_MANAGER_TEST, AMemberThatRemovesItselfAndFinishesCostsNoOtherMember)
{
    const uint32_t noTag = fTagValue('n', 'o', 'i', 'd');
    struct CASE
    {
        const char* what;
        bool dispatch; // else an update pass
        bool detach;   // else fRemove, which deletes it
    } cases[] = {{"update, removed", false, false},
                 {"update, detached", false, true},
                 {"dispatch, removed", true, false},
                 {"dispatch, detached", true, true}};
    // In every case the self-removing member sits first with key 3 and answers KC_BASE_FINISHED.
    // The manager must not delete it again, and must not skip members 2 and 3. When it is
    // detached, the unique_ptr owns it instead.
    for (const CASE& c : cases)
    {
        m_log.clear();
        // Declared inside the loop, so a detached member is deleted at the end of its own case.
        std::unique_ptr<KC_BASE> detached;
        HOOKED_BOT* self = new HOOKED_BOT(1, 3, &m_log, KC_BASE_FINISHED);
        self->m_name = "self";
        self->m_hooked_message = c.dispatch ? 50 : KC_MSG_UPDATE;
        self->m_hook = [&]
        {
            if (c.detach)
                detached.reset(m_manager.fDetach("self"));
            else
                m_manager.fRemove("self", noTag);
        };
        m_manager.fAdd(self);
        m_manager.fAdd(new LOGGING_BOT(2, 2, &m_log));
        m_manager.fAdd(new LOGGING_BOT(3, 1, &m_log));
        if (c.dispatch)
            EXPECT_EQ(m_manager.fDispatch(50, 0, 0, 0, 0), 3) << c.what;
        else
            EXPECT_EQ(m_manager.fUpdate(), 0) << c.what;
        EXPECT_EQ(fIds(c.dispatch ? 50 : KC_MSG_UPDATE), (std::vector<int>{1, 2, 3})) << c.what;
        ASSERT_EQ(m_manager.fGetCount(), 2u) << c.what;
        EXPECT_EQ(static_cast<LOGGING_BOT*>(m_manager.fGetMember(0))->m_id, 2) << c.what;
        // TearDown is called by hand so each case starts from an empty manager. gtest calls it
        // once more after the test, when the list is already empty.
        TearDown();
    }
}

TEST_F(KC_BASE_MANAGER_TEST, ADrawHandlerMayRemoveMembersStillToBeDrawn)
{
    std::unique_ptr<KC_BASE> first, second;
    m_manager.fAdd(new LOGGING_BOT(1, 3, &m_log));
    m_manager.fAdd(new LOGGING_BOT(2, 2, &m_log));
    HOOKED_BOT* last = new HOOKED_BOT(3, 1, &m_log);
    last->m_name = "last";
    last->m_hooked_message = KC_MSG_DRAW;
    // Drawing runs back to front, so last (key 1, added last) is drawn first. Its hook detaches
    // both "logging" members before their turn, one per fDetach call.
    last->m_hook = [&]
    {
        first.reset(m_manager.fDetach("logging"));
        second.reset(m_manager.fDetach("logging"));
    };
    m_manager.fAdd(last);
    EXPECT_EQ(m_manager.fDraw(), 0);
    EXPECT_EQ(fIds(KC_MSG_DRAW), (std::vector<int>{3})); // the two taken out are not drawn
    EXPECT_EQ(m_manager.fGetCount(), 1u);

    // Taking out a member already drawn neither skips nor repeats the rest.
    m_log.clear();
    last->m_hook = nullptr;
    HOOKED_BOT* top = new HOOKED_BOT(4, 9, &m_log);
    top->m_name = "top";
    top->m_hooked_message = KC_MSG_DRAW;
    top->m_hook = [&] { delete m_manager.fDetach("last"); };
    m_manager.fAdd(top);
    // The list holds last, top, 5 unsorted, since no update runs. Drawing visits 5, then top,
    // whose hook deletes last from index 0. Top then slides to index 0, so a plain backwards index
    // walk would draw it again; the expected 5, 4 shows neither a repeat nor a draw of the deleted
    // member.
    m_manager.fAdd(new LOGGING_BOT(5, 0, &m_log)); // unsorted: last, top, 5
    EXPECT_EQ(m_manager.fDraw(), 0);
    EXPECT_EQ(fIds(KC_MSG_DRAW), (std::vector<int>{5, 4}));
}
