// The change-player screen, not built yet: it only returns to the title.
#include "game/screens/vavadid_game_manager.h"

void VAVADID_GAME_MANAGER::fBuildChangePlayerScreen() {}

void VAVADID_GAME_MANAGER::fUpdateChangePlayer()
{
    if (fKeyReleased(13) || fKeyReleased(27))
        m_state = SCREEN_TITLE;
}

void VAVADID_GAME_MANAGER::fDrawChangePlayer()
{
    fPrintCentred(m_font_bold, fHeight() / 2, m_strings.m_texts[LOCALISED_TEXTS::TEXT_CHANGE_PLAYER]);
}
