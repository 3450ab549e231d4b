// The trophies screen and the trophy checks, not built yet: the checks are
// counted (so the flow that runs them can be seen) and award nothing.
#include "game/screens/vavadid_game_manager.h"

void VAVADID_GAME_MANAGER::fBuildTrophiesScreen() {}

void VAVADID_GAME_MANAGER::fUpdateTrophies()
{
    fUpdateTitleParticles();
    if (fKeyReleased(27))
    {
        m_pending_state = SCREEN_PACKS;
        fChangeScreen();
    }
}

void VAVADID_GAME_MANAGER::fDrawTrophies()
{
    fPrintCentred(m_font_bold, fHeight() / 2, m_strings.m_texts[LOCALISED_TEXTS::TEXT_TROPHIES_NAME]);
}

void VAVADID_GAME_MANAGER::fCheckTrophy(int32_t step_result)
{
    ++m_trophy_checks;
    m_last_trophy_check = step_result;
}
