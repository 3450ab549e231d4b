#pragma once
// The numbers of "balance.xml" that decide the score and the multiplier: the
// multiplier's growth and decay (shared by every pack) and the scores and
// experience values of one pack. The multiplier's growth values are kept
// times ten, the rest as read; anything missing reads as 0.
#include <cstdint>

#include <pugixml.hpp>

class BALANCE
{
  public:
    static constexpr const char* FILE_NAME = "balance.xml";

    int32_t multi_bonus = 0;     // x 10
    int32_t multi_pair = 0;      // x 10
    int32_t multi_incr_ap = 0;   // x 10; progress per step of the multiplier
    int32_t multi_time_decr = 0; // tenths of a second
    int32_t score_one = 0;
    int32_t score_pair = 0;
    int32_t score_one_spec = 0;
    int32_t score_pair_spec = 0;
    int32_t score_all_clickable = 0;
    int32_t score_end_level = 0;
    int32_t xp1 = 0;
    int32_t xp2 = 0;
    int32_t xp3 = 0;

    // The pack's values come from the first child of `packs` whose `id` text
    // is the pack number in decimal; a pack without one scores 0. A
    // `multi_incr_ap` of 0 would divide the progress bar by zero: it is
    // reported (told to the player once a session when the file holds it),
    // and fHasMultiplierSteps tells the board not to show the bar.
    void fRead(const pugi::xml_document* document, int32_t pack);
    bool fHasMultiplierSteps() const { return multi_incr_ap > 0; }
};
