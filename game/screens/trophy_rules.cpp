/*
 * Works out which trophy an event earns, how far the player is towards each trophy, and which card
 * each slot of the trophies screen shows, all from a TROPHY_FACTS value. The anonymous-namespace
 * tables sort the ids into four kinds: counted ones (a tally against a mark), exact-multiplier
 * ones, rank ones and pack ones. fRuleHolds and fProgress each try the kinds in that order.
 * fFirstAward walks an event's order list and asks fRuleHolds about each trophy not yet earned.
 * The caller must fill the fields that fFromProfile leaves at zero before asking.
 */
#include "game/screens/trophy_rules.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "game/data/player_profile.h"

namespace
{
// The trophies each event can earn, in the order its checks try them.
const std::vector<int32_t>& fEventOrder(int32_t event)
{
    // An event outside the four gets this empty list, so fFirstAward answers TROPHY_NONE for it.
    static const std::vector<int32_t> none;
    static const std::vector<int32_t> rank = {4, 5, 6, 7, 8};
    // Within each kind the lower mark comes first. So a first check with totalscore at 600 000
    // gives trophy 1, and trophy 2 only comes with the next removed pair.
    static const std::vector<int32_t> pair = {1, 2, 3, 15, 16, 17, 21, 22, 23};
    static const std::vector<int32_t> shuffle = {18, 19, 20};
    // The pack trophies first; the three-star ones only for a level finished with three stars.
    static const std::vector<int32_t> finished = {9, 10, 11, 12, 13, 14, 24, 25, 26};
    switch (event)
    {
    case TROPHY_EVENT_RANK:
        return rank;
    case TROPHY_EVENT_PAIR_REMOVED:
        return pair;
    case TROPHY_EVENT_SHUFFLE_USED:
        return shuffle;
    case TROPHY_EVENT_LEVEL_FINISHED:
        return finished;
    default:
        return none;
    }
}

// One card slot of the trophies screen: its group from the highest trophy down.
struct TROPHY_SLOT
{
    std::initializer_list<int32_t> group;
    int32_t concealed; // the card shown while none of the group is earned
};

// Each group runs from the highest id down, which lets fSlotIds take the first earned id as the
// highest. concealed is the group's lowest id negated, which TROPHY_CARD reads as that trophy not
// earned.
const TROPHY_SLOT kcSLOTS[TROPHY_RULES::SLOT_COUNT] = {
    {{3, 2, 1}, -1},     {{8, 7, 6, 5, 4}, -4}, {{9}, -9},           {{10}, -10},
    {{11}, -11},         {{12}, -12},           {{13}, -13},         {{14}, -14},
    {{17, 16, 15}, -15}, {{20, 19, 18}, -18},   {{23, 22, 21}, -21}, {{26, 25, 24}, -24},
};

double fRatio(double value, double whole)
{
    // A mark of zero or less counts as reached. Example: 2 500 pairs against 5 000 gives 0.5, and
    // 7 000 pairs is clamped to 1.
    if (whole <= 0.0)
        return 1.0;
    return std::clamp(value / whole, 0.0, 1.0);
}

bool fInPacks(int32_t pack, int32_t level)
{
    // This range check keeps the star-table indexes below in bounds. The zero pack and level that
    // fFromProfile leaves make it false.
    return pack >= 1 && pack <= TROPHY_RULES::PACK_COUNT && level >= 1 && level <= TROPHY_RULES::LEVEL_COUNT;
}

// What a counted trophy counts.
enum class TALLY
{
    SCORE,
    PAIRS_REMOVED,
    BONUSES_USED,
    THREE_STAR_LEVELS,
};

// The last three-star trophy needs every level of every pack.
constexpr int32_t kcALL_LEVELS = TROPHY_RULES::PACK_COUNT * TROPHY_RULES::LEVEL_COUNT;

// A trophy earned once its tally reaches the mark; its progress is the share of the mark reached.
struct COUNTED_TROPHY
{
    int32_t id;
    TALLY tally;
    int32_t mark;
};

const COUNTED_TROPHY kcCOUNTED[] = {
    // The score of all levels.
    {1, TALLY::SCORE, 100000},
    {2, TALLY::SCORE, 500000},
    {3, TALLY::SCORE, 1000000},
    // The pairs removed.
    {15, TALLY::PAIRS_REMOVED, 1000},
    {16, TALLY::PAIRS_REMOVED, 5000},
    {17, TALLY::PAIRS_REMOVED, 10000},
    // The bonuses used.
    {18, TALLY::BONUSES_USED, 50},
    {19, TALLY::BONUSES_USED, 100},
    {20, TALLY::BONUSES_USED, 250},
    // The levels won with three stars.
    {24, TALLY::THREE_STAR_LEVELS, 30},
    {25, TALLY::THREE_STAR_LEVELS, 60},
    {26, TALLY::THREE_STAR_LEVELS, kcALL_LEVELS},
};

const COUNTED_TROPHY* fCounted(int32_t id)
{
    for (const COUNTED_TROPHY& counted : kcCOUNTED)
        if (counted.id == id)
            return &counted;
    return nullptr;
}

int32_t fTally(TALLY tally, const TROPHY_RULES::TROPHY_FACTS& facts)
{
    switch (tally)
    {
    case TALLY::SCORE:
        return facts.totalscore;
    case TALLY::PAIRS_REMOVED:
        return facts.totaltilesremoved;
    case TALLY::BONUSES_USED:
        return facts.totalbonusused;
    case TALLY::THREE_STAR_LEVELS:
        // Counted again from the star table on each call.
        return TROPHY_RULES::fCountThreeStarLevels(facts.stars);
    }
    return 0;
}

// Trophies of the side panel's multiplier: its exact value on a pair, not a value past it.
struct MULTIPLIER_TROPHY
{
    int32_t id;
    int32_t multiplier;
};

// These are exact values: a multiplier that jumps from 4 to 6 never equals 5 on a pair, so it
// earns no trophy 21.
const MULTIPLIER_TROPHY kcMULTIPLIER_TROPHIES[] = {{21, 5}, {22, 10}, {23, 15}};

const MULTIPLIER_TROPHY* fMultiplierTrophy(int32_t id)
{
    for (const MULTIPLIER_TROPHY& trophy : kcMULTIPLIER_TROPHIES)
        if (trophy.id == id)
            return &trophy;
    return nullptr;
}

// 4 to 8: the rank that pack id - 2 needs.
bool fIsRankTrophy(int32_t id)
{
    return id >= 4 && id <= 8;
}

// 9 to 14: the last level of pack id - 8 finished.
bool fIsPackTrophy(int32_t id)
{
    return id >= 9 && id <= 14;
}

int32_t fRankExperienceOf(int32_t id, const TROPHY_RULES::TROPHY_FACTS& facts)
{
    // Id 4 reads index 1, which is the rank of pack 2; id 8 reads index 5.
    return facts.rank_experience[static_cast<size_t>(id - 3)];
}
} // namespace

