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
    // A level lays out at least one tile; a document without any, however
    // well formed, holds no board to play.
    static bool fHoldsBoard(const CONTENT& content);
};
