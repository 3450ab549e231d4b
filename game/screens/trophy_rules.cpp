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
    static const std::vector<int32_t> none;
    static const std::vector<int32_t> rank = {4, 5, 6, 7, 8};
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

const TROPHY_SLOT kcSLOTS[TROPHY_RULES::SLOT_COUNT] = {
    {{3, 2, 1}, -1},     {{8, 7, 6, 5, 4}, -4}, {{9}, -9},           {{10}, -10},
    {{11}, -11},         {{12}, -12},           {{13}, -13},         {{14}, -14},
    {{17, 16, 15}, -15}, {{20, 19, 18}, -18},   {{23, 22, 21}, -21}, {{26, 25, 24}, -24},
};

double fRatio(double value, double whole)
{
    if (whole <= 0.0)
        return 1.0;
    return std::clamp(value / whole, 0.0, 1.0);
}

bool fInPacks(int32_t pack, int32_t level)
{
    return pack >= 1 && pack <= TROPHY_RULES::PACK_COUNT && level >= 1 && level <= TROPHY_RULES::LEVEL_COUNT;
}
} // namespace

TROPHY_RULES::TROPHY_FACTS TROPHY_RULES::fFromProfile(const PLAYER_PROFILE& profile)
{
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
    return std::find(facts.earned.begin(), facts.earned.end(), id) != facts.earned.end();
}

int32_t TROPHY_RULES::fFirstAward(int32_t event, const TROPHY_FACTS& facts)
{
    for (int32_t id : fEventOrder(event))
        if (!fIsEarned(facts, id) && fRuleHolds(id, facts))
            return id;
    return TROPHY_NONE;
}

bool TROPHY_RULES::fThreeStarFinish(const TROPHY_FACTS& facts)
{
    if (!fInPacks(facts.current_pack, facts.current_level))
        return false;
    return facts.stars[static_cast<size_t>(facts.current_pack - 1)]
                      [static_cast<size_t>(facts.current_level - 1)] == THREE_STARS;
}

bool TROPHY_RULES::fRuleHolds(int32_t id, const TROPHY_FACTS& facts)
{
    switch (id)
    {
    case 1:
        return facts.totalscore > 99999;
    case 2:
        return facts.totalscore > 499999;
    case 3:
        return facts.totalscore > 999999;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8: // the rank of pack id - 2
        return facts.experience >= static_cast<float>(facts.rank_experience[static_cast<size_t>(id - 3)]);
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14: // the last level of pack id - 8
        return facts.finished_pack == id - 8 && facts.finished_level == LEVEL_COUNT;
    case 15:
        return facts.totaltilesremoved > 999;
    case 16:
        return facts.totaltilesremoved > 4999;
    case 17:
        return facts.totaltilesremoved > 9999;
    case 18:
        return facts.totalbonusused > 49;
    case 19:
        return facts.totalbonusused > 99;
    case 20:
        return facts.totalbonusused > 249;
    case 21:
        return facts.multiplier == 5;
    case 22:
        return facts.multiplier == 10;
    case 23:
        return facts.multiplier == 15;
    case 24:
        return fThreeStarFinish(facts) && fCountThreeStarLevels(facts.stars) > 29;
    case 25:
        return fThreeStarFinish(facts) && fCountThreeStarLevels(facts.stars) > 59;
    case 26:
        return fThreeStarFinish(facts) && fCountThreeStarLevels(facts.stars) == PACK_COUNT * LEVEL_COUNT;
    default:
        return false;
    }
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
    if (id >= 1 && id <= 3)
        p = fRatio(facts.totalscore, id == 1 ? 100000.0 : id == 2 ? 500000.0 : 1000000.0);
    else if (id >= 4 && id <= 8)
        p = fRatio(facts.experience, facts.rank_experience[static_cast<size_t>(id - 3)]);
    else if (id >= 9 && id <= 14)
    {
        const auto& levels = facts.stars[static_cast<size_t>(id - 9)];
        p = fRatio(static_cast<double>(
                       std::count_if(levels.begin(), levels.end(), [](int32_t s) { return s >= 0; })),
                   LEVEL_COUNT);
    }
    else if (id >= 15 && id <= 17)
        p = fRatio(facts.totaltilesremoved, id == 15 ? 1000.0 : id == 16 ? 5000.0 : 10000.0);
    else if (id >= 18 && id <= 20)
        p = fRatio(facts.totalbonusused, id == 18 ? 50.0 : id == 19 ? 100.0 : 250.0);
    else if (id >= 21 && id <= 23)
        p = fIsEarned(facts, id) ? 1.0 : 0.0;
    else if (id >= 24 && id <= 26)
        p = fRatio(fCountThreeStarLevels(facts.stars), id == 24 ? 30.0 : id == 25 ? 60.0 : 120.0);
    return p * 100.0;
}

std::array<int32_t, TROPHY_RULES::SLOT_COUNT> TROPHY_RULES::fSlotIds(const std::vector<int32_t>& earned)
{
    std::array<int32_t, SLOT_COUNT> ids{};
    for (size_t slot = 0; slot < ids.size(); ++slot)
    {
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
    experience.fill(RANK_UNKNOWN);
    pugi::xml_node packs = root.child("packs");
    pugi::xml_node ranks = root.child("ranks");
    for (int n = 1; n <= PACK_COUNT; ++n)
    {
        pugi::xml_node pack = packs.find_child_by_attribute("id", std::to_string(n).c_str());
        if (!pack)
            continue;
        const char* title = pack.attribute("rank").as_string();
        for (pugi::xml_node rank = ranks.child("rank"); rank; rank = rank.next_sibling("rank"))
            if (std::strcmp(rank.attribute("title").as_string(), title) == 0)
            {
                experience[static_cast<size_t>(n - 1)] = rank.attribute("xp").as_int(0);
                break;
            }
    }
    return experience;
}
