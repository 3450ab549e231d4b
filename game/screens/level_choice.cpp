/*
 * Derives which levels are open from each level's stars, and maps packs and levels to picture file
 * names.
 */
#include "game/screens/level_choice.h"

LEVEL_CHOICE::PLAYABLE LEVEL_CHOICE::fPlayable(const LEVEL_STARS& stars)
{
    PLAYABLE playable;
    for (int i = 0; i < LEVEL_COUNT; ++i)
        playable.levels[i] = stars[i] >= 0;
    // Only the first unwon level that follows a won one opens, because the loop stops there; an
    // unwon level after a later gap stays closed. An index of 10 or more puts the opened level on
    // page 2.
    for (int i = 1; i < LEVEL_COUNT; ++i)
        if (stars[i] < 0 && stars[i - 1] >= 0)
        {
            playable.levels[i] = true;
            if (i >= LEVELS_PER_PAGE)
                playable.page = 2;
            break;
        }
    // Level 1 is always playable, even when nothing has been won.
    playable.levels[0] = true;
    return playable;
}

std::string LEVEL_CHOICE::fPictureName(int32_t pack, int32_t level)
{
    return "bgnd/Levels/" + std::to_string(pack) + "/" + std::to_string(level) + ".png";
}

const char* LEVEL_CHOICE::fRoomPicture(int32_t pack)
{
    static const std::array<const char*, PLAYER_PROFILE::PACK_COUNT> rooms = {
        "Lotus_room.jpg",   "Crane_room2.jpg",     "Bamboo_room3.jpg",
        "Phoenix_room.jpg", "CherryTree_room.jpg", "Dragon_room6.jpg"};
    // A pack outside 1..PACK_COUNT gets the first room.
    return pack >= 1 && pack <= PLAYER_PROFILE::PACK_COUNT ? rooms[size_t(pack - 1)] : rooms[0];
}
