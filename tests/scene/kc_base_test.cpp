/*
 * Tests KC_BASE defaults, the tag helpers and the list helpers fUpdateBots, fSendMsg4ToBots and
 * fSendMessageToBots. SCRIPTED_BOT logs its id on KC_MSG_UPDATE and its negated id on KC_MSG_4,
 * answers a scripted value and counts its own destruction. The death counter lets a test tell a
 * member deleted by a helper from one merely left in or out of the list.
 */
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "engine/scene/kc_base.h"
#include "engine/scene/kc_bot_sleep.h"
#include "scene_test_support.h"

using namespace KEL;
using namespace SCENE_TEST;

namespace
{
// A behaviour that answers a scripted result to message 1 and records who was updated.
class SCRIPTED_BOT : public KC_BASE
{
  public:
    SCRIPTED_BOT(int id, std::vector<int>* log, int answer = 0, int* deaths = nullptr)
        : m_id(id), m_log(log), m_answer(answer), m_deaths(deaths)
    {
    }
    ~SCRIPTED_BOT() override
    {
        if (m_deaths)
            ++*m_deaths;
    }
    int message(int number, intptr_t, intptr_t, intptr_t, intptr_t) override
    {
        // Other numbers answer 0 without logging, so only the two messages under test leave a
        // trace.
        if (number != KC_MSG_UPDATE && number != KC_MSG_4)
            return 0;
        m_log->push_back(number == KC_MSG_4 ? -m_id : m_id);
        return m_answer;
    }

    int m_id;
    std::vector<int>* m_log;
    int m_answer;
    int* m_deaths;
};
} // namespace

TEST(KC_BASE, DefaultsAndTags)
{
    std::vector<int> log;
    SCRIPTED_BOT bot(1, &log);
    EXPECT_TRUE(bot.fIsName("nonamed"));
    EXPECT_TRUE(bot.fIsLastName("nolastname"));
    EXPECT_FALSE(bot.fIsName(nullptr));
    EXPECT_EQ(bot.m_update_level, 1);
    EXPECT_EQ(bot.m_draw_level, 1);
    EXPECT_EQ(bot.m_sort_key, 0.0f);
    EXPECT_EQ(bot.fGetTag(), 0x64696F6Eu);
    EXPECT_TRUE(bot.fIsTag(fTagValue('n', 'o', 'i', 'd')));
    // Each tag differs from the default in a single character position, so failing all four shows
    // that every byte is compared.
    const uint32_t oneCharacterOff[] = {fTagValue('m', 'o', 'i', 'd'), fTagValue('n', 'p', 'i', 'd'),
                                        fTagValue('n', 'o', 'j', 'd'), fTagValue('n', 'o', 'i', 'e')};
    for (uint32_t tag : oneCharacterOff)
        EXPECT_FALSE(bot.fIsTag(tag)) << std::hex << tag;
    char tag[4];
    EXPECT_EQ(fMakeTag(tag, 'a', 'b', 'c', 'd'), tag);
    EXPECT_EQ(tag[3], 'd');
    fMakeTag(bot.m_tag, 'a', 'b', 'c', 'd');
    EXPECT_EQ(bot.fGetTag(), 0x64636261u);

    EXPECT_EQ(fWordToFloat(fFloatToWord(-2.5f)), -2.5f);
    // Pins the exact bit pattern of the shared sort key. The line above checks that fFloatToWord
    // and fWordToFloat keep a negative value intact.
    EXPECT_EQ(std::bit_cast<uint32_t>(kcBOT_SORT_KEY), 0x7F7FC99Eu);
}

