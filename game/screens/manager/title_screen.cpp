// The title screen: the title picture with an optional logo, a panel with the
// Play and Players buttons, a Quit button, the greeting with the current
// player's name and the title particles. Play leads to the start comics or
// the packs screen; with no player yet it first asks for a name, creates the
// player and then goes on as if Play had been pressed. Players opens the
// change-player screen over this one; Quit asks and then ends the game.
#include "game/screens/vavadid_game_manager.h"

#include <pugixml.hpp>

#include "engine/core/kc_input.h"
#include "engine/core/kc_result.h"
#include "engine/core/kc_timer.h"
#include "engine/gui/kc_gui_linebox.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_hit_shape.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "engine/service/kc_game.h"
#include "game/data/game_globals.h"
#include "game/data/player_profile.h"
#include "game/data/players_file.h"
#include "game/data/sound_table.h"
#include "game/data/vavadid_consts.h"
#include "game/screens/name_fit.h"
#include "game/screens/screen_helpers.h"
#include "game/screens/select_player_msg_box.h"

namespace
{
using SCREEN_HELPERS::fClicked;
using SCREEN_HELPERS::fDrawSprite;
using SCREEN_HELPERS::fMoveY;
using SCREEN_HELPERS::fPlay;

constexpr float kcSLIDE_OFFSET = static_cast<float>(VAVADID_CONSTS::SLIDE_OFFSET);

struct TITLE_LAYOUT
{
    int panel_dx = -128;           // the panel's centre from the screen's centre
    int panel_bottom_margin = 62;  // its bottom edge above the screen's bottom
    int play_drop = 150 + 97 - 34; // Play below the panel's centre
    int players_drop = 55;         // Players below it
    float quit_x = 950.0f, quit_y = 50.0f;
    float players_width = 207.0f, players_height = 71.0f;
    int logo_dx = -117, logo_dy = -10; // the logo's centre from its point
    // The greeting stands in the panel's upper half, clear of the Players button below it.
    int greeting_dx = -10, greeting_dy = -64;
    int greeting_margin = 40; // the name stays this far inside the panel's edges
    int players_label_dy = 5, quit_label_dy = 25;
    int quit_label_room = 72;  // the Quit label stays inside its round button
    float play_slide = 600.0f; // Play lowers the panel this far, below the screen
};
constexpr TITLE_LAYOUT kcLAYOUT;
} // namespace

void VAVADID_GAME_MANAGER::fBuildTitleScreen()
{
    const int W = fWidth(), H = fHeight();
    m_title_background = fMakeSprite("title_screen.jpg");
    m_title_background->fSetSize(W, H);
    m_title_background->fSetHotSpot(KEL::KC_SPRITE::kCentre, 0.0f, 0.0f);
    m_title_background->fSetXY(static_cast<float>(W / 2), static_cast<float>(H / 2 - 1));

    m_title_logo.reset();
    if (const pugi::xml_document* logo = kcGAME->fLoadXmlDoc("title_screen_logo.xml"))
    {
        pugi::xml_node pos = logo->child("title_screen_logo").child("pos");
        m_logo_pos = KEL::KC_POINT(pos.attribute("x").as_int(0), pos.attribute("y").as_int(0));
        m_title_logo = fMakeSprite("logo.png");
        m_title_logo->fSetXY(static_cast<float>(m_logo_pos.x + kcLAYOUT.logo_dx),
                             static_cast<float>(m_logo_pos.y + kcLAYOUT.logo_dy));
    }

    m_title_panel = fMakeSprite("TitleScreenButtun_back.png");
    m_title_panel->fSetHotSpot(KEL::KC_SPRITE::kCentre, 0.0f, 0.0f);
    const float panelH = m_title_panel->fGetHeight();
    const float px = static_cast<float>(W / 2 + kcLAYOUT.panel_dx);
    const float py = static_cast<float>(H) - panelH / 2.0f - static_cast<float>(kcLAYOUT.panel_bottom_margin);
    m_title_panel->fSetXY(px, py);

    m_play_button = std::make_unique<KEL::KC_SPRITE_BUTTON>(kcGAME->fLoadImage("PlayButton.png"), nullptr,
                                                            KEL::KC_HIT_SHAPE::KIND_RECTANGLE, 0, 0);
    m_play_button->fSetPosition(px, py + static_cast<float>(kcLAYOUT.play_drop));
    m_quit_button = std::make_unique<KEL::KC_SPRITE_BUTTON>(kcGAME->fLoadImage("QuitButtin.png"), nullptr,
                                                            KEL::KC_HIT_SHAPE::KIND_CIRCLE, 0, 0);
    m_quit_button->fSetPosition(kcLAYOUT.quit_x, kcLAYOUT.quit_y);
    m_players_button = std::make_unique<KEL::KC_SPRITE_BUTTON>(
        kcGAME->fLoadImage("PlyersButton.png"), nullptr, KEL::KC_HIT_SHAPE::KIND_RECTANGLE,
        kcLAYOUT.players_width, kcLAYOUT.players_height);
    m_players_button->fSetPosition(px, py + static_cast<float>(kcLAYOUT.players_drop));
    fLoadTitleParticles();
}

