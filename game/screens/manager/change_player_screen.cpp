// The change-player screen over the darkened title: the players of the
// players file in file order, the chosen one highlighted, a delete button per
// row, an add button while fewer than five are listed, and Ok. Deleting asks
// first; deleting the last player opens the name prompt at once. Every change
// of the file is written at once through the safe write, and never over a
// file that could not be read. Ok, Enter or Escape makes the highlighted
// player the file's last player and slides the screen away; the profile and
// the screens are rebuilt when the player or the file changed.
#include "game/screens/vavadid_game_manager.h"

#include <cmath>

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
#include "game/screens/player_name_rules.h"
#include "game/screens/screen_helpers.h"
#include "game/screens/select_player_msg_box.h"

namespace
{
using SCREEN_HELPERS::fClicked;
using SCREEN_HELPERS::fKeyReleased;
using SCREEN_HELPERS::fMoveY;
using SCREEN_HELPERS::fPlay;

constexpr float kcSLIDE_OFFSET = static_cast<float>(VAVADID_CONSTS::SLIDE_OFFSET);
constexpr int kcMOST_ROWS_BEFORE_ADD = 4; // the add button is offered while at most four rows are listed

struct CHANGE_PLAYER_LAYOUT
{
    int first_row_lift = 139;          // the first row above the screen's centre
    int delete_dx = 190;               // delete buttons right of the centre
    int add_dx = -190;                 // the add button left of it
    int name_dx = -210;                // names left of it
    int name_gap = 12;                 // between a name's end and its row's delete button
    int ok_drop = 258;                 // Ok below the centre
    int entry_ok_drop = 270 - 35 + 21; // Ok below the background when the screen slides in
    int highlight_w = 461, highlight_h = 50;
    int row_band_dx = -220, row_band_w = 504; // a click in this band picks the row
    int heading_lift = 225 + 13;
    float entry_lift = 20.0f; // the name entry above the box's centre
    int entry_margins[4] = {10, 0, 8, 10};
};
constexpr CHANGE_PLAYER_LAYOUT kcLAYOUT;

bool fSameY(float a, float b)
{
    return std::fabs(a - b) < 0.5f;
}

// One row's step down: from the height of the row's delete button.
double fRowStep(const KEL::KC_SPRITE_BUTTON* button)
{
    return static_cast<double>(button ? button->fGetHeight() : 0) * 1.15 - 5.0;
}

KEL::KC_SPRITE_BUTTON* fMakeDeleteButton(float x, float y)
{
    auto* button = new KEL::KC_SPRITE_BUTTON(kcGAME->fLoadImage("DeleteButton_smoll.png"), nullptr,
                                             KEL::KC_HIT_SHAPE::KIND_CIRCLE, 0, 0);
    button->fSetPosition(x, y);
    return button;
}

// A row of the list for the name, its delete button at y; the name drawn on one line, cut to end before
// the button.
VAVADID_GAME_MANAGER::PLAYER_ROW fMakeRow(const VAVADID_GAME_MANAGER& manager, const std::wstring& name,
                                          float y)
{
    const float cx = static_cast<float>(manager.fWidth() / 2);
    KEL::KC_SPRITE_BUTTON* button = fMakeDeleteButton(cx + static_cast<float>(kcLAYOUT.delete_dx), y);
    std::wstring shown = NAME_FIT::fOneLine(name);
    if (const KEL::KC_FONT* font = manager.m_font_bold.get())
        shown = NAME_FIT::fFit(
            name, [font](const std::wstring& line) { return font->fWideTextWidth(line.c_str()); },
            kcLAYOUT.delete_dx - kcLAYOUT.name_dx - button->fGetWidth() / 2 - kcLAYOUT.name_gap);
    return {name, button, shown};
}

// Loads the players file for an edit. False when it must not be written: it
// exists but could not be read, or did not parse (then it has been kept aside
// and reported, and the edit of the damaged copy would lose its players).
// The first top-level player of that name; compared exactly in UTF-8.
pugi::xml_node fFindPlayer(const pugi::xml_document& document, const std::string& utf8_name)
{
    for (pugi::xml_node player = document.child("player"); player; player = player.next_sibling("player"))
        if (utf8_name == player.attribute("name").as_string())
            return player;
    return pugi::xml_node();
}

bool fLoadForEdit(const std::string& path, pugi::xml_document& document)
{
    return !path.empty() && PLAYERS_FILE::fLoad(path, document) == PLAYERS_FILE::LOAD_OK;
}
} // namespace

