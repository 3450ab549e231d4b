/*
 * Deals faces backwards: pairs of tiles that are free among those not yet dealt get matching faces
 * and leave the work list, so the recorded pairs, played in order, clear the board. fDeal resets
 * the per-deal state, settles the special tiles and which fixed tiles skip dealing, then digs out
 * and pairs the specials before handing the rest to fSweepUntilCleared. That loop snapshots with
 * fSweepStart, and between shuffled attempts it restores with fUndoSweep, holding warnings until
 * one attempt is kept. Faces come from fDrawFace and its shared counters; every pair passes
 * through fTakePair, which refreshes the free flags.
 */
#include "game/board/tile_deal.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/kc_random.h"
#include "game/board/board_report.h"
#include "game/board/tile_rules.h"
#include "game/board/tile_set.h"
#include "game/board/vavadid_chip.h"

// A function-local static: it starts at zero once per program, then is shared by every TILE_DEAL
// and carried from deal to deal. Only fDrawFace clears it and only fUndoSweep restores it.
std::array<int32_t, FACE_CODE::COUNT>& TILE_DEAL::fUseCounters()
{
    static std::array<int32_t, FACE_CODE::COUNT> counters{};
    return counters;
}

// The fallback is counted at once, but while warnings are held its text waits, so an undone
// attempt can drop it.
void TILE_DEAL::fFallback(const char* what)
{
    ++m_fallbacks;
    const std::string warning = std::string("deal: ") + what;
    if (m_holding_warnings)
        m_held_warnings.push_back(warning);
    else
        BOARD_REPORT::fWarn(warning);
}

// With specials 3 and five marked tiles, three random candidates are erased from the list and stay
// special, and the other two lose the mark. With specials 0 the target is every candidate, so the
// list empties and all stay special.
bool TILE_DEAL::fPickSpecials(const TILES& tiles, int32_t specials)
{
    TILES candidates;
    for (VAVADID_CHIP* tile : tiles)
        if (tile->m_special)
            candidates.push_back(tile);
    if (candidates.empty())
        return true;
    const int32_t target = specials != 0 ? specials : int32_t(candidates.size());
    if (int32_t(candidates.size()) < target)
        return false;
    for (int32_t n = 0; n < target; ++n)
    {
        // The upper bound leaves the last candidate out of every draw but the
        // one that keeps them all.
        const int32_t index = m_random.fGetInt(0, int32_t(candidates.size()) - 1);
        candidates.erase(candidates.begin() + index);
    }
    for (VAVADID_CHIP* tile : candidates)
        tile->m_special = false;
    return true;
}

// The test is strictly farther, so even distance 0 rejects two tiles at the same x and y. With dx
// 3 and dy 4 the distance is 5 > 0, but a stacked pair gives 0 > 0, which is false.
bool TILE_DEAL::fIsFarEnough(const VAVADID_CHIP& a, const VAVADID_CHIP& b, int32_t distance)
{
    const double dx = double(a.m_position.x) - double(b.m_position.x);
    const double dy = double(a.m_position.y) - double(b.m_position.y);
    return std::sqrt(dx * dx + dy * dy) > double(distance);
}

int32_t TILE_DEAL::fCountFreeChips(const TILES& tiles)
{
    return int32_t(
        std::count_if(tiles.begin(), tiles.end(), [](const VAVADID_CHIP* tile) { return tile->m_free; }));
}

// With every suit on, any face is allowed, even one that fSuitOf places in no suit. Otherwise such
// a face is never allowed, and the others need their suit enabled.
bool TILE_DEAL::fIsAllowed(int32_t face, const BOARD_VALUES& values) const
{
    if (std::all_of(values.suits.begin(), values.suits.end(), [](bool on) { return on; }))
        return true;
    const FACE_CODE::SUIT suit = FACE_CODE::fSuitOf(face);
    return suit != FACE_CODE::SUIT_COUNT && values.suits[suit];
}

