/*
 * Adapts a GAME_FIELD to the PLAYING_BOARD hooks: most methods forward to the owned field or its
 * side panel, and the rest translate between the field's chips and the plain TILE_PLACE,
 * TILE_METRICS, EXTRA_TASK and TUTORIAL_TILE records the callers use. The default constructor
 * takes the player profile and dark mask from the global game manager and passes null when there
 * is no manager. The manager also supplies the click text, the stroke font and the money icon when
 * it has them. m_field is made in the constructor, and every method dereferences it without a
 * check.
 */
#include "game/screens/field_board.h"

#include <cstdlib>

#include "engine/gui/kc_gui_animation_bar.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "game/board/board_scoring.h"
#include "game/board/face_code.h"
#include "game/board/tile_set.h"
#include "game/data/player_profile.h"
#include "game/screens/vavadid_game_manager.h"

namespace
{
// May be null; every use in this file checks the result before dereferencing it.
VAVADID_GAME_MANAGER* fManager()
{
    return g_game_manager;
}

// An empty tile-set name when there is no profile.
std::string fTileSetOf(const PLAYER_PROFILE* profile)
{
    return profile ? profile->tileset : std::string();
}

// The level's number follows "lv" in its file's name ("pk1lv12.xml"); 0 when it has none.
int32_t fLevelFromName(const std::string& level_file)
{
    // Only the name after the last slash is searched, so a "lv" in a directory is skipped: for
    // "packs/lvl/pk1lv12.xml" the search starts at "pk1lv12.xml", finds "lv12", and atoi reads 12,
    // stopping at the dot.
    const size_t slash = level_file.find_last_of('/');
    const size_t lv = level_file.find("lv", slash == std::string::npos ? 0 : slash + 1);
    return lv == std::string::npos ? 0 : static_cast<int32_t>(std::atoi(level_file.c_str() + lv + 2));
}
} // namespace

// Delegates to the full constructor; without a manager the profile and overlay source are null and
// the tile set is empty.
FIELD_BOARD::FIELD_BOARD()
    : FIELD_BOARD(fTileSetOf(fManager() ? fManager()->m_profile.get() : nullptr),
                  fManager() ? fManager()->m_profile.get() : nullptr,
                  fManager() ? fManager()->m_dark_mask.get() : nullptr)
{
}

FIELD_BOARD::FIELD_BOARD(const std::string& tile_set, PLAYER_PROFILE* profile, KEL::KC_SPRITE* overlay_source)
    : m_field(std::make_unique<GAME_FIELD>(tile_set, profile, true, overlay_source))
{
    // Only when there is a manager does the field get the localised click text; otherwise it keeps
    // its own.
    if (VAVADID_GAME_MANAGER* manager = fManager())
        m_field->m_click_text = manager->m_strings.m_texts[LOCALISED_TEXTS::TEXT_CLICK_ANYWHERE];
}

int32_t FIELD_BOARD::fStep()
{
    return m_field->fStep();
}

void FIELD_BOARD::fUpdateShowSpecial()
{
    m_field->fUpdateShowSpecial();
}

void FIELD_BOARD::fUpdateFlyIn()
{
    m_field->fUpdateFlyIn();
}

bool FIELD_BOARD::fUpdateFlyOut()
{
    return m_field->fUpdateFlyOut();
}

void FIELD_BOARD::fStartFlyOut()
{
    m_field->fStartFlyOut();
}

void FIELD_BOARD::fStartFlyIn()
{
    m_field->fStartFlyIn();
}

void FIELD_BOARD::fSweepRemainingTiles()
{
    m_field->fSweepRemainingTiles();
}

bool FIELD_BOARD::fHasHintPair() const
{
    // A hint exists only when the field holds both chips; if either is null there is none.
    return m_field->m_hint_a && m_field->m_hint_b;
}

// Copies the chip's grid position and layer into the plain record the callers compare.
PLAYING_BOARD::TILE_PLACE FIELD_BOARD::fPlaceOf(const VAVADID_CHIP& tile)
{
    TILE_PLACE place;
    place.x = tile.m_position.x;
    place.y = tile.m_position.y;
    place.layer = tile.m_layer;
    return place;
}

bool FIELD_BOARD::fGetHintPair(TILE_PLACE& first, TILE_PLACE& second) const
{
    if (!fHasHintPair())
        return false;
    first = fPlaceOf(*m_field->m_hint_a);
    second = fPlaceOf(*m_field->m_hint_b);
    return true;
}

