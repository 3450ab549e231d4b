#pragma once
// One ability of a player.
#include <cstdint>

enum ABILITY_TYPE : int32_t
{
    ABILITY_STARTMULT = 1,  // starting multiplier
    ABILITY_XPMULT = 2,     // more experience
    ABILITY_FADEUNABLE = 3, // shade the tiles that cannot be taken
    ABILITY_TIP = 4,
};

class PLAYER_ABILITY
{
  public:
    int32_t id = 0;   // ABILITY_TYPE
    int32_t impr = 0; // improvement level
    int32_t set = 0;  // stored and saved

    PLAYER_ABILITY(int32_t type, int32_t improvement, int32_t flag) : id(type), impr(improvement), set(flag)
    {
    }

    // The name the players file writes for a type; null for an unknown type.
    static const char* fName(int32_t type);

    bool operator==(const PLAYER_ABILITY&) const = default;
};
