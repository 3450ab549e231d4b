// The rank computation's rules: the player's rank from the catalogue, the
// experience bar, the average stars, which pack opens and why a locked pack
// is locked.
#include <gtest/gtest.h>

#include <cmath>

#include "game/screens/pack_ranks.h"

namespace
{
constexpr const char* kcRANKS = R"(<ranks>
    <rank title="Candidate" xp="0"/><rank title="Novice" xp="18"/><rank title="Experienced" xp="36"/>
    <rank title="Expert" xp="54"/><rank title="Master" xp="72"/><rank title="Grand Master" xp="90"/>
</ranks>)";

pugi::xml_node fRanks(pugi::xml_document& document, const char* text)
{
    document.load_string(text);
    return document.child("ranks");
}

PACK_RANKS::LEVEL_STARS fLevels(std::initializer_list<int32_t> first, int32_t rest = -1)
{
    PACK_RANKS::LEVEL_STARS levels;
    levels.fill(rest);
    size_t i = 0;
    for (int32_t stars : first)
        levels[i++] = stars;
    return levels;
}

TEST(PackRanks, StandingTable)
{
    pugi::xml_document document;
    const pugi::xml_node ranks = fRanks(document, kcRANKS);
    struct ROW
    {
        float experience;
        const char* title;
        int32_t xp, next_xp;
        float bar;
    };
    const ROW rows[] = {
        {0.0f, "Candidate", 0, 18, 0.0f},        {9.0f, "Candidate", 0, 18, 0.5f},
        {17.9f, "Candidate", 0, 18, 17.9f / 18}, {18.0f, "Novice", 18, 36, 0.0f},
        {40.5f, "Experienced", 36, 54, 0.25f},   {90.0f, "Grand Master", 90, 0, 1.0f},
        {500.0f, "Grand Master", 90, 0, 1.0f},
    };
    for (const ROW& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "experience " << row.experience);
        const PACK_RANKS::STANDING standing = PACK_RANKS::fFindStanding(ranks, row.experience);
        EXPECT_EQ(standing.title, row.title);
        EXPECT_EQ(standing.xp, row.xp);
        EXPECT_EQ(standing.next_xp, row.next_xp);
        EXPECT_EQ(standing.has_next, row.next_xp != 0);
        EXPECT_NEAR(PACK_RANKS::fBarFraction(row.experience, standing), row.bar, 1e-5);
    }
}

TEST(PackRanks, TheBarIsFullAtTheLastRankAndRanksOfEqualExperienceNeverDivideByZero)
{
    pugi::xml_document document;
    const pugi::xml_node ranks = fRanks(
        document,
        R"(<ranks><rank title="A" xp="10"/><rank title="B" xp="10"/><rank title="C" xp="10"/></ranks>)");
    for (float experience : {0.0f, 5.0f, 10.0f, 11.0f})
    {
        SCOPED_TRACE(testing::Message() << "experience " << experience);
        const PACK_RANKS::STANDING standing = PACK_RANKS::fFindStanding(ranks, experience);
        const float bar = PACK_RANKS::fBarFraction(experience, standing);
        EXPECT_TRUE(std::isfinite(bar));
        EXPECT_GE(bar, 0.0f);
        EXPECT_LE(bar, 1.0f);
    }
    EXPECT_EQ(PACK_RANKS::fFindStanding(ranks, 10.0f).title, "C");
    EXPECT_FLOAT_EQ(PACK_RANKS::fBarFraction(10.0f, PACK_RANKS::fFindStanding(ranks, 10.0f)), 1.0f);
    // Below the first rank's experience, before two ranks that begin together: an empty bar.
    EXPECT_FLOAT_EQ(PACK_RANKS::fBarFraction(5.0f, PACK_RANKS::fFindStanding(ranks, 5.0f)), 0.0f);
    // Written straight: the same experience for a rank and the next one.
    PACK_RANKS::STANDING equal;
    equal.xp = equal.next_xp = 30;
    equal.has_next = true;
    EXPECT_FLOAT_EQ(PACK_RANKS::fBarFraction(30.0f, equal), 1.0f);
}

TEST(PackRanks, NoCatalogueGivesNoRankAndNoNextRank)
{
    const PACK_RANKS::STANDING standing = PACK_RANKS::fFindStanding(pugi::xml_node(), 40.0f);
    EXPECT_EQ(standing.title, "");
    EXPECT_EQ(standing.next_xp, 0);
    EXPECT_FLOAT_EQ(PACK_RANKS::fBarFraction(40.0f, standing), 1.0f);
}

