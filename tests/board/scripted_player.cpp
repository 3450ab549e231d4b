/*
 * Plays a board the way the board tests need: PLACES works out, over the board's tiles as they
 * lie, which tiles cover which and which are side neighbours, and says whether a tile is free
 * under a string of '1'/'0' presence flags. PLAN_SEARCH searches depth-first over that string for
 * a clearing order. fPlan joins the two; fPlayToEnd settles the board, plans once, then plays each
 * pair through fClickTile, which moves the mouse and presses and releases the left button one tick
 * at a time. Each fTick runs the board's update order and keeps every result other than NONE for
 * the tests to read.
 */
#include "scripted_player.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_set>

#include "engine/core/kc_input.h"
#include "engine/core/kc_timer.h"
#include "game/board/tile_set.h"

namespace
{
// The code every click here hands to the input's key down and key up for the left button.
constexpr int kLeftButton = 1;
// Calls of fSearch allowed in one search; past it every call fails, so fPlan returns an empty
// plan.
constexpr size_t kSearchBudget = 400000;

// The free rule over a fixed set of places: a tile is blocked while any tile
// one layer up overlaps it by more than half a cell, or while it has a
// present neighbour on each side of its own layer.
class PLACES
{
  public:
    // Compares every tile with every other, so building costs n squared; the lists hold indices
    // into tiles.
    explicit PLACES(const std::vector<VAVADID_CHIP*>& tiles) : m_tiles(tiles)
    {
        const TILE_SET& metrics = TILE_SET::fMetrics();
        // The squared half size, truncated like dx2 and dy2 below. With sizeX 40 it is 400, so an
        // upper tile 20 across still covers a tile, one 21 across (441) does not.
        const float half_x2 = std::trunc(float(metrics.sizeX) / 2.0f * float(metrics.sizeX) / 2.0f);
        const float half_y2 = std::trunc(float(metrics.sizeY) / 2.0f * float(metrics.sizeY) / 2.0f);
        const size_t n = tiles.size();
        m_above.resize(n);
        m_left.resize(n);
        m_right.resize(n);
        for (size_t t = 0; t < n; ++t)
            for (size_t o = 0; o < n; ++o)
            {
                if (o == t)
                    continue;
                const KEL::KC_VECTOR2 a = tiles[t]->m_position;
                const KEL::KC_VECTOR2 b = tiles[o]->m_position;
                const float dx2 = std::trunc((b.x - a.x) * (b.x - a.x));
                const float dy2 = std::trunc((b.y - a.y) * (b.y - a.y));
                // The bounds are inclusive: a tile shifted exactly half a cell still counts as
                // covering.
                if (tiles[o]->m_layer == tiles[t]->m_layer + 1 && dx2 <= half_x2 && dy2 <= half_y2)
                    m_above[t].push_back(o);
                if (tiles[o]->m_layer == tiles[t]->m_layer && dy2 <= half_y2)
                {
                    // Side neighbours must be exactly one tile width apart; the float equality
                    // means positions off that grid never count.
                    if (b.x - a.x == -float(metrics.sizeX))
                        m_left[t].push_back(o);
                    if (b.x - a.x == float(metrics.sizeX))
                        m_right[t].push_back(o);
                }
            }
        // The tiles beneath each tile: the closure of "one layer up over it".
        m_beneath.assign(n, std::vector<bool>(n, false));
        // Seeds the closure with direct cover only: m_beneath[upper][lower].
        for (size_t low = 0; low < n; ++low)
            for (size_t up : m_above[low])
                m_beneath[up][low] = true;
        // After this, a tile under B, with B under C, is also marked beneath C. It costs n cubed.
        for (size_t k = 0; k < n; ++k) // Warshall: layers stack a few deep
            for (size_t i = 0; i < n; ++i)
                if (m_beneath[i][k])
                    for (size_t j = 0; j < n; ++j)
                        if (m_beneath[k][j])
                            m_beneath[i][j] = true;
    }

