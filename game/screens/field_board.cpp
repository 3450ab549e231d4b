#include "game/screens/field_board.h"

#include <cstdlib>

#include "engine/gui/kc_gui_animation_bar.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "game/board/tile_set.h"
#include "game/data/player_profile.h"
#include "game/screens/vavadid_game_manager.h"

namespace
{
VAVADID_GAME_MANAGER* fManager()
{
    return g_game_manager;
}

std::string fTileSetOf(const PLAYER_PROFILE* profile)
{
    return profile ? profile->tileset : std::string();
}

// The level's number follows "lv" in its file's name ("pk1lv12.xml"); 0 when it has none.
int32_t fLevelFromName(const std::string& level_file)
{
    const size_t slash = level_file.find_last_of('/');
    const size_t lv = level_file.find("lv", slash == std::string::npos ? 0 : slash + 1);
    return lv == std::string::npos ? 0 : static_cast<int32_t>(std::atoi(level_file.c_str() + lv + 2));
}
} // namespace

FIELD_BOARD::FIELD_BOARD()
    : FIELD_BOARD(fTileSetOf(fManager() ? fManager()->m_profile : nullptr),
                  fManager() ? fManager()->m_profile : nullptr,
                  fManager() ? fManager()->m_dark_mask : nullptr)
{
}

FIELD_BOARD::FIELD_BOARD(const std::string& tile_set, PLAYER_PROFILE* profile, KEL::KC_SPRITE* overlay_source)
    : m_field(std::make_unique<GAME_FIELD>(tile_set, profile, true, overlay_source))
{
    if (VAVADID_GAME_MANAGER* manager = fManager())
        m_field->m_click_text = manager->m_strings.m_texts[LOCALISED_TEXTS::TEXT_CLICK_ANYWHERE];
}

int32_t FIELD_BOARD::fStep()
{
    return int32_t(m_field->fStep());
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
    return m_field->m_hint_a && m_field->m_hint_b;
}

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
    KEL::KC_FONT* font = manager && manager->m_font_stroke ? manager->m_font_stroke : m_field->m_font.get();
    m_field->fDraw(pause_menu_allowed, font, manager ? manager->m_icon_money : nullptr);
}

void FIELD_BOARD::fDrawPanel()
{
    VAVADID_GAME_MANAGER* manager = fManager();
    m_field->fDrawPanel(manager && manager->m_font_stroke ? manager->m_font_stroke : m_field->m_font.get());
}

PLAYING_BOARD::EXTRA_TASK FIELD_BOARD::fGetTask(int index) const
{
    EXTRA_TASK task;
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
    LEFT_PANEL& panel = *m_field->m_panel;
    panel.slide_offset = slide_offset;
    if (!panel.left_back)
        return;
    // The top band moves as one block that follows the left back.
    const float dy = top_band_y - panel.left_back->fGetPosition().y;
    if (dy == 0.0f)
        return;
    for (KEL::KC_SPRITE* sprite : {panel.left_back.get(), panel.right_back.get(), panel.special_back.get(),
                                   panel.step_back.get(), panel.time_back.get(), panel.money_back.get()})
        if (sprite)
        {
            const KEL::KC_VECTOR2 at = sprite->fGetPosition();
            sprite->fSetPosition(at.x, at.y + dy, 0.0f);
        }
    if (panel.multiplier_ring)
        panel.multiplier_ring->fMoveBy(0.0f, dy);
    if (panel.menu_button)
    {
        const KEL::KC_VECTOR2 at = panel.menu_button->fGetPosition();
        panel.menu_button->fSetPosition(at.x, at.y + dy);
    }
}

void FIELD_BOARD::fUpdatePanelEffects(float dt)
{
    m_field->m_panel->fUpdateEffects(dt);
}

void FIELD_BOARD::fPlaceSlots(float ability_x, float bonus_x, float y)
{
    LEFT_PANEL& panel = *m_field->m_panel;
    panel.ability_slot.fSetPosition(int32_t(ability_x), int32_t(y));
    panel.bonus_slot.fSetPosition(int32_t(bonus_x), int32_t(y));
    m_field->fUpdateBonusReady();
}

void FIELD_BOARD::fPrepareToPlay(bool shading, float hint_delay)
{
    if (shading)
        m_field->fShowShading(true);
    m_field->m_score_factors = {1, 1};
    m_field->m_hint_delay = hint_delay;
}
