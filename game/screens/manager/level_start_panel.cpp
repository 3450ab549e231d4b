// The level start panel over the freshly dealt board: the level's title, its
// special tiles and one line per extra task, in the level's task order, each
// with its icon and an empty star, and an Ok button. It waits for the tiles'
// fly-in and the side panel, slides down over a darkened backdrop, and Ok,
// Enter or Escape slides it back up and starts the level. Leaving a level for
// the levels screen passes here too: the tiles fly out and the side panel
// slides away, as at the end of a level, before the screen changes.
#include "game/screens/vavadid_game_manager.h"

#include <algorithm>

#include "engine/core/kc_input.h"
#include "engine/core/kc_result.h"
#include "engine/core/kc_timer.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_hit_shape.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "engine/service/kc_game.h"
#include "game/data/game_globals.h"
#include "game/data/player_profile.h"
#include "game/data/sound_table.h"
#include "game/data/vavadid_consts.h"
#include "game/screens/level_panel_texts.h"
#include "game/screens/screen_helpers.h"

namespace
{
using SCREEN_HELPERS::fKeyReleased;
using SCREEN_HELPERS::fMoveY;
using SCREEN_HELPERS::fPlay;

constexpr float kcSLIDE_OFFSET = static_cast<float>(VAVADID_CONSTS::SLIDE_OFFSET);

struct PANEL_LAYOUT
{
    int first_y = -500;     // the background's y after its creation, from H / 2
    int delete_dx = 80;     // the hidden Delete button right of the centre
    int delete_lift = 10;   // and above the background's bottom edge
    int ok_lift = 24;       // the Ok button above the background's bottom edge
    int column_dx = -3;     // the text column's x from the background's x
    int title_lift = 4;     // the title above the first line
    int special_drop = 89;  // the special line below the title
    int line_step = 45;     // each task line below the one before
    int star_dx = 195;      // stars right of the text column
    int icon_dx = -165;     // icons left of it
    int icon_half = 20;     // half the width of a task icon's picture
    int star_half = 16;     // and of a star's
    int text_gap = 6;       // the least room between a line and its icon or star
    int slot_margin_x = 60; // the side panel's slots from the screen's sides
    int slot_lift = 50;     // and above its bottom
};
constexpr PANEL_LAYOUT kcLAYOUT;

std::unique_ptr<KEL::KC_SPRITE_BUTTON> fMakeRoundButton(const char* image)
{
    return std::make_unique<KEL::KC_SPRITE_BUTTON>(kcGAME->fLoadImage(image), nullptr,
                                                   KEL::KC_HIT_SHAPE::KIND_CIRCLE, 0.0f, 0.0f);
}

void fDrawIcon(KEL::KC_SPRITE* icon, int x, int y)
{
    if (icon)
        icon->fDrawAt(static_cast<float>(x), static_cast<float>(y), 0.0f, 1.0f, 1.0f);
}

// The width a line centred on the text column may take: it keeps clear of the icon on its left
// and of the star on its right, whatever the values it shows.
constexpr int kcLINE_ROOM =
    2 * (std::min(-kcLAYOUT.icon_dx - kcLAYOUT.icon_half, kcLAYOUT.star_dx - kcLAYOUT.star_half) -
         kcLAYOUT.text_gap);
} // namespace