// Keeps use even: a drawn face already used more than once is swapped for the lowest allowed face
// used at most once. If there is none, the counters are cleared and the draw starts over, so the
// faces come round again.
int32_t TILE_DEAL::fDrawFace(const BOARD_VALUES& values)
{
    std::array<int32_t, FACE_CODE::COUNT>& counters = fUseCounters();
    BOARD_VALUES all_suits = values;
    if (std::none_of(values.suits.begin(), values.suits.end(), [](bool on) { return on; }))
    {
        // No face could ever be drawn: deal from every suit instead.
        if (!m_no_suit_warned)
            fFallback("no suit is enabled; faces come from every suit");
        // The flag is set after the check, so the warning appears once per deal; fDeal clears the
        // flag and fUndoSweep restores it.
        m_no_suit_warned = true;
        all_suits.suits.fill(true);
    }
    for (int32_t draw = 0; draw < MAX_FACE_DRAWS; ++draw)
    {
        ++m_sweep_steps;
        int32_t face = m_random.fGetInt(0, FACE_CODE::COUNT - 1);
        if (!fIsAllowed(face, all_suits))
            continue;
        if (counters[face] > 1)
        {
            int32_t replacement = FACE_CODE::NONE;
            for (int32_t other = 0; other < FACE_CODE::COUNT && replacement == FACE_CODE::NONE; ++other)
                if (counters[other] <= 1 && fIsAllowed(other, all_suits))
                    replacement = other;
            if (replacement == FACE_CODE::NONE)
            {
                counters.fill(0);
                continue;
            }
            face = replacement;
        }
        ++counters[face];
        return face;
    }
    // Only reachable with a few allowed faces and an unlucky generator: the
    // first allowed face keeps the deal going.
    for (int32_t face = 0; face < FACE_CODE::COUNT; ++face)
        if (fIsAllowed(face, all_suits))
        {
            ++counters[face];
            return face;
        }
    return 0;
}

// Picks another face of the four-face group that starts at first. The fallback steps one along the
// group and wraps: with first 34 and face 37 it gives 34 + (3 + 1) % 4 = 34.
int32_t TILE_DEAL::fOtherOfGroup(int32_t face, int32_t first)
{
    for (int32_t draw = 0; draw < 64; ++draw)
    {
        const int32_t other = m_random.fGetInt(first, first + 4);
        if (other != face)
            return other;
    }
    return first + (face - first + 1) % 4;
}

// b always takes the face. a takes the same face, or for a flower or a season a different face of
// that group, even when a is the fixed tile.
int TILE_DEAL::fChoosePairFace(VAVADID_CHIP& a, VAVADID_CHIP& b, const BOARD_VALUES& values)
{
    int32_t face;
    if (a.m_fixed || b.m_fixed)
    {
        if (a.m_fixed && b.m_fixed && !a.fMatches(b))
            return -1;
        face = a.m_fixed ? a.m_face : b.m_face;
    }
    else
        face = fDrawFace(values);
    b.m_face = face;
    if (FACE_CODE::fIsFlower(face))
        a.m_face = fOtherOfGroup(face, 34);
    else if (FACE_CODE::fIsSeason(face))
        a.m_face = fOtherOfGroup(face, 38);
    else
        a.m_face = face;
    a.m_face_sprite = values.face_sprite;
    b.m_face_sprite = values.face_sprite;
    return 0;
}

void TILE_DEAL::fRandomiseFixedGroups(const TILES& work)
{
    for (VAVADID_CHIP* tile : work)
    {
        // Only tiles that are removing or fixed are touched; a flower or season among them gets a
        // random face of its own group.
        if (!tile->m_removing && !tile->m_fixed)
            continue;
        if (FACE_CODE::fIsFlower(tile->m_face))
            tile->m_face = m_random.fGetInt(34, 38);
        else if (FACE_CODE::fIsSeason(tile->m_face))
            tile->m_face = m_random.fGetInt(38, 42);
    }
}

