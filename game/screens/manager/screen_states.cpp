// The manager's dispatch: each tick's update and draw by screen state with
// the overlays that take precedence, the change of screen with its leave and
// enter actions, the drawing over everything and the developer keys.
#include "game/screens/vavadid_game_manager.h"

#include "engine/core/kc_input.h"
#include "engine/core/kc_timer.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "engine/service/kc_game.h"
#include "game/data/game_globals.h"
#include "game/data/music_player.h"
#include "game/data/player_profile.h"
#include "game/data/vavadid_consts.h"
#include "game/screens/screen_helpers.h"

namespace
{
using SCREEN_HELPERS::fDrawSprite;
using SCREEN_HELPERS::fKeyReleased;
// Key codes are the upper-case ASCII letters passed to fKeyReleased.
constexpr int kcVK_H = 'H', kcVK_J = 'J', kcVK_K = 'K', kcVK_L = 'L', kcVK_M = 'M', kcVK_O = 'O',
              kcVK_P = 'P', kcVK_R = 'R', kcVK_X = 'X';

// States in which the profile-changing developer keys end the key handling.
bool fIsComicsOrTitle(int32_t state)
{
    return state == SCREEN_START_COMICS || state == SCREEN_END_COMICS || state == SCREEN_TITLE ||
           state == SCREEN_CHANGE_PLAYER;
}

// The profile's row of a pack; a pack outside 1..PACK_COUNT reads as the first.
size_t fPackIndex(int32_t pack)
{
    // Pack 3 gives row 2, while pack 0 or PACK_COUNT + 1 give row 0.
    return pack >= 1 && pack <= VAVADID_GAME_MANAGER::PACK_COUNT ? static_cast<size_t>(pack - 1) : 0;
}
} // namespace

// The black fade advances every tick, whatever else runs. Help, options and a shown trophy popup
// then each take the whole tick, in that order. The state's update and the developer keys run only
// after them. The return value is 0 except for the title's, which can ask to quit.
int32_t VAVADID_GAME_MANAGER::fUpdate()
{
    if (m_black_fade.running)
        m_black_fade.fUpdate(kcFRAME_TIME);
    if (m_help_open)
    {
        fUpdateHelp();
        return 0;
    }
    if (m_options_open)
    {
        fUpdateOptions();
        return 0;
    }
    if (m_trophy_box && m_trophy_box->m_info)
    {
        if (m_trophy_box->fUpdate() == STORE_MESSAGE_BOX::ANSWER_OK)
        {
            // The trophy enters the profile only when its popup is confirmed, and only once.
            if (!fHasTrophy(m_trophy_card_id))
                m_profile->trophies.push_back(m_trophy_card_id);
            // The profile is saved on every confirm, including when the trophy was already held.
            m_profile->fSavePlayer(m_players_file);
            m_trophy_box->fHide();
        }
        return 0;
    }
    // The tutorial is updated with false every tick, before the state's own update. fUpdatePlaying
    // calls it again with true after a pair is removed.
    fUpdateTutorial(false);
    switch (m_state)
    {
    case SCREEN_PLAYING:
        fUpdatePlaying();
        break;
    case SCREEN_START_COMICS:
        fUpdateStartComics();
        break;
    case SCREEN_END_COMICS:
        fUpdateEndComics();
        break;
    case SCREEN_FIELD_ONLY:
        // On the field-only screen the board steps, but its result is not acted on.
        if (m_board)
            m_board->fStep();
        break;
    case SCREEN_TITLE:
        // The title's result is returned as is, so developer keys are not read on that screen.
        return fUpdateTitle();
    case SCREEN_CHANGE_PLAYER:
        fUpdateChangePlayer();
        break;
    case SCREEN_PACKS:
        fUpdatePacks();
        fUpdateShelf();
        break;
    case SCREEN_SHELF_ONLY:
        fUpdateShelf();
        fUpdateShelfOnly();
        break;
    case SCREEN_TROPHIES:
        fUpdateTrophies();
        fUpdateShelf();
        break;
    case SCREEN_LEVEL_START:
        fUpdateLevelStartPanel();
        // The general box keeps moving on the start panel, but its answer is not read here.
        if (m_general_box)
            m_general_box->fUpdate();
        break;
    case SCREEN_LEVEL_END:
        fUpdateLevelEndPanel();
        break;
    case SCREEN_LEVELS:
        fUpdateShelf();
        fUpdateLevels(m_pack);
        break;
    default:
        break;
    }
    fCheckDebugKeys();
    return 0;
}

