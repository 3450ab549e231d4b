// The trophies' award rules: every rule just below, at and past its
// threshold, one award per check in the event's order, the trophies each
// card slot of the trophies screen shows, the rank experience read from the
// players file's catalogues, and the progress measure.
#include <gtest/gtest.h>

#include <functional>

#include "game/screens/trophy_rules.h"

namespace
{
using FACTS = TROPHY_RULES::TROPHY_FACTS;

// A player far from every trophy: ranks of the default catalogue, no level won.
FACTS fNewPlayer()
{
    // Every threshold stays out of reach here, so each rule case only has to set the facts its own
    // trophy looks at.
    FACTS facts;
    // One experience value per pack, pack id minus one as the index, as the rank-catalogue test
    // reads it back; the rank cases below put their thresholds at entries 1 to 5 (18, 36, 54, 72,
    // 90).
    facts.rank_experience = {0, 18, 36, 54, 72, 90};
    facts.multiplier = 1;
    // Level 1 of pack 1 as both the current and the finished level keeps every pack trophy, which
    // wants level 20, from holding.
    facts.current_pack = facts.finished_pack = 1;
    facts.current_level = facts.finished_level = 1;
    // -1 marks a level without stars; the progress test counts a pack's levels that are not -1, so
    // a pack filled with 0 counts as played.
    for (auto& pack : facts.stars)
        pack.fill(-1);
    return facts;
}

// n levels with three stars, counted from pack 1 level 1 on.
void fThreeStars(FACTS& facts, int n)
{
    // Twenty levels to a pack: i = 25 lands on stars[1][5], and n = 30 fills all of pack 1 and
    // levels 1 to 10 of pack 2.
    for (int i = 0; i < n; ++i)
        facts.stars[static_cast<size_t>(i / 20)][static_cast<size_t>(i % 20)] = 3;
}

// One trophy, the event number fFirstAward is asked with, and three setters applied to fresh
// new-player facts.
struct RULE_CASE
{
    const char* what;
    // In the table, 100501 covers score, pairs and multiplier, 100502 shuffles, 100503 pack and
    // star trophies, and 47 ranks.
    int32_t event;
    int32_t trophy;
    std::function<void(FACTS&)> below; // the rule does not hold yet
    std::function<void(FACTS&)> at;    // the rule holds at its threshold
    std::function<void(FACTS&)> past;  // and past it
};

// Each case also sets what earlier trophies of the same event would take, so the trophy itself is the first
// award.
const RULE_CASE kcRULES[] = {
    {"score 1", 100501, 1, [](FACTS& f) { f.totalscore = 99999; }, [](FACTS& f) { f.totalscore = 100000; },
     [](FACTS& f) { f.totalscore = 400000; }},
    {"score 2", 100501, 2, [](FACTS& f) { f.earned = {1}, f.totalscore = 499999; },
     [](FACTS& f) { f.earned = {1}, f.totalscore = 500000; },
     [](FACTS& f) { f.earned = {1}, f.totalscore = 900000; }},
    {"score 3", 100501, 3,
     [](FACTS& f) {
         // Trophies 1 and 2 are marked earned; otherwise, at 999 999 points, the check would
         // answer 1 and hide whether 3 waits for its threshold.
         f.earned = {1, 2}, f.totalscore = 999999;
     },
     [](FACTS& f) {
         f.earned = {1, 2}, f.totalscore = 1000000;
     },
     [](FACTS& f) {
         f.earned = {1, 2}, f.totalscore = 2000000000;
     }},
    {"rank 4", 47, 4, [](FACTS& f) { f.experience = 17.9f; }, [](FACTS& f) { f.experience = 18.0f; },
     [](FACTS& f) { f.experience = 20.0f; }},
    {"rank 5", 47, 5, [](FACTS& f) { f.earned = {4}, f.experience = 35.5f; },
     [](FACTS& f) { f.earned = {4}, f.experience = 36.0f; },
     [](FACTS& f) { f.earned = {4}, f.experience = 50.0f; }},
    {"rank 6", 47, 6,
     [](FACTS& f) {
         // With 4 and 5 earned, 53 points of experience hold no rank trophy at all, so "below"
         // leaves 6 unawarded.
         f.earned = {4, 5}, f.experience = 53.0f;
     },
     [](FACTS& f) {
         f.earned = {4, 5}, f.experience = 54.0f;
     },
     [](FACTS& f) {
         f.earned = {4, 5}, f.experience = 60.0f;
     }},
    {"rank 7", 47, 7,
     [](FACTS& f) {
         f.earned = {4, 5, 6}, f.experience = 71.0f;
     },
     [](FACTS& f) {
         f.earned = {4, 5, 6}, f.experience = 72.0f;
     },
     [](FACTS& f) {
         f.earned = {4, 5, 6}, f.experience = 80.0f;
     }},
    {"rank 8", 47, 8,
     [](FACTS& f) {
         // 89.99 rather than 89 checks that the comparison is against 90 itself and not a rounded
         // value.
         f.earned = {4, 5, 6, 7}, f.experience = 89.99f;
     },
     [](FACTS& f) {
         f.earned = {4, 5, 6, 7}, f.experience = 90.0f;
     },
     [](FACTS& f) {
         f.earned = {4, 5, 6, 7}, f.experience = 500.0f;
     }},
    {"pack 1 done", 100503, 9, [](FACTS& f) { f.finished_pack = 1, f.finished_level = 19; },
     [](FACTS& f) { f.finished_pack = 1, f.finished_level = 20; },
     [](FACTS& f) {
         // Later pack trophies already earned do not hold trophy 9 back once pack 1's level 20 is
         // finished.
         f.finished_pack = 1, f.finished_level = 20, f.earned = {10, 11};
     }},
    {"pack 2 done", 100503, 10, [](FACTS& f) { f.finished_pack = 1, f.finished_level = 20, f.earned = {9}; },
     [](FACTS& f) { f.finished_pack = 2, f.finished_level = 20; },
     [](FACTS& f) { f.finished_pack = 2, f.finished_level = 20, f.earned = {9}; }},
    {"pack 3 done", 100503, 11, [](FACTS& f) { f.finished_pack = 3, f.finished_level = 1; },
     [](FACTS& f) { f.finished_pack = 3, f.finished_level = 20; },
     [](FACTS& f) {
         f.finished_pack = 3, f.finished_level = 20, f.earned = {9, 10};
     }},
    {"pack 4 done", 100503, 12, [](FACTS& f) { f.finished_pack = 4, f.finished_level = 10; },
     [](FACTS& f) { f.finished_pack = 4, f.finished_level = 20; },
     [](FACTS& f) { f.finished_pack = 4, f.finished_level = 20, f.earned = {13}; }},
    {"pack 5 done", 100503, 13, [](FACTS& f) { f.finished_pack = 5, f.finished_level = 19; },
     [](FACTS& f) { f.finished_pack = 5, f.finished_level = 20; },
     [](FACTS& f) { f.finished_pack = 5, f.finished_level = 20, f.earned = {14}; }},
    {"pack 6 done", 100503, 14, [](FACTS& f) { f.finished_pack = 6, f.finished_level = 19; },
     [](FACTS& f) { f.finished_pack = 6, f.finished_level = 20; },
     [](FACTS& f) {
         // Every earlier pack trophy is earned, so 14 is left as the first award of this finish.
         f.finished_pack = 6, f.finished_level = 20, f.earned = {9, 10, 11, 12, 13};
     }},
    {"pairs 15", 100501, 15, [](FACTS& f) { f.totaltilesremoved = 999; },
     [](FACTS& f) { f.totaltilesremoved = 1000; }, [](FACTS& f) { f.totaltilesremoved = 4000; }},
    {"pairs 16", 100501, 16, [](FACTS& f) { f.earned = {15}, f.totaltilesremoved = 4999; },
     [](FACTS& f) { f.earned = {15}, f.totaltilesremoved = 5000; },
     [](FACTS& f) { f.earned = {15}, f.totaltilesremoved = 9000; }},
    {"pairs 17", 100501, 17,
     [](FACTS& f) {
         f.earned = {15, 16}, f.totaltilesremoved = 9999;
     },
     [](FACTS& f) {
         f.earned = {15, 16}, f.totaltilesremoved = 10000;
     },
     [](FACTS& f) {
         f.earned = {15, 16}, f.totaltilesremoved = 50000;
     }},
    {"shuffles 18", 100502, 18, [](FACTS& f) { f.totalbonusused = 49; },
     [](FACTS& f) { f.totalbonusused = 50; }, [](FACTS& f) { f.totalbonusused = 90; }},
    {"shuffles 19", 100502, 19, [](FACTS& f) { f.earned = {18}, f.totalbonusused = 99; },
     [](FACTS& f) { f.earned = {18}, f.totalbonusused = 100; },
     [](FACTS& f) { f.earned = {18}, f.totalbonusused = 200; }},
    {"shuffles 20", 100502, 20,
     [](FACTS& f) {
         f.earned = {18, 19}, f.totalbonusused = 249;
     },
     [](FACTS& f) {
         f.earned = {18, 19}, f.totalbonusused = 250;
     },
     [](FACTS& f) {
         f.earned = {18, 19}, f.totalbonusused = 1000;
     }},
    // The multiplier trophies want the exact value: past it there is none.
    {"multiplier 5", 100501, 21, [](FACTS& f) { f.multiplier = 4; }, [](FACTS& f) { f.multiplier = 5; },
     [](FACTS& f) { f.multiplier = 5, f.earned = {22}; }},
    {"multiplier 10", 100501, 22, [](FACTS& f) { f.multiplier = 11, f.earned = {21}; },
     [](FACTS& f) { f.multiplier = 10; }, [](FACTS& f) { f.multiplier = 10, f.earned = {21}; }},
    {"multiplier 15", 100501, 23, [](FACTS& f) { f.multiplier = 14; }, [](FACTS& f) { f.multiplier = 15; },
     [](FACTS& f) {
         // An exact value has nothing above it, so "past" repeats 15 with the lower multiplier
         // trophies earned.
         f.multiplier = 15, f.earned = {21, 22};
     }},
    {"stars 30", 100503, 24, [](FACTS& f) { fThreeStars(f, 29); }, [](FACTS& f) { fThreeStars(f, 30); },
     [](FACTS& f) { fThreeStars(f, 59); }},
    {"stars 60", 100503, 25, [](FACTS& f) { f.earned = {24}, fThreeStars(f, 59); },
     [](FACTS& f) { f.earned = {24}, fThreeStars(f, 60); },
     [](FACTS& f) { f.earned = {24}, fThreeStars(f, 119); }},
    {"stars all", 100503, 26,
     [](FACTS& f) {
         f.earned = {24, 25}, fThreeStars(f, 119);
     },
     [](FACTS& f) {
         f.earned = {24, 25}, fThreeStars(f, 120);
     },
     [](FACTS& f) {
         f.earned = {24, 25}, fThreeStars(f, 120), f.finished_level = 2;
     }},
};

// Each side gets its own fresh facts, so no case's setters reach into another case or side.
TEST(TrophyRules, EveryRuleBelowAtAndPastItsThreshold)
{
    for (const RULE_CASE& c : kcRULES)
    {
        SCOPED_TRACE(c.what);
        FACTS below = fNewPlayer(), at = fNewPlayer(), past = fNewPlayer();
        c.below(below);
        c.at(at);
        c.past(past);
        // Only this trophy is ruled out below its threshold: another trophy of the same event may
        // still hold and be answered.
        EXPECT_NE(TROPHY_RULES::fFirstAward(c.event, below), c.trophy);
        EXPECT_EQ(TROPHY_RULES::fFirstAward(c.event, at), c.trophy);
        EXPECT_EQ(TROPHY_RULES::fFirstAward(c.event, past), c.trophy);
        // An earned trophy is never given again, and another event never gives it.
        at.earned.push_back(c.trophy);
        EXPECT_NE(TROPHY_RULES::fFirstAward(c.event, at), c.trophy);
        at.earned.pop_back();
        // 100509 and 0 belong to none of the table's rules and must award none of its trophies.
        for (int32_t other : {47, 100501, 100502, 100503, 100509, 0})
            if (other != c.event)
            {
                EXPECT_NE(TROPHY_RULES::fFirstAward(other, at), c.trophy) << "event " << other;
            }
    }
}

TEST(TrophyRules, OneEventGivesOneTrophyAndTheNextWaits)
{
    // A pair that crosses 100 000 points and 1 000 pairs at a multiplier of 5: trophy 1 first.
    FACTS facts = fNewPlayer();
    facts.totalscore = 2000000;
    facts.totaltilesremoved = 20000;
    facts.multiplier = 5;
    std::vector<int32_t> order;
    // Each answer is marked earned before asking again, the way successive pairs each bring one
    // trophy, until nothing is left.
    for (int32_t id; (id = TROPHY_RULES::fFirstAward(100501, facts)) != TROPHY_NONE;)
    {
        order.push_back(id);
        facts.earned.push_back(id);
    }
    // Score trophies come before pair trophies, and pair trophies before the multiplier one; only
    // multiplier 21 holds at 5.
    EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 3, 15, 16, 17, 21}));

    FACTS ranks = fNewPlayer();
    ranks.experience = 1000.0f;
    EXPECT_EQ(TROPHY_RULES::fFirstAward(47, ranks), 4);
    // With 6 earned and 5 not, the answer is 5: an earned higher rank does not skip a missing
    // lower one.
    ranks.earned = {4, 6};
    EXPECT_EQ(TROPHY_RULES::fFirstAward(47, ranks), 5);
}