// Only tiles near either taken tile are rechecked: those on the same layer or the layer just
// below, within a tile size plus one on each axis. Each near tile costs a step for every tile in
// the list.
void TILE_DEAL::fRefreshFreeFlags(const TILES& work, const VAVADID_CHIP* a, const VAVADID_CHIP* b)
{
    if (m_flags_forced)
    {
        m_flags_forced = false;
        fRefreshAllFreeFlags(work);
        return;
    }
    // Only a tile on the same layer as a taken one, or one layer below it,
    // and within a cell of it, can have been blocked by it.
    const TILE_SET& metrics = TILE_SET::fMetrics();
    const float reach_x = float(metrics.sizeX) + 1.0f;
    const float reach_y = float(metrics.sizeY) + 1.0f;
    auto near = [&](const VAVADID_CHIP* tile, const VAVADID_CHIP* taken)
    {
        return (tile->m_layer == taken->m_layer || int64_t(tile->m_layer) + 1 == int64_t(taken->m_layer)) &&
               std::fabs(tile->m_position.x - taken->m_position.x) <= reach_x &&
               std::fabs(tile->m_position.y - taken->m_position.y) <= reach_y;
    };
    m_sweep_steps += int64_t(work.size());
    for (VAVADID_CHIP* tile : work)
        if (near(tile, a) || near(tile, b))
        {
            m_sweep_steps += int64_t(work.size());
            TILE_RULES::fIsTileFree(*tile, work);
        }
}

void TILE_DEAL::fRefreshAllFreeFlags(const TILES& work)
{
    // A list of 100 tiles adds 10,000 steps.
    m_sweep_steps += int64_t(work.size()) * int64_t(work.size());
    TILE_RULES::fUpdateFreeFlags(work);
}

// Both tiles must be in work. They are removed before the refresh, so tiles they covered can
// become free.
void TILE_DEAL::fTakePair(TILES& work, VAVADID_CHIP* first, VAVADID_CHIP* second)
{
    m_dealt.push_back(first);
    m_dealt.push_back(second);
    m_pairs.emplace_back(first, second);
    work.erase(std::find(work.begin(), work.end(), first));
    work.erase(std::find(work.begin(), work.end(), second));
    fRefreshFreeFlags(work, first, second);
}

// Measures distance in x, y and layer. On a tie the earlier tile in work wins, since only a
// strictly smaller distance replaces the current best. Returns null when no other tile is free.
VAVADID_CHIP* TILE_DEAL::fNearestFree(const TILES& work, const VAVADID_CHIP& target,
                                      const VAVADID_CHIP* excluded) const
{
    VAVADID_CHIP* nearest = nullptr;
    double best = 0.0;
    for (VAVADID_CHIP* tile : work)
    {
        if (!tile->m_free || tile == excluded || tile == &target)
            continue;
        const double dx = double(tile->m_position.x) - double(target.m_position.x);
        const double dy = double(tile->m_position.y) - double(target.m_position.y);
        const double dl = double(tile->m_layer) - double(target.m_layer);
        const double distance = std::sqrt(dx * dx + dy * dy + dl * dl);
        if (!nearest || distance < best)
        {
            nearest = tile;
            best = distance;
        }
    }
    return nearest;
}

// Each try pairs the nearest free tile (not the one found on the previous try) with the first free
// tile whose face can match; the refresh in fTakePair may then free target. A try that finds no
// free tile changes nothing.
bool TILE_DEAL::fDig(TILES& work, VAVADID_CHIP& target, BOARD_VALUES& values)
{
    const VAVADID_CHIP* previous = nullptr;
    for (int32_t tries = 0; !target.m_free && tries < MAX_DIGGING_TRIES; ++tries)
    {
        VAVADID_CHIP* nearest = fNearestFree(work, target, previous);
        previous = nearest;
        if (!nearest)
            continue;
        for (VAVADID_CHIP* partner : work)
            if (partner->m_free && partner != nearest && partner != &target &&
                fChoosePairFace(*partner, *nearest, values) == 0)
            {
                fTakePair(work, partner, nearest);
                break;
            }
    }
    return target.m_free;
}