    // True when a lies beneath b, directly or through tiles between them.
    bool fIsBeneath(size_t a, size_t b) const { return m_beneath[b][a]; }

    // present holds one character per tile in the list's order. A tile is free when no tile above
    // it is present and it does not have present neighbours on both sides.
    bool fIsFree(size_t t, const std::string& present) const
    {
        auto any = [&present](const std::vector<size_t>& list)
        { return std::any_of(list.begin(), list.end(), [&present](size_t o) { return present[o] == '1'; }); };
        return !any(m_above[t]) && !(any(m_left[t]) && any(m_right[t]));
    }

    // How many present tiles this one holds down: those under it, and those
    // it closes in from one side.
    int fHolding(size_t t, const std::string& present) const
    {
        // Counts present tiles that list t as above them or as a side neighbour, then weights the
        // layer. Example: a layer 1 tile over two present tiles gives 2 + 2 = 4.
        int held = 0;
        for (size_t o = 0; o < m_tiles.size(); ++o)
            if (present[o] == '1' && o != t &&
                (fContains(m_above[o], t) || fContains(m_left[o], t) || fContains(m_right[o], t)))
                ++held;
        return held + 2 * m_tiles[t]->m_layer;
    }

    size_t fSize() const { return m_tiles.size(); }
    const VAVADID_CHIP& fTile(size_t t) const { return *m_tiles[t]; }

  private:
    static bool fContains(const std::vector<size_t>& list, size_t t)
    {
        return std::find(list.begin(), list.end(), t) != list.end();
    }

    // A reference: the list passed in must outlive this object, as m_board.m_tiles does in fPlan.
    const std::vector<VAVADID_CHIP*>& m_tiles;
    std::vector<std::vector<size_t>> m_above;
    std::vector<std::vector<size_t>> m_left;
    std::vector<std::vector<size_t>> m_right;
    std::vector<std::vector<bool>> m_beneath; // [upper][lower]
};

// Depth-first over the removals, remembering positions already known to
// lead nowhere; higher layers first, as a player digs a heap from the top.
class PLAN_SEARCH
{
  public:
    explicit PLAN_SEARCH(const PLACES& places) : m_places(places) {}

    // present is changed in place and put back on each backtrack, and order grows and shrinks with
    // it. On true, order holds the whole clearing order. An all '0' string is already cleared.
    bool fSearch(std::string& present, std::vector<std::pair<size_t, size_t>>& order)
    {
        if (present.find('1') == std::string::npos)
            return true;
        // The budget is counted before the dead set is consulted, so once it is spent every open
        // call fails and the search unwinds.
        if (++m_nodes > kSearchBudget || m_dead.count(present) || fHasBuriedTwins(present))
            return false;
        for (const auto& pair : fCandidates(present))
        {
            present[pair.first] = present[pair.second] = '0';
            order.push_back(pair);
            if (fSearch(present, order))
                return true;
            order.pop_back();
            present[pair.first] = present[pair.second] = '1';
        }
        // present is back to its state on entry here, so this exact position is stored as leading
        // nowhere.
        m_dead.insert(present);
        return false;
    }

  private:
    // The last two tiles of a group, one beneath the other, can never be
    // taken: the upper one would have to go first, and it has no partner.
    bool fHasBuriedTwins(const std::string& present) const
    {
        // One group per face code, plus one for flowers and one for seasons; tiles whose group is
        // negative are left out.
        std::vector<std::vector<size_t>> groups(FACE_CODE::COUNT + 2);
        for (size_t t = 0; t < m_places.fSize(); ++t)
        {
            const int group = fGroup(m_places.fTile(t));
            if (present[t] == '1' && group >= 0)
                groups[size_t(group)].push_back(t);
        }
        for (const std::vector<size_t>& group : groups)
            if (group.size() == 2 &&
                (m_places.fIsBeneath(group[0], group[1]) || m_places.fIsBeneath(group[1], group[0])))
                return true;
        return false;
    }

