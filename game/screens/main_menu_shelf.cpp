// The main-menu shelf, not built yet: no buttons and no count-up, only the
// money and experience of the current player along the top.
#include "game/screens/vavadid_game_manager.h"

#include "game/data/player_profile.h"

void VAVADID_GAME_MANAGER::fBuildMainMenu() {}

void VAVADID_GAME_MANAGER::fUpdateShelf()
{
    m_counting_up = false;
}

void VAVADID_GAME_MANAGER::fDrawShelf()
{
    if (!m_profile)
        return;
    fPrintCentred(m_font_regular, 30,
                  L"Coins " + std::to_wstring(m_profile->money) + L"    XP " +
                      std::to_wstring(static_cast<int>(m_profile->XP)));
}

void VAVADID_GAME_MANAGER::fResetShelfButtons() {}

void VAVADID_GAME_MANAGER::fHighlightShelfButton(KEL::KC_SPRITE_BUTTON*) {}
