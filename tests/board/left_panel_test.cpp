// The side panel's bonus ring reading a player's bonuses, which an old or
// hand-edited players file may leave short or with a bonus that needs no
// charge.
#include <gtest/gtest.h>

#include "game/board/left_panel.h"
#include "game/data/player_profile.h"
#include "support/test_support.h"

TEST(LEFT_PANEL_BONUS_RING, ReadsTheShuffleChargeOnlyWhenTheProfileHoldsIt)
{
    const std::string folder = TEST_SUPPORT::fMakeTempFolder("left_panel_ring");
    PLAYER_PROFILE profile(folder + "/player.xml", L"Ann");
    ASSERT_GE(profile.bonuses.size(), 2u);
    profile.bonuses[1].recover = 4;
    profile.bonuses[1].charge = 3;
    EXPECT_FLOAT_EQ(LEFT_PANEL::fBonusPercent(&profile), 75.0f);

    struct CASE
    {
        int32_t charge;
        int32_t recover;
        float percent;
    };
    const CASE cases[] = {{0, 5, 0.0f},   {5, 5, 100.0f},  {50, 5, 100.0f},      {-1, 5, 0.0f},
                          {0, 0, 100.0f}, {3, -2, 100.0f}, {1, 3, 100.0f / 3.0f}};
    for (const CASE& c : cases)
    {
        profile.bonuses[1].charge = c.charge;
        profile.bonuses[1].recover = c.recover;
        EXPECT_FLOAT_EQ(LEFT_PANEL::fBonusPercent(&profile), c.percent) << c.charge << " / " << c.recover;
    }

    // Fewer than two bonuses, or no player: an empty ring.
    profile.bonuses.resize(1, PLAYER_BONUS(0, 0));
    EXPECT_FLOAT_EQ(LEFT_PANEL::fBonusPercent(&profile), 0.0f);
    profile.bonuses.clear();
    EXPECT_FLOAT_EQ(LEFT_PANEL::fBonusPercent(&profile), 0.0f);
    EXPECT_FLOAT_EQ(LEFT_PANEL::fBonusPercent(nullptr), 0.0f);
}
