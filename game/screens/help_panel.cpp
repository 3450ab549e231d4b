// The help panel, not built yet: an opened panel closes with Escape or Enter.
#include "game/screens/vavadid_game_manager.h"

void VAVADID_GAME_MANAGER::fBuildHelpPanel() {}

void VAVADID_GAME_MANAGER::fUpdateHelp()
{
    if (fKeyReleased(27) || fKeyReleased(13))
        m_help_open = false;
}

void VAVADID_GAME_MANAGER::fDrawHelp()
{
    if (m_help_open)
        fPrintCentred(m_font_bold, fHeight() / 2, m_strings.m_texts[LOCALISED_TEXTS::TEXT_HELP]);
}
