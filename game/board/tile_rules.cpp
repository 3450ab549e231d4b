/*
 * Decides which tiles can be taken, orders the board's tile list and counts free matching pairs.
 * fIsTileFree checks one tile against every other live tile in the list and stores the answer in
 * that tile's m_free flag. fUpdateFreeFlags refreshes the whole list this way, and
 * fCountAvailablePairs then reads those flags through fIsSelectable, so the flags need refreshing
 * first. fSortTiles reorders the list in place by layer and, on its second pass, by distance from
 * a fixed point.
 */
#include "game/board/tile_rules.h"

#include <algorithm>
#include <cmath>

#include "game/board/tile_set.h"
#include "game/board/vavadid_chip.h"

namespace
{
// The squares are compared as whole numbers, as the board always has.
int64_t fTruncatedSquare(float d)
{
    // Squares in double, then truncates toward zero: 23.9 gives 571.21 and so 571, and 24 gives
    // 576.
    return int64_t(double(d) * double(d));
}

bool fBlockedFromAbove(const VAVADID_CHIP& tile, const VAVADID_CHIP& other, int64_t half_x2, int64_t half_y2)
{
    // Only the layer directly above counts. With sizeX 48 the bound is 576 (24 squared), so a tile
    // 24 px to the side still blocks and one 25 px away (625) does not.
    return int64_t(other.m_layer) == int64_t(tile.m_layer) + 1 &&
           fTruncatedSquare(other.m_position.x - tile.m_position.x) <= half_x2 &&
           fTruncatedSquare(other.m_position.y - tile.m_position.y) <= half_y2;
}
} // namespace

bool TILE_RULES::fIsTileFree(VAVADID_CHIP& tile, const TILES& tiles)
{
    // A tile already being removed is reported as not free, and its m_free is left unchanged.
    if (tile.m_removing)
        return false;
    const TILE_SET& metrics = TILE_SET::fMetrics();
    const int64_t half_x2 = fTruncatedSquare(float(metrics.sizeX) / 2.0f);
    const int64_t half_y2 = fTruncatedSquare(float(metrics.sizeY) / 2.0f);
    const float cell = float(metrics.sizeX);
    bool left = false;
    bool right = false;
    bool blocked = false;
    for (const VAVADID_CHIP* other : tiles)
    {
        // The tile itself and tiles already flying away never block.
        if (other == &tile || other->m_removing)
            continue;
        if (fBlockedFromAbove(tile, *other, half_x2, half_y2))
        {
            blocked = true;
            break;
        }
        // Only a tile on the same layer, at most half a cell up or down, can flank this one.
        if (other->m_layer != tile.m_layer ||
            fTruncatedSquare(other->m_position.y - tile.m_position.y) > half_y2)
            continue;
        const float dx = other->m_position.x - tile.m_position.x;
        // This is exact float equality. With sizeX 48 a neighbour must sit at exactly -48 or +48;
        // any other gap leaves that side open.
        left = left || dx == -cell;
        right = right || dx == cell;
        if (left && right)
        {
            blocked = true;
            break;
        }
    }
    tile.m_free = !blocked;
    return tile.m_free;
}

void TILE_RULES::fUpdateFreeFlags(const TILES& tiles)
{
    // The order of the tiles does not matter: fIsTileFree reads positions, layers and m_removing,
    // never another tile's m_free.
    for (VAVADID_CHIP* tile : tiles)
        fIsTileFree(*tile, tiles);
}

void TILE_RULES::fSortTiles(TILES& tiles, int direction, bool second_pass, int32_t width, int32_t height)
{
    if (tiles.empty())
        return;
    // A stable sort gives exactly what repeated bubble passes give.
    auto by_layer = [direction](const VAVADID_CHIP* a, const VAVADID_CHIP* b)
    { return direction == -1 ? a->m_layer > b->m_layer : a->m_layer < b->m_layer; };
    if (!second_pass)
    {
        std::stable_sort(tiles.begin(), tiles.end(), by_layer);
        return;
    }
    // An 800 x 600 screen gives the point (-1200, 1200). Within a layer, tiles farthest from it
    // come first, and the stable sort keeps the existing order of ties.
    const double px = -1.5 * width;
    const double py = 2.0 * height;
    auto distance2 = [px, py](const VAVADID_CHIP* tile)
    {
        const double dx = double(tile->m_position.x) - px;
        const double dy = double(tile->m_position.y) - py;
        return dx * dx + dy * dy;
    };
    std::stable_sort(tiles.begin(), tiles.end(),
                     [&](const VAVADID_CHIP* a, const VAVADID_CHIP* b)
                     {
                         if (a->m_layer != b->m_layer)
                             return by_layer(a, b);
                         return distance2(a) > distance2(b);
                     });
}

int32_t TILE_RULES::fCountAvailablePairs(const TILES& tiles)
{
    int32_t in_pairs = 0;
    std::vector<const VAVADID_CHIP*> seen;
    for (size_t i = 0; i < tiles.size(); ++i)
    {
        const VAVADID_CHIP* a = tiles[i];
        // A tile already recorded in a pair is not taken again as the first member of a pair.
        if (!a->fIsSelectable() || std::find(seen.begin(), seen.end(), a) != seen.end())
            continue;
        for (size_t j = i + 1; j < tiles.size(); ++j)
        {
            const VAVADID_CHIP* b = tiles[j];
            // fMatches refuses the tile itself and any tile in the same slot.
            if (b->fIsSelectable() && a->fMatches(*b))
            {
                seen.push_back(a);
                seen.push_back(b);
                in_pairs += 2;
            }
        }
    }
    // Each match adds 2 and the total is halved here. For example, four free tiles A, B, C, D that
    // all match: A matches the three later ones (6), the other three are then skipped as first
    // members, and the result is 3.
    return in_pairs / 2;
}