    // Tiles that match each other share a group: every flower, every
    // season, else the face.
    static int fGroup(const VAVADID_CHIP& tile)
    {
        return tile.fIsFlower() ? FACE_CODE::COUNT : tile.fIsSeason() ? FACE_CODE::COUNT + 1 : tile.m_face;
    }

    // The pairs worth trying now. When every tile left of a group is free,
    // taking two of them can never hurt: that pair alone. Otherwise every
    // matching pair, those that hold the most tiles down first.
    std::vector<std::pair<size_t, size_t>> fCandidates(const std::string& present) const
    {
        // Free tiles collected in list order; present_in_group and free_in_group count per group
        // for the shortcut below.
        std::vector<size_t> free;
        std::vector<int> present_in_group(FACE_CODE::COUNT + 2, 0);
        std::vector<int> free_in_group(FACE_CODE::COUNT + 2, 0);
        for (size_t t = 0; t < m_places.fSize(); ++t)
        {
            if (present[t] != '1')
                continue;
            const int group = fGroup(m_places.fTile(t));
            if (group < 0)
                continue;
            ++present_in_group[size_t(group)];
            if (m_places.fIsFree(t, present))
            {
                free.push_back(t);
                ++free_in_group[size_t(group)];
            }
        }
        std::vector<std::pair<size_t, size_t>> pairs;
        for (size_t i = 0; i < free.size(); ++i)
            for (size_t j = i + 1; j < free.size(); ++j)
                if (m_places.fTile(free[i]).fMatches(m_places.fTile(free[j])))
                {
                    const int group = fGroup(m_places.fTile(free[i]));
                    // Every present tile of the group is free, so the first such pair is returned
                    // on its own and no other branch is tried.
                    if (free_in_group[size_t(group)] == present_in_group[size_t(group)])
                        return {{free[i], free[j]}};
                    pairs.emplace_back(free[i], free[j]);
                }
        auto weight = [this, &present](const std::pair<size_t, size_t>& p)
        { return m_places.fHolding(p.first, present) + m_places.fHolding(p.second, present); };
        // stable_sort keeps list order among equal weights, so the same board always gives the
        // same plan.
        std::stable_sort(pairs.begin(), pairs.end(),
                         [&weight](const auto& a, const auto& b) { return weight(a) > weight(b); });
        return pairs;
    }

    const PLACES& m_places;
    std::unordered_set<std::string> m_dead;
    size_t m_nodes = 0;
};
} // namespace

// Keeps references only: the board and the input must outlive the player.
SCRIPTED_PLAYER::SCRIPTED_PLAYER(GAME_FIELD& board, KEL::KC_INPUT& input) : m_board(board), m_input(input) {}

FIELD_STEP_RESULT SCRIPTED_PLAYER::fTick()
{
    // Sets the engine's frame time on every tick, so each tick advances the board's timers by
    // exactly FRAME_TIME.
    kcFRAME_TIME = FRAME_TIME;
    m_board.fUpdateShowSpecial();
    m_board.fUpdateFlyIn();
    m_board.fUpdateFlyOut();
    const FIELD_STEP_RESULT result = m_board.fStep();
    // The sweep runs in the same tick that reports LEVEL_FINISHED, as the playing state does.
    if (result == FIELD_STEP_RESULT::LEVEL_FINISHED)
        m_board.fSweepRemainingTiles();
    if (result != FIELD_STEP_RESULT::NONE)
        m_results.push_back(result);
    // The input is updated last, after the board's step has read it for this tick.
    m_input.fUpdate();
    ++m_ticks;
    return result;
}

void SCRIPTED_PLAYER::fTicks(int count)
{
    for (int n = 0; n < count; ++n)
        fTick();
}

