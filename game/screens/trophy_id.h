#pragma once
// The trophies a player can earn, 1 to 26, and the events whose award checks
// may give them. A trophy counts as earned once its id is in the profile's
// trophy list.
#include <cstdint>

// TROPHY_ID: a 32-bit id; the named values say what earns each.
enum TROPHY_ID : int32_t
{
    TROPHY_NONE = 0,
    TROPHY_SCORE_100K = 1, // totalscore above 99 999
    TROPHY_SCORE_500K = 2,
    TROPHY_SCORE_1M = 3,
    TROPHY_RANK_PACK2 = 4, // experience at the rank that pack 2 needs
    TROPHY_RANK_PACK3 = 5,
    TROPHY_RANK_PACK4 = 6,
    TROPHY_RANK_PACK5 = 7,
    TROPHY_RANK_PACK6 = 8,
    TROPHY_PACK1_DONE = 9, // level 20 of pack 1 finished
    TROPHY_PACK2_DONE = 10,
    TROPHY_PACK3_DONE = 11,
    TROPHY_PACK4_DONE = 12,
    TROPHY_PACK5_DONE = 13,
    TROPHY_PACK6_DONE = 14,
    TROPHY_PAIRS_1000 = 15, // totaltilesremoved (pairs) above 999
    TROPHY_PAIRS_5000 = 16,
    TROPHY_PAIRS_10000 = 17,
    TROPHY_SHUFFLES_50 = 18, // totalbonusused above 49
    TROPHY_SHUFFLES_100 = 19,
    TROPHY_SHUFFLES_250 = 20,
    TROPHY_MULTIPLIER_5 = 21, // the multiplier exactly 5 on a pair
    TROPHY_MULTIPLIER_10 = 22,
    TROPHY_MULTIPLIER_15 = 23,
    TROPHY_STARS_30 = 24, // a three-star finish with 30 three-star levels
    TROPHY_STARS_60 = 25,
    TROPHY_STARS_ALL = 26,
};

constexpr int32_t TROPHY_FIRST = TROPHY_SCORE_100K;
constexpr int32_t TROPHY_LAST = TROPHY_STARS_ALL;
constexpr int32_t TROPHY_COUNT = TROPHY_LAST;

// The events of the award checks: the board's step results that can earn a
// trophy, and the shelf's count-up step that may have raised the rank.
enum TROPHY_EVENT : int32_t
{
    TROPHY_EVENT_RANK = 47,
    TROPHY_EVENT_PAIR_REMOVED = 100501,
    TROPHY_EVENT_SHUFFLE_USED = 100502,
    TROPHY_EVENT_LEVEL_FINISHED = 100503,
};
