// The progress base (clamping, ratio, the FILLED rule) and the row and column layouts.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/ks_transform3.h"
#include "engine/gui/kc_baseprogress.h"
#include "engine/gui/kc_gui_hbox_layout.h"
#include "engine/gui/kc_gui_vbox_layout.h"
#include "gui_test_support.h"

using namespace KEL;

namespace
{
// Counts how often the base asks for a refresh, and still applies the filled rule there so the
// FILLED callback tests behave as they would on a real bar.
class COUNTING_BAR : public KC_BASEPROGRESS
{
  public:
    using KC_BASEPROGRESS::KC_BASEPROGRESS;
    void fRefresh() override
    {
        ++m_refreshes;
        fApplyFilledRule();
    }
    int m_refreshes = 0;
};

// A widget of a fixed size.
class BLOCK : public KC_GUI_OBJECT
{
  public:
    // Reports a constant size to the layouts, with no texture behind it.
    BLOCK(float w, float h) : KC_GUI_OBJECT(0), m_w(w), m_h(h) {}
    float fGetWidth() override { return m_w; }
    float fGetHeight() override { return m_h; }
    float m_w, m_h;
};
} // namespace

// The ratio is the value's distance from the minimum divided by the range, for example 75 in
// 50..100 gives 0.5. Setting the range alone never refreshes, so each row expects one refresh,
// from fSetValue. An empty range and NaN both yield ratio 0 rather than NaN.
TEST(BaseProgressTest, ValueClampingTable)
{
    struct ROW
    {
        float min, max, value;
        float held, ratio;
        bool filled;
    };
    const ROW rows[] = {
        {0, 100, 150, 100, 1.0f, true},
        {0, 100, -5, 0, 0.0f, false},
        {50, 100, 75, 75, 0.5f, false},
        {50, 100, 100, 100, 1.0f, true},
        {50, 100, 10, 50, 0.0f, false},
        {0, 10, 2.5f, 2.5f, 0.25f, false},
        // An empty range: the value is the minimum and nothing divides by zero.
        {20, 20, 30, 20, 0.0f, false},
        // Not a number: read as the minimum.
        {10, 30, NAN, 10, 0.0f, false},
    };
    for (const ROW& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.min << ".." << row.max << " <- " << row.value);
        COUNTING_BAR bar(1);
        bar.fSetRange(row.min, row.max);
        EXPECT_EQ(bar.m_refreshes, 0);
        bar.fSetValue(row.value);
        EXPECT_FLOAT_EQ(bar.fGetValue(), row.held);
        EXPECT_FLOAT_EQ(bar.fGetRatio(), row.ratio);
        EXPECT_FLOAT_EQ(bar.fGetPercent(), row.ratio * 100);
        EXPECT_EQ(bar.fIsFilled(), row.filled);
        EXPECT_EQ(bar.m_refreshes, 1);
        EXPECT_FALSE(std::isnan(bar.fGetRatio()));
    }
}

// On the range 40..80 the value is 40 plus the ratio times 40, so 50 percent gives 60. The default
// bar then reaches 30 + 20 = 50 percent, and adding -60 from there clamps the value at the minimum
// 0.
TEST(BaseProgressTest, PercentClampingTable)
{
    struct ROW
    {
        float percent, ratio, value;
    };
    const ROW rows[] = {{120, 1.0f, 80}, {-3, 0.0f, 40}, {50, 0.5f, 60}, {100, 1.0f, 80}, {NAN, 0.0f, 40}};
    for (const ROW& row : rows)
    {
        COUNTING_BAR bar(1, 40, 80);
        EXPECT_FLOAT_EQ(bar.fGetValue(), 40);
        bar.fSetPercent(row.percent);
        EXPECT_FLOAT_EQ(bar.fGetRatio(), row.ratio);
        EXPECT_FLOAT_EQ(bar.fGetValue(), row.value);
        EXPECT_EQ(bar.fIsFilled(), row.ratio >= 1.0f);
    }
    COUNTING_BAR bar(1);
    bar.fSetPercent(30);
    bar.fAddPercent(20);
    EXPECT_FLOAT_EQ(bar.fGetPercent(), 50);
    bar.fAddValue(-60);
    EXPECT_FLOAT_EQ(bar.fGetValue(), 0);
}

