/*
 * Stateless scoring rules over a BALANCE and the board's MULTIPLIER. The multiplier's progress is
 * cumulative: band n runs from multi_incr_ap times (n - 1) up to multi_incr_ap times n. fAddPair
 * climbs through these bands, fDecay slides back down them, and fProgressPercent measures the
 * position within the current one.
 */
#include "game/board/board_scoring.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/board/level_file.h"

int32_t BOARD_SCORING::fPairPoints(const BALANCE& balance, bool both_special, int32_t multiplier,
                                   int32_t factor)
{
    const int32_t base = both_special ? balance.score_pair_spec : balance.score_pair;
    // For example, a score_pair of 10 with multiplier 3 and factor 2 gives 60.
    return base * multiplier * factor;
}

bool BOARD_SCORING::fAddPair(const BALANCE& balance, MULTIPLIER& multiplier)
{
    multiplier.progress += balance.multi_pair;
    // Progress is not reset on a step. With multi_incr_ap 50 and multi_pair 20, the values 20, 40
    // and 60 reach the threshold of 50 on the third pair, and the next step then needs 100. At
    // most one step is taken per call.
    if (multiplier.progress < balance.multi_incr_ap * multiplier.value)
        return false;
    ++multiplier.value;
    return true;
}

void BOARD_SCORING::fDecay(const BALANCE& balance, MULTIPLIER& multiplier)
{
    // With multi_incr_ap 50 at value 2, progress 52 falls to 51 and then 50; the next call drops
    // the value to 1 with progress still at 50, and the calls after that lower the progress again.
    if (multiplier.progress > balance.multi_incr_ap * (multiplier.value - 1))
        --multiplier.progress;
    else if (multiplier.value > 1)
        --multiplier.value;
}

float BOARD_SCORING::fProgressPercent(const BALANCE& balance, const MULTIPLIER& multiplier)
{
    if (!balance.fHasMultiplierSteps())
        return 0.0f;
    // With multi_incr_ap 50, value 2 and progress 75, within is 25, which gives 50 percent.
    const int32_t within = multiplier.progress - balance.multi_incr_ap * (multiplier.value - 1);
    return float(within) / float(balance.multi_incr_ap) * 100.0f;
}

int32_t BOARD_SCORING::fRoundSeconds(float seconds)
{
    return int32_t(std::lround(seconds));
}

std::string BOARD_SCORING::fTimeText(float seconds)
{
    // Truncated, not rounded, and negatives become 0: 125.7 seconds shows as "02:05".
    const int32_t whole = std::max(int32_t(seconds), 0);
    char text[32];
    std::snprintf(text, sizeof(text), "%02d:%02d", whole / 60, whole % 60);
    return text;
}

bool BOARD_SCORING::fTaskMet(const TASK& task, int32_t seconds, int32_t pairs_removed, int32_t score)
{
    if (task.value == 0)
        return false;
    switch (task.type)
    {
    case LEVEL_FILE::TASK_TIME:
        // Time and moves are limits met at or under the value; money is a target met at or over
        // it.
        return task.value >= seconds;
    case LEVEL_FILE::TASK_MOVES:
        return task.value >= pairs_removed;
    case LEVEL_FILE::TASK_MONEY:
        return task.value <= score;
    default:
        return false;
    }
}

int32_t BOARD_SCORING::fStars(const TASK& first, const TASK& second, int32_t seconds, int32_t pairs_removed,
                              int32_t score)
{
    return 1 + (fTaskMet(first, seconds, pairs_removed, score) ? 1 : 0) +
           (fTaskMet(second, seconds, pairs_removed, score) ? 1 : 0);
}

BOARD_SCORING::RECORD BOARD_SCORING::fRecordStars(int32_t stored, int32_t stars)
{
    const int32_t before = std::max(stored, 0);
    // For example, stored 3 with 2 stars gives {3, 0}; stored 1 with 3 stars gives {3, 2}; stored
    // -1 with 2 stars gives {2, 2}.
    if (stored >= stars)
        return {stored, 0};
    return {stars, stars - before};
}

const char* BOARD_SCORING::fStarsSound(int32_t stars)
{
    if (stars >= 3)
        return "level_excellent.ogg";
    // Any count below 2, including 0, gets the normal sound.
    return stars == 2 ? "level_good.ogg" : "level_normal.ogg";
}
