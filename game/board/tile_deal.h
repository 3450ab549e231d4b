#pragma once
// The solvable deal: gives every tile that the level does not fix a face so
// that the board can be cleared. It works backwards: two tiles that are free
// among the tiles not yet dealt get a matching pair of faces and are set
// aside, so that playing the pairs in dealing order clears the board.
// Special tiles are dug out and paired first.
//
// Every search is bounded. A sweep left with tiles it cannot pair (two
// stacked tiles can never be a pair: the upper one covers the lower) is run
// again from where it began, taking the tiles in another order, a bounded
// number of times and within a bounded amount of work; a deal the first
// sweep clears is untouched by this. Where
// the layout still leaves no way on (no partner for a special tile, no free
// pair after every attempt, an odd tile, no suit enabled), the deal falls
// back, counts the fallback and writes a warning; the dealing order is then
// no longer a guaranteed solution. The pairs in dealing order, the number of
// fallbacks and the sweep's attempts stay readable until the next deal.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/board/face_code.h"

namespace KEL
{
class KC_RANDOM;
class KC_SPRITE;
} // namespace KEL
class VAVADID_CHIP;

class TILE_DEAL
{
  public:
    using TILES = std::vector<VAVADID_CHIP*>;
    using PAIR = std::pair<VAVADID_CHIP*, VAVADID_CHIP*>;

    // The board's values the deal reads and writes.
    struct BOARD_VALUES
    {
        std::array<bool, FACE_CODE::SUIT_COUNT> suits{true, true, true, true, true, true, true};
        int32_t specials = 0;      // the level's specsTotal (0: keep the file's special tiles)
        int32_t pair_distance = 0; // pixels; 0 = no constraint; the same value after the deal
        int32_t pairs = 0;         // written by a deal that is not a shuffle
        KEL::KC_SPRITE* face_sprite = nullptr;
        int32_t width = 1024; // the screen, for the board's tile order
        int32_t height = 768;
    };

    // Limits of the searches.
    static constexpr int32_t MAX_SPECIAL_PASSES = 2500;
    static constexpr int32_t MAX_DIGGING_TRIES = 2501;
    static constexpr int32_t MAX_FACE_DRAWS = 4096;
    static constexpr int32_t MAX_SWEEP_ATTEMPTS = 128;
    // The work the sweep may spend, counted in steps (a tile that a pass, a
    // refresh of the free flags or the leftovers' pairing looks at; a face drawn)
    // from its first attempt on; once it is spent no further attempt starts,
    // and the last one falls back as when the attempts run out. The attempts
    // alone would let a layout that no order clears (tiles stacked on one
    // cell) cost 128 full sweeps: seconds for 500 tiles. At this bound the
    // worst layout the level reader accepts deals within a frame (some 6 ms),
    // a layout of 288 tiles still gets a dozen orders and a small one all
    // 128, and a first sweep never meets it: dealt as a level start deals
    // them, from 10,000 generator states each, the shipped levels' first
    // sweeps take at most 44,308 steps (pk6lv13), some 2 % of the bound
    // (BM_ShippedLevelSweeps in bench/board_bench.cpp, 1,000 states a run).
    static constexpr int64_t MAX_SWEEP_STEPS = 2'000'000;

    explicit TILE_DEAL(KEL::KC_RANDOM& random) : m_random(random) {}

    // Deals the board's tiles (force 0 at a level start, 1 for a shuffle);
    // the list becomes the tiles in the board's order. A tile the deal drops
    // (an odd one out) leaves the list and is listed in fDropped.
    void fDeal(TILES& tiles, BOARD_VALUES& values, bool force);

    // Which of the file's special tiles stay special; false when the level
    // asks for more than the file marks (the deal then does not run).
    bool fPickSpecials(const TILES& tiles, int32_t specials);
    // Matching faces for a pair; -1 when both are fixed and do not match.
    int fChoosePairFace(VAVADID_CHIP& a, VAVADID_CHIP& b, const BOARD_VALUES& values);
    static bool fIsFarEnough(const VAVADID_CHIP& a, const VAVADID_CHIP& b, int32_t distance);
    static int32_t fCountFreeChips(const TILES& tiles);