namespace
{
float fFirstRowY(const VAVADID_GAME_MANAGER& manager)
{
    // Rows are placed from the background, so that a list laid out again mid-slide stays with it.
    return manager.m_players_back
               ? manager.m_players_back->fGetPosition().y - static_cast<float>(kcLAYOUT.first_row_lift)
               : 0.0f;
}

// Whether one more row may be added below the last one.
bool fMayAdd(const VAVADID_GAME_MANAGER& manager)
{
    if (manager.m_player_rows.empty())
        return true;
    return manager.m_player_rows.size() <= static_cast<size_t>(kcMOST_ROWS_BEFORE_ADD);
}

float fNextRowY(const VAVADID_GAME_MANAGER& manager)
{
    if (manager.m_player_rows.empty())
        return fFirstRowY(manager);
    const KEL::KC_SPRITE_BUTTON* last = manager.m_player_rows.back().delete_button;
    return static_cast<float>(std::trunc(static_cast<double>(last->fGetPosition().y) + fRowStep(last)));
}

// The add button one row below the last (or at the first row), or none when the list is full.
void fPlaceAddButton(VAVADID_GAME_MANAGER& manager)
{
    manager.m_add_player_button.reset();
    manager.m_add_player_button = nullptr;
    if (!fMayAdd(manager))
        return;
    const float cx = static_cast<float>(manager.fWidth() / 2);
    manager.m_add_player_button = std::make_unique<KEL::KC_SPRITE_BUTTON>(
        kcGAME->fLoadImage("PlusButton_smoll.png"), nullptr, KEL::KC_HIT_SHAPE::KIND_CIRCLE, 0, 0);
    manager.m_add_player_button->fSetPosition(cx + static_cast<float>(kcLAYOUT.add_dx), fNextRowY(manager));
}

// Every row again from the first row's y.
void fLayOutRows(VAVADID_GAME_MANAGER& manager)
{
    const float cx = static_cast<float>(manager.fWidth() / 2);
    float y = fFirstRowY(manager);
    for (VAVADID_GAME_MANAGER::PLAYER_ROW& row : manager.m_player_rows)
    {
        row.delete_button->fSetPosition(cx + static_cast<float>(kcLAYOUT.delete_dx), y);
        y = static_cast<float>(std::trunc(static_cast<double>(y) + fRowStep(row.delete_button)));
    }
}

// The row the highlight stands on; null when none.
VAVADID_GAME_MANAGER::PLAYER_ROW* fHighlightedRow(VAVADID_GAME_MANAGER& manager)
{
    if (!manager.m_player_highlight)
        return nullptr;
    for (VAVADID_GAME_MANAGER::PLAYER_ROW& row : manager.m_player_rows)
        if (fSameY(row.delete_button->fGetPosition().y, manager.m_player_highlight->fGetPosition().y))
            return &row;
    return nullptr;
}

void fHighlightY(VAVADID_GAME_MANAGER& manager, float y)
{
    if (manager.m_player_highlight)
        manager.m_player_highlight->fSetXY(static_cast<float>(manager.fWidth() / 2), y);
}

void fShowNamePrompt(VAVADID_GAME_MANAGER& manager)
{
    VAVADID_GAME_MANAGER::SELECT_PLAYER_MSG_BOX* box = manager.m_player_box.get();
    box->m_name_entry = true;
    box->m_show_hint = false;
    box->fShowQuestion(STORE_MESSAGE_BOX::QUESTION_PLAYER_NAME,
                       manager.m_strings.m_texts[LOCALISED_TEXTS::TEXT_TYPE_NEW_NAME],
                       static_cast<float>(manager.fWidth() / 2), static_cast<float>(manager.fHeight() / 2));
    box->fFocusLineBox();
}

// The delete question's Ok: the highlighted player leaves the file and the list.
void fDeleteHighlighted(VAVADID_GAME_MANAGER& manager)
{
    VAVADID_GAME_MANAGER::SELECT_PLAYER_MSG_BOX* box = manager.m_player_box.get();
    VAVADID_GAME_MANAGER::PLAYER_ROW* row = fHighlightedRow(manager);
    if (!row)
    {
        box->fHide();
        return;
    }
    pugi::xml_document document;
    if (!fLoadForEdit(manager.m_players_file, document))
    {
        // The file could not be read: the player stays, in the file and in the list.
        fPlay("error.ogg");
        box->fHide();
        return;
    }
    document.remove_child(fFindPlayer(document, pugi::as_utf8(row->name)));
    if (manager.m_profile)
        manager.m_profile->name.clear(); // leaving rebuilds the profile
    delete row->delete_button;
    manager.m_player_rows.erase(manager.m_player_rows.begin() + (row - manager.m_player_rows.data()));
    PLAYERS_FILE::fSave(document, manager.m_players_file);
    box->fHide();
    if (manager.m_player_rows.empty())
    {
        // No player left: the name prompt opens at once, and No cannot close it.
        fShowNamePrompt(manager);
        if (box->m_no_button)
            box->m_no_button->fSetDisabled();
        return;
    }
    fLayOutRows(manager);
    fPlaceAddButton(manager);
    const float lastY = manager.m_player_rows.back().delete_button->fGetPosition().y;
    if (manager.m_player_highlight && manager.m_player_highlight->fGetPosition().y > lastY)
        fHighlightY(manager, lastY);
}

// The name prompt's Ok: a name that passes the rules becomes a new player,
// the current one and a new row.
void fAddFromPrompt(VAVADID_GAME_MANAGER& manager)
{
    const std::wstring name = manager.fNewPlayerFromPrompt();
    if (name.empty())
        return;
    VAVADID_GAME_MANAGER::SELECT_PLAYER_MSG_BOX* box = manager.m_player_box.get();
    box->m_name_entry = false;
    box->m_name_box->fClearText();
    const float y = fNextRowY(manager);
    manager.m_player_rows.push_back(fMakeRow(manager, name, y));
    fHighlightY(manager, y);
    fPlaceAddButton(manager);
}

// Ok, Enter or Escape with no box shown: the highlighted player becomes the file's last player.
void fChooseAndLeave(VAVADID_GAME_MANAGER& manager)
{
    fPlay("button_click.ogg");
    pugi::xml_document document;
    const bool writable = fLoadForEdit(manager.m_players_file, document);
    if (VAVADID_GAME_MANAGER::PLAYER_ROW* row = fHighlightedRow(manager))
    {
        pugi::xml_attribute last = document.child("lastplayer").attribute("lpname");
        if (last)
            last.set_value(pugi::as_utf8(row->name).c_str());
        manager.m_chosen_name = row->name;
        if (writable && last)
            PLAYERS_FILE::fSave(document, manager.m_players_file);
    }
    manager.m_menu_slide.fStart(manager.m_players_back->fGetPosition().y, kcSLIDE_OFFSET, g_fade_in_out_time);
    manager.m_black_fade.fStart(manager.m_dark_mask.get(), g_fade_in_out_time, false);
}

// The screen has slid away: the profile and the screens follow the file when they changed.
void fCloseChangePlayer(VAVADID_GAME_MANAGER& manager)
{
    if (!manager.m_profile || manager.m_profile->name != manager.m_chosen_name || manager.m_reload_profile)
    {
        manager.m_reload_profile = false;
        manager.m_profile.reset();
        manager.m_profile = std::make_unique<PLAYER_PROFILE>(manager.m_players_file, std::wstring());
        manager.fRebuildScreens();
        manager.fApplySettings();
        manager.m_counting_up = false;
        if (manager.m_title_panel)
            manager.m_title_panel->fSetXY(manager.m_title_panel->fGetPosition().x,
                                          manager.m_title_panel->fGetPosition().y + kcSLIDE_OFFSET);
        fMoveY(manager.m_play_button, kcSLIDE_OFFSET);
        fMoveY(manager.m_players_button, kcSLIDE_OFFSET);
        if (manager.m_font_regular)
            manager.m_font_regular->fSetAlign(0);
    }
    manager.m_state = SCREEN_TITLE;
}

// Moves every part of the screen by dy.
void fMoveChangePlayer(VAVADID_GAME_MANAGER& manager, float dy)
{
    fMoveY(manager.m_add_player_button, dy);
    for (VAVADID_GAME_MANAGER::PLAYER_ROW& row : manager.m_player_rows)
        fMoveY(row.delete_button, dy);
    fMoveY(manager.m_players_back, dy);
    fMoveY(manager.m_player_highlight, dy);
}
} // namespace