PLAYING_BOARD::TILE_METRICS FIELD_BOARD::fGetTileMetrics() const
{
    // Read from TILE_SET's static metrics and converted field by field to floats.
    const TILE_SET& set = TILE_SET::fMetrics();
    TILE_METRICS metrics;
    metrics.size_x = float(set.sizeX);
    metrics.size_y = float(set.sizeY);
    metrics.layer_offset_x = float(set.layer_offsetX);
    metrics.layer_offset_y = float(set.layer_offsetY);
    return metrics;
}

void FIELD_BOARD::fResetHint()
{
    m_field->fResetHint();
}

void FIELD_BOARD::fUseBonus(int32_t bonus_type)
{
    m_field->fUseBonus(bonus_type);
}

void FIELD_BOARD::fDisableBonusButton()
{
    // The panel's bonus button can be absent, and then nothing is disabled.
    if (m_field->m_panel->bonus_slot.button)
        m_field->m_panel->bonus_slot.button->fSetDisabled();
}

void FIELD_BOARD::fSetAvailablePairs(int32_t count)
{
    m_field->m_available_pairs = count;
}

void FIELD_BOARD::fUpdateFreeTiles()
{
    m_field->fUpdateFreeTiles();
}

int32_t FIELD_BOARD::fCountAvailablePairs()
{
    return m_field->fCountAvailablePairs();
}

bool FIELD_BOARD::fLoadAndStartLevel(const std::string& level_file)
{
    // The board records the stars of the level it plays under its number: without it every level
    // of a pack would count as its first.
    m_field->m_level = fLevelFromName(level_file);
    // The field's loader reports success as 1; any other value reads as false here.
    return m_field->fLoadAndStartLevel(level_file) == 1;
}

void FIELD_BOARD::fLoadTileSet(const std::string& tileset)
{
    m_field->fLoadTileSet(tileset);
}

void FIELD_BOARD::fShowPauseMenu(bool show)
{
    m_field->fShowPauseMenu(show);
}

float FIELD_BOARD::fGetAutoHintInterval() const
{
    return m_field->m_hint_delay;
}

float FIELD_BOARD::fGetPanelSlideOffset() const
{
    return m_field->m_panel->slide_offset;
}

int32_t FIELD_BOARD::fGetScore() const
{
    return m_field->m_panel->fGetScore();
}

void FIELD_BOARD::fSetScore(int32_t score)
{
    m_field->m_panel->fSetScore(score);
}

void FIELD_BOARD::fDraw(bool pause_menu_allowed)
{
    VAVADID_GAME_MANAGER* manager = fManager();
    // The manager's stroke font is preferred; the field's own font is used when there is no
    // manager or it has no stroke font.
    KEL::KC_FONT* font =
        manager && manager->m_font_stroke ? manager->m_font_stroke.get() : m_field->m_font.get();
    // Without a manager the money icon passed is null.
    m_field->fDraw(pause_menu_allowed, font, manager ? manager->m_icon_money.get() : nullptr);
}

void FIELD_BOARD::fDrawPanel()
{
    VAVADID_GAME_MANAGER* manager = fManager();
    m_field->fDrawPanel(manager && manager->m_font_stroke ? manager->m_font_stroke.get()
                                                          : m_field->m_font.get());
}

PLAYING_BOARD::EXTRA_TASK FIELD_BOARD::fGetTask(int index) const
{
    EXTRA_TASK task;
    // An index outside the task list yields a default-made EXTRA_TASK.
    if (index < 0 || index >= int(m_field->m_tasks.size()))
        return task;
    task.type = m_field->m_tasks[size_t(index)].type;
    task.value = m_field->m_tasks[size_t(index)].value;
    return task;
}

int32_t FIELD_BOARD::fGetSpecialCount() const
{
    return m_field->m_specials;
}

int32_t FIELD_BOARD::fGetPairsRemoved() const
{
    return m_field->m_pairs_removed;
}

float FIELD_BOARD::fGetLevelTime() const
{
    return m_field->m_level_time;
}

bool FIELD_BOARD::fIsFlying() const
{
    return m_field->fIsFlyInRunning() || m_field->fIsFlyOutRunning();
}

void FIELD_BOARD::fSetPanelSlide(float top_band_y, float slide_offset)
{
    m_field->fSetPanelSlide(top_band_y, slide_offset);
}

