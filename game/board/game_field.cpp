/*
 * Runs the play board. It loads a tile set's atlas into cell sprites that every tile shares, reads
 * a level file into tiles that the board owns, deals their faces, and draws the layers in order,
 * then the flying tiles with their point pop-ups, the dark overlay and the pause menu. Rules go to
 * TILE_RULES, the deal to m_deal and the balance numbers to BALANCE. A level starts through
 * fLoadAndStartLevel, which calls fLoadLevel (effects, panel slots, document, content) and then
 * fStartLevel (reset, deal, panel, fly-in, balance). s_hover_alpha and the g_ level times are
 * shared with code beyond any one board.
 */
#include "game/board/game_field.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <pugixml.hpp>

#include "engine/core/kc_callback.h"
#include "engine/core/kc_random.h"
#include "engine/gui/kc_gui_animation_bar.h"
#include "engine/platform/kc_platform.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_render_device.h"
#include "engine/render/kc_sprite.h"
#include "engine/resources/kc_file_system.h"
#include "engine/resources/kc_resource_loader.h"
#include "engine/resources/kc_xml_parse.h"
#include "engine/resources/ks_resource.h"
#include "engine/scene/kc_base.h"
#include "engine/service/kc_game.h"
#include "game/board/board_report.h"
#include "game/board/tile_rules.h"
#include "game/board/tile_set.h"
#include "game/data/effect_params.h"
#include "game/data/game_globals.h"
#include "game/data/game_keys.h"
#include "game/data/game_xml.h"
#include "game/data/player_profile.h"
#include "game/data/sound_table.h"
#include "game/data/vavadid_consts.h"

// One value for every board. Each fLoadEffects overwrites it from fx_params.xml's alpha_additive
// transparency.
int32_t GAME_FIELD::s_hover_alpha = 75;

namespace
{
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// The top byte is alpha, as fWithAlpha shows, so this white is invisible. The shade and the dark
// overlay start in this colour and only show once a fade raises it.
constexpr uint32_t kTransparentWhite = 0x00FFFFFFu;
constexpr uint32_t kEditorBonusColour = 0xFF9999FFu;
constexpr uint32_t kEditorSpecialColour = 0xFFDDCC00u;

// The spare is one static generator seeded with 0, shared by every board built without the
// engine's generator.
KEL::KC_RANDOM& fGameRandom()
{
    // The engine makes the game's generator at start; a board built before
    // that (a tool, a test) draws from one of its own.
    static KEL::KC_RANDOM spare(0);
    return kcGAME_RANDOM ? *kcGAME_RANDOM : spare;
}

// Replaces only the top byte: fWithAlpha(0xFFFFFFFF, 0x80) gives 0x80FFFFFF.
uint32_t fWithAlpha(uint32_t colour, uint32_t alpha)
{
    return (alpha << 24) | (colour & 0x00FFFFFFu);
}

// A level is read once into its content: its parsed document goes at once instead of staying loaded
// for the rest of the run, one more for every level played.
void fLetGoOfLevelDocument(pugi::xml_document* document)
{
    // Nothing to free without a document, or without the loader that holds it.
    if (!document || !kcGAME_RESOURCE_LOADER)
        return;
    kcGAME_RESOURCE_LOADER->fXmlDocFree(document);
}
} // namespace

KEL::KC_POINT GAME_FIELD::fScreen()
{
    // The 1024 x 768 fallback lets a board be laid out with no running game.
    return kcGAME ? kcGAME->fGetResolution() : KEL::KC_POINT(1024, 768);
}

void GAME_FIELD::fPlay(const char* sound)
{
    // Without a sound table the call does nothing.
    if (g_sound_table)
        g_sound_table->fPlaySound(sound);
}

bool GAME_FIELD::fReleased(int code)
{
    return GAME_KEYS::fKeyReleased(code);
}

// Construction and destruction ---------------------------------------------------

