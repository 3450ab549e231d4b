// The board's frame of play: the pause menu, the slots, the developer keys,
// the clock and the multiplier's decay, the tiles' flights, the hover and the
// click that selects a tile or removes a pair.
#include <algorithm>

#include "engine/core/kc_input.h"
#include "engine/core/kc_timer.h"
#include "engine/gui/kc_gui_animation_bar.h"
#include "engine/scene/kc_base.h"
#include "engine/scene/kc_bot_change_float.h"
#include "engine/scene/kc_bot_sleep.h"
#include "game/board/game_field.h"
#include "game/board/tile_set.h"
#include "game/data/player_profile.h"
#include "game/data/vavadid_consts.h"

namespace
{
// Button and key codes for fReleased; the click and every developer key act on release, not on
// press.
constexpr int kLeftButton = 1;
constexpr int kHomeKey = 0x24;
constexpr int kEndKey = 0x23;

// The developer keys are on only when the consts are loaded and their developer mode is set; with
// no consts they stay off.
bool fDeveloperKeysOn()
{
    const VAVADID_CONSTS* consts = VAVADID_CONSTS::fGetConsts();
    return consts && consts->developer_mode;
}
} // namespace

// Each stage either reports a result, which ends the frame and skips the later stages, or lets the
// frame go on. In editor mode only the editor runs. The behaviours update before the menu test, so
// a wobble still plays out while the pause menu is open.
FIELD_STEP_RESULT GAME_FIELD::fStep()
{
    if (m_editor)
    {
        fEditorUpdate();
        return FIELD_STEP_RESULT::NONE;
    }
    fUpdateBehaviours();
    // With the pause menu open, nothing below runs: the clock, the tiles' flights and the mouse
    // all stand still.
    if (m_panel->fIsMenuOpen())
        return fStepPauseMenu();
    // A slot click ends the frame before the menu button, the developer keys and the clock are
    // looked at.
    const FIELD_STEP_RESULT slots = fStepSlots();
    if (slots != FIELD_STEP_RESULT::NONE)
        return slots;
    // The panel answers 1 when its menu button was clicked or Escape was released. The rest of
    // this frame still runs after the menu is shown.
    if (m_panel->fUpdate(kcFRAME_TIME) == 1)
        fShowPauseMenu(true);
    const FIELD_STEP_RESULT keys = fCheckDebugKeys();
    if (keys != FIELD_STEP_RESULT::NONE)
        return keys;
    // The clock runs only in frames that get past the menu, the slots and the developer keys, so a
    // frame that ends early adds no time.
    fUpdateTimer();
    const FIELD_STEP_RESULT tiles = fStepTiles();
    if (tiles != FIELD_STEP_RESULT::NONE)
        return tiles;
    // Outside play no click is taken, and an empty list is reported as an empty board.
    if (!m_playing)
        return m_tiles.empty() ? FIELD_STEP_RESULT::BOARD_EMPTY : FIELD_STEP_RESULT::NONE;
    // While tiles remain and no free pair is counted, this dead end is reported every frame. Which
    // result is given depends on whether the bonus is ready.
    if (!m_tiles.empty() && m_available_pairs == 0)
        return m_bonus_ready ? FIELD_STEP_RESULT::NO_MOVES_BONUS_READY : FIELD_STEP_RESULT::NO_MOVES;
    FIELD_STEP_RESULT clicked = FIELD_STEP_RESULT::NONE;
    // Hover and click are looked at only while the mouse is inside the board's rectangle.
    // fStepHover hands back a blocked tile under the mouse so that the click can wobble it.
    if (fIsMouseOnBoard())
    {
        VAVADID_CHIP* blocked = fStepHover();
        clicked = fStepClick(blocked);
    }
    // This runs even off the board, so the highlight fades as soon as the mouse leaves the hovered
    // tile.
    fDropHoverWhenLeft();
    fShowMultiplierProgress();
    return clicked;
}