// Takes the first free tile that is far enough away; failing that, it tries once more with no
// distance and counts a relaxation. The caller's distance is restored on every path.
bool TILE_DEAL::fFindPartner(TILES& work, VAVADID_CHIP& target, BOARD_VALUES& values)
{
    const int32_t distance = values.pair_distance;
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        for (VAVADID_CHIP* partner : work)
            if (partner != &target && partner->m_free &&
                fIsFarEnough(*partner, target, values.pair_distance) &&
                fChoosePairFace(*partner, target, values) == 0)
            {
                fTakePair(work, partner, &target);
                values.pair_distance = distance;
                return true;
            }
        if (values.pair_distance == 0)
            break;
        values.pair_distance = 0;
        ++m_relaxations;
    }
    values.pair_distance = distance;
    return false;
}

// Each pass takes one special tile, preferring one that is already selectable. A paired target
// leaves work, so the passes end once no special tile remains. A failed dig is reported, but
// pairing is still tried.
void TILE_DEAL::fDealSpecials(TILES& work, BOARD_VALUES& values)
{
    for (int32_t pass = 0; pass < MAX_SPECIAL_PASSES; ++pass)
    {
        VAVADID_CHIP* target = nullptr;
        for (VAVADID_CHIP* tile : work)
            if (tile->m_special && tile->fIsSelectable())
            {
                target = tile;
                break;
            }
        if (!target)
            for (VAVADID_CHIP* tile : work)
                if (tile->m_special)
                {
                    target = tile;
                    break;
                }
        if (!target)
            return;
        if (!fDig(work, *target, values))
            fFallback("a special tile could not be dug out");
        if (!fFindPartner(work, *target, values))
        {
            // No free tile can pair with it: the sweep deals what is left.
            fFallback("a special tile has no partner");
            return;
        }
    }
    // Reached only when every pass found a special tile and paired it.
    fFallback("the special passes ran out");
}

// Each free tile is paired with the first later free tile that is far enough away and whose faces
// can match. The result is false only when the pass met at most one free tile and that tile had no
// eligible partner.
bool TILE_DEAL::fSweepPass(TILES& work, BOARD_VALUES& values)
{
    int32_t candidates = 0;
    for (size_t i = 0; i < work.size(); ++i)
    {
        VAVADID_CHIP* first = work[i];
        ++m_sweep_steps;
        if (!first->m_free)
            continue;
        ++candidates;
        for (size_t j = i; j < work.size(); ++j)
        {
            ++m_sweep_steps;
            VAVADID_CHIP* second = work[j];
            if (!second->m_free || second == first || !fIsFarEnough(*first, *second, values.pair_distance))
                continue;
            ++candidates;
            if (fChoosePairFace(*first, *second, values) == 0)
            {
                fTakePair(work, first, second);
                break;
            }
        }
    }
    return candidates > 1;
}

void TILE_DEAL::fPairLeftovers(TILES& work, BOARD_VALUES& values)
{
    // Tiles without a face could never be taken: every pair that can take
    // matching faces gets them, free or not (two fixed tiles that do not
    // match stay as they are).
    for (size_t i = 0; i < work.size(); ++i)
        for (size_t j = i + 1; j < work.size(); ++j)
        {
            ++m_sweep_steps;
            if (fChoosePairFace(*work[i], *work[j], values) != 0)
                continue;
            VAVADID_CHIP* first = work[i];
            VAVADID_CHIP* second = work[j];
            m_dealt.push_back(first);
            m_dealt.push_back(second);
            m_pairs.emplace_back(first, second);
            // j is erased before i, so i still points at the first tile. --i cancels the loop's
            // ++i (unsigned wrap at 0 included), so the tile that moved into i is tried next.
            work.erase(work.begin() + j);
            work.erase(work.begin() + i);
            --i;
            break;
        }
    // An odd tile can never be paired, so it leaves the deal and is listed in m_dropped.
    if (work.size() == 1)
    {
        fFallback("one tile left!");
        m_dropped.push_back(work.front());
        work.clear();
    }
}

