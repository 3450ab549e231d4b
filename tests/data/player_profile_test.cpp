/*
 * Tests PLAYER_PROFILE without any players file: the defaults fResetPlayer gives a new player, the
 * bonus recovery table applied by fSetBonusThresholds, charging, and per-level best scores. Each
 * profile comes from fNewProfile, so no test depends on another's state.
 */
#include <gtest/gtest.h>

#include "game/data/player_profile.h"
#include "support/test_support.h"

namespace
{
// A profile of a new player, made without any players file.
PLAYER_PROFILE fNewProfile(const std::wstring& name = L"Ann")
{
    // An empty path and name: nothing is read, and players_file stays empty, as the first test
    // checks.
    PLAYER_PROFILE profile{std::string(), std::wstring()};
    profile.fResetPlayer(name);
    return profile;
}
} // namespace

TEST(PLAYER_PROFILE, NewPlayerDefaults)
{
    PLAYER_PROFILE profile = fNewProfile(L"Ann");
    EXPECT_EQ(profile.name, L"Ann");
    EXPECT_EQ(profile.players_file, "");
    EXPECT_EQ(profile.totalscore, 0);
    EXPECT_EQ(profile.money, 0);
    EXPECT_FLOAT_EQ(profile.XP, 0.0f);
    EXPECT_EQ(profile.ability_slots, 1);
    EXPECT_EQ(profile.bonus_slots, 1);
    EXPECT_EQ(profile.lastpack, 1);
    EXPECT_EQ(profile.lastlevel, 1);
    EXPECT_FLOAT_EQ(profile.sound_volume, 0.5f);
    EXPECT_FLOAT_EQ(profile.music_volume, 0.5f);
    EXPECT_TRUE(profile.custom_cursor);
    EXPECT_TRUE(profile.full_screen);
    EXPECT_TRUE(profile.tutorial_show);
    EXPECT_TRUE(profile.show_shop_msg);
    EXPECT_FALSE(profile.seen_start_comics);
    EXPECT_FALSE(profile.seen_end_comics);
    EXPECT_FALSE(profile.DoTilesShadowing);
    EXPECT_EQ(profile.tileset, "2");
    EXPECT_EQ(profile.sessionscount, 0);
    EXPECT_TRUE(profile.trophies.empty());
    EXPECT_TRUE(profile.levels_info.empty());
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(profile.bonus_slot_ids[i], 0);
        EXPECT_EQ(profile.ability_slot_ids[i], 0);
    }
    for (int open : profile.pack_open)
        EXPECT_EQ(open, 0);
    for (const auto& pack : profile.levels)
        for (int stars : pack)
            EXPECT_EQ(stars, -1);

    ASSERT_EQ(profile.bonuses.size(), 4u);
    // Bonus 2 and ability 3 start at improvement 1, and every other one at 0.
    const int bonus_impr[] = {0, 1, 0, 0};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(profile.bonuses[i].id, i + 1);
        EXPECT_EQ(profile.bonuses[i].impr, bonus_impr[i]);
        EXPECT_EQ(profile.bonuses[i].recover, 0);
        EXPECT_EQ(profile.bonuses[i].charge, 0);
        EXPECT_EQ(profile.bonuses[i].set, 0);
    }
    ASSERT_EQ(profile.abilities.size(), 4u);
    const int ability_impr[] = {0, 0, 1, 0};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(profile.abilities[i].id, i + 1);
        EXPECT_EQ(profile.abilities[i].impr, ability_impr[i]);
        EXPECT_EQ(profile.abilities[i].set, 0);
    }

    // The shuffle starts at improvement 1, which the threshold table prices
    // like improvement 0.
    profile.fSetBonusThresholds();
    // For each id these equal the table's improvement-0 column: bonus 1 gets 15, bonus 2
    // (improvement 1) gets 10, bonus 3 gets 4 and bonus 4 gets 8.
    const int recover[] = {15, 10, 4, 8};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(profile.bonuses[i].recover, recover[i]);
}

TEST(PLAYER_PROFILE, ResetClearsAnEarlierPlayer)
{
    PLAYER_PROFILE profile = fNewProfile(L"Ann");
    profile.money = 500;
    profile.trophies = {3, 4};
    profile.levels[2][5] = 3;
    profile.bonuses.clear();
    profile.levels_info.push_back({1, 1, 10});
    profile.players_file = "somewhere";
    // The reset also drops the file path, so a new player never inherits the earlier player's
    // file.
    profile.fResetPlayer(L"Bob");
    EXPECT_EQ(profile.name, L"Bob");
    EXPECT_EQ(profile.money, 0);
    EXPECT_TRUE(profile.trophies.empty());
    EXPECT_EQ(profile.levels[2][5], -1);
    EXPECT_EQ(profile.bonuses.size(), 4u);
    EXPECT_TRUE(profile.levels_info.empty());
    EXPECT_EQ(profile.players_file, "");
}