// Each state's screen is drawn first. The tutorial, trophy popup, general box, options and help
// follow in that order, so each later one covers the ones before. The change-player screen is
// drawn over the title.
void VAVADID_GAME_MANAGER::fDraw()
{
    switch (m_state)
    {
    case SCREEN_PLAYING:
        fDrawPlaying();
        break;
    case SCREEN_START_COMICS:
        fDrawStartComics();
        break;
    case SCREEN_END_COMICS:
        fDrawEndComics();
        break;
    case SCREEN_TITLE:
        fDrawTitle();
        break;
    case SCREEN_CHANGE_PLAYER:
        fDrawTitle();
        fDrawChangePlayer();
        break;
    case SCREEN_PACKS:
        fDrawSprite(m_menu_background.get());
        fDrawTitleParticles();
        fDrawPacks();
        fDrawShelf();
        break;
    case SCREEN_TROPHIES:
        fDrawSprite(m_menu_background.get());
        fDrawTitleParticles();
        fDrawTrophies();
        fDrawShelf();
        break;
    case SCREEN_LEVEL_START:
    case SCREEN_LEVEL_END:
        fDrawSprite(m_room_background.get());
        fDrawSprite(m_room_mask.get());
        if (m_board)
        {
            // The HUD panel is always drawn on the start and end panels, whatever m_hud_visible
            // holds.
            m_board->fDraw(true);
            m_board->fDrawPanel();
        }
        if (m_state == SCREEN_LEVEL_START)
            fDrawLevelStartPanel();
        else
            fDrawLevelEndPanel();
        break;
    case SCREEN_LEVELS:
        fDrawLevels();
        fDrawShelf();
        break;
    default:
        break;
    }
    fDrawTutorial();
    if (m_trophy_box && m_trophy_box->m_info)
    {
        m_trophy_box->fDraw(m_font_regular.get());
        fDrawTrophyPopupCard();
    }
    if (m_general_box)
        m_general_box->fDraw(m_font_regular.get());
    fDrawOptions();
    fDrawHelp();
}

