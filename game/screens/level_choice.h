#pragma once
// Which levels of a pack the levels screen lets the player start, the page it
// opens on, and the names of a level's picture and room picture.
#include <array>
#include <cstdint>
#include <string>

#include "game/data/player_profile.h"

class LEVEL_CHOICE
{
  public:
    static constexpr int LEVEL_COUNT = PLAYER_PROFILE::LEVEL_COUNT;
    static constexpr int LEVELS_PER_PAGE = 10;
    using LEVEL_STARS = std::array<int32_t, LEVEL_COUNT>; // -1 never won, else 0 to 3 stars

    struct PLAYABLE
    {
        std::array<bool, LEVEL_COUNT> levels{};
        int page = 1;
    };

    // Every level won before, the first not-yet-won level after a won one,
    // and level 1 in any case; page 2 when that next level lies on it.
    static PLAYABLE fPlayable(const LEVEL_STARS& stars);
    // "bgnd/Levels/<pack>/<level>.png"
    static std::string fPictureName(int32_t pack, int32_t level);
    // The pack's room behind its levels and its board; the first room for any other pack.
    static const char* fRoomPicture(int32_t pack);
};