TEST(TrophyRules, ThePackTrophyComesBeforeTheThreeStarOnesWhichWantAThreeStarFinish)
{
    // Level 20 of pack 3 won with three stars, 30 three-star levels, trophy 11 not earned: trophy 11.
    FACTS facts = fNewPlayer();
    // Thirty three-star levels: all of pack 1 and the first ten of pack 2.
    fThreeStars(facts, 30);
    // Pack 3's level 20 with three stars too, so 31 three-star levels in all, counting it.
    facts.stars[2][19] = 3;
    facts.finished_pack = facts.current_pack = 3;
    facts.finished_level = facts.current_level = 20;
    EXPECT_EQ(TROPHY_RULES::fFirstAward(100503, facts), 11);
    facts.earned = {11};
    // With the pack trophy earned, the three-star count of 31 reaches trophy 24's threshold of 30.
    EXPECT_EQ(TROPHY_RULES::fFirstAward(100503, facts), 24);
    // The finished level won with two stars: the three-star trophies wait.
    facts.stars[2][19] = 2;
    // The finished level is the current one, pack 3 level 20, and with only two stars there no
    // three-star trophy is given.
    EXPECT_EQ(TROPHY_RULES::fFirstAward(100503, facts), TROPHY_NONE);
    // A current level outside the packs has no stars.
    facts.current_pack = 0;
    // Pack 0 has no star entry; the three-star trophies give nothing, and trophy 11 is already
    // earned.
    EXPECT_EQ(TROPHY_RULES::fFirstAward(100503, facts), TROPHY_NONE);
}