    // What the last deal did.
    const std::vector<PAIR>& fPairOrder() const { return m_pairs; }
    int32_t fFallbacks() const { return m_fallbacks; }
    int32_t fDistanceRelaxations() const { return m_relaxations; }
    const TILES& fDropped() const { return m_dropped; }
    // How many times the last deal's sweep ran: 1 when its first order cleared
    // the tiles, 0 when no sweep ran.
    int32_t fSweepAttempts() const { return m_sweep_attempts; }
    // The tile steps the last deal's sweep took, its kept attempt's included.
    int64_t fSweepSteps() const { return m_sweep_steps; }

    // How many random pairs got each face; shared by every deal of the program.
    static std::array<int32_t, FACE_CODE::COUNT>& fUseCounters();

  private:
    void fRandomiseFixedGroups(const TILES& work);
    void fDealSpecials(TILES& work, BOARD_VALUES& values);
    bool fDig(TILES& work, VAVADID_CHIP& target, BOARD_VALUES& values);
    bool fFindPartner(TILES& work, VAVADID_CHIP& target, BOARD_VALUES& values);
    // Where a sweep begins, so that an attempt that gets stuck can be undone.
    struct SWEEP_START
    {
        TILES work;
        std::vector<std::pair<int32_t, KEL::KC_SPRITE*>> faces; // of the work list's tiles
        std::array<int32_t, FACE_CODE::COUNT> counters{};
        size_t dealt = 0;
        size_t pairs = 0;
        size_t dropped = 0;
        int32_t fallbacks = 0;
        int32_t relaxations = 0;
        bool no_suit_warned = false;
    };
    SWEEP_START fSweepStart(const TILES& work) const;
    void fUndoSweep(const SWEEP_START& start, TILES& work);
    void fShuffleOrder(TILES& work);
    void fSweepUntilCleared(TILES& work, BOARD_VALUES& values);
    // False when the sweep got stuck: tiles were left that no pass could
    // pair. Giving up stops there (the attempt is to be undone); otherwise
    // the sweep falls back: it takes the tiles as free, then pairs what is
    // left as it lies.
    bool fSweep(TILES& work, BOARD_VALUES& values, bool give_up_when_stuck);
    bool fSweepPass(TILES& work, BOARD_VALUES& values);
    void fPairLeftovers(TILES& work, BOARD_VALUES& values);
    int32_t fDrawFace(const BOARD_VALUES& values);
    bool fIsAllowed(int32_t face, const BOARD_VALUES& values) const;
    int32_t fOtherOfGroup(int32_t face, int32_t first);
    VAVADID_CHIP* fNearestFree(const TILES& work, const VAVADID_CHIP& target,
                               const VAVADID_CHIP* excluded) const;
    void fTakePair(TILES& work, VAVADID_CHIP* first, VAVADID_CHIP* second);
    void fRefreshFreeFlags(const TILES& work, const VAVADID_CHIP* a, const VAVADID_CHIP* b);
    // Every flag of the list anew (a step for each pair of tiles the rule compares).
    void fRefreshAllFreeFlags(const TILES& work);
    void fFallback(const char* what);

    KEL::KC_RANDOM& m_random;
    TILES m_dealt;
    std::vector<PAIR> m_pairs;
    TILES m_dropped;
    int32_t m_fallbacks = 0;
    int32_t m_relaxations = 0;
    bool m_flags_forced = false; // every flag was set free by a fallback: the next refresh is whole
    bool m_no_suit_warned = false;
    int32_t m_sweep_attempts = 0;
    int64_t m_sweep_steps = 0;
    // While an attempt may still be undone its warnings wait here: only what
    // the kept attempt did is reported.
    bool m_holding_warnings = false;
    std::vector<std::string> m_held_warnings;
};
