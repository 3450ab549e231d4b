// The manager's update and draw during a level: the board's effects, the
// reload after a fly-out, the general box's answers (told apart by the id of
// the question, never by its text), and the board's step results turned into
// boxes, panels, the level end and the trophy checks.
#include "game/screens/vavadid_game_manager.h"

#include "engine/core/kc_timer.h"
#include "engine/render/kc_sprite.h"
#include "engine/service/kc_game.h"
#include "game/data/game_globals.h"
#include "game/data/player_profile.h"
#include "game/data/vavadid_consts.h"
#include "game/screens/screen_helpers.h"

using SCREEN_HELPERS::fDrawSprite;

// The board is made once and kept between levels. A failed load drops it, so the next start asks
// the factory again. The level-start panel is built only after the level file has loaded.
bool VAVADID_GAME_MANAGER::fStartLevel()
{
    // With no factory set, m_board stays null and the call returns false before any file is read.
    if (!m_board)
        m_board = m_board_factory ? m_board_factory() : nullptr;
    if (!m_board)
        return false;
    if (!m_board->fLoadAndStartLevel(fLevelFileName(m_pack, m_level)))
    {
        // A missing, broken or oversized level file holds no board to play: the board has said why
        // in the log, and the player is told with a box.
        m_board.reset();
        fShowLevelNotOpened();
        return false;
    }
    fBuildLevelStartPanel();
    return true;
}

void VAVADID_GAME_MANAGER::fShowLevelNotOpened()
{
    if (m_general_box)
        m_general_box->fShowInfo(STORE_MESSAGE_BOX::QUESTION_LEVEL_NOT_OPENED,
                                 m_strings.m_texts[LOCALISED_TEXTS::TEXT_LEVEL_NOT_OPENED],
                                 static_cast<float>(fWidth() / 2), static_cast<float>(fHeight() / 2));
}