void VAVADID_GAME_MANAGER::fBuildChangePlayerScreen()
{
    const int W = fWidth(), H = fHeight();
    const float cx = static_cast<float>(W / 2);
    m_players_back.reset();
    m_players_back = fMakeSprite("ChangePlayerScreenTitle_back.png");
    m_players_back->fSetHotSpot(KEL::KC_SPRITE::kCentre, 0.0f, 0.0f);
    m_players_back->fSetXY(cx, static_cast<float>(H / 2));
    m_player_highlight.reset();
    m_player_highlight = fMakeSprite("ChangePlayerScreenTitle_select.png");
    m_player_highlight->fSetSize(kcLAYOUT.highlight_w, kcLAYOUT.highlight_h);
    m_player_highlight->fSetHotSpot(KEL::KC_SPRITE::kCentre, 0.0f, 0.0f);
    m_player_highlight->fSetXY(cx, -1000.0f); // on no row until one is chosen

    m_player_box = std::make_unique<SELECT_PLAYER_MSG_BOX>();
    m_player_box->m_name_box =
        new KEL::KC_GUI_LINEBOX(1, kcGAME->fLoadImage("PackName_button.png"), m_font_bold.get());
    m_player_box->m_name_box->fSetInputArea(kcLAYOUT.entry_margins[0], kcLAYOUT.entry_margins[1],
                                            kcLAYOUT.entry_margins[2], kcLAYOUT.entry_margins[3]);
    // Names fit a row of the list; control characters never get into the entry.
    m_player_box->m_name_box->fSetMaxLength(PLAYER_NAME_RULES::MAX_LENGTH);

    for (PLAYER_ROW& row : m_player_rows)
        delete row.delete_button;
    m_player_rows.clear();
    pugi::xml_document document;
    PLAYERS_FILE::fRead(m_players_file, document);
    const std::string last = document.child("lastplayer").attribute("lpname").as_string();
    for (pugi::xml_node player = document.child("player"); player; player = player.next_sibling("player"))
    {
        const float y = fNextRowY(*this);
        const std::string utf8 = player.attribute("name").as_string();
        m_player_rows.push_back(fMakeRow(*this, pugi::as_wide(utf8.c_str()), y));
        if (utf8 == last)
            fHighlightY(*this, y);
    }
    fPlaceAddButton(*this);
    if (!m_players_ok_button)
        m_players_ok_button = std::make_unique<KEL::KC_SPRITE_BUTTON>(
            kcGAME->fLoadImage("Ok_middle.png"), nullptr, KEL::KC_HIT_SHAPE::KIND_CIRCLE, 0, 0);
    m_players_ok_button->fSetPosition(cx, static_cast<float>(H / 2 + kcLAYOUT.ok_drop));
}

