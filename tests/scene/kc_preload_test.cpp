/*
 * Tests KC_PRELOAD, which takes one name from its list per update. Each update advances the index
 * and refreshes an optional progress widget, and the finish hook fires once after the last name.
 * COUNTING_PROGRESS stands in for a widget and counts its refreshes and draws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/kc_baseprogress.h"
#include "engine/scene/kc_preload.h"
#include "scene_test_support.h"

using namespace KEL;
using namespace SCENE_TEST;

namespace
{
// A progress widget that counts its refreshes and draws.
class COUNTING_PROGRESS : public KC_BASEPROGRESS
{
  public:
    COUNTING_PROGRESS() : KC_BASEPROGRESS(7) {}
    void fRefresh() override { ++m_refreshes; }
    void fDraw() override { ++m_draws; }
    int m_refreshes = 0;
    int m_draws = 0;
};
} // namespace

TEST(KC_PRELOAD, TakesOneNamePerUpdateAndFiresOnTheLast)
{
    FIRE_COUNTER counter;
    // No progress widget: the preload still creates its loader, stays unnamed and updates at level
    // 1.
    KC_PRELOAD preload({"a.png", "b.xml", "c.ogg"}, nullptr);
    preload.m_finish_hook = &counter.m_callback;
    EXPECT_NE(preload.fGetLoader(), nullptr);
    EXPECT_TRUE(preload.fIsName("nonamed"));
    EXPECT_EQ(preload.m_update_level, 1);

    // The index stops at the count of 3 and the hook fires only on the update that takes the last
    // name.
    const int expectedIndex[] = {1, 2, 3, 3, 3};
    const int expectedFires[] = {0, 0, 1, 1, 1};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(preload.fUpdate(), 1);
        EXPECT_EQ(preload.fGetIndex(), expectedIndex[i]) << i;
        EXPECT_EQ(counter.m_count, expectedFires[i]) << i;
    }
    EXPECT_TRUE(preload.fIsFinished());
}

TEST(KC_PRELOAD, EmptyListFinishesWithoutReadingAName)
{
    FIRE_COUNTER counter;
    // An empty list finishes on its first update with index 0. Later updates do not fire the hook
    // again.
    KC_PRELOAD preload({}, nullptr);
    preload.m_finish_hook = &counter.m_callback;
    EXPECT_EQ(preload.fUpdate(), 1);
    EXPECT_TRUE(preload.fIsFinished());
    EXPECT_EQ(preload.fGetIndex(), 0);
    EXPECT_EQ(counter.m_count, 1);
    EXPECT_EQ(preload.fUpdate(), 1);
    EXPECT_EQ(counter.m_count, 1);
}

TEST(KC_PRELOAD, EveryMessageAnswersOne)
{
    KC_PRELOAD preload({"one"}, nullptr);
    for (int number : {2, 4, 12, 27, 39, 1000})
        EXPECT_EQ(preload.message(number, fFloatToWord(3), fFloatToWord(4), 0, 0), 1) << number;
    EXPECT_EQ(preload.fGetIndex(), 0); // none of those was an update
    EXPECT_EQ(preload.message(KC_MSG_UPDATE, 0, 0, 0, 0), 1);
    EXPECT_TRUE(preload.fIsFinished());

    // Kept in a plain list it is never removed for having finished.
    KC_BOT_LIST list = {new KC_PRELOAD({"x"}, nullptr)};
    for (int i = 0; i < 3; ++i)
        fUpdateBots(&list);
    EXPECT_EQ(list.size(), 1u);
    delete list[0];
}

TEST(KC_PRELOAD, ProgressWidgetShowsTheNamesTaken)
{
    COUNTING_PROGRESS progress;
    KC_PRELOAD preload({"a", "b", "c", "d"}, &progress);
    // The widget's range is set from 0 to the number of names.
    EXPECT_EQ(progress.fGetMin(), 0);
    EXPECT_EQ(progress.fGetMax(), 4);
    for (int i = 1; i <= 4; ++i)
    {
        preload.fUpdate();
        EXPECT_EQ(progress.fGetValue(), i);
    }
    EXPECT_FLOAT_EQ(progress.fGetRatio(), 1.0f); // the full range once the last name is taken

    // Draw and position messages are passed to the widget; positions arrive as floats packed with
    // fFloatToWord.
    EXPECT_EQ(preload.message(KC_MSG_DRAW, 0, 0, 0, 0), 1);
    EXPECT_EQ(progress.m_draws, 1);
    EXPECT_EQ(preload.message(KC_MSG_SET_POSITION, fFloatToWord(12.5f), fFloatToWord(-3), 0, 0), 1);
    EXPECT_FLOAT_EQ(progress.fGetPosition().x, 12.5f);
    EXPECT_FLOAT_EQ(progress.fGetPosition().y, -3);
}
