#pragma once
// The arithmetic of a level's score, separate from the board so that every
// rule can be checked by itself: what a pair is worth, how the multiplier
// grows with removed pairs and decays with time, when an extra task is met,
// how many stars a level earns, and what a win adds to the experience.
#include <cstdint>
#include <string>

#include "game/board/balance.h"

class BOARD_SCORING
{
  public:
    // The multiplier and its progress toward the next step, both kept by the
    // board; the progress is in the balance's tenths.
    struct MULTIPLIER
    {
        int32_t value = 1;
        int32_t progress = 0;
    };

    // An extra task of the level: type 1 time, 2 moves, 3 money; value 0 is no task.
    struct TASK
    {
        int32_t type = 0;
        int32_t value = 0;
    };

    // What a win changes in the stored result of one level.
    struct RECORD
    {
        int32_t stored = 0;    // the level's entry after the win
        int32_t xp_gained = 0; // what the experience grows by
    };

    // A pair's points: the special score when both tiles are special, times the
    // multiplier and the board's score factor.
    static int32_t fPairPoints(const BALANCE& balance, bool both_special, int32_t multiplier, int32_t factor);
    // A pair adds its progress; true when the multiplier went one step up.
    static bool fAddPair(const BALANCE& balance, MULTIPLIER& multiplier);
    // One decay period: the progress falls one unit down to the bottom of the
    // current multiplier's band, after which the multiplier goes one step down.
    static void fDecay(const BALANCE& balance, MULTIPLIER& multiplier);
    // The progress bar's fill within the current band, 0 to 100; 0 when the
    // balance has no multiplier steps.
    static float fProgressPercent(const BALANCE& balance, const MULTIPLIER& multiplier);

    // Whole seconds, half away from zero.
    static int32_t fRoundSeconds(float seconds);
    // "mm:ss" of a level time.
    static std::string fTimeText(float seconds);
    static bool fTaskMet(const TASK& task, int32_t seconds, int32_t pairs_removed, int32_t score);
    // 1 + each task met: 1 to 3.
    static int32_t fStars(const TASK& first, const TASK& second, int32_t seconds, int32_t pairs_removed,
                          int32_t score);
    // A better result replaces the stored one (a locked level, -1, counts as
    // 0) and adds the difference to the experience; anything else changes nothing.
    static RECORD fRecordStars(int32_t stored, int32_t stars);
    // The sound a win with that many stars plays.
    static const char* fStarsSound(int32_t stars);
};