// Busy also covers a pending redeal and any tile still removing. An idle board returns true at
// once, without a tick.
bool SCRIPTED_PLAYER::fSettle(int max_ticks)
{
    auto busy = [this]
    {
        return m_board.fIsFlyInRunning() || m_board.fIsFlyOutRunning() || m_board.m_redeal_pending ||
               std::any_of(m_board.m_tiles.begin(), m_board.m_tiles.end(),
                           [](const VAVADID_CHIP* tile) { return tile->m_removing; });
    };
    for (int n = 0; n < max_ticks && busy(); ++n)
        fTick();
    return !busy();
}

std::vector<SCRIPTED_PLAYER::PAIR> SCRIPTED_PLAYER::fPlan() const
{
    const PLACES places(m_board.m_tiles);
    // Tiles already flying out count as gone before the search starts.
    std::string present(places.fSize(), '1');
    for (size_t t = 0; t < places.fSize(); ++t)
        if (places.fTile(t).m_removing)
            present[t] = '0';
    std::vector<std::pair<size_t, size_t>> order;
    PLAN_SEARCH search(places);
    std::vector<PAIR> plan;
    // An empty board also yields an empty order, so it gives the same empty plan as a failed
    // search.
    if (!search.fSearch(present, order))
        return plan;
    for (const auto& pair : order)
        plan.push_back({m_board.m_tiles[pair.first], m_board.m_tiles[pair.second]});
    return plan;
}

bool SCRIPTED_PLAYER::fChooseFreePair(PAIR& pair) const
{
    const GAME_FIELD::TILES& tiles = m_board.m_tiles;
    // The first matching pair in list order, by the board's own selectable test rather than
    // PLACES.
    for (size_t i = 0; i < tiles.size(); ++i)
        for (size_t j = i + 1; j < tiles.size(); ++j)
            if (tiles[i]->fIsSelectable() && tiles[j]->fIsSelectable() && tiles[i]->fMatches(*tiles[j]))
            {
                pair = {tiles[i], tiles[j]};
                return true;
            }
    return false;
}

// Tries points in steps of a tenth of the tile's size around its base point, out to four steps
// (with sizeX 40, 4 px steps up to 16 px). A point must lie in the tile's rectangle and inside the
// board's area, and in no rectangle of a tile later in the list.
bool SCRIPTED_PLAYER::fClickPoint(const VAVADID_CHIP& tile, KEL::KC_VECTOR2& point) const
{
    const TILE_SET& metrics = TILE_SET::fMetrics();
    const KEL::KC_VECTOR2 origin = m_board.m_origin;
    const float area_w = float(metrics.columns * metrics.sizeX);
    const float area_h = float(metrics.rows * metrics.sizeY);
    auto in_rect = [&metrics](const VAVADID_CHIP& t, float x, float y)
    {
        const KEL::KC_VECTOR2 base = t.fBasePoint();
        // sizeX / 2 is integer division, so for an odd size the rectangle leans half a pixel to
        // the left.
        const float left = base.x - float(metrics.sizeX / 2);
        const float top = base.y - float(metrics.sizeY / 2);
        return x >= left && x <= left + float(metrics.sizeX) && y >= top && y <= top + float(metrics.sizeY);
    };
    const GAME_FIELD::TILES& tiles = m_board.m_tiles;
    // A tile that is not in the board's list has no point.
    const auto at = std::find(tiles.begin(), tiles.end(), &tile);
    if (at == tiles.end())
        return false;
    const KEL::KC_VECTOR2 base = tile.fBasePoint();
    // Nearest the centre first; whole pixels, as the mouse has them.
    for (int ring = 0; ring <= 4; ++ring)
        for (int sy = -ring; sy <= ring; ++sy)
            for (int sx = -ring; sx <= ring; ++sx)
            {
                // Only the edge of each ring is tried, so the points move outward from the centre.
                if (std::max(std::abs(sx), std::abs(sy)) != ring)
                    continue;
                const float x = std::round(base.x + float(sx * metrics.sizeX) / 10.0f);
                const float y = std::round(base.y + float(sy * metrics.sizeY) / 10.0f);
                if (!in_rect(tile, x, y) || x < origin.x || y < origin.y || x > origin.x + area_w ||
                    y > origin.y + area_h)
                    continue;
                const bool covered = std::any_of(
                    at + 1, tiles.end(), [&](const VAVADID_CHIP* later) { return in_rect(*later, x, y); });
                if (!covered)
                {
                    point = KEL::KC_VECTOR2(x, y);
                    return true;
                }
            }
    return false;
}