// MENU_NONE keeps the menu open, and any other answer closes it first. A dismissal resumes play. A
// button's MENU_ code is cast straight to the step's result.
FIELD_STEP_RESULT GAME_FIELD::fStepPauseMenu()
{
    const int32_t answer = m_panel->fUpdateMenu();
    if (answer == LEFT_PANEL::MENU_NONE)
        return FIELD_STEP_RESULT::NONE;
    fShowPauseMenu(false);
    if (answer == LEFT_PANEL::MENU_DISMISSED)
        return FIELD_STEP_RESULT::NONE;
    return FIELD_STEP_RESULT(answer);
}

// The bonus button is disabled before the shuffle is tried. SHUFFLE_USED is reported only when
// fUseBonus succeeds; otherwise the ability slot is still tested in this frame.
FIELD_STEP_RESULT GAME_FIELD::fStepSlots()
{
    if (m_panel->bonus_slot.fUpdate() == KEL::KC_RESULT_CLICKED)
    {
        fResetHint();
        if (m_panel->bonus_slot.button)
            m_panel->bonus_slot.button->fSetDisabled();
        if (fUseBonus(BONUS_TOSSCHIPS))
            return FIELD_STEP_RESULT::SHUFFLE_USED;
    }
    if (m_panel->ability_slot.fUpdate() == KEL::KC_RESULT_CLICKED)
    {
        // Without a profile there is nothing to toggle, and shading is shown on.
        bool shading = true;
        if (m_profile)
        {
            m_profile->DoTilesShadowing = !m_profile->DoTilesShadowing;
            shading = m_profile->DoTilesShadowing;
        }
        fShowShading(shading);
        return FIELD_STEP_RESULT::SKILL_SLOT_CLICKED;
    }
    return FIELD_STEP_RESULT::NONE;
}

// n advances only past tiles that stay, because erase shifts the next tile into slot n.
FIELD_STEP_RESULT GAME_FIELD::fStepTiles()
{
    const float dt = kcFRAME_TIME;
    bool tile_left = false;
    for (size_t n = 0; n < m_tiles.size();)
    {
        VAVADID_CHIP* tile = m_tiles[n];
        tile->fUpdate(dt);
        if (!tile->m_removing)
        {
            ++n;
            continue;
        }
        if (tile->m_points != 0)
        {
            tile->m_popup_time += dt;
            // A popup lasts the delay plus two fades. For example, a delay of 0.5 and a fade of
            // 0.25 clear the points after 1.0 s.
            if (tile->m_popup_time >= m_pts_delay_time + 2.0f * m_pts_fade_time)
                tile->m_points = 0;
        }
        tile->fSetPosition(
            m_removal_path.fGetPoint(tile->m_start_point, tile->m_remove_time, tile->m_removing, dt));
        // m_removing is read again after the path step. A tile whose flight that step ended falls
        // through to the erase below.
        if (tile->m_removing)
        {
            ++n;
            continue;
        }
        // The flight is over: the tile leaves the list; the board keeps it.
        m_tiles.erase(m_tiles.begin() + std::ptrdiff_t(n));
        tile_left = true;
        // The level can end partway through the walk; the tiles after this one then get no update
        // this frame.
        if (m_playing && fIsLevelOver())
        {
            fFinishLevel();
            return FIELD_STEP_RESULT::LEVEL_FINISHED;
        }
    }
    // Pairs are recounted only after a tile has left and only at an even count. For example, 10
    // tiles losing the first of a pair leaves 9, and no recount happens until the second tile
    // lands.
    if (m_playing && tile_left && m_tiles.size() % 2 == 0)
        fCountAvailablePairs();
    return FIELD_STEP_RESULT::NONE;
}

bool GAME_FIELD::fIsMouseOnBoard() const
{
    if (!kcINPUT)
        return false;
    const TILE_SET& metrics = TILE_SET::fMetrics();
    // The rectangle spans columns × sizeX by rows × sizeY from m_origin. For example, 16 columns
    // of 40 px give 640 px.
    return kcINPUT->fMouseInRect(m_origin.x, m_origin.y, float(metrics.columns * metrics.sizeX),
                                 float(metrics.rows * metrics.sizeY));
}

