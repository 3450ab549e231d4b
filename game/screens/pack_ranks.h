#pragma once
// The rules of the packs screen that need no screen: the player's rank from
// the `ranks` catalogue, the experience bar's filled part, the
// average stars of a pack, which locked pack opens next, and whether a
// locked pack still waits for a rank the player does not hold.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "game/data/player_profile.h"

class PACK_RANKS
{
  public:
    static constexpr int LEVEL_COUNT = PLAYER_PROFILE::LEVEL_COUNT;
    using LEVEL_STARS = std::array<int32_t, LEVEL_COUNT>; // -1 never won, else 0 to 3 stars

    // Where the player stands in the catalogue of ranks.
    struct STANDING
    {
        std::string title;   // English title of the player's rank; empty without ranks
        int32_t xp = 0;      // experience at which it begins
        int32_t next_xp = 0; // experience of the next rank; 0 at the last rank
        bool has_next = false;
    };

    // What the opening rule needs to know of one pack.
    struct PACK_STATE
    {
        bool locked = false;
        bool lock_flash = false;
        int32_t rank_xp = 0;
    };

    // Walks the `rank` children in their order: the rank is the last one whose
    // next rank the experience has not reached (the first child when none).
    static STANDING fFindStanding(const pugi::xml_node& ranks, float experience);
    // Filled part of the bar, 0 to 1: full at the last rank, and never a
    // division by zero when two ranks begin at the same experience.
    static float fBarFraction(float experience, const STANDING& standing);
    // Sum of the stars of the won levels over their number (integer division); 0 with none.
    static int32_t fAverageStars(const LEVEL_STARS& levels);
    // Index of the first of packs 2 to 6 that opens now, or -1: locked, not
    // flashing, its rank reached, and level 20 of the pack before won with a star.
    static int fPackToOpen(const std::vector<PACK_STATE>& packs, float experience,
                           const std::vector<LEVEL_STARS>& levels);
    // True while no pack before this one asks for the player's own rank:
    // a locked pack after that one needs a rank the player does not hold.
    static bool fRankReachedBefore(const std::vector<std::wstring>& pack_rank_titles,
                                   const std::wstring& player_rank_title, size_t pack);
    static int32_t fClamp(int32_t value, int32_t low, int32_t high);
};
