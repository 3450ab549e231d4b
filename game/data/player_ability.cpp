/*
 * Maps each ability type to the name the players file writes for it; any other value gives null.
 */
#include "game/data/player_ability.h"

const char* PLAYER_ABILITY::fName(int32_t type)
{
    switch (type)
    {
    case ABILITY_STARTMULT:
        return "startmult";
    case ABILITY_XPMULT:
        return "xpmult";
    case ABILITY_FADEUNABLE:
        return "fadeunable";
    case ABILITY_TIP:
        return "tip";
    default:
        return nullptr;
    }
}
