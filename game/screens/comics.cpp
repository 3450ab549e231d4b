// The start and end comics, not built yet: Enter goes on to the packs screen.
#include "game/screens/vavadid_game_manager.h"

// The comics are entered through the screen change once the screen that starts them has slid away.
void VAVADID_GAME_MANAGER::fBuildStartComics()
{
    m_pending_state = SCREEN_START_COMICS;
}

void VAVADID_GAME_MANAGER::fBuildEndComics()
{
    m_pending_state = SCREEN_END_COMICS;
}

void VAVADID_GAME_MANAGER::fUpdateStartComics()
{
    if (!fKeyReleased(13))
        return;
    m_pending_state = SCREEN_PACKS;
    fChangeScreen();
}

void VAVADID_GAME_MANAGER::fDrawStartComics()
{
    fPrintCentred(m_font_regular, fHeight() / 2, m_strings.m_texts[LOCALISED_TEXTS::TEXT_START_COMICS]);
}

void VAVADID_GAME_MANAGER::fUpdateEndComics()
{
    fUpdateEndComicsParticles();
    if (!fKeyReleased(13))
        return;
    m_pending_state = SCREEN_PACKS;
    fChangeScreen();
}

void VAVADID_GAME_MANAGER::fDrawEndComics()
{
    fDrawEndComicsParticles();
    fPrintCentred(m_font_regular, fHeight() / 2, m_strings.m_texts[LOCALISED_TEXTS::TEXT_END_COMICS_PLAYER]);
}