GAME_FIELD::GAME_FIELD(const std::string& tile_set, PLAYER_PROFILE* profile, bool editor,
                       KEL::KC_SPRITE* overlay_source)
    : m_editor(editor), m_profile(profile), m_deal(fGameRandom())
{
    // The screen size fixes both the board's origin and the overlay's size and position.
    const KEL::KC_POINT screen = fScreen();
    const TILE_SET& metrics = TILE_SET::fMetrics();
    // Makes the four body sprites and the face sprite. m_tile_shade is still empty at this point,
    // so its texture is set when it is made below, not replaced inside fLoadTileSet.
    KEL::KC_TEXTURE* atlas = fLoadTileSet(tile_set);
    m_panel = std::make_unique<LEFT_PANEL>(profile);
    m_origin = metrics.fOrigin(screen.x, screen.y);

    // The frame spans a body's width and the set's sizeY, centred, so it can be drawn at a tile's
    // face point.
    m_selection_frame = std::make_unique<KEL::KC_SPRITE>(kcGAME->fLoadImage("Board.png"), nullptr);
    m_selection_frame->fSetSize(metrics.fBodyWidth(), metrics.sizeY);
    m_selection_frame->fSetHotSpot(KEL::KC_SPRITE::kCentre, 0.0f, 0.0f);

    // If the description does not load, m_font stays empty; the destructor checks for that.
    if (pugi::xml_document* description = kcGAME->fLoadXmlDoc("TrebuchetMSREGULAR.fnt"))
    {
        m_font = std::make_unique<KEL::KC_FONT>(description->child("font"),
                                                kcGAME->fLoadImage("TrebuchetMSREGULAR_0.png"), 600);
        // The font's line height stays as described: the board prints
        // one-line pop-ups only, and the engine's font offers no setter.
    }
    kcGAME->fAddPlainRepository("data/tiles/");

    // The shade cell is stretched 2 pixels wider and 10 taller than a body.
    m_tile_shade =
        fMakeCellSprite(atlas, FACE_CODE::CELL_SHADE, metrics.fBodyWidth() + 2, metrics.sizeY + 10);

    // The overlay takes the caller's texture, falls back to the renderer's default texture, and is
    // left with none when neither exists.
    KEL::KC_TEXTURE* overlay = overlay_source ? overlay_source->fGetTexture() : nullptr;
    if (!overlay && kcGAME_RENDERER)
        overlay = kcGAME_RENDERER->fGetDefaultTexture();
    m_dark_overlay = std::make_unique<KEL::KC_SPRITE>(overlay, nullptr);
    m_dark_overlay->fSetColor(KEL::KC_COLOR(kTransparentWhite));
    m_dark_overlay->fSetSize(screen.x, screen.y);
    m_dark_overlay->fSetHotSpot(KEL::KC_SPRITE::kCentre, 0.0f, 0.0f);
    // Integer halves of the screen: on 1024 x 768 the overlay is centred at (512, 384).
    m_dark_overlay->fSetPosition(float(screen.x / 2), float(screen.y / 2), 0.0f);
}

GAME_FIELD::~GAME_FIELD()
{
    // The font exists only when its description loaded.
    if (m_font)
        m_font->fClear();
}

std::unique_ptr<KEL::KC_SPRITE> GAME_FIELD::fMakeCellSprite(KEL::KC_TEXTURE* atlas, int32_t cell,
                                                            int32_t width, int32_t height) const
{
    auto sprite = std::make_unique<KEL::KC_SPRITE>(atlas, nullptr);
    fShapeCellSprite(*sprite, cell, width, height);
    return sprite;
}

// The frame picks the cell out of the 9 x 6 atlas grid by its number.
void GAME_FIELD::fShapeCellSprite(KEL::KC_SPRITE& sprite, int32_t cell, int32_t width, int32_t height)
{
    sprite.fSetSize(width, height);
    sprite.fSetHotSpot(KEL::KC_SPRITE::kCentre, 0.0f, 0.0f);
    sprite.fSetFrame(FACE_CODE::ATLAS_COLUMNS, FACE_CODE::ATLAS_ROWS, cell);
}

void GAME_FIELD::fSetCellSprite(std::unique_ptr<KEL::KC_SPRITE>& sprite, KEL::KC_TEXTURE* atlas, int32_t cell,
                                int32_t width, int32_t height)
{
    // A sprite made once stays the same object for the board's life: tiles
    // remember their body sprite for their trails.
    if (!sprite)
    {
        sprite = fMakeCellSprite(atlas, cell, width, height);
        return;
    }
    // On a later set, the same sprite gets the new texture and its cell is set again.
    sprite->fSetTexture(atlas);
    fShapeCellSprite(*sprite, cell, width, height);
}

