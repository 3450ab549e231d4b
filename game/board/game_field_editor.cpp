// The board's level editor mode: placing and removing tiles with the mouse,
// the panel's buttons and keys, drawing, and saving and loading the layout.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include <pugixml.hpp>

#include "engine/core/kc_input.h"
#include "engine/gui/kc_gui_textbox.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_render_device.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "engine/render/kc_sprite_toggle.h"
#include "engine/resources/kc_file_system.h"
#include "engine/resources/kc_xml_parse.h"
#include "engine/service/kc_game.h"
#include "game/board/board_report.h"
#include "game/board/game_field.h"
#include "game/board/tile_set.h"
#include "game/data/file_bounds.h"
#include "game/data/game_xml.h"
#include "game/data/resource_dirs.h"

namespace
{
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kClicked = -102;
constexpr int kKeyPadPlus = 107;
constexpr int kKeyPadMinus = 109;
constexpr int kKeyBonusBrush = 49;   // 1
constexpr int kKeyNormalBrush = 50;  // 2
constexpr int kKeySpecialBrush = 51; // 3
constexpr int kKeyEscape = 27;
constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;
// The lowest face number fAddEditorTile accepts; the highest it accepts is
// LEVEL_EDIT_MENU::FREE_FACE, which marks a tile whose face the deal gives.
constexpr int32_t kLowestFace = -3;
// fEditorLevelPath counts this limit in wide characters, before it checks which characters the
// name holds.
constexpr size_t kLongestLevelName = 64;
constexpr const char* kDefaultLevelName = "default"; // the file of a level saved without a name
constexpr const char* kLevelExtension = ".xml";
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kNoticeColour = 0xFFFFE080u;
constexpr uint32_t kEditorBonusColour = 0xFF9999FFu;
constexpr uint32_t kEditorSpecialColour = 0xFFDDCC00u;
// fTargetMovesFromText returns this value when the moves box is null or empty.
constexpr int32_t kDefaultTargetMoves = 10;

// Half a tile, in integer division: a tile 41 pixels wide gives 20. This half cell is the step the
// editor snaps, places and shifts tiles by.
int32_t fHalfX()
{
    return TILE_SET::fMetrics().sizeX / 2;
}

int32_t fHalfY()
{
    return TILE_SET::fMetrics().sizeY / 2;
}

// The editor folder and the file name are joined with one space between them; this is the string
// passed to kcGAME->fLoadImage.
std::string fEditorImage(const char* file)
{
    return std::string(RESOURCE_DIRS::EDITOR) + " " + file;
}

// Only ASCII letters, digits, "_" and "-" pass, so each accepted character fits in one char, and
// dots and slashes can never reach the file name built from it.
bool fIsLevelNameCharacter(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_' ||
           c == L'-';
}

// A bonus tile takes the bonus colour even when it is also special; a tile with neither flag is
// drawn untinted in white.
uint32_t fEditorColour(const VAVADID_CHIP& tile)
{
    return tile.m_bonus ? kEditorBonusColour : tile.m_special ? kEditorSpecialColour : kWhite;
}
} // namespace

// Entering ---------------------------------------------------------------------------

void GAME_FIELD::fEnterEditor(KEL::KC_TEXTURE* palette)
{
    // The panel registers the editor's folder, which the images come from.
    m_editor_panel = std::make_unique<LEVEL_EDIT_MENU>(palette);
    const TILE_SET& metrics = TILE_SET::fMetrics();
    // Each editor image is scaled to one tile's size and centred on its hot spot, so that drawing
    // it at a tile's point covers that tile's cell.
    auto image = [&metrics](const char* file)
    {
        auto sprite =
            std::make_unique<KEL::KC_SPRITE>(kcGAME->fLoadImage(fEditorImage(file).c_str()), nullptr);
        sprite->fSetSize(metrics.sizeX, metrics.sizeY);
        sprite->fSetHotSpot(KEL::KC_SPRITE::kCentre, 0.0f, 0.0f);
        return sprite;
    };
    m_editor_free_image = image("free-chip.png");
    m_editor_empty_image = image("empty-chip.png");
    m_editor = true;
    m_bonus_brush = false;
    m_special_brush = false;
    // The brush's face follows the panel's choice; fEditorMouse takes it again on each frame the
    // mouse is over the grid.
    m_face_brush = m_editor_panel->m_selected_face;
    // (-1, -1) and layer -1 mean "no stroke": fPlacementLayer never returns a layer below 0, so
    // the first cell of the next stroke is always taken.
    m_stroke_position = KEL::KC_VECTOR2(-1.0f, -1.0f);
    m_stroke_layer = -1;
    // m_top_layer is the ceiling for the layer-up control; m_highest_layer is the layer shown and
    // edited at present.
    m_top_layer = m_highest_layer;
}

