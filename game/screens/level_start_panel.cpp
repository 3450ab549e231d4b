// The level start panel, kept minimal until it shows the level's tasks:
// Enter starts play. When a level is being left (the pending state is the
// levels screen) it waits for the menu slide and then applies the change.
#include "game/screens/vavadid_game_manager.h"

#include "engine/core/kc_timer.h"

void VAVADID_GAME_MANAGER::fBuildLevelStartPanel()
{
    m_panel_shown = true;
}

void VAVADID_GAME_MANAGER::fUpdateLevelStartPanel()
{
    if (m_pending_state == SCREEN_LEVELS)
    {
        m_menu_slide.fUpdate(kcFRAME_TIME);
        if (!m_menu_slide.fIsRunning())
            fChangeScreen();
        return;
    }
    if (m_general_box && m_general_box->fIsShown())
        return;
    if (fKeyReleased(13))
    {
        m_pending_state = SCREEN_PLAYING;
        fChangeScreen();
    }
}

void VAVADID_GAME_MANAGER::fDrawLevelStartPanel()
{
    if (m_pending_state == SCREEN_LEVELS)
        return;
    fPrintCentred(m_font_bold, fHeight() / 2 - 100, m_strings.m_texts[LOCALISED_TEXTS::TEXT_LEVEL_START]);
    fPrintCentred(m_font_regular, fHeight() / 2 + 100, L"Enter: start");
}