// Points every atlas-drawn sprite at the set's texture and returns it; it is called again when the
// set changes.
KEL::KC_TEXTURE* GAME_FIELD::fLoadTileSet(const std::string& set_name)
{
    KEL::KC_TEXTURE* atlas = TILE_SET::fLoadAtlas(set_name);
    const TILE_SET& metrics = TILE_SET::fMetrics();
    const int32_t width = metrics.fBodyWidth();
    const int32_t height = metrics.fBodyHeight();
    fSetCellSprite(m_body, atlas, FACE_CODE::CELL_BODY, width, height);
    fSetCellSprite(m_bonus_body, atlas, FACE_CODE::CELL_BONUS_BODY, width, height);
    fSetCellSprite(m_special_body, atlas, FACE_CODE::CELL_SPECIAL_BODY, width, height);
    fSetCellSprite(m_shade_cell, atlas, FACE_CODE::CELL_SHADE, width, height);
    if (!m_face_sprite)
    {
        m_face_sprite = std::make_unique<KEL::KC_SPRITE>(atlas, nullptr);
        // Integer division of the atlas by its grid, so a 900 x 600 atlas gives 100 x 100 faces.
        // The size is set only when the sprite is made, so a later set keeps the face size of the
        // first atlas.
        m_face_sprite->fSetSize(atlas->m_width / FACE_CODE::ATLAS_COLUMNS,
                                atlas->m_height / FACE_CODE::ATLAS_ROWS);
        m_face_sprite->fSetHotSpot(KEL::KC_SPRITE::kCentre, 0.0f, 0.0f);
    }
    else
        m_face_sprite->fReplaceTexture(atlas);
    // The shade over blocked tiles follows the set, like everything else drawn from the atlas.
    if (m_tile_shade)
        m_tile_shade->fReplaceTexture(atlas);
    return atlas;
}

// Effects and balance ---------------------------------------------------------------

void GAME_FIELD::fLoadEffects()
{
    pugi::xml_document* document = kcGAME->fLoadXmlDoc("fx_params.xml");
    // Without fx_params.xml every effect value keeps what it had before.
    if (!document)
        return;
    const EFFECT_PARAMS fx(document);
    m_hide_speed = fx.fFloat("showspecial", "hide_speed");
    m_hide_layer_delay = fx.fFloat("showspecial", "hide_layer_delay");
    m_show_speed = fx.fFloat("showspecial", "show_speed");
    m_show_delay = fx.fFloat("showspecial", "show_delay");
    m_show_level_speed_up = fx.fFloat("show_level_speed_up");
    // These assignments reach beyond this board: s_hover_alpha and the two g_ level times are
    // shared.
    s_hover_alpha = fx.fInt("alpha_additive", "transparency");
    m_show_layers_delay = fx.fFloat("show_layers_delay");
    g_show_level_time = fx.fFloat("show_level_time");
    g_hide_level_time = fx.fFloat("hide_level_time");
    m_highligh_tile_duration = fx.fFloat("highligh_tile_duration");
    m_darken_tiles_duration = fx.fFloat("darken_tiles_duration");
    m_border_alpha_duration = fx.fFloat("border_alpha_duration");
    const float duration = fx.fFloat("remove_chip_bezier_durration");
    const KEL::KC_VECTOR2 end(fx.fFloat("remove_chip_bezier_end", "val_x"),
                              fx.fFloat("remove_chip_bezier_end", "val_y"));
    const KEL::KC_VECTOR2 mid(fx.fFloat("remove_chip_bezier_mid", "val_x"),
                              fx.fFloat("remove_chip_bezier_mid", "val_y"));
    // The curve runs from each tile's own start point through mid to end, lasting the given
    // duration.
    m_removal_path.fSet(mid, end, duration);
    m_pts_delay_time = fx.fFloat("pts_delay_time");
    m_pts_fade_time = fx.fFloat("pts_fade_time");
    m_pts_height = fx.fTruncatedInt("pts_height");
    LEFT_PANEL& panel = *m_panel;
    // The flash colour is fixed opaque green rather than read from the file; the rest of the
    // panel's effects come from it.
    panel.flash_color = 0xFF00FF00u;
    panel.flash_fade_time = fx.fFloat("fade_time");
    panel.flash_hold_time = fx.fFloat("delay_time");
    panel.flash_cycles = fx.fTruncatedInt("cicles_count");
    panel.pulse_scale = fx.fFloat("incr_to_scale");
    panel.pulse_grow_time = fx.fFloat("scale_dur");
    panel.pulse_fade_time = fx.fFloat("fade_durr");
    panel.pulse_pause = fx.fFloat("flash_delay");
    panel.pulse_count = fx.fInt("flash_count");
}