bool TILE_DEAL::fSweep(TILES& work, BOARD_VALUES& values, bool give_up_when_stuck)
{
    bool cleared = true;
    const int32_t distance = values.pair_distance;
    // Attempts that may give up share the sweep's budget; the kept attempt
    // has as much again of its own before it pairs what is left as it lies.
    const int64_t step_limit = give_up_when_stuck ? MAX_SWEEP_STEPS : m_sweep_steps + MAX_SWEEP_STEPS;
    // Starts from flags computed over the whole list, which also makes any pending forced refresh
    // needless.
    fRefreshAllFreeFlags(work);
    m_flags_forced = false;
    // Allows ten passes per tile at one distance, so 40 tiles give 400. Passing that limit first
    // drops the distance; only at distance 0, or once the budget is spent, does the sweep fall
    // back or give up.
    const int32_t limit = 10 * int32_t(work.size());
    int32_t passes = 0;
    while (!work.empty())
    {
        const bool spent = m_sweep_steps >= step_limit;
        if (++passes > limit || spent)
        {
            if (values.pair_distance == 0 || spent)
            {
                cleared = false;
                if (give_up_when_stuck)
                    break;
                fFallback("no more pairs can be dealt; the rest are paired as they lie");
                fPairLeftovers(work, values);
                break;
            }
            values.pair_distance = 0;
            ++m_relaxations;
            passes = 0;
        }
        const size_t before = work.size();
        if (!fSweepPass(work, values) && !work.empty())
        {
            // Nothing left to pair among the free tiles: the layout has no
            // solution from here, so every tile is taken as free.
            if (work.size() > 1)
            {
                cleared = false;
                if (give_up_when_stuck)
                    break;
                fFallback("no free pair is left; every remaining tile is taken as free");
            }
            for (VAVADID_CHIP* tile : work)
                tile->m_free = true;
            m_flags_forced = true;
        }
        else if (give_up_when_stuck && work.size() == before)
        {
            // A pass that paired nothing draws nothing and changes nothing, so
            // every pass up to the limit would be the same: go straight to
            // what the limit does.
            if (values.pair_distance == 0)
            {
                cleared = false;
                break;
            }
            values.pair_distance = 0;
            ++m_relaxations;
            passes = 0;
        }
        // A tile left alone can never be paired and is dropped.
        if (work.size() == 1)
        {
            fFallback("one tile left!");
            m_dropped.push_back(work.front());
            work.clear();
        }
    }
    values.pair_distance = distance;
    return cleared;
}

// Snapshots everything an attempt can change. The result lists only grow during a sweep, so their
// sizes are enough to undo it. m_sweep_steps is left out, so the step budget spans every attempt.
TILE_DEAL::SWEEP_START TILE_DEAL::fSweepStart(const TILES& work) const
{
    SWEEP_START start;
    start.work = work;
    for (const VAVADID_CHIP* tile : work)
        start.faces.emplace_back(tile->m_face, tile->m_face_sprite);
    start.counters = fUseCounters();
    start.dealt = m_dealt.size();
    start.pairs = m_pairs.size();
    start.dropped = m_dropped.size();
    start.fallbacks = m_fallbacks;
    start.relaxations = m_relaxations;
    start.no_suit_warned = m_no_suit_warned;
    return start;
}

// Tiles that the attempt took come back into work with their faces. resize drops what the attempt
// appended, and its held warnings are discarded.
void TILE_DEAL::fUndoSweep(const SWEEP_START& start, TILES& work)
{
    work = start.work;
    for (size_t n = 0; n < work.size(); ++n)
    {
        work[n]->m_face = start.faces[n].first;
        work[n]->m_face_sprite = start.faces[n].second;
    }
    fUseCounters() = start.counters;
    m_dealt.resize(start.dealt);
    m_pairs.resize(start.pairs);
    m_dropped.resize(start.dropped);
    m_fallbacks = start.fallbacks;
    m_relaxations = start.relaxations;
    m_no_suit_warned = start.no_suit_warned;
    m_held_warnings.clear();
}