TEST(PLAYER_PROFILE, BonusThresholdTable)
{
    // Improvement levels 4, 3, 2 and the others (0, 1, 5, -1).
    struct ROW
    {
        int id;
        int recover[7];
    } rows[] = {{1, {10, 12, 13, 15, 15, 15, 15}},
                {2, {4, 6, 8, 10, 10, 10, 10}},
                {3, {1, 2, 3, 4, 4, 4, 4}},
                {4, {2, 4, 6, 8, 8, 8, 8}}};
    // Improvement 0, 1, 5 and -1 all price alike. For example, id 1 at improvement 5 gets 15, the
    // same as at improvement 0.
    const int improvements[7] = {4, 3, 2, 0, 1, 5, -1};
    for (const ROW& row : rows)
    {
        for (int i = 0; i < 7; ++i)
        {
            PLAYER_PROFILE profile = fNewProfile();
            profile.bonuses = {PLAYER_BONUS(row.id, improvements[i])};
            profile.fSetBonusThresholds();
            EXPECT_EQ(profile.bonuses[0].recover, row.recover[i])
                << "id " << row.id << " impr " << improvements[i];
        }
    }
    PLAYER_PROFILE unknown = fNewProfile();
    // Ids 7 and 0 are absent from the table, so their preset recover values must survive
    // untouched.
    unknown.bonuses = {PLAYER_BONUS(7, 4), PLAYER_BONUS(0, 2)};
    unknown.bonuses[0].recover = 33;
    unknown.bonuses[1].recover = 44;
    unknown.fSetBonusThresholds();
    EXPECT_EQ(unknown.bonuses[0].recover, 33);
    EXPECT_EQ(unknown.bonuses[1].recover, 44);
}

TEST(PLAYER_PROFILE, ChargingBonuses)
{
    PLAYER_PROFILE profile = fNewProfile();
    profile.bonuses = {PLAYER_BONUS(1, 0), PLAYER_BONUS(2, 0), PLAYER_BONUS(3, 0)};
    profile.bonuses[0].recover = 5;
    profile.bonuses[0].charge = 1;
    profile.bonuses[1].recover = 5;
    profile.bonuses[1].charge = 9;
    profile.bonuses[1].set = 1;
    profile.bonuses[2].recover = 4;
    profile.bonuses[2].charge = 3;
    // fChargeBonuses sets charge to recover only for bonuses with set non-zero. It does so even
    // downward: bonus 2 goes from 9 to 5.
    profile.fChargeBonuses();
    EXPECT_EQ(profile.bonuses[0].charge, 1); // set 0: untouched
    EXPECT_EQ(profile.bonuses[1].charge, 5); // set: recover, even from above
    // fAddCharge adds only where charge is below recover, and the sum is not clamped. Bonus 1 goes
    // 1 + 5 = 6, past its recover of 5, and bonus 3 goes 3 + 5 = 8.
    profile.fAddCharge(5);
    EXPECT_EQ(profile.bonuses[0].charge, 6);
    EXPECT_EQ(profile.bonuses[1].charge, 5); // already charged
    EXPECT_EQ(profile.bonuses[2].charge, 8); // no upper bound
}

TEST(PLAYER_PROFILE, BestScores)
{
    PLAYER_PROFILE profile = fNewProfile();
    // The first score for pack 1, level 3 adds one levels_info entry. Later scores for that level
    // update the same entry and keep the maximum.
    profile.fUpdateMaxScore(1, 3, 500);
    ASSERT_EQ(profile.levels_info.size(), 1u);
    struct STEP
    {
        int64_t score;
        int64_t best;
    } steps[] = {{400, 500}, {500, 500}, {900, 900}, {-5, 900}};
    for (const STEP& step : steps)
    {
        profile.fUpdateMaxScore(1, 3, step.score);
        EXPECT_EQ(profile.fGetMaxScore(1, 3), step.best);
    }
    EXPECT_EQ(profile.levels_info.size(), 1u);
    // A level never scored reports 0.
    EXPECT_EQ(profile.fGetMaxScore(1, 4), 0);
    // Five billion is beyond the 32-bit range, so scores are kept as 64-bit values: pack 1 sums to
    // 900 + 5000000000.
    profile.fUpdateMaxScore(1, 20, 5000000000LL);
    profile.fUpdateMaxScore(2, 1, 7);
    EXPECT_EQ(profile.fGetPackScore(1), 5000000900LL);
    EXPECT_EQ(profile.fGetPackScore(2), 7);
    // A pack with no scores sums to 0.
    EXPECT_EQ(profile.fGetPackScore(3), 0);
}