// The board's special effects and fly-in/fly-out run every tick, even while a box is up. A shown
// general box then takes the tick, and the board is not stepped. Otherwise one fStep result is
// turned into boxes, panels or the level end, followed by the trophy check.
void VAVADID_GAME_MANAGER::fUpdatePlaying()
{
    if (!m_board)
        return;
    m_board->fUpdateShowSpecial();
    m_board->fUpdateFlyIn();
    if (m_board->fHasHintPair())
        fUpdateHintFlicker();
    // A true result ends a fly-out. A pending level start then reloads the same file. Otherwise a
    // changed tileset is swapped in and flown back in.
    if (m_board->fUpdateFlyOut())
    {
        if (m_pending_state == SCREEN_LEVEL_START)
        {
            // A replay: the same level file again, then its start panel. A file that went bad since
            // the level began is told, and its Ok leaves the level as the main-menu button does.
            if (m_board->fLoadAndStartLevel(fLevelFileName(m_pack, m_level)))
            {
                m_state = SCREEN_LEVEL_START;
                fBuildLevelStartPanel();
            }
            else
            {
                // Setting the pending state back to playing keeps this branch from reloading
                // again. The not-opened box's Ok then takes the same leave path as the main-menu
                // question below.
                m_pending_state = SCREEN_PLAYING;
                fShowLevelNotOpened();
                return;
            }
        }
        else if (m_tileset_changed)
        {
            m_tileset_changed = false;
            // Without a profile an empty tileset name is passed to the board.
            m_board->fLoadTileSet(m_profile ? m_profile->tileset : std::string());
            m_board->fStartFlyIn();
        }
    }
    if (m_general_box && m_general_box->fIsVisible() && !m_general_box->fIsShown())
        m_general_box->fUpdate(); // sliding away: it only moves, and play goes on
    if (m_general_box && m_general_box->fIsShown())
    {
        // While the box is still open, or on any answer but Ok, the tick ends here and the board
        // is not stepped.
        if (m_general_box->fUpdate() != STORE_MESSAGE_BOX::ANSWER_OK)
            return;
        m_general_box->fHide();
        switch (m_general_box->m_id)
        {
        case STORE_MESSAGE_BOX::QUESTION_LEVEL_NOT_OPENED:
        case STORE_MESSAGE_BOX::QUESTION_LEAVE_LEVEL:
            // The state becomes the start panel and the pending state becomes the levels screen.
            // The start panel's own update then carries the change to the levels screen once the
            // slide below has run.
            m_state = SCREEN_LEVEL_START;
            m_pending_state = SCREEN_LEVELS;
            m_tutorial_on = false;
            if (m_panel_back)
            {
                float y = m_panel_back->fGetPosition().y;
                m_menu_slide.fStart(y, y, g_fade_in_out_time); // the start panel's update waits this long
            }
            fDebugLog("leave level");
            break;
        case STORE_MESSAGE_BOX::QUESTION_REPLAY_LEVEL:
        case STORE_MESSAGE_BOX::QUESTION_LEVEL_FAILED:
            // The replay only starts the fly-out here. The reload and the start panel's state
            // follow when fUpdateFlyOut reports the end (the branch above), because
            // m_pending_state is set to the level start.
            m_board->fStartFlyOut();
            m_tutorial_text_slide.fStop();
            m_tutorial_on = false;
            // The tutorial restarts from step 0 only on pack 1, level 1, and only when the profile
            // asks for it.
            if (m_profile && m_profile->tutorial_show && m_pack == 1 && m_level == 1)
            {
                m_tutorial_on = true;
                fHideTutorialText();
                m_tutorial_step = 0;
            }
            fBuildLevelStartPanel();
            m_pending_state = SCREEN_LEVEL_START;
            if (m_general_box->m_id == STORE_MESSAGE_BOX::QUESTION_LEVEL_FAILED)
                m_board->fSetAvailablePairs(100); // no second "no moves" during the fly-out
            fDebugLog("replay level");
            break;
        case STORE_MESSAGE_BOX::QUESTION_SHUFFLE_INSTEAD:
            // The hint is cleared and the bonus button disabled before the shuffle bonus is used.
            // The pair count is then set to the same 100 as in a failed replay.
            m_board->fResetHint();
            m_board->fDisableBonusButton();
            m_board->fUseBonus(PLAYING_BOARD::SHUFFLE_BONUS);
            m_board->fSetAvailablePairs(100);
            break;
        default:
            break; // another screen's question (the tutorial's skip) is answered there
        }
        return;
    }
    // W2 and H2 are integer halves of the screen, turned to float. A 1025-wide screen gives 512.
    const int32_t r = m_board->fStep();
    const float W2 = static_cast<float>(fWidth() / 2), H2 = static_cast<float>(fHeight() / 2);
    const auto& texts = m_strings.m_texts;
    // Results that open a question box clear this flag, so no trophy is checked on the tick the
    // box appears.
    bool checkTrophies = true;
    switch (r)
    {
    case PLAYING_BOARD::PAIR_REMOVED:
        fUpdateTutorial(true);
        break;
    case PLAYING_BOARD::LEVEL_FINISHED:
        m_board->fSweepRemainingTiles();
        break;
    case PLAYING_BOARD::MENU_OPTIONS:
        m_black_fade.fStart(m_dark_mask.get(), g_fade_in_out_time, true);
        if (m_options_back)
            m_menu_slide.fStart(m_options_back->fGetPosition().y, H2, g_fade_in_out_time);
        m_options_open = true;
        break;
    case PLAYING_BOARD::MENU_REPLAY:
        m_general_box->fShowQuestion(STORE_MESSAGE_BOX::QUESTION_REPLAY_LEVEL,
                                     texts[LOCALISED_TEXTS::TEXT_RESTART_LEVEL], W2, H2);
        checkTrophies = false;
        break;
    case PLAYING_BOARD::MENU_TUTORIALS:
        m_help_open = true;
        if (m_help_sheet)
            m_menu_slide.fStart(m_help_sheet->fGetPosition().y, H2, g_fade_in_out_time);
        m_black_fade.fStart(m_black_mask.get(), g_fade_in_out_time, true);
        break;
    case PLAYING_BOARD::NO_MOVES:
        // During the tutorial a no-moves result shows no fail box, yet the trophy check is still
        // skipped.
        if (!m_tutorial_on)
            m_general_box->fShowInfo(STORE_MESSAGE_BOX::QUESTION_LEVEL_FAILED,
                                     texts[LOCALISED_TEXTS::TEXT_LEVEL_FAIL], W2, H2);
        checkTrophies = false;
        break;
    case PLAYING_BOARD::NO_MOVES_BONUS_READY:
        // At tutorial steps 3 and 7 the player's own skill slot or shuffle moves the tutorial on
        // (see the check below). No offer box is shown, and the trophy check still runs.
        if (m_tutorial_on && (m_tutorial_step == 3 || m_tutorial_step == 7))
            break;
        m_general_box->fShowInfo(STORE_MESSAGE_BOX::QUESTION_SHUFFLE_INSTEAD,
                                 texts[LOCALISED_TEXTS::TEXT_NO_MOVES_BUT_BONUS], W2, H2);
        checkTrophies = false;
        break;
    case PLAYING_BOARD::BOARD_EMPTY:
        fBuildLevelEndPanel();
        break;
    case PLAYING_BOARD::MENU_MAIN_MENU:
        m_general_box->fShowQuestion(STORE_MESSAGE_BOX::QUESTION_LEAVE_LEVEL,
                                     texts[LOCALISED_TEXTS::TEXT_WANT_TO_QUIT], W2, H2);
        checkTrophies = false;
        break;
    default:
        break; // SHUFFLE_USED, SKILL_SLOT_CLICKED, NONE: only the trophy check
    }
    if (!checkTrophies)
        return;
    // After the tutorial's skill-slot click at step 3 or shuffle at step 7, its text is hidden.
    // The board then recounts free tiles and pairs before the trophy check sees the result.
    if (m_tutorial_on && ((r == PLAYING_BOARD::SKILL_SLOT_CLICKED && m_tutorial_step == 3) ||
                          (r == PLAYING_BOARD::SHUFFLE_USED && m_tutorial_step == 7)))
    {
        fHideTutorialText();
        m_board->fUpdateFreeTiles();
        m_board->fCountAvailablePairs();
    }
    fCheckTrophy(r);
}

