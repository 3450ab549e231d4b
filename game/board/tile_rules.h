#pragma once
// The rules the board and the deal share over a list of tiles: which tiles
// are free to take, the order the board keeps its tiles in (lowest layer
// first, and within a layer from the farthest to the nearest of a point far
// to the lower left), and how many free pairs there are.
#include <cstdint>
#include <vector>

class VAVADID_CHIP;

class TILE_RULES
{
  public:
    using TILES = std::vector<VAVADID_CHIP*>;

    // A tile is blocked by a tile exactly one layer up that overlaps more
    // than half a cell in each direction, or by neighbours exactly one cell
    // to its left and to its right on its own layer (each at most half a cell
    // up or down). Tiles two or more layers up never block. A removing tile
    // is not free and its flag is left alone; otherwise the flag is set.
    static bool fIsTileFree(VAVADID_CHIP& tile, const TILES& tiles);
    static void fUpdateFreeFlags(const TILES& tiles);

    // Bubble passes by layer: direction 1 lowest first, -1 highest first.
    // The second pass orders each layer by the distance from
    // (-1.5 W, 2 H), farthest first.
    static void fSortTiles(TILES& tiles, int direction, bool second_pass, int32_t width, int32_t height);

    // Free pairs, each tile counted in at most one pair as it is first met.
    static int32_t fCountAvailablePairs(const TILES& tiles);
};