void FIELD_BOARD::fUpdatePanelEffects(float dt)
{
    m_field->m_panel->fUpdateEffects(dt);
}

void FIELD_BOARD::fPlaceSlots(float ability_x, float bonus_x, float y)
{
    LEFT_PANEL& panel = *m_field->m_panel;
    // Positions are truncated to whole pixels, and the field then re-evaluates bonus readiness
    // with the slots in place.
    panel.ability_slot.fSetPosition(int32_t(ability_x), int32_t(y));
    panel.bonus_slot.fSetPosition(int32_t(bonus_x), int32_t(y));
    m_field->fUpdateBonusReady();
}

void FIELD_BOARD::fPrepareToPlay(bool shading, float hint_delay)
{
    // A false shading leaves the field's shading as it was; it is only ever switched on here.
    if (shading)
        m_field->fShowShading(true);
    m_field->m_score_factors = {1, 1};
    m_field->m_hint_delay = hint_delay;
}

int32_t FIELD_BOARD::fGetMultiplier() const
{
    return m_field->m_panel->fGetMultiplier();
}

std::vector<PLAYING_BOARD::TUTORIAL_TILE> FIELD_BOARD::fGetTutorialTiles() const
{
    std::vector<TUTORIAL_TILE> tiles;
    // One entry per chip in the field's tile order, so an entry's index is the index that
    // fLockTilesExcept takes.
    tiles.reserve(m_field->m_tiles.size());
    for (const VAVADID_CHIP* chip : m_field->m_tiles)
    {
        TUTORIAL_TILE tile;
        tile.place = fPlaceOf(*chip);
        tile.face = chip->fGetFace();
        tile.bonus = chip->fIsBonus();
        tile.special = chip->fIsSpecial();
        tile.selectable = chip->fIsSelectable();
        tiles.push_back(tile);
    }
    return tiles;
}

bool FIELD_BOARD::fTilesMatch(const TUTORIAL_TILE& a, const TUTORIAL_TILE& b) const
{
    // Two records at the same x, y and layer are one tile, so a tile never matches itself.
    const bool sameSlot = a.place.x == b.place.x && a.place.y == b.place.y && a.place.layer == b.place.layer;
    // The board's own rule, the one its clicks remove pairs by.
    return !sameSlot && FACE_CODE::fFacesMatch(a.face, b.face);
}

void FIELD_BOARD::fLockTilesExcept(int32_t keep_first, int32_t keep_second)
{
    // keep_first and keep_second are indexes into the field's tile list, as in fGetTutorialTiles;
    // a negative or out-of-range index keeps no tile. Only m_free is cleared, and nothing here
    // frees the tiles again.
    for (size_t i = 0; i < m_field->m_tiles.size(); ++i)
        if (int32_t(i) != keep_first && int32_t(i) != keep_second)
            m_field->m_tiles[i]->m_free = false;
}

void FIELD_BOARD::fSetBonusSlotReady()
{
    m_field->m_panel->bonus_slot.fSetReady();
    m_field->fUpdateBonusReady();
}

void FIELD_BOARD::fHoldMultiplierAtThreshold()
{
    BOARD_SCORING::MULTIPLIER multiplier = m_field->fGetMultiplier();
    // The progress becomes the per-pair increment times the multiplier's value: an increment of 10
    // at multiplier 2 gives progress 20.
    multiplier.progress = m_field->m_balance.multi_incr_ap * multiplier.value;
    m_field->fSetMultiplier(multiplier);
    // The decay waits a whole period again, so the next pair finds the bar full.
    m_field->m_decay_time = 0.0f;
    // The ring is updated only when the panel has one and the balance defines multiplier steps.
    if (m_field->m_panel->multiplier_ring && m_field->m_balance.fHasMultiplierSteps())
        m_field->m_panel->multiplier_ring->fSetPercent(
            BOARD_SCORING::fProgressPercent(m_field->m_balance, multiplier));
}

bool FIELD_BOARD::fGetMultiplierBarPosition(float& x, float& y) const
{
    const KEL::KC_GUI_ANIMATION_BAR* ring = m_field->m_panel->multiplier_ring.get();
    // Returns false and leaves x and y untouched when the panel has no multiplier ring.
    if (!ring)
        return false;
    const KEL::KC_VECTOR2 at = ring->fGetPosition();
    x = at.x;
    y = at.y;
    return true;
}