// Returns a tile only when the topmost tile under the mouse cannot be selected. That blocked tile
// leaves the current hover as it was.
VAVADID_CHIP* GAME_FIELD::fStepHover()
{
    // The topmost tile under the mouse decides, the hovered one included:
    // walking on past the hovered tile would hand the hover to a tile it
    // covers and back again on the next frame.
    for (auto it = m_tiles.rbegin(); it != m_tiles.rend(); ++it)
    {
        VAVADID_CHIP* tile = *it;
        if (!tile->fHitTest())
            continue;
        if (tile == m_hovered)
            return nullptr;
        if (!tile->fIsSelectable())
            return tile;
        // The old hover fades out while the new one fades in, over the same duration.
        if (m_hovered)
            m_hovered->fFadeHighlight(0, m_highligh_tile_duration);
        m_hovered = tile;
        m_hovered->fFadeHighlight(s_hover_alpha, m_highligh_tile_duration);
        return nullptr;
    }
    return nullptr;
}

FIELD_STEP_RESULT GAME_FIELD::fStepClick(VAVADID_CHIP* blocked_under_mouse)
{
    if (!fReleased(kLeftButton))
        return FIELD_STEP_RESULT::NONE;
    // Any release starts a waiting special-tile reveal before the tiles are tested, so even a miss
    // starts it.
    if (m_show_special_revealing && !m_show_special_running)
    {
        m_show_special_running = true;
        m_show_special_time = 0.0f;
        m_show_special_pause = 0.0f;
    }
    if (!m_hovered)
    {
        if (blocked_under_mouse)
            fWobble(blocked_under_mouse);
        return FIELD_STEP_RESULT::NONE;
    }
    if (!m_hovered->fIsSelectable())
        return FIELD_STEP_RESULT::NONE;
    // Delete-any mode takes the hovered tile alone and switches itself off after one tile.
    if (m_delete_any)
    {
        fRemoveAnyTile(m_hovered);
        return FIELD_STEP_RESULT::NONE;
    }
    if (m_selected && m_selected->fMatches(*m_hovered))
    {
        fRemovePair(m_selected, m_hovered);
        return FIELD_STEP_RESULT::PAIR_REMOVED;
    }
    // A tile that does not match the selection replaces it as the new selection.
    m_selected = m_hovered;
    fPlay("tile_select.ogg");
    m_selection_fade.fStart(m_selection_frame.get(), m_border_alpha_duration, true);
    return FIELD_STEP_RESULT::NONE;
}

// Scores one tile, plain or special, and credits multi_bonus both to the multiplier's progress and
// to the tile's popup, which has no text. A selection that was this tile is dropped.
void GAME_FIELD::fRemoveAnyTile(VAVADID_CHIP* tile)
{
    m_panel->fSetScore(m_panel->fGetScore() +
                       (tile->m_special ? m_balance.score_one_spec : m_balance.score_one));
    tile->fStartRemove();
    fResetHint();
    tile->m_points = m_balance.multi_bonus;
    tile->m_points_text.clear();
    fUpdateFreeTiles();
    VAVADID_CHIP::fPlayRemoveSound();
    if (m_selected == tile)
        m_selected = nullptr;
    m_hovered = nullptr;
    m_delete_any = false;
    m_progress += m_balance.multi_bonus;
    m_decay_time = 0.0f;
}