void VAVADID_GAME_MANAGER::fBuildLevelStartPanel()
{
    const int W = fWidth(), H = fHeight();
    fEnsureStarAndIcons();
    m_star->fSetFrame(2, 1, 1);
    // Every task gets its line, in task order, even when two tasks show the same value.
    m_task_lines.clear();
    for (int task = 0; task < 2 && m_board; ++task)
    {
        const PLAYING_BOARD::EXTRA_TASK extra = m_board->fGetTask(task);
        if (extra.value != 0)
            m_task_lines.push_back({LEVEL_PANEL_TEXTS::fTaskValueText(extra.type, extra.value), extra.type});
    }
    if (!m_panel_back || !m_panel_delete || !m_panel_ok)
    {
        m_panel_back = fMakeSprite("FinishPanel_back.png");
        m_panel_back->fSetHotSpot(KEL::KC_SPRITE::kCentre, 0.0f, 0.0f);
        m_panel_back->fSetXY(static_cast<float>(W / 2), static_cast<float>(H / 2 + kcLAYOUT.first_y));
        m_panel_ok = fMakeRoundButton("Ok_middle.png");
        m_panel_delete = fMakeRoundButton("Delete_middle.png");
        const float by = m_panel_back->fGetPosition().y, bh = m_panel_back->fGetHeight();
        m_panel_delete->fSetPosition(static_cast<float>(W / 2 + kcLAYOUT.delete_dx),
                                     by + bh / 2.0f - static_cast<float>(kcLAYOUT.delete_lift));
    }
    const float by = m_panel_back->fGetPosition().y, bh = m_panel_back->fGetHeight();
    m_panel_ok->fSetPosition(static_cast<float>(W / 2),
                             by + bh / 2.0f - static_cast<float>(kcLAYOUT.ok_lift));
    m_level_start_parts.fHold(m_panel_back);
    m_level_start_parts.fAdd(m_panel_ok);
    m_level_start_parts.fAdd(m_panel_delete);
    if (m_board)
    {
        m_board->fPlaceSlots(static_cast<float>(kcLAYOUT.slot_margin_x),
                             static_cast<float>(W - kcLAYOUT.slot_margin_x),
                             static_cast<float>(H - kcLAYOUT.slot_lift));
        m_special_target = m_board->fGetSpecialCount();
    }
}

void VAVADID_GAME_MANAGER::fMoveSidePanel()
{
    m_panel_shown = false;
    m_panel_slide.fUpdate(kcFRAME_TIME);
    if (m_board)
    {
        m_board->fUpdateFlyIn();
        m_board->fUpdateFlyOut();
    }
    m_screen_slide.fUpdate(kcFRAME_TIME);
    if (m_board)
        m_board->fSetPanelSlide(m_panel_slide.fGetValue(), m_screen_slide.fGetValue());
}

void VAVADID_GAME_MANAGER::fUpdateLevelStartPanel()
{
    const VAVADID_CONSTS* consts = VAVADID_CONSTS::fGetConsts();
    if (m_board)
    {
        m_board->fUpdateShowSpecial();
        m_board->fUpdatePanelEffects(kcFRAME_TIME);
    }
    if (m_panel_slide.fIsRunning() || m_screen_slide.fIsRunning() || (m_board && m_board->fIsFlying()))
    {
        fMoveSidePanel();
        return;
    }
    if (m_pending_state == SCREEN_LEVELS)
    {
        // Leaving the level: the wait the playing state asked for, then the tiles fly out and the side
        // panel slides away as at a level's end, and only then the screen changes.
        if (m_menu_slide.fIsRunning())
            m_menu_slide.fUpdate(kcFRAME_TIME);
        else if (m_panel_slide.fGetValue() > kcSLIDE_OFFSET)
        {
            m_panel_slide.fStart(m_panel_slide.fGetValue(), kcSLIDE_OFFSET, g_fade_in_out_time);
            m_screen_slide.fStart(m_board ? m_board->fGetPanelSlideOffset() : 0.0f, 300.0f,
                                  g_fade_in_out_time);
            if (m_board)
                m_board->fStartFlyOut();
        }
        else
            fChangeScreen();
        return;
    }
    if (!m_panel_back || !m_panel_ok)
        return; // no panel built: nothing to show or confirm
    if (!m_panel_shown)
    {
        m_panel_shown = true;
        m_menu_slide.fStart(m_panel_back->fGetPosition().y, static_cast<float>(fHeight() / 2),
                            g_fade_in_out_time);
        m_black_fade.fStart(m_dark_mask.get(), g_fade_in_out_time, true);
        return;
    }
    const SLIDING_PANEL::PHASE phase = m_level_start_parts.fStep(m_menu_slide);
    if (phase == SLIDING_PANEL::SLIDING)
        return;
    if (phase == SLIDING_PANEL::CLOSED)
    {
        fChangeScreen();
        return;
    }
    if (m_tutorial_on && (m_tutorial_step == 0 || m_tutorial_step == 7))
        fTutorialStep();
    const bool confirmed = SLIDING_PANEL::fConfirmed(m_panel_ok.get());
    // A key that answers a box shown over the panel does not confirm the panel too.
    const bool boxAsking = m_general_box && m_general_box->fIsShown();
    if (m_tutorial_text_slide.fIsRunning() || boxAsking || !confirmed)
        return;
    if (m_board)
        m_board->fPrepareToPlay(m_profile && m_profile->DoTilesShadowing, consts->ability_tip_lvl3);
    fHideTutorialText();
    fPlay("button_click.ogg");
    if (m_profile)
        m_profile->fSavePlayer(m_players_file);
    m_black_fade.fStart(m_dark_mask.get(), g_fade_in_out_time, false);
    m_menu_slide.fStart(m_panel_back->fGetPosition().y, kcSLIDE_OFFSET, g_fade_in_out_time);
    m_pending_state = SCREEN_PLAYING;
}

