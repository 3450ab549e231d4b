#pragma once
// The tutorial's look at the board's tiles: which free pair a step frames,
// and whether the board holds a free pair of the kind the next step is about.
// The tiles come from the board in its own order; the first tile A that
// meets the step's condition and has a partner B decides.
#include <cstdint>
#include <vector>

#include "game/screens/playing_board.h"

class TUTORIAL_PAIRS
{
  public:
    using TILE = PLAYING_BOARD::TUTORIAL_TILE;

    struct PAIR
    {
        int32_t first = -1; // indexes into the tiles
        int32_t second = -1;
        bool fFound() const { return first >= 0 && second >= 0; }
    };

    // Steps that look for a pair to frame: 2 and 4 any pair, 5 two different
    // seasons, 6 two different flowers, 8 a bonus tile's pair, 9 a special tile's.
    // Seasons and flowers of one picture stand in where no two pictures differ.
    static bool fStepFramesPair(int32_t step);
    static PAIR fFindFramedPair(int32_t step, const std::vector<TILE>& tiles, const PLAYING_BOARD& board);
    // After a removed pair, steps 4, 5, 7 and 8 move on only when the board
    // offers the next step's pair: 4 two different seasons, 5 two different
    // flowers, 7 a bonus tile's pair, 8 a special tile's pair.
    static bool fNextPairReady(int32_t step, const std::vector<TILE>& tiles, const PLAYING_BOARD& board);

  private:
    enum KIND
    {
        KIND_NONE,
        KIND_ANY,
        KIND_OTHER_SEASON,
        KIND_OTHER_FLOWER,
        KIND_BONUS,
        KIND_SPECIAL,
    };
    static KIND fFramedKind(int32_t step);
    static KIND fNextKind(int32_t step);
    static PAIR fFind(KIND kind, const std::vector<TILE>& tiles, const PLAYING_BOARD& board);
    static PAIR fFindMatching(KIND kind, const std::vector<TILE>& tiles, const PLAYING_BOARD& board,
                              bool other_face);
    static bool fFirstQualifies(KIND kind, const TILE& tile);
};