void TILE_DEAL::fShuffleOrder(TILES& work)
{
    // Swaps each position, from the end down, with a position drawn by m_random, so the retried
    // sweep meets the tiles in a new order.
    for (size_t n = work.size(); n > 1; --n)
        std::swap(work[n - 1], work[size_t(m_random.fGetInt(0, int32_t(n)))]);
}

void TILE_DEAL::fSweepUntilCleared(TILES& work, BOARD_VALUES& values)
{
    // The first attempt takes the tiles in the deal's own order, so a layout
    // it clears is dealt exactly as it always was (faces, order, draws).
    const SWEEP_START start = fSweepStart(work);
    // The budget starts here, so the give-up attempts measure MAX_SWEEP_STEPS as a total over all
    // of them.
    m_sweep_steps = 0;
    m_holding_warnings = true;
    for (m_sweep_attempts = 1;; ++m_sweep_attempts)
    {
        if (m_sweep_attempts == MAX_SWEEP_ATTEMPTS || m_sweep_steps >= MAX_SWEEP_STEPS)
        {
            // The last attempt is kept whatever it does, its fallbacks reported.
            m_holding_warnings = false;
            fSweep(work, values, false);
            break;
        }
        if (fSweep(work, values, true))
            break;
        fUndoSweep(start, work);
        fShuffleOrder(work);
    }
    m_holding_warnings = false;
    // Only the kept attempt's warnings remain, because fUndoSweep cleared those of every undone
    // attempt.
    for (const std::string& warning : m_held_warnings)
        BOARD_REPORT::fWarn(warning);
    m_held_warnings.clear();
}

void TILE_DEAL::fDeal(TILES& tiles, BOARD_VALUES& values, bool force)
{
    // Every per-deal result is reset first, so a deal that stops at fPickSpecials reports empty
    // lists.
    m_dealt.clear();
    m_pairs.clear();
    m_dropped.clear();
    m_fallbacks = 0;
    m_relaxations = 0;
    m_flags_forced = false;
    m_no_suit_warned = false;
    m_sweep_attempts = 0;
    m_sweep_steps = 0;
    // A shuffle keeps the special marks as they are.
    if (!force && !fPickSpecials(tiles, values.specials))
    {
        // The tiles keep the faces the file gives them.
        fFallback("the level asks for more special tiles than it marks; it is not dealt");
        return;
    }
    TILES work = tiles;
    fRandomiseFixedGroups(work);
    const size_t fixed =
        size_t(std::count_if(work.begin(), work.end(), [](const VAVADID_CHIP* t) { return t->m_fixed; }));
    // Shuffling, or more than half the tiles fixed, puts the fixed tiles first and outside the
    // dealing. 60 fixed of 100 gives 0.6 > 0.5; with 50 of 100 the fixed tiles are paired along
    // with the rest.
    if (force || (!work.empty() && double(fixed) / double(work.size()) > 0.5))
    {
        for (VAVADID_CHIP* tile : work)
            if (tile->m_fixed)
                m_dealt.push_back(tile);
        std::erase_if(work, [](const VAVADID_CHIP* t) { return t->m_fixed; });
    }
    if (!work.empty())
    {
        TILE_RULES::fUpdateFreeFlags(work);
        TILE_RULES::fSortTiles(work, -1, false, values.width, values.height);
        const size_t before = m_pairs.size();
        fDealSpecials(work, values);
        // Only the pairs made for special tiles are counted, because the sweep runs afterwards.
        if (!force)
            values.pairs = int32_t(m_pairs.size() - before);
        fSweepUntilCleared(work, values);
    }
    // Whatever the sweep could not pair joins the result unpaired.
    m_dealt.insert(m_dealt.end(), work.begin(), work.end());
    // Before sorting, the list holds the fixed tiles set aside, then the pairs in dealing order,
    // then any leftovers; dropped tiles are not in it.
    tiles = m_dealt;
    TILE_RULES::fSortTiles(tiles, 1, true, values.width, values.height);
}