// In full screen, the bars fill the part of the real screen outside the W by H game area. Side
// bars take precedence over top and bottom ones. The cursor and FPS text are drawn after them, so
// they stay visible over the bars.
void VAVADID_GAME_MANAGER::fDrawOverlays()
{
    const int W = fWidth(), H = fHeight();
    const KEL::KC_POINT screen = kcGAME->m_screen_size;
    if (m_profile && m_profile->full_screen && m_border && m_border_stripe)
    {
        if (m_side_bars)
        {
            // With a 1920-wide screen and W of 1024, half the side gap is 448. The border is then
            // 1344 wide and twice the screen's height. It is drawn once ending at x 0 and once
            // starting at W.
            m_border->fSetSize(3 * ((screen.x - W) / 2), 2 * screen.y);
            m_border->fSetHotSpot(KEL::KC_SPRITE::kTopLeft, 0.0f, 0.0f);
            m_border->fFitUV();
            m_border->fDrawAt(-m_border->fGetWidth(), 0.0f, 0.0f, 1.0f, 1.0f);
            m_border->fDrawAt(static_cast<float>(W), 0.0f, 0.0f, 1.0f, 1.0f);
            m_border_stripe->fSetSize(static_cast<int>(m_border_stripe->fGetWidth()), H);
            // The stripe is hot-spotted at its top centre, so each copy straddles one edge of the
            // game area: one at x 0 and one at W.
            m_border_stripe->fSetHotSpot(KEL::KC_SPRITE::kTopCentre, 0.0f, 0.0f);
            m_border_stripe->fFitUV();
            m_border_stripe->fDrawAt(0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
            m_border_stripe->fDrawAt(static_cast<float>(W), 0.0f, 0.0f, 1.0f, 1.0f);
        }
        else if (m_top_bottom_bars)
        {
            // Each border copy is the full screen width and half the vertical gap high. One copy
            // is drawn just below H and one just above 0.
            m_border->fSetSize(screen.x, (screen.y - H) / 2);
            m_border->fSetHotSpot(KEL::KC_SPRITE::kTopLeft, 0.0f, 0.0f);
            m_border->fFitUV();
            m_border->fDrawAt(0.0f, static_cast<float>(H), 0.0f, 1.0f, 1.0f);
            m_border->fDrawAt(0.0f, -m_border->fGetHeight(), 0.0f, 1.0f, 1.0f);
            m_border_stripe->fSetSize(W, static_cast<int>(m_border_stripe->fGetHeight()));
            m_border_stripe->fSetHotSpot(KEL::KC_SPRITE::kLeftCentre, 0.0f, 0.0f);
            m_border_stripe->fFitUV();
            m_border_stripe->fDrawAt(0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
            m_border_stripe->fDrawAt(0.0f, static_cast<float>(H), 0.0f, 1.0f, 1.0f);
        }
    }
    if (m_profile && m_profile->custom_cursor && m_cursor)
    {
        KEL::KC_POINT mouse = kcGAME->fGetMousePosition();
        m_cursor->fDrawAt(static_cast<float>(mouse.x), static_cast<float>(mouse.y), 0.0f, 1.0f, 1.0f);
    }
    if (VAVADID_CONSTS::fGetConsts()->fps_overlay && m_font_stroke)
    {
        m_font_stroke->fSetColor(KEL::KC_COLOR(0xFFFFFFFFu));
        // The FPS and UPS counts are printed in white at (80, 80) while the fps_overlay constant
        // is on.
        m_font_stroke->fPrint(80, 80, "FPS: %i\nUPS:%i", kcGAME->m_fps, kcGAME->m_ups);
    }
}

// C is the screen being left and P the one being entered. Leave actions use C and enter actions
// switch on P. m_state takes P only at the end, so every branch here still sees the old state.
void VAVADID_GAME_MANAGER::fChangeScreen()
{
    const int32_t C = m_state;
    const int32_t P = m_pending_state;
    const VAVADID_CONSTS* consts = VAVADID_CONSTS::fGetConsts();
    if (C == SCREEN_TITLE || C == SCREEN_LEVEL_END || C == SCREEN_END_COMICS || C == SCREEN_PLAYING ||
        C == SCREEN_LEVEL_START)
    {
        // Only leaving the title starts the black fade here, with false as its last flag. Every
        // listed state rebuilds the main menu and slides the shelf 300 to the right.
        if (C == SCREEN_TITLE)
            m_black_fade.fStart(m_black_mask.get(), g_fade_in_out_time, false);
        fBuildMainMenu();
        if (m_shelf_back)
        {
            float x = m_shelf_back->fGetPosition().x;
            m_menu_slide.fStart(x, x + 300.0f, g_fade_in_out_time);
        }
    }
    // The count-up starts after a level end or the end comics, unless play follows directly.
    if ((C == SCREEN_LEVEL_END || C == SCREEN_END_COMICS) && P != SCREEN_PLAYING)
        fStartCountUp();
    switch (P)
    {
    case SCREEN_PLAYING:
        if (m_tutorial_on)
            fTutorialStep();
        if (m_profile)
        {
            m_shown_money = m_profile->money;
            m_shown_xp = static_cast<int32_t>(m_profile->XP);
        }
        if (m_font_bold)
            m_font_bold->fSetColor(KEL::KC_COLOR(consts->help));
        // The hint frame is made only when the board has an auto-hint interval. It is then sized
        // from the tile metrics: with a layer offset of 4 and a tile width of 60 it is 84 wide,
        // and with 5 and 80 it is 100 high.
        if (m_board && m_board->fGetAutoHintInterval() > 0.0f)
        {
            if (!m_hint_frame)
                m_hint_frame = fMakeSprite("board.png");
            // Big enough to frame a tile with the layer offsets of a tall stack around it.
            const PLAYING_BOARD::TILE_METRICS metrics = m_board->fGetTileMetrics();
            m_hint_frame->fSetSize(static_cast<int>(6.0f * metrics.layer_offset_x + metrics.size_x),
                                   static_cast<int>(4.0f * metrics.layer_offset_y + metrics.size_y));
        }
        break;
    case SCREEN_TITLE:
        m_black_fade.fStart(m_black_mask.get(), g_fade_in_out_time, false);
        if (m_title_panel)
            m_menu_slide.fStart(m_title_panel->fGetPosition().y, 310.0f, g_fade_in_out_time);
        if (m_font_bold)
            m_font_bold->fSetColor(consts->golden_color);
        break;
    case SCREEN_PACKS:
        if (C == SCREEN_LEVEL_END || C == SCREEN_END_COMICS)
        {
            // Going from the level end or end comics to the packs rebuilds the screens and drops
            // the board. The next fStartLevel therefore asks the factory for a fresh one.
            fRebuildScreens();
            m_board.reset();
        }
        if (C == SCREEN_START_COMICS)
            fUpdatePackRanks(1);
        if (m_pack_buttons[0])
            m_screen_slide.fStart(m_pack_buttons[0]->fGetPosition().x, 450.0f, g_fade_in_out_time);
        fResetShelfButtons();
        fHighlightShelfButton(m_career_button.get());
        break;
    case SCREEN_TROPHIES:
        if (m_font_regular)
            m_font_regular->fSetColor(KEL::KC_COLOR(consts->title));
        if (m_trophy_shelf)
            m_screen_slide.fStart(m_trophy_shelf->fGetPosition().x, static_cast<float>(fWidth()),
                                  g_fade_in_out_time);
        break;
    case SCREEN_LEVEL_START:
        if (m_star)
            m_star->fSetFrame(2, 1, 1);
        m_panel_shown = false;
        m_panel_slide.fStart(static_cast<float>(VAVADID_CONSTS::SLIDE_OFFSET), 0.0f, g_fade_in_out_time);
        m_screen_slide.fStart(m_board ? m_board->fGetPanelSlideOffset() : 0.0f, 0.0f, g_fade_in_out_time);
        break;
    case SCREEN_LEVELS:
        fEnterLevels(C);
        break;
    default:
        break;
    }
    m_state = P;
}

// Nothing here runs outside developer mode. M, O and X return from the whole function on comics,
// title and change-player screens, so keys tested after them are not read on that tick.
void VAVADID_GAME_MANAGER::fCheckDebugKeys()
{
    VAVADID_CONSTS* consts = VAVADID_CONSTS::fGetConsts();
    if (!consts->developer_mode)
        return;
    if (fKeyReleased(kcVK_J) && consts->MUSIC && g_music_player)
        g_music_player->fStop();
    if (fKeyReleased(kcVK_P))
        consts->fps_overlay = !consts->fps_overlay;
    if (fKeyReleased(kcVK_K) && consts->MUSIC && g_music_player)
        g_music_player->fPlayNext();
    if (fKeyReleased(kcVK_M))
    {
        if (fIsComicsOrTitle(m_state))
            return;
        // M adds 100000 to the total score and saves the player at once.
        m_profile->totalscore += 100000;
        m_profile->fSavePlayer(m_players_file);
    }
    if (fKeyReleased(kcVK_L) && (m_state == SCREEN_PLAYING || m_state == SCREEN_FIELD_ONLY) && m_board)
        m_board->fSetScore(m_board->fGetScore() + 100);
    if (fKeyReleased(kcVK_O))
    {
        if (fIsComicsOrTitle(m_state))
            return;
        if (m_state == SCREEN_LEVELS)
        {
            auto& levels = m_profile->levels[fPackIndex(m_pack)];
            // On the levels screen, O sets every level of the current pack to 1 except the last,
            // which gets 0. With 10 levels per pack, indices 0 to 8 become 1 and index 9 becomes
            // 0.
            for (int i = 0; i < LEVELS_PER_PACK; ++i)
                levels[static_cast<size_t>(i)] = i < LEVELS_PER_PACK - 1 ? 1 : 0;
        }
        else if (m_state != SCREEN_PLAYING)
        {
            // Elsewhere (except while playing), O opens every pack, sets every level of every pack
            // to 1 and resets the pack buttons. Nothing is saved here.
            m_profile->pack_open.fill(1);
            for (KEL::KC_SPRITE_BUTTON* button : m_pack_buttons)
                if (button)
                    button->fReset();
            for (auto& levels : m_profile->levels)
                levels.fill(1);
        }
    }
    if (fKeyReleased(kcVK_X))
    {
        if (fIsComicsOrTitle(m_state))
            return;
        // X adds 5 XP, recomputes pack ranks from pack 1 and saves the player.
        m_profile->XP += 5.0f;
        fUpdatePackRanks(1);
        m_profile->fSavePlayer(m_players_file);
    }
    if (fKeyReleased(kcVK_R))
        fLoadFxParams();
    if (fKeyReleased(kcVK_H))
        m_hud_visible = !m_hud_visible;
}

// Activation hides the pause menu and deactivation shows it, only while playing with a board.
void VAVADID_GAME_MANAGER::fOnActivate()
{
    if (m_state == SCREEN_PLAYING && m_board)
        m_board->fShowPauseMenu(false);
}

void VAVADID_GAME_MANAGER::fOnDeactivate()
{
    if (m_state == SCREEN_PLAYING && m_board)
        m_board->fShowPauseMenu(true);
}
