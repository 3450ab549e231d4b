// The tutorial, not built yet: it never switches itself on.
#include "game/screens/vavadid_game_manager.h"

void VAVADID_GAME_MANAGER::fUpdateTutorial(bool) {}
void VAVADID_GAME_MANAGER::fDrawTutorial() {}
void VAVADID_GAME_MANAGER::fTutorialStep()
{
    ++m_tutorial_step;
}
void VAVADID_GAME_MANAGER::fHideTutorialText() {}