TROPHY_RULES::TROPHY_FACTS TROPHY_RULES::fFromProfile(const PLAYER_PROFILE& profile)
{
    // Only the profile's part is set here. rank_experience, multiplier and the finished and
    // current pack and level stay zero for the caller to fill; until current_pack is set, no
    // three-star trophy can come.
    TROPHY_FACTS facts;
    facts.earned = profile.trophies;
    facts.totalscore = profile.totalscore;
    facts.totaltilesremoved = profile.totaltilesremoved;
    facts.totalbonusused = profile.totalbonusused;
    facts.experience = profile.XP;
    facts.stars = profile.levels;
    return facts;
}

bool TROPHY_RULES::fIsEarned(const TROPHY_FACTS& facts, int32_t id)
{
    // A linear search of the earned list.
    return std::find(facts.earned.begin(), facts.earned.end(), id) != facts.earned.end();
}

int32_t TROPHY_RULES::fFirstAward(int32_t event, const TROPHY_FACTS& facts)
{
    // The loop returns at the first hit, so one event earns at most one trophy even when several
    // rules hold.
    for (int32_t id : fEventOrder(event))
        if (!fIsEarned(facts, id) && fRuleHolds(id, facts))
            return id;
    return TROPHY_NONE;
}

bool TROPHY_RULES::fThreeStarFinish(const TROPHY_FACTS& facts)
{
    if (!fInPacks(facts.current_pack, facts.current_level))
        return false;
    // Only the level the player chose counts, and its own entry must be exactly three.
    return facts.stars[static_cast<size_t>(facts.current_pack - 1)]
                      [static_cast<size_t>(facts.current_level - 1)] == THREE_STARS;
}