// Pure rules -------------------------------------------------------------------------

float GAME_FIELD::fSnapToHalfCell(float value, int32_t half)
{
    // A half of zero or less leaves the value as it is, which also keeps the modulo below from
    // dividing by zero.
    if (half <= 0)
        return value;
    // The value is cut back toward zero to a multiple of half, keeping any fraction: with half 20,
    // 57.0 gives 40 and -13.0 gives 0, since C++ % takes the sign of the dividend.
    const int32_t remainder = int32_t(value) % half;
    return remainder != 0 ? value - float(remainder) : value;
}

int32_t GAME_FIELD::fTargetMovesFromText(const char* text)
{
    if (!text || !*text)
        return kDefaultTargetMoves;
    // strtoll reads only the leading digits: "12x" gives 12 and "abc" gives 0. The clamp turns
    // "99999999999" into INT32_MAX rather than wrapping it.
    const long long value = std::strtoll(text, nullptr, 10);
    return int32_t(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

bool GAME_FIELD::fEditorLevelPath(const std::wstring& name, std::string& path, std::string& refusal)
{
    // The refusal is cleared first, so it stays empty on every path that returns true.
    refusal.clear();
    if (name.empty())
    {
        // An empty name is never refused: it saves to, and reads from, the default level in the
        // levels folder.
        path = std::string(RESOURCE_DIRS::XML_LEVELS) + kDefaultLevelName + kLevelExtension;
        return true;
    }
    if (name.size() > kLongestLevelName)
    {
        refusal = "a level name may be at most " + std::to_string(kLongestLevelName) + " characters long";
        return false;
    }
    if (!std::all_of(name.begin(), name.end(), fIsLevelNameCharacter))
    {
        refusal = "a level name may hold only the letters A to Z, digits, \"_\" and \"-\"";
        return false;
    }
    // Each character is narrowed to char, which keeps it whole because fIsLevelNameCharacter let
    // through only ASCII; L"lvl_2" becomes the levels folder followed by "lvl_2.xml".
    path = std::string(RESOURCE_DIRS::XML_LEVELS);
    for (wchar_t c : name)
        path += char(c);
    path += kLevelExtension;
    return true;
}

// Update -----------------------------------------------------------------------------

GAME_FIELD::EDITOR_GRID GAME_FIELD::fEditorGrid() const
{
    // The grid's rectangle begins at the board's origin and spans whole tiles: 10 columns of 40
    // pixels give a width of 400.
    const TILE_SET& metrics = TILE_SET::fMetrics();
    return {m_origin.x, m_origin.y, float(metrics.columns * metrics.sizeX),
            float(metrics.rows * metrics.sizeY)};
}

// Returns one above the layer of the first tile, in m_tiles order, whose point lies within half a
// tile of m on both axes. It returns 0 when no such tile exists, and tiles above the shown layer
// are skipped.
int32_t GAME_FIELD::fPlacementLayer(const KEL::KC_VECTOR2& m) const
{
    // The halves are widened to long long so that squaring them cannot overflow.
    const long long half_x = fHalfX();
    const long long half_y = fHalfY();
    for (const VAVADID_CHIP* tile : m_tiles)
    {
        if (tile->m_layer > m_highest_layer)
            continue;
        const float dx = tile->m_position.x - m.x;
        const float dy = tile->m_position.y - m.y;
        const bool same = tile->m_position.x == m.x && tile->m_position.y == m.y;
        // The squared offsets are truncated and compared with the squared halves. With a half of
        // 20, dx = 20 gives 400 <= 400 and counts as under the cursor, while dx = 21 gives 441 and
        // does not; a tile half a cell away therefore still lifts the cursor one layer.
        if (same || (static_cast<long long>(dx * dx) <= half_x * half_x &&
                     static_cast<long long>(dy * dy) <= half_y * half_y))
            return tile->m_layer + 1;
    }
    return 0;
}

void GAME_FIELD::fEditorMouse()
{
    float x = 0.0f;
    float y = 0.0f;
    kcINPUT->fGetMouse(x, y);
    // The cursor snaps to the half-cell lattice, which is the same test fAddEditorTile applies, so
    // a placed tile lands exactly where the cursor was drawn.
    const KEL::KC_VECTOR2 m(fSnapToHalfCell(x, fHalfX()), fSnapToHalfCell(y, fHalfY()));
    const int32_t layer = fPlacementLayer(m);
    // The cursor tile is made once, with the empty image, and then moved from frame to frame.
    if (m_cursor_tile)
    {
        m_cursor_tile->fSetPosition(m);
        m_cursor_tile->fSetLayer(layer);
    }
    else
        m_cursor_tile = std::make_unique<VAVADID_CHIP>(m_editor_empty_image.get(), m, layer, false, false);
    m_face_brush = m_editor_panel->m_selected_face;
    // While the palette is open the cursor still follows the mouse, but clicks neither place nor
    // remove tiles.
    if (m_editor_panel->m_palette_open)
        return;

    const KEL::KC_INPUT& input = *kcINPUT;
    // A left-button state of 1 fixes the stroke's layer. While the button is non-zero a tile is
    // added only on a new cell whose placement layer equals that stroke layer, so a drag paints
    // one layer and never stacks on the tiles it has just placed.
    if (input.fGetKey(kLeftButton) == 1)
        m_stroke_layer = layer;
    if (input.fGetKey(kLeftButton) != 0)
    {
        // fAddEditorTile takes offsets from the origin, so the stroke cell is kept in that form
        // too.
        const KEL::KC_VECTOR2 d(m.x - m_origin.x, m.y - m_origin.y);
        if ((d.x != m_stroke_position.x || d.y != m_stroke_position.y) && m_stroke_layer == layer)
        {
            fAddEditorTile(d, layer, m_bonus_brush, m_special_brush, m_face_brush);
            m_stroke_position = d;
            m_stroke_layer = layer;
        }
    }
    else if (input.fGetKey(kRightButton) == 0)
    {
        m_stroke_position = KEL::KC_VECTOR2(-1.0f, -1.0f);
        m_stroke_layer = -1;
    }
    if (m_tiles.empty())
        return;
    if (input.fGetKey(kRightButton) == 1)
        m_stroke_layer = layer;
    // A right drag removes the tile at exactly the cursor's point on the layer just below the
    // cursor. Removing it lowers the cursor's layer, which then no longer equals the stroke layer,
    // so a single drag peels off only one layer.
    if (input.fGetKey(kRightButton) != 0 && (m.x != m_stroke_position.x || m.y != m_stroke_position.y) &&
        m_stroke_layer == layer)
    {
        const auto under = std::find_if(m_tiles.begin(), m_tiles.end(),
                                        [&](const VAVADID_CHIP* tile) {
                                            return tile->m_position.x == m.x && tile->m_position.y == m.y &&
                                                   tile->m_layer == layer - 1;
                                        });
        if (under != m_tiles.end())
        {
            fDeleteEditorTile(*under);
            fUpdateFreeTiles();
        }
        // The cell is recorded even when nothing was found there, so the search is not repeated
        // until the cursor moves on.
        m_stroke_position = m;
        m_stroke_layer = layer;
    }
}

// Each panel call passes at most one true flag, so bonus and special are never set together from
// here.
void GAME_FIELD::fSetBrush(bool bonus, bool special, KEL::KC_SPRITE_BUTTON* button)
{
    m_bonus_brush = bonus;
    m_special_brush = special;
    m_editor_panel->fHighlightBrush(button);
}

void GAME_FIELD::fEditorPanelButtons()
{
    LEVEL_EDIT_MENU& panel = *m_editor_panel;
    // Keys typed into a box are text: "1" in the moves box must not switch the brush.
    const bool keys = !panel.fIsTyping();
    // Keys count only while no box has focus; the buttons themselves still respond.
    auto key = [keys](int code) { return keys && fReleased(code); };
    // Each button's fUpdate runs before its key is read, so every button updates on every frame,
    // and the key is tried only when the button was not clicked.
    if (panel.m_save->fUpdate() == kClicked)
        fEditorSave();
    if (panel.m_load->fUpdate() == kClicked)
        fEditorLoad();
    // The shown layer can rise no higher than m_top_layer and fall no lower than 0.
    if (panel.m_layer_up->fUpdate() == kClicked || key(kKeyPadPlus))
        if (m_highest_layer < m_top_layer)
            ++m_highest_layer;
    if (panel.m_layer_down->fUpdate() == kClicked || key(kKeyPadMinus))
        if (m_highest_layer > 0)
            --m_highest_layer;
    if (panel.m_bonus_brush->fUpdate() == kClicked || key(kKeyBonusBrush))
        fSetBrush(true, false, panel.m_bonus_brush.get());
    if (panel.m_normal_brush->fUpdate() == kClicked || key(kKeyNormalBrush))
        fSetBrush(false, false, panel.m_normal_brush.get());
    if (panel.m_special_brush->fUpdate() == kClicked || key(kKeySpecialBrush))
        fSetBrush(false, true, panel.m_special_brush.get());
    // Clearing also resets both layer counters, so an empty board starts again at layer 0.
    if (panel.m_clear->fUpdate() == kClicked)
    {
        fClearEditorTiles();
        m_highest_layer = 0;
        m_top_layer = 0;
    }
}

void GAME_FIELD::fEditorKeys()
{
    // Escape is read before the typing check, so it stops the game even while a box has focus.
    if (fReleased(kKeyEscape) && kcGAME)
        kcGAME->fStop();
    // A focused box takes the arrows for its caret; otherwise they move the layout.
    if (m_editor_panel->fIsTyping())
        return;
    // Each arrow moves the whole layout by half a tile; up is negative y. fShiftTiles refuses any
    // move that would take a tile out of the grid.
    const float half_x = float(fHalfX());
    const float half_y = float(fHalfY());
    if (fReleased(kKeyRight))
        fShiftTiles(KEL::KC_VECTOR2(half_x, 0.0f));
    if (fReleased(kKeyLeft))
        fShiftTiles(KEL::KC_VECTOR2(-half_x, 0.0f));
    if (fReleased(kKeyUp))
        fShiftTiles(KEL::KC_VECTOR2(0.0f, -half_y));
    if (fReleased(kKeyDown))
        fShiftTiles(KEL::KC_VECTOR2(0.0f, half_y));
}

void GAME_FIELD::fEditorUpdate()
{
    // Without the panel from fEnterEditor, or without input, the editor does nothing on this
    // frame.
    if (!m_editor_panel || !kcINPUT)
        return;
    const EDITOR_GRID grid = fEditorGrid();
    float x = 0.0f;
    float y = 0.0f;
    kcINPUT->fGetMouse(x, y);
    // The panel's column overlaps the grid's first cells: a click there is
    // for the panel's buttons and boxes, not for a tile hidden under them.
    if (kcINPUT->fMouseInRect(grid.x, grid.y, grid.width, grid.height) && !m_editor_panel->fCovers(x, y))
        fEditorMouse();
    else
        m_cursor_tile.reset();
    // The panel buttons, keys and panel update run whether or not the mouse is over the grid, and
    // they run after the mouse has been handled.
    fEditorPanelButtons();
    fEditorKeys();
    m_editor_panel->fUpdate();
}

// Tiles ------------------------------------------------------------------------------

void GAME_FIELD::fAddEditorTile(const KEL::KC_VECTOR2& d, int32_t layer, bool bonus, bool special,
                                int32_t face)
{
    const EDITOR_GRID grid = fEditorGrid();
    const KEL::KC_VECTOR2 p(d.x + m_origin.x, d.y + m_origin.y);
    // The comparisons are strict, so a point lying on the grid's border is refused.
    if (p.x <= grid.x || p.y <= grid.y || p.x >= grid.x + grid.width || p.y >= grid.y + grid.height)
        return;
    // Points off the half-cell lattice are refused, matching the snapping done in fEditorMouse.
    if (int32_t(p.x) % fHalfX() != 0 || int32_t(p.y) % fHalfY() != 0)
        return;
    if (face < kLowestFace || face > LEVEL_EDIT_MENU::FREE_FACE)
        return;
    // The editor writes only what the game will open.
    LEVEL_FILE::TILE record;
    // The record stores positions in half-cell units: d.x = 120 with a half of 20 gives posx 6.
    record.posx = double(d.x) / double(fHalfX());
    record.posy = double(d.y) / double(fHalfY());
    record.level = layer;
    // The tile cap is checked before the bounds of the file, and either refusal leaves a notice on
    // screen instead of adding the tile.
    if (m_tiles.size() >= LEVEL_FILE::MOST_TILES)
    {
        m_editor_notice =
            "Not placed: a level holds at most " + std::to_string(LEVEL_FILE::MOST_TILES) + " tiles.";
        return;
    }
    // An empty string means the record is within bounds; anything else is a phrase that completes
    // the notice.
    const std::string bound = LEVEL_FILE::fBoundBeyond(record);
    if (!bound.empty())
    {
        m_editor_notice = "Not placed: a level keeps its tiles " + bound + ".";
        return;
    }
    // A free-face tile shows the editor's free image and stays unfixed; any other face is fixed
    // and drawn with the face sprite.
    const bool free_face = face == LEVEL_EDIT_MENU::FREE_FACE;
    auto tile = std::make_unique<VAVADID_CHIP>(free_face ? m_editor_free_image.get() : m_face_sprite.get(), p,
                                               layer, bonus, special);
    tile->m_fixed = !free_face;
    tile->m_face = face;
    // m_owned holds the tile and m_tiles only borrows its pointer; fDeleteEditorTile removes the
    // tile from both lists.
    m_owned.push_back(std::move(tile));
    m_tiles.push_back(m_owned.back().get());
    fSortTiles(1, true);
    fUpdateFreeTiles();
    // Placing a tile on a new layer raises both the shown layer and the ceiling of the layer
    // control.
    m_highest_layer = std::max(m_highest_layer, layer);
    m_top_layer = std::max(m_top_layer, m_highest_layer);
}

void GAME_FIELD::fShiftTiles(const KEL::KC_VECTOR2& offset)
{
    const EDITOR_GRID grid = fEditorGrid();
    // The shift is all or nothing: one tile that would leave the grid cancels the move for every
    // tile. An empty board always passes and nothing moves.
    const bool inside = std::all_of(m_tiles.begin(), m_tiles.end(),
                                    [&](const VAVADID_CHIP* tile)
                                    {
                                        const float x = tile->m_position.x + offset.x;
                                        const float y = tile->m_position.y + offset.y;
                                        return x > grid.x && x < grid.x + grid.width && y > grid.y &&
                                               y < grid.y + grid.height;
                                    });
    if (!inside)
        return;
    for (VAVADID_CHIP* tile : m_tiles)
        tile->fSetPosition(KEL::KC_VECTOR2(tile->m_position.x + offset.x, tile->m_position.y + offset.y));
}

void GAME_FIELD::fDeleteEditorTile(VAVADID_CHIP* tile)
{
    // The hover and selection pointers are cleared before the tile is freed, so neither is left
    // pointing at it.
    if (tile == m_hovered)
        m_hovered = nullptr;
    if (tile == m_selected)
        m_selected = nullptr;
    m_tiles.erase(std::remove(m_tiles.begin(), m_tiles.end(), tile), m_tiles.end());
    // Erasing the tile from m_owned destroys it, so this step comes after it is taken off m_tiles,
    // and the pointer is not used again.
    m_owned.erase(std::remove_if(m_owned.begin(), m_owned.end(),
                                 [tile](const std::unique_ptr<VAVADID_CHIP>& owned)
                                 { return owned.get() == tile; }),
                  m_owned.end());
}

void GAME_FIELD::fClearEditorTiles()
{
    // Each call removes one entry from m_tiles, so the loop ends once the list is empty.
    while (!m_tiles.empty())
        fDeleteEditorTile(m_tiles.back());
}

// Saving and loading -----------------------------------------------------------------

LEVEL_FILE::EDITOR_FIELDS GAME_FIELD::fEditorFields() const
{
    const LEVEL_EDIT_MENU& panel = *m_editor_panel;
    LEVEL_FILE::EDITOR_FIELDS fields;
    fields.target_moves = m_target_moves;
    fields.specials = LEVEL_EDIT_MENU::fText(*panel.m_specials_box);
    fields.background = LEVEL_EDIT_MENU::fText(*panel.m_background_box);
    // One checkbox per suit is read, up to FACE_CODE::SUIT_COUNT.
    for (int32_t suit = 0; suit < FACE_CODE::SUIT_COUNT; ++suit)
        fields.suits[suit] = panel.m_suits[suit]->fIsChecked();
    // The panel holds two tasks; each one gives a value text and a type.
    for (int32_t task = 0; task < 2; ++task)
    {
        fields.task_values[task] = LEVEL_EDIT_MENU::fText(*panel.m_tasks[task].value);
        fields.task_types[task] = panel.fTaskType(task);
    }
    return fields;
}

int GAME_FIELD::fEditorSave()
{
    LEVEL_EDIT_MENU& panel = *m_editor_panel;
    // The target moves come from the first task's value box, read before the name is checked.
    m_target_moves = fTargetMovesFromText(panel.m_tasks[0].value->fGetTextA());
    std::string path;
    std::string refusal;
    // A refused name returns -1 and shows the refusal both on screen and in the board report.
    if (!fEditorLevelPath(panel.m_name_box->fGetText(), path, refusal))
    {
        m_editor_notice = "Not saved: " + refusal + ".";
        BOARD_REPORT::fWarn("the level was not saved: " + refusal);
        return -1;
    }
    // The levels folder is created before writing, so a first save also works when the folder is
    // absent.
    KEL::KC_FILE_SYSTEM::fGetFileSystem()->fCreateFolders(RESOURCE_DIRS::XML_LEVELS);
    // The writer goes through the atomic write: a failed save leaves the old file whole.
    const int saved = fSaveLevel(path, fEditorFields());
    // Only a positive result from fSaveLevel counts as saved; any other result returns -1.
    m_editor_notice =
        saved > 0 ? "Saved " + path + "." : "Could not save " + path + "; the old file is kept.";
    return saved > 0 ? 1 : -1;
}

// Returns 1 when the level is loaded, -1 when the name, the parse or the limits refuse it, and 0
// with no notice when the name box is empty or no file exists at the path.
int GAME_FIELD::fEditorLoad()
{
    LEVEL_EDIT_MENU& panel = *m_editor_panel;
    const std::wstring& name = panel.m_name_box->fGetText();
    if (name.empty())
        return 0;
    std::string path;
    std::string refusal;
    if (!fEditorLevelPath(name, path, refusal))
    {
        m_editor_notice = "Not loaded: " + refusal + ".";
        BOARD_REPORT::fWarn("the level was not loaded: " + refusal);
        return -1;
    }
    if (KEL::KC_FILE_SYSTEM::fGetFileSystem()->fExists(path) != 1)
        return 0;
    m_target_moves = fTargetMovesFromText(panel.m_tasks[0].value->fGetTextA());
    // The editor's files lie in the working folder, not in a repository, so
    // they are read straight from the disk; a file that does not parse whole,
    // or nests deeper than a level does, changes nothing.
    pugi::xml_document document;
    if (!KEL::KC_XML_PARSE::fParseFile(document, path, GAME_XML::MAX_DEPTH, FILE_BOUNDS::LEVEL))
    {
        m_editor_notice = "Could not read " + path + "; nothing changed.";
        BOARD_REPORT::fWarn("the level " + path + " does not parse; it is not loaded");
        return -1;
    }
    // fBeyondLimits returns an empty string when the content is within limits; otherwise its text
    // becomes the notice and the board is left untouched.
    const LEVEL_FILE::CONTENT content = LEVEL_FILE::fRead(document);
    const std::string beyond = LEVEL_FILE::fBeyondLimits(content);
    if (!beyond.empty())
    {
        m_editor_notice = "Not loaded: " + beyond + ".";
        BOARD_REPORT::fWarn("the level " + path + " is not loaded: " + beyond);
        return -1;
    }
    // The pack number is taken from the file's path.
    m_pack = LEVEL_FILE::fPackFromName(path);
    fApplyLevel(content);
    int32_t highest = 0;
    for (VAVADID_CHIP* tile : m_tiles)
    {
        // The editor places tiles on whole pixels; the file's six digits
        // leave a trace of rounding that the lattice tests would trip on.
        tile->fSetPosition(KEL::KC_VECTOR2(std::round(tile->m_position.x), std::round(tile->m_position.y)));
        // Unfixed tiles get the editor's free image again in place of the sprite the level gave
        // them.
        if (!tile->m_fixed)
            tile->fSetSprite(m_editor_free_image.get());
        highest = std::max(highest, tile->m_layer);
    }
    // Both layer counters start from the highest loaded layer, so the layer-up control has nothing
    // above it.
    m_highest_layer = highest;
    m_top_layer = highest;
    m_editor_notice = "Loaded " + path + ".";
    return 1;
}

// Drawing ----------------------------------------------------------------------------

void GAME_FIELD::fDrawEditorGrid()
{
    if (!kcGAME_RENDERER)
        return;
    const TILE_SET& metrics = TILE_SET::fMetrics();
    const int x = int(m_origin.x);
    const int y = int(m_origin.y);
    const int right = x + metrics.columns * metrics.sizeX;
    const int bottom = y + metrics.rows * metrics.sizeY;
    // The loops use <= so both edges are drawn: 8 rows give 9 horizontal lines.
    for (int32_t i = 0; i <= metrics.rows; ++i)
        kcGAME_RENDERER->fDrawLine(x, y + i * metrics.sizeY, right, y + i * metrics.sizeY,
                                   KEL::KC_COLOR(kWhite));
    for (int32_t j = 0; j <= metrics.columns; ++j)
        kcGAME_RENDERER->fDrawLine(x + j * metrics.sizeX, y, x + j * metrics.sizeX, bottom,
                                   KEL::KC_COLOR(kWhite));
}

void GAME_FIELD::fDrawEditorTile(VAVADID_CHIP& tile, bool cursor)
{
    const uint32_t colour = fEditorColour(tile);
    // Placed fixed tiles are drawn like game tiles, with the face sprite tinted by their kind and
    // a body chosen by bonus, special or plain.
    if (!cursor && tile.m_fixed)
    {
        tile.fSetSprite(m_face_sprite.get());
        tile.fSetColor(colour);
        KEL::KC_SPRITE* body = tile.m_bonus     ? m_bonus_body.get()
                               : tile.m_special ? m_special_body.get()
                                                : m_body.get();
        tile.fDraw(body, false, nullptr);
        // The tint is set back to white so that it does not carry over to the next tile drawn.
        tile.fSetColor(kWhite);
        return;
    }
    // Only the editor's own picture: the face is the deal's to give.
    KEL::KC_SPRITE* image = cursor ? m_editor_empty_image.get() : m_editor_free_image.get();
    if (!image)
        return;
    const KEL::KC_VECTOR2 face = tile.fFacePoint();
    // The colour is set on the shared image on every call, since each tile may need a different
    // tint.
    image->fSetColor(KEL::KC_COLOR(colour));
    image->fDrawAt(face.x, face.y, 0.0f, 1.0f, 1.0f);
}

void GAME_FIELD::fEditorDraw()
{
    fDrawEditorGrid();
    // Tiles at or below the cursor's layer are drawn first, then the cursor, then the layers above
    // it, so the cursor appears between them. With no cursor, below equals the shown layer and
    // each visible tile is drawn once.
    const int32_t below = m_cursor_tile ? m_cursor_tile->m_layer : m_highest_layer;
    for (VAVADID_CHIP* tile : m_tiles)
        if (tile->m_layer <= below && tile->m_layer <= m_highest_layer)
            fDrawEditorTile(*tile, false);
    if (m_cursor_tile)
    {
        fDrawEditorTile(*m_cursor_tile, true);
        for (VAVADID_CHIP* tile : m_tiles)
            if (tile->m_layer > below && tile->m_layer <= m_highest_layer)
                fDrawEditorTile(*tile, false);
    }
    if (m_editor_panel)
        m_editor_panel->fDraw();
    if (!m_font)
        return;
    m_font->fSetScale(0.7f);
    m_font->fSetColor(KEL::KC_COLOR(kBlack));
    // The tile count is printed in the corner and the shown layer at a fixed point on the panel.
    m_font->fPrint(2, 0, "%i", int(m_tiles.size()));
    m_font->fPrint(55, 120, "%i", int(m_highest_layer));
    if (!m_editor_notice.empty())
    {
        // Data, not a format: a notice may carry a path.
        m_font->fSetColor(KEL::KC_COLOR(kNoticeColour));
        m_font->fPrint(4, 752, "%s", m_editor_notice.c_str());
    }
    // The scale is restored for other text drawn with the same font.
    m_font->fSetScale(1.0f);
}
