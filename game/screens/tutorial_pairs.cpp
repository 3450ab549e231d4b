/*
 * Finds among the board's tiles the free pair a tutorial step frames, and tells whether the board
 * already holds the kind of pair the next step needs. Each step number maps to a KIND through
 * fFramedKind or fNextKind. fFind then turns that kind into a pair through fFindMatching. For
 * seasons and flowers, fFind tries again without the different-picture rule when the first search
 * finds nothing.
 */
#include "game/screens/tutorial_pairs.h"

#include "game/board/face_code.h"

TUTORIAL_PAIRS::KIND TUTORIAL_PAIRS::fFramedKind(int32_t step)
{
    switch (step)
    {
    case 2:
    case 4:
        return KIND_ANY;
    case 5:
        return KIND_OTHER_SEASON;
    case 6:
        return KIND_OTHER_FLOWER;
    case 8:
        return KIND_BONUS;
    case 9:
        return KIND_SPECIAL;
    default:
        return KIND_NONE;
    }
}

// Each step answers with the kind the following step frames: 4 gives step 5's seasons and 8 gives
// step 9's special tile. Any other step gives KIND_NONE, which fFirstQualifies never accepts, so
// fNextPairReady is false there.
TUTORIAL_PAIRS::KIND TUTORIAL_PAIRS::fNextKind(int32_t step)
{
    switch (step)
    {
    case 4:
        return KIND_OTHER_SEASON;
    case 5:
        return KIND_OTHER_FLOWER;
    case 7:
        return KIND_BONUS;
    case 8:
        return KIND_SPECIAL;
    default:
        return KIND_NONE;
    }
}

bool TUTORIAL_PAIRS::fFirstQualifies(KIND kind, const TILE& tile)
{
    switch (kind)
    {
    case KIND_ANY:
        return true;
    case KIND_OTHER_SEASON:
        return FACE_CODE::fIsSeason(tile.face);
    case KIND_OTHER_FLOWER:
        return FACE_CODE::fIsFlower(tile.face);
    case KIND_BONUS:
        return tile.bonus;
    case KIND_SPECIAL:
        return tile.special;
    default:
        return false;
    }
}

TUTORIAL_PAIRS::PAIR TUTORIAL_PAIRS::fFind(KIND kind, const std::vector<TILE>& tiles,
                                           const PLAYING_BOARD& board)
{
    // Seasons and flowers are shown as two different pictures that still match.
    const bool otherFace = kind == KIND_OTHER_SEASON || kind == KIND_OTHER_FLOWER;
    const PAIR pair = fFindMatching(kind, tiles, board, otherFace);
    // The deal draws a fixed season or flower anew within its group, so two of
    // them can come out as one picture; the step then shows that pair rather
    // than waiting for pictures the board will never hold.
    if (otherFace && !pair.fFound())
        return fFindMatching(kind, tiles, board, false);
    return pair;
}

TUTORIAL_PAIRS::PAIR TUTORIAL_PAIRS::fFindMatching(KIND kind, const std::vector<TILE>& tiles,
                                                   const PLAYING_BOARD& board, bool other_face)
{
    for (size_t a = 0; a < tiles.size(); ++a)
    {
        // Only tile A has to be of the kind. B needs only to be free and to match A by the board's
        // rule, so a bonus tile's partner may be any matching tile.
        if (!tiles[a].selectable || !fFirstQualifies(kind, tiles[a]))
            continue;
        for (size_t b = 0; b < tiles.size(); ++b)
        {
            // B runs over every index, earlier ones too, so A's partner may stand before it in the
            // list.
            if (b == a || !tiles[b].selectable || !board.fTilesMatch(tiles[a], tiles[b]))
                continue;
            if (other_face && tiles[b].face == tiles[a].face)
                continue;
            // The answer is the first A in the tiles' order with its first partner. For n tiles
            // this takes at most n times n tests.
            return PAIR{static_cast<int32_t>(a), static_cast<int32_t>(b)};
        }
    }
    return PAIR();
}

bool TUTORIAL_PAIRS::fStepFramesPair(int32_t step)
{
    return fFramedKind(step) != KIND_NONE;
}

TUTORIAL_PAIRS::PAIR TUTORIAL_PAIRS::fFindFramedPair(int32_t step, const std::vector<TILE>& tiles,
                                                     const PLAYING_BOARD& board)
{
    return fFind(fFramedKind(step), tiles, board);
}

bool TUTORIAL_PAIRS::fNextPairReady(int32_t step, const std::vector<TILE>& tiles, const PLAYING_BOARD& board)
{
    return fFind(fNextKind(step), tiles, board).fFound();
}