void GAME_FIELD::fLoadBalance()
{
    // Uses m_pack, so it must run after the pack is set; fStartLevel calls it last. A missing file
    // passes null, which BALANCE reads as an empty node.
    m_balance.fRead(kcGAME->fLoadXmlDoc(BALANCE::FILE_NAME), m_pack);
}

// Level files -------------------------------------------------------------------------

pugi::xml_document* GAME_FIELD::fLoadWholeDocument(const std::string& name, std::string& why)
{
    // Returns a document only when it parsed whole and nests no deeper than GAME_XML::MAX_DEPTH;
    // otherwise it fills why and returns null. A returned document is the caller's to free.
    KEL::KC_RESOURCE_LOADER* loader = kcGAME_RESOURCE_LOADER;
    // The player is told of a level that cannot be opened by the game's own box alone: the loader
    // keeps its box to itself and gives its reason for the log.
    pugi::xml_document* document =
        loader ? loader->fLoadXmlDoc(name, KEL::KC_RESOURCE_LOADER::KC_CALLER_TELLS) : nullptr;
    if (!document)
    {
        // With no loader there is no failure text to give, so a fixed reason is used.
        why = loader ? loader->fLastFailure() : std::string("there are no resources");
        return nullptr;
    }
    // The loader keeps a document as far as it parsed, and tells whether it
    // parsed whole: a level must, and nest no deeper than a level does. The
    // file is read once.
    const KEL::KC_XML_PARSE::KC_PARSED* parsed = loader->fGetParseResult(document);
    // The reason reads, for example, "it does not parse whole: " followed by the parser's own
    // failure.
    if (!parsed || !parsed->m_whole)
        why = "it does not parse whole" + (parsed ? ": " + parsed->m_failure : std::string());
    else if (KEL::KC_XML_PARSE::fDepth(*document) > GAME_XML::MAX_DEPTH)
        why = "it nests deeper than " + std::to_string(GAME_XML::MAX_DEPTH) + " elements";
    else
        return document;
    // A refused document is freed here, so a refusal leaves nothing loaded.
    fLetGoOfLevelDocument(document);
    return nullptr;
}

// Returns 1 or -1. Effects and panel slots reload before the file is even tried, so a refused
// level still changes them, but m_pack and the tiles stay untouched.
int GAME_FIELD::fLoadLevel(const std::string& file_name)
{
    fLoadEffects();
    m_panel->fCreateSlots(m_profile);
    std::string refusal;
    pugi::xml_document* document = fLoadWholeDocument(file_name, refusal);
    const bool whole = document != nullptr;
    // A document that is not whole gives empty content, and the loader's reason stays in refusal.
    const LEVEL_FILE::CONTENT content = whole ? LEVEL_FILE::fRead(*document) : LEVEL_FILE::CONTENT{};
    // Freed as soon as the content is copied out, before any check on it.
    fLetGoOfLevelDocument(document);
    if (whole)
        refusal = LEVEL_FILE::fRefusal(content);
    if (!refusal.empty())
    {
        BOARD_REPORT::fWarn("the level " + file_name + " is not started: " + refusal);
        return -1;
    }
    // The pack comes from the file name, not from its content, and is set before fApplyLevel.
    m_pack = LEVEL_FILE::fPackFromName(file_name);
    fApplyLevel(content);
    return 1;
}

KEL::KC_VECTOR2 GAME_FIELD::fLevelToScreen(double posx, double posy) const
{
    return TILE_SET::fMetrics().fToScreen(m_origin, posx, posy);
}