void VAVADID_GAME_MANAGER::fPlaceChangePlayerForEntry()
{
    if (!m_players_back)
        return;
    fMoveChangePlayer(*this, kcSLIDE_OFFSET);
    const float backY = m_players_back->fGetPosition().y;
    if (m_players_ok_button)
        m_players_ok_button->fSetPosition(static_cast<float>(fWidth() / 2), backY + kcLAYOUT.entry_ok_drop);
    m_menu_slide.fStart(backY, static_cast<float>(fHeight() / 2), g_fade_in_out_time);
    m_black_fade.fStart(m_dark_mask.get(), g_fade_in_out_time, true);
}

void VAVADID_GAME_MANAGER::fUpdateChangePlayer()
{
    if (!m_players_back || !m_player_box)
        return;
    if (m_menu_slide.fIsRunning())
    {
        const float dy = m_menu_slide.fUpdate(kcFRAME_TIME) - m_players_back->fGetPosition().y;
        fMoveChangePlayer(*this, dy);
        fMoveY(m_players_ok_button, dy);
        return;
    }
    if (m_players_back->fGetPosition().y < 0.0f)
    {
        if (!m_black_fade.running)
            fCloseChangePlayer(*this);
        return;
    }
    SELECT_PLAYER_MSG_BOX* box = m_player_box.get();
    if (box->m_question && !box->m_name_entry)
    {
        if (box->fUpdate() == STORE_MESSAGE_BOX::ANSWER_OK)
            fDeleteHighlighted(*this);
        return;
    }
    if (box->m_question && box->m_name_entry)
    {
        m_reload_profile = true;
        box->fFocusLineBox();
        box->fUpdateLineBox();
        const int32_t answer = box->fUpdate();
        if (answer == STORE_MESSAGE_BOX::ANSWER_OK && box->m_name_box)
            fAddFromPrompt(*this);
        else if (answer == STORE_MESSAGE_BOX::ANSWER_NO && !m_player_rows.empty())
        {
            box->m_name_entry = false;
            if (box->m_name_box)
                box->m_name_box->fClearText();
        }
        return;
    }
    const float cx = static_cast<float>(fWidth() / 2);
    for (PLAYER_ROW& row : m_player_rows)
    {
        const float y = row.delete_button->fGetPosition().y;
        if (fClicked(row.delete_button))
        {
            fPlay("button_click.ogg");
            fHighlightY(*this, y);
            box->m_name_entry = false;
            box->m_show_hint = false;
            box->fShowQuestion(STORE_MESSAGE_BOX::QUESTION_DELETE_PLAYER,
                               m_strings.m_texts[LOCALISED_TEXTS::TEXT_DELETE_PLAYER] + L"\n" + row.shown +
                                   L"?",
                               cx, static_cast<float>(fHeight() / 2));
            return;
        }
        const int w = row.delete_button->fGetWidth();
        if (kcGAME_INPUT && fKeyReleased(KEL::kcKEY_LBUTTON) &&
            kcGAME_INPUT->fMouseInRect(static_cast<float>(fWidth() / 2 + kcLAYOUT.row_band_dx),
                                       y - static_cast<float>(w / 2), static_cast<float>(kcLAYOUT.row_band_w),
                                       static_cast<float>(w)))
            fHighlightY(*this, y);
    }
    if (fClicked(m_players_ok_button) || fKeyReleased(KEL::kcKEY_RETURN) || fKeyReleased(KEL::kcKEY_ESCAPE))
    {
        fChooseAndLeave(*this);
        return;
    }
    if (fClicked(m_add_player_button))
    {
        fPlay("button_click.ogg");
        if (m_font_regular)
            m_font_regular->fSetAlign(0);
        fShowNamePrompt(*this);
    }
}

