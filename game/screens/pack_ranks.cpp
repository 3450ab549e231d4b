/*
 * Rules computed without the screen. fFindStanding walks the ranks catalogue in document order,
 * and fBarFraction turns the standing it returns into a fill from 0 to 1. fPackToOpen combines
 * each pack's lock state with the stars of the pack before it.
 */
#include "game/screens/pack_ranks.h"

#include <algorithm>

PACK_RANKS::STANDING PACK_RANKS::fFindStanding(const pugi::xml_node& ranks, float experience)
{
    STANDING standing;
    pugi::xml_node rank = ranks.child("rank");
    if (!rank)
        return standing;
    // With ranks at 0, 100 and 300 and experience 150, 100 is passed and 300 stops the walk: the
    // rank is the one at 100, and next_xp is 300. Experience below the second rank keeps the first
    // one.
    for (pugi::xml_node next = rank.next_sibling("rank"); next; next = next.next_sibling("rank"))
    {
        const int32_t nextXp = next.attribute("xp").as_int();
        if (experience < static_cast<float>(nextXp))
        {
            standing.next_xp = nextXp;
            standing.has_next = true;
            break;
        }
        rank = next;
    }
    standing.title = rank.attribute("title").as_string();
    standing.xp = rank.attribute("xp").as_int();
    return standing;
}

float PACK_RANKS::fBarFraction(float experience, const STANDING& standing)
{
    if (!standing.has_next)
        return 1.0f;
    // Computed in double so that the difference of two large ints cannot overflow. A span of zero
    // or less means the next rank begins at or before this one.
    const double span = static_cast<double>(standing.next_xp) - standing.xp;
    if (span <= 0.0)
        return experience >= static_cast<float>(standing.xp) ? 1.0f : 0.0f;
    const double part = (static_cast<double>(experience) - standing.xp) / span;
    return static_cast<float>(std::clamp(part, 0.0, 1.0));
}

int32_t PACK_RANKS::fAverageStars(const LEVEL_STARS& levels)
{
    int32_t sum = 0, won = 0;
    for (int32_t stars : levels)
        if (stars >= 0)
        {
            sum += stars;
            ++won;
        }
    // Never-won levels (-1) are skipped: stars 3, 2 and the rest -1 give 5 / 2 = 2, and no won
    // level gives 0.
    return sum / std::max(won, 1);
}

int PACK_RANKS::fPackToOpen(const std::vector<PACK_STATE>& packs, float experience,
                            const std::vector<LEVEL_STARS>& levels)
{
    // Starts at index 1 because the first pack has no pack before it. The loop stops at the
    // shorter of the two lists.
    for (size_t i = 1; i < packs.size() && i < levels.size(); ++i)
    {
        const PACK_STATE& pack = packs[i];
        if (pack.locked && !pack.lock_flash && !(static_cast<float>(pack.rank_xp) > experience) &&
            levels[i - 1][LEVEL_COUNT - 1] >= 1)
            return static_cast<int>(i);
    }
    return -1;
}

bool PACK_RANKS::fRankReachedBefore(const std::vector<std::wstring>& pack_rank_titles,
                                    const std::wstring& player_rank_title, size_t pack)
{
    for (size_t i = 0; i < pack && i < pack_rank_titles.size(); ++i)
        if (pack_rank_titles[i] == player_rank_title)
            return false;
    return true;
}

int32_t PACK_RANKS::fClamp(int32_t value, int32_t low, int32_t high)
{
    return std::clamp(value, low, high);
}