void VAVADID_GAME_MANAGER::fNewPlayer(const std::wstring& name)
{
    if (!m_profile)
        return;
    m_profile->fResetPlayer(name);
    m_profile->fSavePlayer(m_players_file);
    fApplySettings();
}

std::wstring VAVADID_GAME_MANAGER::fNewPlayerFromPrompt()
{
    const std::wstring name = m_player_box->fAcceptedName(fPlayerNamesInFile());
    if (name.empty())
        return name;
    m_chosen_name = name;
    fNewPlayer(name);
    m_player_box->fHide();
    return name;
}

std::vector<std::wstring> VAVADID_GAME_MANAGER::fPlayerNamesInFile() const
{
    std::vector<std::wstring> names;
    pugi::xml_document document;
    if (PLAYERS_FILE::fRead(m_players_file, document))
        for (pugi::xml_node player = document.child("player"); player; player = player.next_sibling("player"))
            names.push_back(pugi::as_wide(player.attribute("name").as_string()));
    return names;
}

namespace
{
// Moves the title's panel with Play and Players by dy.
void fMoveTitlePanel(VAVADID_GAME_MANAGER& manager, float dy)
{
    if (manager.m_title_panel)
        manager.m_title_panel->fSetXY(manager.m_title_panel->fGetPosition().x,
                                      manager.m_title_panel->fGetPosition().y + dy);
    fMoveY(manager.m_play_button, dy);
    fMoveY(manager.m_players_button, dy);
}

// Play for a player with a name: the panel leaves downwards, then the start
// comics (for a player who has not seen them) or the packs screen.
void fLeaveForPlay(VAVADID_GAME_MANAGER& manager)
{
    fPlay("button_play_click.ogg");
    const float y = manager.m_title_panel ? manager.m_title_panel->fGetPosition().y : 0.0f;
    manager.m_menu_slide.fStart(y, y + kcLAYOUT.play_slide, g_fade_in_out_time);
    if (manager.m_profile && !manager.m_profile->seen_start_comics)
        manager.fBuildStartComics();
    else
        manager.m_pending_state = SCREEN_PACKS;
    if (manager.m_font_regular)
        manager.m_font_regular->fSetAlign(0);
}

// The name prompt's Ok: a name that passes the rules becomes the new current
// player, and the game goes on as if Play had been pressed. Any refused name
// keeps the prompt open.
void fTakeNameFromPrompt(VAVADID_GAME_MANAGER& manager)
{
    const std::wstring name = manager.fNewPlayerFromPrompt();
    if (name.empty())
        return;
    // Read the player back from the file; when the file could not take it, keep the one in memory.
    auto saved = std::make_unique<PLAYER_PROFILE>(manager.m_players_file, name);
    if (saved->name == name)
        manager.m_profile = std::move(saved);
    manager.fRebuildScreens(); // the box above is rebuilt too: it is not used after this
    manager.m_counting_up = false;
    fMoveTitlePanel(manager, kcSLIDE_OFFSET);
    if (manager.m_font_regular)
        manager.m_font_regular->fSetAlign(0);
    if (manager.m_font_bold)
        manager.m_font_bold->fSetColor(KEL::KC_COLOR(VAVADID_CONSTS::fGetConsts()->player_name));
    fLeaveForPlay(manager);
}
} // namespace