TEST(KC_BASE, UpdateListDeletesFinishedBehavioursAndGoesOn)
{
    struct CASE
    {
        std::vector<int> answers;
        std::vector<int> updated;
        size_t left;
    } cases[] = {
        {{KC_BASE_FINISHED, 0}, {1, 2}, 1},
        {{KC_BASE_FINISHED, KC_BASE_FINISHED, KC_BASE_FINISHED}, {1, 2, 3}, 0},
        {{0, KC_BASE_STOP_PASS, 0}, {1, 2, 3}, 3}, // -109 does not stop a plain list
        {{0, KC_BASE_FINISHED, 1}, {1, 2, 3}, 2},
    };
    // Each row gives the answers, the ids expected in the log and the members left. Deaths must
    // equal the members removed, which shows finished members are deleted while the rest are still
    // visited.
    for (const CASE& c : cases)
    {
        std::vector<int> log;
        int deaths = 0;
        KC_BOT_LIST list;
        for (size_t i = 0; i < c.answers.size(); ++i)
            list.push_back(new SCRIPTED_BOT(int(i) + 1, &log, c.answers[i], &deaths));
        fUpdateBots(&list);
        EXPECT_EQ(log, c.updated);
        EXPECT_EQ(list.size(), c.left);
        EXPECT_EQ(deaths, int(c.answers.size() - c.left));
        // The survivors are still owned by the test and are deleted here.
        for (KC_BASE* bot : list)
            delete bot;
    }
    // All three helpers accept a null list.
    fUpdateBots(nullptr);
    fSendMsg4ToBots(nullptr);
    fSendMessageToBots(nullptr, 1);
}

TEST(KC_BASE, BroadcastsReachEveryElementAndRemoveNothing)
{
    std::vector<int> log;
    // a and b live on the stack, so these broadcasts must not delete them. Both answer
    // KC_BASE_FINISHED, and the list still holds two afterwards.
    SCRIPTED_BOT a(1, &log, KC_BASE_FINISHED), b(2, &log, KC_BASE_FINISHED);
    KC_BOT_LIST list = {&a, &b};
    fSendMsg4ToBots(&list);
    fSendMessageToBots(&list, KC_MSG_UPDATE);
    EXPECT_EQ(log, (std::vector<int>{-1, -2, 1, 2}));
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(a.fSendMsg4(), KC_BASE_FINISHED);
}

TEST(KC_BASE, UnhandledMessagesAnswerZeroAndChangeNothing)
{
    float target = 1.0f;
    KC_BOT_SLEEP sleep(&target, nullptr, 0.5f, 7.0f);
    EXPECT_EQ(sleep.m_draw_level, 0);
    EXPECT_EQ(sleep.m_sort_key, kcBOT_SORT_KEY);
    // The sleep behaviour handles none of these numbers. Each answers 0, and neither the time left
    // nor the target changes.
    for (int number : {2, 4, 12, 27, 99, -1})
        EXPECT_EQ(sleep.message(number, 1, 2, 3, 4), 0) << number;
    EXPECT_EQ(sleep.m_time_left, 0.5f);
    EXPECT_EQ(target, 1.0f);
}

TEST(KC_BASE, FinishCallbackCanBeReplacedAndCleared)
{
    FIRE_COUNTER first, second;
    KC_BOT_SLEEP sleep(nullptr, &first.m_callback, 0.0f, 0.0f);
    // fAttach replaces the callback given at construction, so only the second counter fires when
    // the zero-length sleep finishes.
    fAttach(sleep, second);
    EXPECT_EQ(fTick(sleep, 0.1f), KC_BASE_FINISHED);
    EXPECT_EQ(first.m_count, 0);
    EXPECT_EQ(second.m_count, 1);

    KC_BOT_SLEEP cleared(nullptr, &first.m_callback, 0.0f, 0.0f);
    // Sending this message with all-zero arguments clears the callback, so finishing fires
    // nothing.
    cleared.message(KC_MSG_SET_FINISH_CALLBACK, 0, 0, 0, 0);
    EXPECT_EQ(fTick(cleared, 0.1f), KC_BASE_FINISHED);
    EXPECT_EQ(first.m_count, 0);
}