VAVADID_CHIP* GAME_FIELD::fCreateTile(const LEVEL_FILE::TILE& record)
{
    // Each tile is owned by m_owned and lives until the board goes; the pointer returned and kept
    // in m_tiles stays valid because the unique_ptr's object never moves.
    auto tile = std::make_unique<VAVADID_CHIP>(m_face_sprite.get(), fLevelToScreen(record.posx, record.posy),
                                               record.level, record.bonus, record.special);
    tile->m_face = record.type;
    tile->m_fixed = record.fixed;
    m_owned.push_back(std::move(tile));
    return m_owned.back().get();
}

void GAME_FIELD::fApplyLevel(const LEVEL_FILE::CONTENT& content)
{
    // Each part of the board changes only when the level file holds its section.
    if (content.has_root)
    {
        // Tiles still listed (a replay started during a level) leave the
        // board; the board keeps them until it goes.
        m_tiles.clear();
        for (const LEVEL_FILE::TILE& record : content.tiles)
        {
            m_tiles.push_back(fCreateTile(record));
            // Both highest-layer values only grow here: nothing in this method lowers them for a
            // level with fewer layers.
            m_highest_layer_landing = std::max(m_highest_layer_landing, record.level);
            m_highest_layer = std::max(m_highest_layer, record.level);
        }
        // Sorted before the free flags are worked out.
        fSortTiles(1, true);
        fUpdateFreeTiles();
    }
    if (content.has_suits)
    {
        m_suits = content.suits;
        // Added to, not assigned, so the total builds up across loads until fClearSuits zeroes it.
        m_suit_total += content.suit_total;
    }
    else
        m_suits.fill(true);
    if (content.has_tiles_element)
    {
        m_specials = content.specsTotal;
        m_pair_distance = content.tilesDistance;
    }
    // Only tasks the level names are replaced; the others keep their earlier values.
    for (size_t task = 0; task < m_tasks.size(); ++task)
        if (content.has_task[task])
            m_tasks[task] = {content.tasks[task].type, content.tasks[task].value};
}

int GAME_FIELD::fLoadAndStartLevel(const std::string& file_name)
{
    const int loaded = fLoadLevel(file_name);
    // A refused level returns -1 at once, and nothing is started.
    if (loaded < 0)
        return loaded;
    // m_pack comes from fLoadLevel; m_level is whatever the board held before.
    fStartLevel(m_pack, m_level);
    // The level before this one and the reading of this one are over: what
    // they freed goes back to the system rather than staying resident.
    KEL::PLATFORM::fReturnFreeMemory();
    return loaded;
}

int GAME_FIELD::fSaveLevel(const std::string& path, const LEVEL_FILE::EDITOR_FIELDS& fields)
{
    const TILE_SET& metrics = TILE_SET::fMetrics();
    // The halves use integer division of the tile size: a sizeX of 61 gives 30.
    const double half_x = double(metrics.sizeX / 2);
    const double half_y = double(metrics.sizeY / 2);
    std::vector<LEVEL_FILE::TILE> records;
    for (const VAVADID_CHIP* tile : m_tiles)
    {
        LEVEL_FILE::TILE record;
        // The inverse of the screen mapping: with a half of 30, a position x of 430 and an origin
        // x of 100, posx is 430/30 - 100/30, which is 11.
        record.posx = double(tile->m_position.x) / half_x - double(m_origin.x) / half_x;
        record.posy = double(tile->m_position.y) / half_y - double(m_origin.y) / half_y;
        record.level = tile->m_layer;
        record.type = tile->m_face;
        record.fixed = tile->m_fixed;
        record.bonus = tile->m_bonus;
        record.special = tile->m_special;
        records.push_back(record);
    }
    LEVEL_FILE::EDITOR_FIELDS written = fields;
    // The board's own target moves replace whatever the caller passed.
    written.target_moves = m_target_moves;
    pugi::xml_document document;
    LEVEL_FILE::fWrite(document, written, records);
    return LEVEL_FILE::fSave(document, path);
}

void GAME_FIELD::fClearSuits()
{
    // Zeroing the total lets the next fApplyLevel's addition start from 0.
    m_suits.fill(false);
    m_suit_total = 0;
}

// Level start and the deal -------------------------------------------------------------