void SCRIPTED_PLAYER::fMoveTo(const KEL::KC_VECTOR2& point)
{
    // The point is already rounded, so the int conversion drops nothing.
    m_input.fOnMouseMove(int(point.x), int(point.y));
    fTick();
}

void SCRIPTED_PLAYER::fClickAt(const KEL::KC_VECTOR2& point)
{
    fMoveTo(point);
    // The press and the release each get their own tick, so the board's step sees them separately.
    m_input.fOnKeyDown(kLeftButton);
    fTick();
    m_input.fOnKeyUp(kLeftButton);
    fTick();
}

void SCRIPTED_PLAYER::fPressKey(int code)
{
    m_input.fOnKeyDown(code);
    fTick();
    m_input.fOnKeyUp(code);
    fTick();
}

bool SCRIPTED_PLAYER::fClickTile(const VAVADID_CHIP& tile)
{
    KEL::KC_VECTOR2 point;
    const std::string where = " (tile at " + std::to_string(tile.m_position.x) + ", " +
                              std::to_string(tile.m_position.y) + ", layer " + std::to_string(tile.m_layer) +
                              ")";
    if (!fClickPoint(tile, point))
    {
        m_failure = "no point to click" + where;
        return false;
    }
    fMoveTo(point);
    // Hover is checked after the move's tick; a missed hover stops the click before any button
    // goes down.
    if (m_board.m_hovered != &tile)
    {
        m_failure = "the mouse does not hover the tile" + where;
        return false;
    }
    m_input.fOnKeyDown(kLeftButton);
    fTick();
    m_input.fOnKeyUp(kLeftButton);
    fTick();
    return true;
}

bool SCRIPTED_PLAYER::fPlayPair(const PAIR& pair)
{
    if (!fClickTile(*pair.first))
        return false;
    // The multiplier is read after the first click and before the second, the value that pair
    // scores with.
    m_pair_multipliers.push_back(m_board.m_panel->fGetMultiplier());
    // A pair counts as special only when both of its tiles are.
    m_pair_specials.push_back(pair.first->m_special && pair.second->m_special);
    const size_t pairs_before = size_t(m_board.m_pairs_removed);
    if (!fClickTile(*pair.second))
        return false;
    // The second click must remove exactly one pair; otherwise the plan and the board no longer
    // agree.
    if (size_t(m_board.m_pairs_removed) != pairs_before + 1)
    {
        m_failure = "the pair was not removed";
        return false;
    }
    // Waits for the flights, so the next pair's clicks meet a board at rest.
    if (!fSettle())
    {
        m_failure = "the flights did not end";
        return false;
    }
    return true;
}

bool SCRIPTED_PLAYER::fPlayToEnd(int max_ticks)
{
    m_failure.clear();
    if (!fSettle())
    {
        m_failure = "the level did not land";
        return false;
    }
    const std::vector<PAIR> plan = fPlan();
    if (plan.empty())
    {
        m_failure = "no clearing order found";
        return false;
    }
    for (const PAIR& pair : plan)
    {
        // Stops taking pairs once the board is no longer playing, even if the plan has pairs left.
        if (!m_board.m_playing)
            break;
        if (!fPlayPair(pair))
            return false;
        // m_ticks counts every tick since construction, not only those of this call.
        if (m_ticks > max_ticks)
        {
            m_failure = "out of ticks";
            return false;
        }
    }
    // After the plan, ticks on until a tick reports BOARD_EMPTY, within the same limit.
    while (m_ticks <= max_ticks)
        if (fTick() == FIELD_STEP_RESULT::BOARD_EMPTY)
            return true;
    m_failure = "the board did not empty";
    return false;
}
