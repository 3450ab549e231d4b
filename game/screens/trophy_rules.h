#pragma once
// The trophies' award rules, their progress and which trophy each card slot
// of the trophies screen shows, as pure functions of what the player has
// reached (TROPHY_FACTS). The manager gathers the facts from the profile, the
// board and the players file's catalogues; the rules decide.
#include <array>
#include <cstdint>
#include <vector>

#include <pugixml.hpp>

#include "game/data/player_profile.h"
#include "game/screens/trophy_id.h"

class PLAYER_PROFILE;

class TROPHY_RULES
{
  public:
    static constexpr int PACK_COUNT = PLAYER_PROFILE::PACK_COUNT;
    static constexpr int LEVEL_COUNT = PLAYER_PROFILE::LEVEL_COUNT;
    static constexpr int SLOT_COUNT = 12;
    static constexpr int32_t THREE_STARS = 3;
    // The rank experience of a pack whose rank the catalogue does not give:
    // no experience reaches it, so no rank trophy comes from a broken catalogue.
    static constexpr int32_t RANK_UNKNOWN = INT32_MAX;

    using STAR_TABLE = std::array<std::array<int32_t, LEVEL_COUNT>, PACK_COUNT>;

    struct TROPHY_FACTS
    {
        std::vector<int32_t> earned; // the profile's trophy list
        int32_t totalscore = 0;
        int32_t totaltilesremoved = 0; // pairs, one per removed pair
        int32_t totalbonusused = 0;
        float experience = 0.0f;
        std::array<int32_t, PACK_COUNT> rank_experience{}; // where the rank that pack n + 1 needs begins
        int32_t multiplier = 0;                            // the side panel's current multiplier
        int32_t finished_pack = 0;                         // the board's pack and level
        int32_t finished_level = 0;
        int32_t current_pack = 0; // the level the player chose, whose stars count
        int32_t current_level = 0;
        STAR_TABLE stars{}; // -1 never won, else 0 to 3
    };

    // The profile's part of the facts: trophies, totals, experience and stars.
    static TROPHY_FACTS fFromProfile(const PLAYER_PROFILE& profile);

    static bool fIsEarned(const TROPHY_FACTS& facts, int32_t id);
    // The first trophy, in the event's order, that is not earned and whose
    // rule holds; TROPHY_NONE when there is none. One event earns at most one
    // trophy: the next waits for the next event.
    static int32_t fFirstAward(int32_t event, const TROPHY_FACTS& facts);
    // Progress towards the trophy in per cent, 0 to 100.
    static double fProgress(int32_t id, const TROPHY_FACTS& facts);
    // The levels of all packs that have three stars.
    static int32_t fCountThreeStarLevels(const STAR_TABLE& stars);

    // The card of each slot of the trophies screen: the highest earned id of
    // the slot's group, or the negated first id of the group when none is
    // earned (a concealed card).
    static std::array<int32_t, SLOT_COUNT> fSlotIds(const std::vector<int32_t>& earned);

    // The rank experience of packs 1 to 6 from the catalogues (the manager's
    // m_pack_catalogues): the xp of the rank (under "ranks") that each pack
    // (under "packs") names.
    static std::array<int32_t, PACK_COUNT> fRankExperience(const pugi::xml_node& root);

  private:
    static bool fRuleHolds(int32_t id, const TROPHY_FACTS& facts);
    static bool fThreeStarFinish(const TROPHY_FACTS& facts);
};