void GAME_FIELD::fStartLevel(int32_t pack, int32_t level)
{
    m_playing = true;
    // A pack of 0 keeps the current one; a level of 0 becomes 1.
    if (pack != 0)
        m_pack = pack;
    m_level = level != 0 ? level : 1;
    m_show_special_time = 0.0f;
    m_show_special_running = false;
    m_show_special_revealing = false;
    // Turns off the editor's bonus and special colours in fDrawTile.
    m_editor = false;
    // What the last level left running (a shake, a sweep) stays with it.
    m_behaviours.clear();
    m_sweep_callbacks.clear();
    m_delete_any = false;
    fResetHint();
    m_progress = 0;
    m_shade_switch = false;
    // The shade starts invisible; fShowShading fades it in.
    m_tile_shade->fSetColor(KEL::KC_COLOR(kTransparentWhite));
    // Dealt first, because everything counted below depends on the dealt faces and on m_pairs.
    fDealChips(false);
    fUpdateFreeTiles();
    m_panel->fSetScore(0);
    m_panel->fSetMultiplier(1);
    if (m_profile)
        m_profile->fChargeBonuses();
    m_panel->fResetBonusButton();
    m_panel->fLayout();
    // fTaskMet ignores value 0, so this turns an empty moves task into a real one: with 72 dealt
    // pairs, it is met at 72 pairs removed or fewer.
    for (TASK& task : m_tasks)
        if (task.type == LEVEL_FILE::TASK_MOVES && task.value == 0)
            task.value = m_pairs;
    fStartFlyIn();
    if (m_profile)
    {
        // Thresholds are set before every bonus is charged to its recover value.
        m_profile->fSetBonusThresholds();
        for (PLAYER_BONUS& bonus : m_profile->bonuses)
            bonus.charge = bonus.recover;
    }
    m_hovered = nullptr;
    m_selected = nullptr;
    m_pairs_removed = 0;
    m_level_time = 0.0f;
    m_available_pairs = 0;
    m_bonus_ready = 0;
    // The counts are taken after the deal and the fly-in start, and the balance is loaded last,
    // once m_pack is final.
    fCountAvailablePairs();
    fUpdateBonusReady();
    fCountSpecials();
    fLoadBalance();
}

void GAME_FIELD::fDealChips(bool force)
{
    const KEL::KC_POINT screen = fScreen();
    TILE_DEAL::BOARD_VALUES values;
    values.suits = m_suits;
    values.specials = m_specials;
    values.pair_distance = m_pair_distance;
    values.pairs = m_pairs;
    values.face_sprite = m_face_sprite.get();
    values.width = screen.x;
    values.height = screen.y;
    // The deal may change the pair count and pair distance, so both are copied back.
    m_deal.fDeal(m_tiles, values, force);
    m_pairs = values.pairs;
    m_pair_distance = values.pair_distance;
}

// Rules -------------------------------------------------------------------------------------

bool GAME_FIELD::fIsTileFree(VAVADID_CHIP* tile, const TILES& tiles)
{
    return TILE_RULES::fIsTileFree(*tile, tiles);
}

void GAME_FIELD::fUpdateFreeFlags(const TILES& tiles)
{
    TILE_RULES::fUpdateFreeFlags(tiles);
}

void GAME_FIELD::fUpdateFreeTiles()
{
    TILE_RULES::fUpdateFreeFlags(m_tiles);
}

void GAME_FIELD::fSortTiles(int direction, bool second_pass, TILES* tiles)
{
    const KEL::KC_POINT screen = fScreen();
    // Sorts the given list when there is one, otherwise the board's own tiles.
    TILE_RULES::fSortTiles(tiles ? *tiles : m_tiles, direction, second_pass, screen.x, screen.y);
}

int32_t GAME_FIELD::fCountAvailablePairs()
{
    // Stored so that later reads need no recount.
    m_available_pairs = TILE_RULES::fCountAvailablePairs(m_tiles);
    return m_available_pairs;
}

void GAME_FIELD::fCountSpecials()
{
    // Flying tiles are already removed, so they are not counted as specials.
    m_specials =
        int32_t(std::count_if(m_tiles.begin(), m_tiles.end(),
                              [](const VAVADID_CHIP* tile) { return tile->m_special && !tile->m_removing; }));
}