// On the default range, a value of 50 gives ratio 0.5. Widening the range to 0..200 keeps that
// ratio and triggers no further refresh.
TEST(BaseProgressTest, SetRangeAloneKeepsTheRatio)
{
    COUNTING_BAR bar(1);
    bar.fSetValue(50);
    bar.fSetRange(0, 200);
    EXPECT_FLOAT_EQ(bar.fGetRatio(), 0.5f);
    EXPECT_EQ(bar.m_refreshes, 1);
}

// FILLED fires only on the step from not-filled to filled: repeats at 100 and 120 are silent,
// while falling to 99 or 0 re-arms it. fSetValue(100) counts as a rise just as fSetPercent does.
TEST(BaseProgressTest, FilledFiresOncePerRise)
{
    GUI_TEST::CALLBACK_LOG log;
    COUNTING_BAR bar(1);
    bar.fSetOnFilled(log.fMake("FILLED"));
    bar.fSetPercent(100);
    bar.fSetPercent(100);
    bar.fSetValue(120);
    EXPECT_EQ(log.fCount("FILLED"), 1u);
    ASSERT_EQ(log.m_entries.size(), 1u);
    EXPECT_EQ(log.m_entries[0].m_argument, reinterpret_cast<intptr_t>(&bar));
    bar.fSetPercent(99);
    bar.fSetPercent(100);
    EXPECT_EQ(log.fCount("FILLED"), 2u);
    bar.fSetPercent(0);
    bar.fSetValue(100);
    EXPECT_EQ(log.fCount("FILLED"), 3u);
}

namespace
{
// expected holds each of the three children's x and y positions, relative to the layout's centre.
struct PLACEMENT
{
    const char* name;
    bool evenly;
    int32_t alignment;
    float spacing;
    int32_t childAlignment;
    float expected[3][2];
};
} // namespace

// Three 60-wide children use 180 of the 300. In the even rows the 120 left over makes four gaps of
// 30: -150 + 30 + 30 = -90, then 0, then 90. In the spaced row each child gets 10 before it: -110,
// -40, 30. Top and bottom offsets are 50 - 20 = 30.
TEST(LayoutTest, RowPlacementTable)
{
    // A row 300 x 100 with three children 60 x 40.
    const PLACEMENT rows[] = {
        {"even", true, 0, 0, 0, {{-90, 0}, {0, 0}, {90, 0}}},
        {"spaced", false, 0, 10, 0, {{-110, 0}, {-40, 0}, {30, 0}}},
        {"even from the right", true, 8, 0, 0, {{90, 0}, {0, 0}, {-90, 0}}},
        {"top", true, 0, 0, 5, {{-90, -30}, {0, -30}, {90, -30}}},
        {"bottom", true, 0, 0, 4, {{-90, 30}, {0, 30}, {90, 30}}},
    };
    for (const PLACEMENT& p : rows)
    {
        SCOPED_TRACE(p.name);
        KC_GUI_HBOX_LAYOUT row(1, 300, 100, p.evenly, p.alignment);
        BLOCK* blocks[3];
        for (auto& b : blocks)
        {
            b = new BLOCK(60, 40);
            ASSERT_TRUE(row.fAddChild(b, p.childAlignment, p.spacing));
        }
        EXPECT_FLOAT_EQ(row.fGetUsedWidth(), 180);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_FLOAT_EQ(blocks[i]->fGetPosition().x, p.expected[i][0]) << i;
            EXPECT_FLOAT_EQ(blocks[i]->fGetPosition().y, p.expected[i][1]) << i;
        }
        row.fClearChildren();
    }
}

// The same arithmetic along y: three 60-tall children in a 300 column, with x offsets of 50 - 20 =
// 30 for the left and right rows.
TEST(LayoutTest, ColumnPlacementTable)
{
    // A column 100 x 300 with three children 40 x 60.
    const PLACEMENT columns[] = {
        {"even", true, 0, 0, 0, {{0, -90}, {0, 0}, {0, 90}}},
        {"spaced", false, 0, 10, 0, {{0, -110}, {0, -40}, {0, 30}}},
        {"even from the bottom", true, 6, 0, 0, {{0, 90}, {0, 0}, {0, -90}}},
        {"left", true, 0, 0, 7, {{-30, -90}, {-30, 0}, {-30, 90}}},
        {"right", true, 0, 0, 2, {{30, -90}, {30, 0}, {30, 90}}},
    };
    for (const PLACEMENT& p : columns)
    {
        SCOPED_TRACE(p.name);
        KC_GUI_VBOX_LAYOUT column(1, 100, 300, p.evenly, p.alignment);
        BLOCK* blocks[3];
        for (auto& b : blocks)
        {
            b = new BLOCK(40, 60);
            ASSERT_TRUE(column.fAddChild(b, p.childAlignment, p.spacing));
        }
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_FLOAT_EQ(blocks[i]->fGetPosition().x, p.expected[i][0]) << i;
            EXPECT_FLOAT_EQ(blocks[i]->fGetPosition().y, p.expected[i][1]) << i;
        }
        column.fClearChildren();
    }
}