// The hint frame flickers only outside the tutorial. Each time the pulse stops it is restarted
// with the opposite fade_in flag, so the frame keeps fading in and out. Each leg lasts the
// ability_show_tip_flickering constant.
void VAVADID_GAME_MANAGER::fUpdateHintFlicker()
{
    if (m_tutorial_on)
        return;
    m_trophies_glow_pulse.fUpdate(kcFRAME_TIME);
    if (!m_trophies_glow_pulse.running)
        m_trophies_glow_pulse.fStart(m_hint_frame.get(),
                                     VAVADID_CONSTS::fGetConsts()->ability_show_tip_flickering,
                                     !m_trophies_glow_pulse.fade_in);
}

// The room backdrop is drawn even with no board. Then come the board, hint frames over its tiles,
// the tutorial mask, and last the HUD panel above the mask.
void VAVADID_GAME_MANAGER::fDrawPlaying()
{
    fDrawSprite(m_room_background.get());
    fDrawSprite(m_room_mask.get());
    if (!m_board)
        return;
    m_board->fDraw(m_hud_visible);
    if (m_board->fHasHintPair())
        fDrawHintFrames();
    if (m_tutorial_on)
        fDrawSprite(m_tutorial_mask.get());
    if (m_hud_visible)
        m_board->fDrawPanel();
}

// Each hint tile is framed at its place, shifted by its layer and raised by one more layer. For a
// tile at (100, 200) on layer 2, with offsets 4 and 5, the frame is drawn at (108, 185).
void VAVADID_GAME_MANAGER::fDrawHintFrames()
{
    PLAYING_BOARD::TILE_PLACE tiles[2];
    if (!m_board || !m_hint_frame || !m_board->fGetHintPair(tiles[0], tiles[1]))
        return;
    const PLAYING_BOARD::TILE_METRICS metrics = m_board->fGetTileMetrics();
    for (const PLAYING_BOARD::TILE_PLACE& tile : tiles)
    {
        float layer = static_cast<float>(tile.layer);
        m_hint_frame->fDrawAt(tile.x + layer * metrics.layer_offset_x,
                              tile.y - layer * metrics.layer_offset_y - metrics.layer_offset_y, 0.0f, 1.0f,
                              1.0f);
    }
}