TEST(TrophyRules, OtherEventsGiveNothing)
{
    FACTS facts = fNewPlayer();
    facts.totalscore = 2000000;
    facts.experience = 1000.0f;
    facts.totalbonusused = 1000;
    // The facts would hold score, rank and shuffle trophies under their own events, so any award
    // here would come from the event number alone.
    for (int32_t event : {0, 46, 48, 100504, 100505, 100507, 100509, 100512, -108})
        EXPECT_EQ(TROPHY_RULES::fFirstAward(event, facts), TROPHY_NONE) << event;
}

TEST(TrophyRules, SlotsShowTheBestEarnedTrophyOfTheirGroupOrTheFirstConcealed)
{
    using SLOTS = std::array<int32_t, TROPHY_RULES::SLOT_COUNT>;
    // Twelve slots: score 1-3, ranks 4-8, one per pack 9-14, pairs 15-17, shuffles 18-20,
    // multiplier 21-23 and stars 24-26; a negative id is the group's first trophy, shown
    // concealed.
    const struct
    {
        std::vector<int32_t> earned;
        SLOTS slots;
    } cases[] = {
        {{}, {-1, -4, -9, -10, -11, -12, -13, -14, -15, -18, -21, -24}},
        {{1}, {1, -4, -9, -10, -11, -12, -13, -14, -15, -18, -21, -24}},
        {{1, 2}, {2, -4, -9, -10, -11, -12, -13, -14, -15, -18, -21, -24}},
        {{2, 1}, {2, -4, -9, -10, -11, -12, -13, -14, -15, -18, -21, -24}},
        {{4, 6}, {-1, 6, -9, -10, -11, -12, -13, -14, -15, -18, -21, -24}},
        {{26, 9, 14, 16, 19, 21, 22}, {-1, -4, 9, -10, -11, -12, -13, 14, 16, 19, 22, 26}},
    };
    // The order of the earned list does not matter ({2, 1} gives 2), and the highest earned id of
    // a group wins even past a gap ({4, 6} gives 6).
    for (const auto& c : cases)
        EXPECT_EQ(TROPHY_RULES::fSlotIds(c.earned), c.slots) << testing::PrintToString(c.earned);
}