// A child wider than the row (320 against 300) is refused and not added, while exactly 300 fits.
// Quarter turns swap a child's extents and a half turn keeps them.
TEST(LayoutTest, FitRuleAndRotatedChildren)
{
    KC_GUI_HBOX_LAYOUT row(1, 300, 100, true, 0);
    BLOCK wide(320, 10);
    EXPECT_FALSE(row.fAddChild(&wide, 0, 0));
    EXPECT_TRUE(row.fGetChildren().empty());
    auto* exact = new BLOCK(300, 10);
    EXPECT_TRUE(row.fAddChild(exact, 0, 0));
    row.fRemoveChild(exact);
    EXPECT_FLOAT_EQ(row.fGetUsedWidth(), 0);

    // Turned a quarter either way, a child is measured by its height along the row.
    for (float angle : {float(M_PI / 2), float(-M_PI / 2), float(M_PI)})
    {
        SCOPED_TRACE(angle);
        auto* turned = new BLOCK(90, 20);
        turned->fGetTransform()->fSetAngle(angle);
        ASSERT_TRUE(row.fAddChild(turned, 0, 0));
        const bool quarter = std::fabs(std::fabs(angle) - float(M_PI / 2)) < 1e-3f;
        EXPECT_NEAR(row.fGetUsedWidth(), quarter ? 20 : 90, 1e-3);
        EXPECT_NEAR(row.fGetUsedHeight(), quarter ? 90 : 20, 1e-3);
        EXPECT_GE(row.fGetUsedWidth(), 0) << "never a negative extent";
        row.fRemoveChild(turned);
        EXPECT_NEAR(row.fGetUsedWidth(), 0, 1e-3);
    }
    // 150 tall turned a quarter is 150 wide and 90 tall: it fits a 300 x 100 row.
    auto* tall = new BLOCK(90, 150);
    tall->fGetTransform()->fSetAngle(float(-M_PI / 2));
    EXPECT_TRUE(row.fAddChild(tall, 0, 0));
    row.fClearChildren();
}

// The hidden child still takes one share of the gaps but adds no width, so the gap is 30 and its
// own position 7,7 is left alone.
TEST(LayoutTest, InvisibleChildKeepsItsShareButTakesNoRoom)
{
    KC_GUI_HBOX_LAYOUT row(1, 300, 100, true, 0);
    auto* a = new BLOCK(60, 40);
    auto* hidden = new BLOCK(60, 40);
    auto* c = new BLOCK(60, 40);
    hidden->fSetVisible(false);
    row.fAddChild(a, 0, 0);
    row.fAddChild(hidden, 0, 0);
    hidden->fSetPosition(7, 7, 0);
    row.fAddChild(c, 0, 0);
    EXPECT_FLOAT_EQ(a->fGetPosition().x, -90);
    EXPECT_FLOAT_EQ(c->fGetPosition().x, 0) << "gap 30: -150 + (30 + 30) + 30 + (30 + 30)";
    EXPECT_FLOAT_EQ(hidden->fGetPosition().x, 7);
    EXPECT_EQ(row.fIndexOf(c), 2);
    BLOCK stranger(1, 1);
    EXPECT_EQ(row.fIndexOf(&stranger), -1);
    // Removing a widget that is not a child leaves the three children in place.
    row.fRemoveChild(&stranger);
    EXPECT_EQ(row.fGetChildren().size(), 3u);
    // With two visible children the gap is (300 - 120) / 3 = 60: a goes to -60 and c to 60.
    row.fRemoveChildAt(1);
    EXPECT_FLOAT_EQ(c->fGetPosition().x, 60) << "two children: gap 60";
    // The width is not allowed below the 120 the children use.
    row.fSetWidth(10);
    EXPECT_FLOAT_EQ(row.fGetWidth(), 120) << "not below the used width";
    row.fClearChildren();
}