void GAME_FIELD::fRemovePair(VAVADID_CHIP* selected, VAVADID_CHIP* hovered)
{
    // The points use the multiplier from before this pair is counted. A pair scores as special
    // only when both tiles are special.
    BOARD_SCORING::MULTIPLIER multiplier = fGetMultiplier();
    const int32_t points = BOARD_SCORING::fPairPoints(m_balance, selected->m_special && hovered->m_special,
                                                      multiplier.value, m_score_factors[1]);
    m_panel->fSetScore(m_panel->fGetScore() + points);
    m_decay_time = 0.0f;
    if (BOARD_SCORING::fAddPair(m_balance, multiplier))
    {
        m_panel->fStartFlash();
        // The flash shows every time fAddPair reports a change. The sound plays only when the new
        // value beats m_best_multiplier.
        if (multiplier.value > m_best_multiplier)
        {
            m_best_multiplier = multiplier.value;
            fPlay("inc_multiplier.ogg");
        }
    }
    fSetMultiplier(multiplier);
    if ((selected->m_bonus || hovered->m_bonus) && m_profile)
        m_profile->fChargeBonuses();
    hovered->fStartRemove();
    selected->fStartRemove();
    fResetHint();
    fUpdateFreeTiles();
    VAVADID_CHIP::fPlayRemoveSound();
    // Only the hovered tile carries the popup, so a pair shows its points once.
    hovered->m_points = points;
    hovered->m_points_text = std::to_string(points);
    m_hovered = nullptr;
    m_selected = nullptr;
    ++m_pairs_removed;
    fChargeShuffleBonus();
    if (m_profile)
        ++m_profile->totaltilesremoved;
}

void GAME_FIELD::fChargeShuffleBonus()
{
    // Found by its id: a players file may list the bonuses in any order, and
    // an old or hand-edited one may lack the shuffle (nothing to charge then).
    PLAYER_BONUS* bonus = LEFT_PANEL::fFindBonus(m_profile, BONUS_TOSSCHIPS);
    // An already ready slot takes no charge. Each pair adds one charge up to recover. For example,
    // with recover 5 the slot becomes ready on the fifth pair counted from empty.
    if (!bonus || m_panel->bonus_slot.fIsReady(fScreen().x))
        return;
    if (bonus->charge < bonus->recover)
        ++bonus->charge;
    if (bonus->charge < bonus->recover)
        return;
    m_panel->bonus_slot.fSetReady();
    fUpdateBonusReady();
    fPlay("bonus_ready.ogg");
}

void GAME_FIELD::fDropHoverWhenLeft()
{
    if (!m_hovered || m_hovered->fHitTest())
        return;
    m_hovered->fFadeHighlight(0, m_highligh_tile_duration);
    m_hovered = nullptr;
}

void GAME_FIELD::fShowMultiplierProgress()
{
    // The ring is left alone when the balance has no multiplier steps.
    if (m_panel->multiplier_ring && m_balance.fHasMultiplierSteps())
        m_panel->multiplier_ring->fSetPercent(BOARD_SCORING::fProgressPercent(m_balance, fGetMultiplier()));
}

BOARD_SCORING::MULTIPLIER GAME_FIELD::fGetMultiplier() const
{
    // The value lives in the panel and the progress in the board; fGetMultiplier joins them and
    // fSetMultiplier splits them again.
    return {m_panel->fGetMultiplier(), m_progress};
}

void GAME_FIELD::fSetMultiplier(const BOARD_SCORING::MULTIPLIER& multiplier)
{
    m_panel->fSetMultiplier(multiplier.value);
    m_progress = multiplier.progress;
}

// Clock, behaviours and the developer keys ------------------------------------------------

void GAME_FIELD::fUpdateTimer()
{
    const float dt = kcFRAME_TIME;
    m_level_time += dt;
    m_time_text = BOARD_SCORING::fTimeText(m_level_time);
    // A hint delay of zero or less turns hints off. Otherwise a hint is looked for each time the
    // delay passes, and the wait starts over.
    if (m_hint_delay > 0.0f)
    {
        m_hint_time += dt;
        if (m_hint_delay <= m_hint_time)
        {
            m_hint_time = 0.0f;
            fFindHint();
        }
    }
    m_decay_time += dt;
    // multi_time_decr is counted in tenths of a second. For example, 25 decays the multiplier
    // every 2.5 s without a removal, because removals reset m_decay_time.
    if (m_decay_time >= float(m_balance.multi_time_decr) / 10.0f)
    {
        BOARD_SCORING::MULTIPLIER multiplier = fGetMultiplier();
        BOARD_SCORING::fDecay(m_balance, multiplier);
        fSetMultiplier(multiplier);
        m_decay_time = 0.0f;
    }
}

