#pragma once
// One bonus of a player: it is ready when charge reaches recover.
#include <cstdint>

enum BONUS_TYPE : int32_t
{
    BONUS_ALLCLICKABLE = 1, // remove all free pairs
    BONUS_TOSSCHIPS = 2,    // shuffle
    BONUS_DELETEANY = 3,    // remove any free tile
    BONUS_SHOWSPEC = 4,
};

class PLAYER_BONUS
{
  public:
    int32_t id = 0;      // BONUS_TYPE
    int32_t recover = 0; // pairs needed to charge it
    int32_t charge = 0;  // pairs counted so far
    int32_t impr = 0;    // improvement level; 2 to 4 lower recover
    int32_t set = 0;     // nonzero: charged fully at the start of a level

    PLAYER_BONUS(int32_t type, int32_t improvement) : id(type), impr(improvement) {}

    // The name the players file writes for a type; null for an unknown type.
    static const char* fName(int32_t type);

    bool operator==(const PLAYER_BONUS&) const = default;
};
