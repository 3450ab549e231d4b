/*
 * Turns a parsed level document into a CONTENT record and a set of editor fields back into a
 * document, then saves it. Numbers read from attribute text are clamped so no file value overflows
 * 32 bits or strays far from the board. fRead only collects what the document holds; fRefusal and
 * fBeyondLimits judge the result afterwards through fIsWithinBounds and fBoundBeyond.
 * fIsWellFormed parses raw bytes on their own, so a caller can reject a broken file before reading
 * it.
 */
#include "game/board/level_file.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/resources/kc_file_system.h"
#include "engine/resources/kc_xml_parse.h"
#include "game/board/board_report.h"
#include "game/data/game_xml.h"

namespace
{
std::string fFormat(const char* format, double value)
{
    // Default %g prints at most six significant digits, so 64 characters is ample: 12.5 prints
    // "12.5".
    char text[64];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}
} // namespace

namespace
{
// atoi with the result held within 32 bits, whatever the file says.
int32_t fInteger(const char* text)
{
    // strtoll reads "abc" as 0, and "99999999999" is clamped to INT32_MAX.
    const long long value = std::strtoll(text, nullptr, 10);
    return int32_t(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// A position in half cells from the origin, where a board spans a few dozen:
// one beyond this bound (or not a number) is no layout this game draws, and
// would overflow the board's distance arithmetic. It is held at the bound.
constexpr double kFarthestPosition = 10000.0;

double fPosition(const char* text)
{
    const double value = std::atof(text);
    // Only NaN is unequal to itself; atof("nan") reads as 0 here.
    if (!(value == value))
        return 0.0;
    // "1e9" reads as 10000.
    return std::clamp(value, -kFarthestPosition, kFarthestPosition);
}

// Truncation toward zero within 32 bits (a NaN reads as 0).
int32_t fTruncated(double value)
{
    if (!(value == value))
        return 0;
    return int32_t(std::clamp<double>(value, double(INT32_MIN), double(INT32_MAX)));
}
} // namespace

int32_t LEVEL_FILE::fTimeSeconds(float value)
{
    const double wide = double(value);
    double whole = 0.0;
    const double fraction = std::modf(wide, &whole);
    // The fraction of the single-precision 2.30 is just under 0.3, so 120 + 29.99... truncates to
    // 149, not 150.
    return fTruncated(whole * 60.0 + fraction * 100.0);
}

int32_t LEVEL_FILE::fPackFromName(const std::string& file_name)
{
    // "levels/pk12lv3.xml" keeps "pk12lv3.xml", which reads from "12lv3.xml" as 12.
    const size_t slash = file_name.find_last_of('/');
    std::string name = slash == std::string::npos ? file_name : file_name.substr(slash + 1);
    // At most 100 characters of the name are kept.
    name = name.substr(0, 100);
    if (name.size() < 3)
        return 0;
    return fInteger(name.c_str() + 2);
}

bool LEVEL_FILE::fReadTask(const pugi::xml_node& element, TASK& task)
{
    if (!element)
        return false;
    const std::string type = element.attribute("type").as_string();
    // A missing or non-numeric val reads as 0.
    const float value = std::strtof(element.attribute("val").as_string(), nullptr);
    if (type == "money")
        task = {TASK_MONEY, fTruncated(value)};
    else if (type == "moves")
        task = {TASK_MOVES, fTruncated(value)};
    else if (type == "time")
        task = {TASK_TIME, fTimeSeconds(value)};
    else
        return false;
    return true;
}

LEVEL_FILE::CONTENT LEVEL_FILE::fRead(const pugi::xml_document& document)
{
    CONTENT content;
    const pugi::xml_node tiles = document.child("tiles");
    // has_root is true for any root element; another root name leaves tiles null and the loop
    // empty.
    content.has_root = bool(document.document_element());
    for (pugi::xml_node tile = tiles.first_child(); tile; tile = tile.next_sibling())
    {
        // Comments and text between tiles are skipped.
        if (tile.type() != pugi::node_element)
            continue;
        TILE record;
        // Presence alone sets a flag, so isbonus="false" still reads as a bonus.
        record.bonus = bool(tile.attribute("isbonus"));
        record.special = bool(tile.attribute("isspecial"));
        record.posy = fPosition(tile.attribute("posy").as_string());
        record.posx = fPosition(tile.attribute("posx").as_string());
        record.level = fInteger(tile.attribute("level").as_string());
        record.type = fInteger(tile.attribute("type").as_string());
        record.fixed = bool(tile.attribute("fixed"));
        content.tiles.push_back(record);
    }
    if (pugi::xml_node suits = document.child("suits"))
    {
        content.has_suits = true;
        for (int32_t suit = 0; suit < FACE_CODE::SUIT_COUNT; ++suit)
            if (suits.attribute(FACE_CODE::SUITS[suit].key))
            {
                content.suits[suit] = true;
                // Each present suit adds its full set of tiles to suit_total.
                content.suit_total += FACE_CODE::SUITS[suit].full_set;
            }
    }
    if (tiles)
    {
        content.has_tiles_element = true;
        // Without a tiles element both stay 0 and has_tiles_element stays false.
        content.specsTotal = fInteger(tiles.attribute("specsTotal").as_string());
        content.tilesDistance = fInteger(tiles.attribute("tilesDistance").as_string());
    }
    content.has_task[0] = fReadTask(document.child("extratask1"), content.tasks[0]);
    content.has_task[1] = fReadTask(document.child("extratask2"), content.tasks[1]);
    return content;
}

void LEVEL_FILE::fWrite(pugi::xml_document& document, const EDITOR_FIELDS& fields,
                        const std::vector<TILE>& tiles)
{
    // Any earlier content is dropped before the new tree is built.
    document.reset();
    pugi::xml_node root = document.append_child("tiles");
    root.append_attribute("targetmoves") = fields.target_moves;
    if (!fields.specials.empty())
        root.append_attribute("specsTotal") = fInteger(fields.specials.c_str());
    root.append_attribute("background") =
        fields.background.empty() ? "true" : ("data/surfaces/" + fields.background + ".png").c_str();
    // suits is appended to the document, beside tiles rather than inside it, where fRead looks for
    // it.
    pugi::xml_node suits = document.append_child("suits");
    for (int32_t suit = 0; suit < FACE_CODE::SUIT_COUNT; ++suit)
        if (fields.suits[suit])
            suits.append_attribute(FACE_CODE::SUITS[suit].key) = "true";
    for (const TILE& tile : tiles)
    {
        pugi::xml_node element = root.append_child("tile");
        element.append_attribute("posx") = fFormat("%g", tile.posx).c_str();
        element.append_attribute("posy") = fFormat("%g", tile.posy).c_str();
        element.append_attribute("level") = std::to_string(tile.level).c_str();
        if (tile.fixed)
            element.append_attribute("fixed") = "true";
        element.append_attribute("type") = std::to_string(tile.type).c_str();
        if (tile.bonus)
            element.append_attribute("isbonus") = "true";
        if (tile.special)
            element.append_attribute("isspecial") = "true";
    }
    const char* task_names[2] = {"extratask1", "extratask2"};
    for (int task = 0; task < 2; ++task)
    {
        if (fields.task_values[task].empty())
            continue;
        pugi::xml_node element = document.append_child(task_names[task]);
        // The value is written as typed; the type may be empty when no box of the group is
        // checked.
        element.append_attribute("val") = fields.task_values[task].c_str();
        element.append_attribute("type") = fields.task_types[task].c_str();
    }
}

int LEVEL_FILE::fSave(const pugi::xml_document& document, const std::string& path)
{
    std::ostringstream stream;
    document.save(stream, "\t");
    const std::string text = stream.str();
    // A negative result from the atomic write is reported and returned as -1.
    if (KEL::KC_FILE_SYSTEM::fWriteFileAtomically(path, text.data(), text.size()) < 0)
    {
        BOARD_REPORT::fWarn("the level could not be saved to " + path);
        return -1;
    }
    return 1;
}

bool LEVEL_FILE::fIsWellFormed(const void* bytes, size_t size)
{
    // Null bytes are refused before any parse.
    if (!bytes)
        return false;
    pugi::xml_document scratch;
    // The scratch tree is thrown away; only success of the depth-limited parse counts.
    return bool(KEL::KC_XML_PARSE::fParse(scratch, bytes, size, GAME_XML::MAX_DEPTH));
}

bool LEVEL_FILE::fIsWithinBounds(const TILE& tile)
{
    return fBoundBeyond(tile).empty();
}

std::string LEVEL_FILE::fBoundBeyond(const TILE& tile)
{
    // The layer is checked first, then posx, then posy, so level 8 reports "on layers 0 to 7"
    // whatever its position.
    if (tile.level < 0 || tile.level >= MOST_LAYERS)
        return "on layers 0 to " + std::to_string(MOST_LAYERS - 1);
    // The negated tests also catch a position that is not a number.
    if (!(tile.posx >= 0.0 && tile.posx <= GRID_WIDTH))
        return "within posx 0 to " + fFormat("%g", GRID_WIDTH);
    if (!(tile.posy >= 0.0 && tile.posy <= GRID_HEIGHT))
        return "within posy 0 to " + fFormat("%g", GRID_HEIGHT);
    return std::string();
}

std::string LEVEL_FILE::fBeyondLimits(const CONTENT& content)
{
    // The count is checked before any bound, so 289 tiles are refused by count alone.
    if (content.tiles.size() > MOST_TILES)
        return "it lays out " + std::to_string(content.tiles.size()) + " tiles, more than the " +
               std::to_string(MOST_TILES) + " a level may hold";
    // Only the first tile outside the bounds is reported.
    for (const TILE& tile : content.tiles)
        if (!fIsWithinBounds(tile))
            return "a tile lies at layer " + std::to_string(tile.level) + ", posx " +
                   fFormat("%g", tile.posx) + ", posy " + fFormat("%g", tile.posy) +
                   "; a level keeps its tiles on layers 0 to " + std::to_string(MOST_LAYERS - 1) +
                   ", posx 0 to " + fFormat("%g", GRID_WIDTH) + " and posy 0 to " +
                   fFormat("%g", GRID_HEIGHT);
    return std::string();
}

std::string LEVEL_FILE::fRefusal(const CONTENT& content)
{
    // An empty list covers a missing tiles element, another root and a tiles element with no tile.
    if (content.tiles.empty())
        return "it lays out no tile";
    if (content.tiles.size() < FEWEST_TILES)
        return "it lays out a single tile, which can never be taken";
    return fBeyondLimits(content);
}
