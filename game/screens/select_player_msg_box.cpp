/*
 * Lays out, drives and draws the player-name box. fSetPosition places the backdrop, the entry and
 * one or two buttons around the box's centre. fUpdateLineBox and fFocusLineBox pass input and
 * focus to the entry, and fAcceptedName checks its text against the names of existing players.
 * fDraw draws either the entry with its prompt and hint, or the plain text. The box owns the entry
 * and deletes it when destroyed.
 */
#include "game/screens/select_player_msg_box.h"

#include "engine/gui/kc_gui_linebox.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "game/data/vavadid_consts.h"
#include "game/screens/player_name_rules.h"
#include "game/screens/screen_helpers.h"

namespace
{
constexpr float kcENTRY_LIFT = 20.0f;   // the entry's centre above the picture's centre
// For a box at (400, 300), the entry centres at y 280 and the buttons sit at y 434; for a question
// they stand at x 340 and 460.
constexpr float kcBUTTON_DROP = 134.0f; // the buttons below the picture's centre
constexpr float kcBUTTON_SPREAD = 60.0f;
constexpr int kcHINT_DROP = 90;   // the hint below the entry
constexpr int kcPROMPT_LIFT = 60; // the prompt above the entry
} // namespace

VAVADID_GAME_MANAGER::SELECT_PLAYER_MSG_BOX::SELECT_PLAYER_MSG_BOX() = default;

VAVADID_GAME_MANAGER::SELECT_PLAYER_MSG_BOX::~SELECT_PLAYER_MSG_BOX()
{
    delete m_name_box;
}

void VAVADID_GAME_MANAGER::SELECT_PLAYER_MSG_BOX::fSetPosition(float x, float y)
{
    m_x = x;
    m_y = y;
    if (m_background)
        m_background->fSetPosition(x, y, 0.0f);
    if (m_name_box)
    {
        m_name_box->fSetPosition(x, y - kcENTRY_LIFT, 0.0f);
        // Each placement enables the entry again.
        m_name_box->fSetEnabled(true);
    }
    if (m_ok_button)
        m_ok_button->fSetPosition(m_question ? x - kcBUTTON_SPREAD : x, y + kcBUTTON_DROP);
    if (m_no_button)
        m_no_button->fSetPosition(x + kcBUTTON_SPREAD, y + kcBUTTON_DROP);
}

void VAVADID_GAME_MANAGER::SELECT_PLAYER_MSG_BOX::fUpdateLineBox()
{
    if (!m_name_box)
        return;
    m_name_box->fUpdateTree();
    m_name_box->fPressTree();
    m_name_box->fReleaseTree();
    m_name_box->fHoverTree();
}

void VAVADID_GAME_MANAGER::SELECT_PLAYER_MSG_BOX::fFocusLineBox()
{
    if (!m_name_box)
        return;
    m_name_box->fSetFocus(true);
    m_name_box->fSetEnabled(true);
}

std::wstring
VAVADID_GAME_MANAGER::SELECT_PLAYER_MSG_BOX::fAcceptedName(const std::vector<std::wstring>& existing)
{
    if (!m_name_box)
        return {};
    // The text is trimmed before the check, so a name made only of blanks reaches the check as
    // nothing.
    const std::wstring name = PLAYER_NAME_RULES::fTrim(m_name_box->fGetText());
    const PLAYER_NAME_RULES::CHECK check = PLAYER_NAME_RULES::fCheck(name, existing);
    // An empty name is refused quietly: no sound plays, and m_show_hint keeps its earlier value.
    if (check == PLAYER_NAME_RULES::NAME_EMPTY)
        return {};
    if (check != PLAYER_NAME_RULES::NAME_OK)
    {
        SCREEN_HELPERS::fPlay("error.ogg");
        // The hint shows only for a name another player has; any other refusal clears it.
        m_show_hint = check == PLAYER_NAME_RULES::NAME_TAKEN;
        fFocusLineBox();
        return {};
    }
    m_show_hint = false;
    return name;
}

void VAVADID_GAME_MANAGER::SELECT_PLAYER_MSG_BOX::fDraw(KEL::KC_FONT* font, const std::wstring& hint) const
{
    if (!fIsVisible())
        return;
    const VAVADID_CONSTS* consts = VAVADID_CONSTS::fGetConsts();
    if (font)
        font->fSetColor(KEL::KC_COLOR(consts->help));
    fDrawBackdropAndPicture();
    if (font)
        font->fSetAlign(0);
    const int x = static_cast<int>(m_x);
    if (m_name_entry && m_name_box)
    {
        KEL::KC_FONT* entryFont = m_name_box->fGetFont();
        // The entry font's colour is saved and restored so that the player_name colour applies
        // only to the entry; when there is no font, white is kept but never used.
        KEL::KC_COLOR kept = entryFont ? entryFont->fGetColor() : KEL::KC_COLOR(0xFFFFFFFFu);
        if (entryFont)
            entryFont->fSetColor(KEL::KC_COLOR(consts->player_name));
        m_name_box->fDrawTree();
        if (entryFont)
            entryFont->fSetColor(kept);
        // The prompt and hint are placed from the entry's own y, not from m_y: with the entry at
        // 280, the prompt prints at 220 and the hint at 370.
        const int entryY = static_cast<int>(m_name_box->fGetPosition().y);
        // The prompt says what the empty line is for: without it a new player meets a blank box.
        if (font)
            font->fPrintWide(x, entryY - kcPROMPT_LIFT, L"%ls", m_text.c_str());
        if (m_show_hint && font)
            font->fPrintWide(x, entryY + kcHINT_DROP, L"%ls", hint.c_str());
    }
    else if (font)
        font->fPrintWide(x, static_cast<int>(m_y), L"%ls", m_text.c_str()); // a name's '%' is no format
    // The buttons are drawn last in both modes, over the text.
    fDrawButtons();
}