TEST(PackRanks, AverageStarsUseIntegerDivisionOverTheWonLevels)
{
    struct ROW
    {
        PACK_RANKS::LEVEL_STARS levels;
        int32_t average;
    };
    const ROW rows[] = {
        {fLevels({3, 2, 0}), 1},  // (3 + 2 + 0) / 3
        {fLevels({3, 3, 2}), 2},  // 8 / 3
        {fLevels({}), 0},         // no level won
        {fLevels({}, 3), 3},      // all twenty with three stars
        {fLevels({1, -1, 3}), 2}, // a locked level in between does not count
    };
    for (const ROW& row : rows)
        EXPECT_EQ(PACK_RANKS::fAverageStars(row.levels), row.average);
}

// Packs 1 to 6 with the ranks of the players file; pack 1 open, the others locked unless stated.
TEST(PackRanks, PackOpeningTable)
{
    struct ROW
    {
        float experience;
        std::vector<int32_t> last_level_stars; // level 20 of packs 1 to 6
        std::vector<bool> locked;
        std::vector<bool> flashing;
        int opened; // index, -1 none
    };
    const std::vector<bool> fresh = {false, true, true, true, true, true};
    const std::vector<bool> calm(6, false);
    const ROW rows[] = {
        {18.0f, {1, -1, -1, -1, -1, -1}, fresh, calm, 1},   // the rank and a star: pack 2
        {17.5f, {3, -1, -1, -1, -1, -1}, fresh, calm, -1},  // the rank not yet reached
        {40.0f, {0, -1, -1, -1, -1, -1}, fresh, calm, -1},  // level 20 open but without a star
        {40.0f, {-1, -1, -1, -1, -1, -1}, fresh, calm, -1}, // level 20 never won
        {40.0f, {2, 1, -1, -1, -1, -1}, fresh, calm, 1},    // two packs due: only the first opens
        {40.0f, {2, 1, -1, -1, -1, -1}, {false, false, true, true, true, true}, calm, 2},
        {40.0f, {2, 1, -1, -1, -1, -1}, fresh, {false, true, false, false, false, false}, 2},
        {100.0f, {1, 1, 1, 1, 1, 1}, {false, false, false, false, false, false}, calm, -1},
    };
    const int32_t rankXp[] = {0, 18, 36, 54, 72, 90};
    for (const ROW& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "experience " << row.experience << " expecting " << row.opened);
        std::vector<PACK_RANKS::PACK_STATE> packs;
        std::vector<PACK_RANKS::LEVEL_STARS> levels;
        for (size_t i = 0; i < 6; ++i)
        {
            packs.push_back({row.locked[i], row.flashing[i], rankXp[i]});
            PACK_RANKS::LEVEL_STARS pack;
            pack.fill(1);
            pack[19] = row.last_level_stars[i];
            levels.push_back(pack);
        }
        EXPECT_EQ(PACK_RANKS::fPackToOpen(packs, row.experience, levels), row.opened);
    }
}

TEST(PackRanks, ALockedPackAfterThePlayersRankWaitsForARankTheOthersForTheLastLevel)
{
    const std::vector<std::wstring> titles = {L"Candidate", L"Novice", L"Experienced",
                                              L"Expert",    L"Master", L"Grand Master"};
    // At the rank of pack 3: pack 3 (index 2) is locked by pack 2's last level, pack 4 by the rank.
    EXPECT_TRUE(PACK_RANKS::fRankReachedBefore(titles, L"Experienced", 2));
    EXPECT_FALSE(PACK_RANKS::fRankReachedBefore(titles, L"Experienced", 3));
    EXPECT_FALSE(PACK_RANKS::fRankReachedBefore(titles, L"Experienced", 5));
    EXPECT_TRUE(PACK_RANKS::fRankReachedBefore(titles, L"Grand Master", 5));
    EXPECT_FALSE(PACK_RANKS::fRankReachedBefore(titles, L"Candidate", 1));
}

TEST(PackRanks, ClampKeepsValuesOfADamagedFileInRange)
{
    EXPECT_EQ(PACK_RANKS::fClamp(999, 1, 20), 20);
    EXPECT_EQ(PACK_RANKS::fClamp(-7, 1, 20), 1);
    EXPECT_EQ(PACK_RANKS::fClamp(0, 1, 6), 1);
    EXPECT_EQ(PACK_RANKS::fClamp(4, 1, 6), 4);
}
} // namespace
