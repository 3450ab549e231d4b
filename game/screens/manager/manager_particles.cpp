// The manager's two lists of screen particles: the menu screens' and the end comics'.
#include "game/screens/vavadid_game_manager.h"

void VAVADID_GAME_MANAGER::fLoadTitleParticles()
{
    // Both lists load from the same game sources, each from its own section.
    m_title_particles.fLoad(SCREEN_PARTICLES::TITLE_SECTION, SCREEN_PARTICLES::fGameSources());
}

void VAVADID_GAME_MANAGER::fLoadEndComicsParticles()
{
    m_end_comics_particles.fLoad(SCREEN_PARTICLES::END_COMICS_SECTION, SCREEN_PARTICLES::fGameSources());
}

// Updating and drawing pass straight through to each list, so the title and end-comics particles
// run independently.
void VAVADID_GAME_MANAGER::fUpdateTitleParticles()
{
    m_title_particles.fUpdate();
}
void VAVADID_GAME_MANAGER::fUpdateEndComicsParticles()
{
    m_end_comics_particles.fUpdate();
}
void VAVADID_GAME_MANAGER::fDrawTitleParticles()
{
    m_title_particles.fDraw();
}
void VAVADID_GAME_MANAGER::fDrawEndComicsParticles()
{
    m_end_comics_particles.fDraw();
}