void GAME_FIELD::fResetHint()
{
    m_hint_a = nullptr;
    m_hint_b = nullptr;
    m_hint_time = 0.0f;
}

// Drawing -----------------------------------------------------------------------------------

bool GAME_FIELD::fIsDimmed(const VAVADID_CHIP& tile) const
{
    return (m_show_special_running || m_show_special_revealing) && !tile.m_special;
}

void GAME_FIELD::fDrawTile(VAVADID_CHIP& tile)
{
    // A hovered or selected tile keeps the colour given elsewhere and is drawn highlighted, except
    // while specials are being shown.
    const bool highlighted =
        (&tile == m_hovered || &tile == m_selected) && !m_show_special_running && !m_show_special_revealing;
    if (!highlighted)
    {
        uint32_t colour = kWhite;
        if (m_editor)
            colour = tile.m_bonus ? kEditorBonusColour : tile.m_special ? kEditorSpecialColour : kWhite;
        tile.fSetColor(colour);
    }
    // While specials are shown, non-special tiles above the current layer are skipped, those on it
    // fade by m_show_special_alpha, and those below are drawn unchanged.
    if (fIsDimmed(tile))
    {
        if (tile.m_layer > m_show_special_layer)
            return;
        if (tile.m_layer == m_show_special_layer)
            tile.fSetColor(fWithAlpha(kWhite, m_show_special_alpha));
        // The body sprites are shared, so they take the tile's colour for this draw. The special
        // body is left alone because special tiles are never dimmed.
        m_body->fSetColor(KEL::KC_COLOR(tile.fGetColor()));
        m_bonus_body->fSetColor(KEL::KC_COLOR(tile.fGetColor()));
    }
    KEL::KC_SPRITE* shade = nullptr;
    // Blocked tiles are shaded, but not while tiles fly in or out.
    if (!fIsFlyInRunning() && !fIsFlyOutRunning() && !tile.m_free)
        shade = m_tile_shade.get();
    KEL::KC_SPRITE* body = tile.m_bonus     ? m_bonus_body.get()
                           : tile.m_special ? m_special_body.get()
                                            : m_body.get();
    tile.fDraw(body, highlighted, shade);
    if (&tile == m_selected)
    {
        const KEL::KC_VECTOR2 face = tile.fFacePoint();
        m_selection_frame->fDrawAt(face.x, face.y, 0.0f, 1.0f, 1.0f);
    }
}

void GAME_FIELD::fDrawLayer(int32_t layer)
{
    // A flying tile is drawn once, above every layer, with the flights.
    for (VAVADID_CHIP* tile : m_tiles)
        if (tile->m_layer == layer && !tile->m_removing)
            fDrawTile(*tile);
}

GAME_FIELD::POPUP_LOOK GAME_FIELD::fPopupLook(float t, float fade, float delay, int32_t height)
{
    auto alpha = [](float ratio) { return std::clamp(int32_t(ratio * 255.0f), 0, 255); };
    POPUP_LOOK look;
    // The pop-up fades in over fade and fades out after fade plus delay. With fade 0.2 and delay
    // 1, alpha is 127 at t 0.1 and again at t 1.3, and it rises half its height at t 0.7. During
    // the hold, alpha keeps POPUP_LOOK's default.
    if (t < fade)
        look.alpha = alpha(t / fade);
    else if (t > delay + fade)
        look.alpha = alpha(1.0f - (t - delay - fade) / fade);
    const float life = delay + 2.0f * fade;
    look.rise = life > 0.0f ? t / life * float(height) : float(height);
    return look;
}

void GAME_FIELD::fDrawPopup(VAVADID_CHIP& tile, KEL::KC_FONT& font, KEL::KC_SPRITE* popup)
{
    const POPUP_LOOK look = fPopupLook(tile.m_popup_time, m_pts_fade_time, m_pts_delay_time, m_pts_height);
    // Without an alpha from the look, the font keeps the colour it last had.
    if (look.alpha >= 0)
        font.fSetColor(KEL::KC_COLOR(fWithAlpha(font.fGetColor().fGetValue(), uint32_t(look.alpha))));
    const float y = tile.m_start_point.y - look.rise;
    if (popup)
    {
        popup->fSetColor(font.fGetColor());
        // The sprite sits 40 pixels to the left of the start point, and the text sits a third of
        // its width to the right.
        popup->fDrawAt(tile.m_start_point.x - 40.0f, y, 0.0f, 1.0f, 1.0f);
    }
    const int width = font.fTextWidth(tile.m_points_text.c_str());
    font.fPrint(int(tile.m_start_point.x + float(width / 3)), int(y), "%s", tile.m_points_text.c_str());
}

