/*
 * Maps each bonus type to the name the players file writes for it; any other value gives null.
 */
#include "game/data/player_bonus.h"

const char* PLAYER_BONUS::fName(int32_t type)
{
    switch (type)
    {
    case BONUS_ALLCLICKABLE:
        return "allclickable";
    case BONUS_TOSSCHIPS:
        return "tosschips";
    case BONUS_DELETEANY:
        return "deleteany";
    case BONUS_SHOWSPEC:
        return "showspec";
    default:
        return nullptr;
    }
}
