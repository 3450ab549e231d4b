#pragma once
// The level file "pk<pack>lv<level>.xml" in both directions: what the board's
// reader takes out of a parsed document (tiles in half cells from the board
// origin, suits, special target, pair distance, two extra tasks), and the
// document the level editor's writer builds. Flags and suits count by
// presence; the writer writes each only when it is on, as "true".
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "game/board/face_code.h"

class LEVEL_FILE
{
  public:
    enum TASK_TYPE : int32_t
    {
        TASK_NONE = 0,
        TASK_TIME = 1,  // seconds
        TASK_MOVES = 2, // pairs
        TASK_MONEY = 3,
    };

    struct TASK
    {
        int32_t type = TASK_NONE;
        int32_t value = 0;
    };

    struct TILE
    {
        double posx = 0.0; // half cells from the board origin
        double posy = 0.0;
        int32_t level = 0;
        int32_t type = 0; // the face; kept by the deal only when fixed
        bool fixed = false;
        bool bonus = false;
        bool special = false;
    };

    // What a parsed document says; the has_ switches tell what to leave alone.
    struct CONTENT
    {
        bool has_root = false;
        std::vector<TILE> tiles;
        bool has_suits = false;
        std::array<bool, FACE_CODE::SUIT_COUNT> suits{};
        int32_t suit_total = 0;
        bool has_tiles_element = false;
        int32_t specsTotal = 0;
        int32_t tilesDistance = 0;
        std::array<bool, 2> has_task{};
        std::array<TASK, 2> tasks{};
    };

    // What the editor panel holds when the level is saved.
    struct EDITOR_FIELDS
    {
        int32_t target_moves = 10;
        std::string specials;   // special count as typed; empty writes none
        std::string background; // picture name as typed; empty writes the default room
        std::array<bool, FACE_CODE::SUIT_COUNT> suits{};
        std::array<std::string, 2> task_values; // as typed; empty writes no task
        std::array<std::string, 2> task_types;  // "money", "time", "moves" or empty
    };

    static CONTENT fRead(const pugi::xml_document& document);
    // One extra task element; false leaves the task as it was (absent element
    // or an unknown type, matched with case).
    static bool fReadTask(const pugi::xml_node& element, TASK& task);
    // "m.ss" minutes and seconds as whole seconds, from the single-precision
    // value widened to double: 1.5 is 110 s, 2.30 is 149 s.
    static int32_t fTimeSeconds(float value);
    // The pack from the file name: the part after the last "/", read from its
    // third character like atoi; 0 when there are no digits.
    static int32_t fPackFromName(const std::string& file_name);

    static void fWrite(pugi::xml_document& document, const EDITOR_FIELDS& fields,
                       const std::vector<TILE>& tiles);
    // One tab per indentation level, written in place of the old file only
    // once it is whole. 1 written; -1 the write failed (reported).
    static int fSave(const pugi::xml_document& document, const std::string& path);

    // Parses the bytes alone to learn whether the whole document is sound
    // (the loader keeps whatever parsed before an error). A document nested
    // deeper than the game's files ever are is no level either.
    static bool fIsWellFormed(const void* bytes, size_t size);

    // What a level may hold (docs/level-format.md says the same to level
    // authors). The largest shipped layout has 138
    // tiles on 5 layers over 32 x 18 half cells; the largest of the layouts
    // that Debian's kmahjongg, gnome-mahjongg and xmahjongg carry has 228
    // tiles, the highest 7 layers, the widest and tallest span 36 x 18 half
    // cells. The bounds leave room above both, keep every tile on the board's
    // 18 x 10 cells (the editor's grid) and so on the screen, and keep the
    // deal of the worst layout they allow within a frame (with the deal's own
    // budget of work): a file of ten thousand tiles on one cell once held the
    // deal for minutes.
    static constexpr size_t FEWEST_TILES = 2;   // one tile can never be taken: no pair
    static constexpr size_t MOST_TILES = 288;   // two full sets of 144
    static constexpr int32_t MOST_LAYERS = 8;   // `level` from 0 to 7
    static constexpr double GRID_WIDTH = 36.0;  // `posx` from 0 to 36 half cells
    static constexpr double GRID_HEIGHT = 20.0; // `posy` from 0 to 20

    // Why a read document is no level to play, in words for the report; empty
    // when it is one: no tile laid out (no `tiles` element, another root, an
    // empty one), a single tile, more tiles than MOST_TILES, or a tile off the
    // layers or the grid above.
    static std::string fRefusal(const CONTENT& content);
    // The part of the refusal that the editor applies too: more tiles than
    // MOST_TILES, or a tile off the layers or the grid.
    static std::string fBeyondLimits(const CONTENT& content);
    // A tile on the layers and the grid above.
    static bool fIsWithinBounds(const TILE& tile);
    // The first of those bounds that a tile lies beyond, in words ("on layers
    // 0 to 7", "within posx 0 to 36", "within posy 0 to 20"); empty when it
    // lies within them all.
    static std::string fBoundBeyond(const TILE& tile);
};