bool TROPHY_RULES::fRuleHolds(int32_t id, const TROPHY_FACTS& facts)
{
    // The tables' ids do not overlap, so at most one branch applies. An id in none of them, such
    // as 0, never holds.
    if (const COUNTED_TROPHY* counted = fCounted(id))
    {
        // The three-star trophies come only with a level finished with three stars.
        if (counted->tally == TALLY::THREE_STAR_LEVELS && !fThreeStarFinish(facts))
            return false;
        // Example: trophy 1 holds with totalscore at 100 000, since the test is greater-or-equal,
        // and does not hold at 99 999.
        return fTally(counted->tally, facts) >= counted->mark;
    }
    if (const MULTIPLIER_TROPHY* trophy = fMultiplierTrophy(id))
        return facts.multiplier == trophy->multiplier;
    if (fIsRankTrophy(id))
        return facts.experience >= static_cast<float>(fRankExperienceOf(id, facts));
    if (fIsPackTrophy(id))
        return facts.finished_pack == id - 8 && facts.finished_level == LEVEL_COUNT;
    return false;
}

int32_t TROPHY_RULES::fCountThreeStarLevels(const STAR_TABLE& stars)
{
    int32_t count = 0;
    for (const auto& pack : stars)
        count += static_cast<int32_t>(std::count(pack.begin(), pack.end(), THREE_STARS));
    return count;
}

double TROPHY_RULES::fProgress(int32_t id, const TROPHY_FACTS& facts)
{
    double p = 0.0;
    // Counted trophies show their tally's share whether earned or not. Multiplier trophies have no
    // tally, so they jump from 0 to 100 once earned.
    if (const COUNTED_TROPHY* counted = fCounted(id))
        p = fRatio(fTally(counted->tally, facts), counted->mark);
    else if (fMultiplierTrophy(id))
        p = fIsEarned(facts, id) ? 1.0 : 0.0;
    else if (fIsRankTrophy(id))
        p = fRatio(facts.experience, fRankExperienceOf(id, facts));
    else if (fIsPackTrophy(id))
    {
        // Trophy 9 reads row 0, which is pack 1. Every level won at least once (stars 0 or more)
        // counts, so half the pack's levels won gives 50.
        const auto& levels = facts.stars[static_cast<size_t>(id - 9)];
        p = fRatio(static_cast<double>(
                       std::count_if(levels.begin(), levels.end(), [](int32_t s) { return s >= 0; })),
                   LEVEL_COUNT);
    }
    // An id of no kind stays at 0.
    return p * 100.0;
}

std::array<int32_t, TROPHY_RULES::SLOT_COUNT> TROPHY_RULES::fSlotIds(const std::vector<int32_t>& earned)
{
    std::array<int32_t, SLOT_COUNT> ids{};
    for (size_t slot = 0; slot < ids.size(); ++slot)
    {
        // The slot starts as the concealed card and is replaced by the group's first earned id,
        // which is its highest. Example: earned {1, 2} puts 2 in slot 0, and nothing earned puts
        // -1 there.
        ids[slot] = kcSLOTS[slot].concealed;
        for (int32_t id : kcSLOTS[slot].group)
            if (std::find(earned.begin(), earned.end(), id) != earned.end())
            {
                ids[slot] = id;
                break;
            }
    }
    return ids;
}

std::array<int32_t, TROPHY_RULES::PACK_COUNT> TROPHY_RULES::fRankExperience(const pugi::xml_node& root)
{
    std::array<int32_t, PACK_COUNT> experience;
    // Every pack starts unknown. A pack missing from the catalogue, or one whose rank title
    // matches no rank, keeps RANK_UNKNOWN.
    experience.fill(RANK_UNKNOWN);
    pugi::xml_node packs = root.child("packs");
    pugi::xml_node ranks = root.child("ranks");
    for (int n = 1; n <= PACK_COUNT; ++n)
    {
        // Packs are found by their id attribute, so their order in the file does not matter.
        pugi::xml_node pack = packs.find_child_by_attribute("id", std::to_string(n).c_str());
        if (!pack)
            continue;
        const char* title = pack.attribute("rank").as_string();
        for (pugi::xml_node rank = ranks.child("rank"); rank; rank = rank.next_sibling("rank"))
            if (std::strcmp(rank.attribute("title").as_string(), title) == 0)
            {
                // The first rank with that title wins. A rank without an xp attribute gives 0,
                // which any experience reaches.
                experience[static_cast<size_t>(n - 1)] = rank.attribute("xp").as_int(0);
                break;
            }
    }
    return experience;
}