void VAVADID_GAME_MANAGER::fDrawLevelStartPanel()
{
    if (!m_panel_shown || !m_panel_back)
        return;
    const VAVADID_CONSTS* consts = VAVADID_CONSTS::fGetConsts();
    const auto& texts = m_strings.m_texts;
    const int x0 = static_cast<int>(m_panel_back->fGetPosition().x) + kcLAYOUT.column_dx;
    int y = static_cast<int>(m_panel_back->fGetPosition().y - m_panel_back->fGetHeight() / 3.0f);
    if (m_dark_mask)
        m_dark_mask->fDraw();
    m_panel_back->fDraw();
    if (m_font_big)
    {
        m_font_big->fSetAlign(0);
        m_font_big->fSetColor(KEL::KC_COLOR(consts->w_title));
        m_font_big->fPrintWide(x0, y - kcLAYOUT.title_lift, L"%ls",
                               texts[LOCALISED_TEXTS::TEXT_LEVEL_START].c_str());
    }
    y += kcLAYOUT.special_drop;
    KEL::KC_FONT* font = m_font_regular.get();
    auto print = [font, x0](int line_y, const std::wstring& text)
    {
        if (font)
            LEVEL_PANEL_TEXTS::fPrintFitted(*font, x0, line_y, text, kcLINE_ROOM);
    };
    if (font)
    {
        font->fSetColor(KEL::KC_COLOR(consts->text));
        font->fSetAlign(0);
    }
    print(y, LEVEL_PANEL_TEXTS::fFill(texts[LOCALISED_TEXTS::TEXT_TASK_SPECIAL], L"%i",
                                      std::to_wstring(m_special_target)));
    fDrawIcon(m_star.get(), x0 + kcLAYOUT.star_dx, y);
    fDrawIcon(m_icon_special.get(), x0 + kcLAYOUT.icon_dx, y);
    for (const TASK_LINE& line : m_task_lines)
    {
        y += kcLAYOUT.line_step;
        fDrawIcon(m_star.get(), x0 + kcLAYOUT.star_dx, y);
        switch (line.type)
        {
        case LEVEL_PANEL_TEXTS::TASK_MONEY:
            print(y, LEVEL_PANEL_TEXTS::fFill(texts[LOCALISED_TEXTS::TEXT_TASK_MONEY], L"%s", line.text));
            if (m_icon_money)
                m_icon_money->fSetColor(KEL::KC_COLOR(consts->text));
            fDrawIcon(m_icon_money.get(), x0 + kcLAYOUT.icon_dx, y);
            break;
        case LEVEL_PANEL_TEXTS::TASK_MOVES:
            print(y, LEVEL_PANEL_TEXTS::fFill(texts[LOCALISED_TEXTS::TEXT_TASK_MOVES], L"%s", line.text));
            fDrawIcon(m_icon_step.get(), x0 + kcLAYOUT.icon_dx, y);
            break;
        case LEVEL_PANEL_TEXTS::TASK_TIME:
            print(y, LEVEL_PANEL_TEXTS::fFill(texts[LOCALISED_TEXTS::TEXT_TASK_TIME], L"%s", line.text));
            fDrawIcon(m_icon_time.get(), x0 + kcLAYOUT.icon_dx, y);
            break;
        default:
            break; // a task of no known type: its star only
        }
    }
    if (m_panel_ok)
        m_panel_ok->fDraw();
    if (font)
        font->fSetColor(KEL::KC_COLOR(consts->money));
}