TEST(TrophyRules, RankExperienceComesFromTheRankEachPackNames)
{
    pugi::xml_document players;
    // Entries are indexed by pack id, not by document order: pack 1 names Candidate (0), pack 2
    // Novice (18) and pack 5 Master (72).
    ASSERT_TRUE(players.load_string(R"(<lastplayer lpname=""/>
<packs>
  <pack id="2" name="b" rank="Novice"/><pack id="1" name="a" rank="Candidate"/>
  <pack id="3" name="c" rank="Nobody"/><pack id="5" name="e" rank="Master"/>
</packs>
<ranks><rank title="Candidate" xp="0"/><rank title="Novice" xp="18"/><rank title="Master" xp="72"/></ranks>)"));
    const auto xp = TROPHY_RULES::fRankExperience(players);
    EXPECT_EQ(xp[0], 0);
    EXPECT_EQ(xp[1], 18);
    EXPECT_EQ(xp[4], 72);
    // A pack missing from the catalogue, or naming a rank it lacks, is out of reach.
    EXPECT_EQ(xp[2], TROPHY_RULES::RANK_UNKNOWN);
    EXPECT_EQ(xp[3], TROPHY_RULES::RANK_UNKNOWN);
    EXPECT_EQ(xp[5], TROPHY_RULES::RANK_UNKNOWN);

    FACTS facts = fNewPlayer();
    // An empty document leaves every pack unknown, so even an experience of one billion earns no
    // rank trophy.
    facts.rank_experience = TROPHY_RULES::fRankExperience(pugi::xml_document());
    facts.experience = 1.0e9f;
    EXPECT_EQ(TROPHY_RULES::fFirstAward(47, facts), TROPHY_NONE) << "no catalogue, no rank trophy";
}

TEST(TrophyRules, ProgressInPerCent)
{
    FACTS facts = fNewPlayer();
    // 250 000 points are 100 % of trophy 1 (capped), 50 % of 2 and 25 % of 3; experience 9 is 50 %
    // of 18 and 10 % of 90.
    facts.totalscore = 250000;
    facts.experience = 9.0f;
    facts.totaltilesremoved = 20000;
    facts.totalbonusused = 25;
    facts.earned = {22};
    // Pack 2 has 18 of its 20 levels at 0 stars, which counts as 90 % for trophy 10 but adds
    // nothing to the three-star trophies.
    facts.stars[1].fill(0);
    facts.stars[1][0] = facts.stars[1][1] = -1;
    fThreeStars(facts, 15);
    const struct
    {
        int32_t id;
        double percent;
    } cases[] = {
        {1, 100.0}, {2, 50.0},   {3, 25.0},   {4, 50.0},  {8, 10.0},  {9, 75.0}, {10, 90.0},
        {11, 0.0},  {15, 100.0}, {17, 100.0}, {18, 50.0}, {20, 10.0}, {21, 0.0}, {22, 100.0},
        {24, 50.0}, {25, 25.0},  {26, 12.5},  {0, 0.0},   {27, 0.0},
    };
    // The 15 three-star levels of pack 1 give 75 % of 9, and 50, 25 and 12.5 % of 30, 60 and 120
    // three-star levels; multiplier 1 gives 0 % of 21, earned 22 is 100 %, and ids 0 and 27 give
    // 0.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(TROPHY_RULES::fProgress(c.id, facts), c.percent) << "trophy " << c.id;
}
} // namespace