int32_t VAVADID_GAME_MANAGER::fUpdateTitle()
{
    const int W = fWidth(), H = fHeight();
    fUpdateTitleParticles();
    if (m_black_fade.running)
        return 0;
    if (m_menu_slide.fIsRunning())
    {
        const float dy =
            m_menu_slide.fUpdate(kcFRAME_TIME) - (m_title_panel ? m_title_panel->fGetPosition().y : 0.0f);
        fMoveTitlePanel(*this, dy);
        return 0;
    }
    if (m_title_panel && m_title_panel->fGetPosition().y > static_cast<float>(H))
    {
        fChangeScreen();
        return 0; // the title's buttons are gone with it
    }
    SELECT_PLAYER_MSG_BOX* box = m_player_box.get();
    if (box && box->m_question)
    {
        if (box->m_name_entry)
        {
            if (box->m_name_box)
                box->m_name_box->fSetFocus(true);
            box->fUpdateLineBox();
            if (box->fUpdate() == STORE_MESSAGE_BOX::ANSWER_OK && box->m_name_box)
                fTakeNameFromPrompt(*this);
            return 0;
        }
        return box->fUpdate() == STORE_MESSAGE_BOX::ANSWER_OK ? UPDATE_QUIT : 0;
    }
    if (fClicked(m_play_button))
    {
        if (m_profile && !m_profile->name.empty())
        {
            fLeaveForPlay(*this);
            return 0;
        }
        fPlay("button_click.ogg");
        if (m_font_regular)
            m_font_regular->fSetAlign(0);
        if (box)
        {
            box->m_name_entry = true;
            box->m_show_hint = false;
            box->fShowQuestion(STORE_MESSAGE_BOX::QUESTION_PLAYER_NAME,
                               m_strings.m_texts[LOCALISED_TEXTS::TEXT_TYPE_NEW_NAME],
                               static_cast<float>(W / 2), static_cast<float>(H / 2));
            box->fFocusLineBox();
        }
    }
    if (fClicked(m_quit_button) && box)
    {
        fPlay("button_click.ogg");
        box->m_name_entry = false;
        box->fShowQuestion(STORE_MESSAGE_BOX::QUESTION_QUIT_GAME,
                           m_strings.m_texts[LOCALISED_TEXTS::TEXT_WANT_TO_QUIT], static_cast<float>(W / 2),
                           static_cast<float>(H / 2));
    }
    if (fClicked(m_players_button))
    {
        fPlay("button_click.ogg");
        m_state = SCREEN_CHANGE_PLAYER;
        if (m_font_regular)
            m_font_regular->fSetAlign(1);
        fPlaceChangePlayerForEntry();
    }
    return 0;
}

const std::wstring& VAVADID_GAME_MANAGER::fGreetingName()
{
    const std::wstring& name = m_profile->name;
    if (name == m_greeting_name_of && !m_greeting_name.empty())
        return m_greeting_name;
    // The prompt keeps names short and on one line; one from a hand-edited players file may be any length
    // and hold line breaks.
    const int room = static_cast<int>(m_title_panel->fGetWidth()) - 2 * kcLAYOUT.greeting_margin;
    KEL::KC_FONT& font = *m_font_stroke;
    m_greeting_name = NAME_FIT::fFit(
        name, [&font](const std::wstring& line) { return font.fWideTextWidth(line.c_str()); }, room);
    m_greeting_name_of = name;
    return m_greeting_name;
}

void VAVADID_GAME_MANAGER::fDrawTitle()
{
    const VAVADID_CONSTS* consts = VAVADID_CONSTS::fGetConsts();
    fDrawSprite(m_title_background.get());
    fDrawSprite(m_title_logo.get());
    fDrawSprite(m_title_panel.get());
    for (KEL::KC_SPRITE_BUTTON* button : {m_quit_button.get(), m_players_button.get(), m_play_button.get()})
        if (button)
            button->fDraw();
    fDrawTitleParticles();
    const auto& texts = m_strings.m_texts;
    if (m_font_stroke && m_title_panel)
    {
        std::wstring greeting = texts[LOCALISED_TEXTS::TEXT_WELCOME];
        greeting += m_profile && !m_profile->name.empty() ? L"\n     " + fGreetingName() : L"\n  ";
        m_font_stroke->fSetColor(KEL::KC_COLOR(consts->player_name));
        // A name is data: printed through a plain format, so that a '%' in it is drawn as it stands.
        m_font_stroke->fPrintWide(static_cast<int>(m_title_panel->fGetPosition().x) + kcLAYOUT.greeting_dx,
                                  static_cast<int>(m_title_panel->fGetPosition().y) + kcLAYOUT.greeting_dy,
                                  L"%ls", greeting.c_str());
    }
    if (m_font_bold && m_players_button)
    {
        m_font_bold->fSetColor(KEL::KC_COLOR(consts->buttons));
        m_font_bold->fPrintWide(static_cast<int>(m_players_button->fGetPosition().x),
                                static_cast<int>(m_players_button->fGetPosition().y) +
                                    kcLAYOUT.players_label_dy,
                                L"%ls", texts[LOCALISED_TEXTS::TEXT_PLAYERS].c_str());
    }
    if (m_font_stroke && m_quit_button)
        SCREEN_HELPERS::fPrintFitted(*m_font_stroke, static_cast<int>(m_quit_button->fGetPosition().x),
                                     static_cast<int>(m_quit_button->fGetPosition().y) +
                                         kcLAYOUT.quit_label_dy,
                                     texts[LOCALISED_TEXTS::TEXT_QUIT], kcLAYOUT.quit_label_room);
    if (m_player_box && m_state == SCREEN_TITLE)
        m_player_box->fDraw(m_font_regular.get(), texts[LOCALISED_TEXTS::TEXT_NAME_TAKEN]);
    fDrawSprite(m_black_mask.get());
}