void VAVADID_GAME_MANAGER::fDrawChangePlayer()
{
    const VAVADID_CONSTS* consts = VAVADID_CONSTS::fGetConsts();
    if (m_dark_mask)
        m_dark_mask->fDraw();
    if (m_players_back)
        m_players_back->fDraw();
    if (m_player_highlight)
        m_player_highlight->fDraw();
    const int nameX = fWidth() / 2 + kcLAYOUT.name_dx;
    if (m_font_bold)
    {
        m_font_bold->fSetAlign(1);
        m_font_bold->fSetColor(KEL::KC_COLOR(consts->players_list));
    }
    for (const PLAYER_ROW& row : m_player_rows)
    {
        // A name is data: drawn literally through a plain format, its line centred on its row's button.
        if (m_font_bold)
            m_font_bold->fPrintWide(nameX,
                                    static_cast<int>(row.delete_button->fGetPosition().y) -
                                        m_font_bold->fGetLineHeight() / 2,
                                    L"%ls", row.shown.c_str());
        row.delete_button->fDraw();
    }
    if (m_add_player_button)
        m_add_player_button->fDraw();
    if (m_players_ok_button)
        m_players_ok_button->fDraw();
    if (m_font_bold && m_players_back)
    {
        m_font_bold->fSetAlign(0);
        m_font_bold->fSetColor(KEL::KC_COLOR(consts->title));
        m_font_bold->fPrintWide(static_cast<int>(m_players_back->fGetPosition().x),
                                static_cast<int>(m_players_back->fGetPosition().y) - kcLAYOUT.heading_lift,
                                L"%ls", m_strings.m_texts[LOCALISED_TEXTS::TEXT_CHANGE_PLAYER].c_str());
    }
    if (m_player_box)
        m_player_box->fDraw(m_font_bold.get(), m_strings.m_texts[LOCALISED_TEXTS::TEXT_NAME_TAKEN]);
    if (m_font_bold)
        m_font_bold->fSetAlign(0);
}