void GAME_FIELD::fDrawFlights(KEL::KC_FONT* font, KEL::KC_SPRITE* popup)
{
    // The flying tiles above every layer: first all their trails, then the
    // tiles, then the pop-ups, so that each kind is one run of the batch
    // however many tiles fly.
    for (VAVADID_CHIP* tile : m_tiles)
        if (tile->m_removing)
            tile->m_trail.fDraw();
    for (VAVADID_CHIP* tile : m_tiles)
        if (tile->m_removing)
        {
            // Flying tiles are always drawn white, whatever colour they had on the board.
            tile->fSetColor(kWhite);
            KEL::KC_SPRITE* body = tile->m_bonus     ? m_bonus_body.get()
                                   : tile->m_special ? m_special_body.get()
                                                     : m_body.get();
            tile->fDrawBody(body, false, nullptr);
        }
    if (!font)
        return;
    // A pop-up is drawn for any tile that has points, whether it is flying or not.
    for (VAVADID_CHIP* tile : m_tiles)
        if (tile->m_points != 0)
            fDrawPopup(*tile, *font, popup);
}

// Returns the smallest layer above `above`, or INT32_MAX when there is none. With layers {0, 2,
// 5}, the values from -1 are 0, 2, 5 and then INT32_MAX.
int32_t GAME_FIELD::fNextLayer(int32_t above) const
{
    int32_t next = INT32_MAX;
    for (const VAVADID_CHIP* tile : m_tiles)
        if (tile->m_layer > above && tile->m_layer < next)
            next = tile->m_layer;
    return next;
}

void GAME_FIELD::fDraw(bool pause_menu_allowed, KEL::KC_FONT* font, KEL::KC_SPRITE* popup)
{
    // Layer by layer from 0 to the highest, visiting only layers that hold
    // tiles: a level file may name any layer number.
    for (int32_t layer = fNextLayer(-1); layer <= m_highest_layer; layer = fNextLayer(layer))
    {
        fDrawLayer(layer);
        // Needed when a tile's layer is INT32_MAX: the next layer would again be INT32_MAX, and
        // the loop would never leave.
        if (layer == INT32_MAX)
            break;
    }
    fDrawFlights(font, popup);
    // A fully transparent overlay would only cost a draw call.
    if ((m_dark_overlay->fGetColor(0) >> 24) != 0)
        m_dark_overlay->fDraw();
    // The menu is drawn over the overlay, so it stays undimmed.
    if (pause_menu_allowed && m_panel->fIsMenuOpen())
        m_panel->fDrawMenu();
    // The click text appears only once the reveal has finished running but is still shown.
    if (m_show_special_revealing && !m_show_special_running && font)
    {
        const KEL::KC_POINT screen = fScreen();
        font->fSetColor(KEL::KC_COLOR(VAVADID_CONSTS::fGetConsts()->title));
        font->fPrintWide(screen.x / 2, screen.y - 50, L"%ls", m_click_text.c_str());
    }
}

void GAME_FIELD::fDrawPanel(KEL::KC_FONT* font)
{
    m_panel->fDraw(font, m_pairs_removed, m_profile);
}

void GAME_FIELD::fSetPanelSlide(float top_band_y, float slide_offset)
{
    m_panel->fSlide(top_band_y, slide_offset);
}

void GAME_FIELD::fShowShading(bool on)
{
    // Fades the tile shade over the darken duration, in or out according to on.
    m_overlay_fade.fStart(m_tile_shade.get(), m_darken_tiles_duration, on);
}

void GAME_FIELD::fShowPauseMenu(bool open)
{
    m_panel->fSetMenuOpen(open);
    // The menu state and the overlay fade change together, so opening the menu darkens the board.
    m_overlay_fade.fStart(m_dark_overlay.get(), VAVADID_CONSTS::fGetConsts()->pause_fade_in_out, open);
}