void GAME_FIELD::fUpdateBehaviours()
{
    // A behaviour may start a tile's removal; none adds behaviours while the
    // list is walked.
    for (size_t n = 0; n < m_behaviours.size();)
    {
        // Finished behaviours are erased in place; n stays put for the behaviour shifted into its
        // slot.
        if (m_behaviours[n]->fUpdate() == KEL::KC_BASE_FINISHED)
            m_behaviours.erase(m_behaviours.begin() + std::ptrdiff_t(n));
        else
            ++n;
    }
}

void GAME_FIELD::fWobble(VAVADID_CHIP* tile)
{
    // A wobble starts only when no behaviour is running, so repeated clicks cannot stack shakes.
    if (!m_behaviours.empty())
        return;
    // The nudges sum to zero (1 − 2 + 2 − 2 + 1) and start 0.01 s apart. The sleep after them is
    // given the starting x.
    const float amounts[] = {1.0f, -2.0f, 2.0f, -2.0f, 1.0f};
    float delay = 0.0f;
    for (float amount : amounts)
    {
        m_behaviours.push_back(
            std::make_unique<KEL::KC_BOT_CHANGE_FLOAT>(&tile->m_position.x, amount, 0.01f, 0.0f, delay));
        delay += 0.01f;
    }
    m_behaviours.push_back(
        std::make_unique<KEL::KC_BOT_SLEEP>(&tile->m_position.x, nullptr, 0.1f, tile->m_position.x));
}

FIELD_STEP_RESULT GAME_FIELD::fCheckDebugKeys()
{
    // Several keys can act in one frame. Only U can end the step, and only when removing the
    // special tiles finishes the level.
    if (!fDeveloperKeysOn())
        return FIELD_STEP_RESULT::NONE;
    if (fReleased('U'))
    {
        fRemoveSpecialTiles();
        if (fIsLevelOver())
        {
            fFinishLevel();
            return FIELD_STEP_RESULT::LEVEL_FINISHED;
        }
    }
    if (fReleased('R'))
        fLoadEffects();
    if (fReleased('D'))
        m_delete_any = true;
    // T adds a minute to the level clock.
    if (fReleased('T'))
        m_level_time += 60.0f;
    if (fReleased('S'))
        fStartShowSpecial();
    // Home and End step the shown count of removed pairs up and down.
    if (fReleased(kHomeKey))
        ++m_pairs_removed;
    if (fReleased(kEndKey))
        --m_pairs_removed;
    if (fReleased('B'))
    {
        if (m_profile)
            m_profile->fChargeBonuses();
        m_panel->fResetBonusButton();
    }
    if (fReleased('Q'))
    {
        // Q flips m_shade_switch and shows shading off while the switch is on; the profile's
        // setting is left alone.
        m_shade_switch = !m_shade_switch;
        fShowShading(!m_shade_switch);
    }
    if (fReleased('E'))
    {
        fPlay("inc_multiplier.ogg");
        m_panel->fStartFlash();
    }
    if (fReleased('F'))
    {
        fPlay("bonus_ready.ogg");
        fChargeEveryBonus();
    }
    return FIELD_STEP_RESULT::NONE;
}

// Every special tile leaves the list at once, with no flight. A hover or selection that pointed at
// one is cleared before the recount.
void GAME_FIELD::fRemoveSpecialTiles()
{
    m_tiles.erase(std::remove_if(m_tiles.begin(), m_tiles.end(),
                                 [](const VAVADID_CHIP* tile) { return tile->m_special; }),
                  m_tiles.end());
    if (m_hovered && m_hovered->m_special)
        m_hovered = nullptr;
    if (m_selected && m_selected->m_special)
        m_selected = nullptr;
    fUpdateFreeTiles();
    fCountAvailablePairs();
}

void GAME_FIELD::fChargeEveryBonus()
{
    // Without a profile, or with no bonuses in it, neither the charges nor the slot change.
    if (!m_profile || m_profile->bonuses.empty())
        return;
    for (PLAYER_BONUS& bonus : m_profile->bonuses)
        bonus.charge = bonus.recover;
    m_panel->bonus_slot.fSetReady();
}
