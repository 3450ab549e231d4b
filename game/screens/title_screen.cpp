// The title screen, kept minimal until it gets its own panel and buttons:
// the title picture with the menu particles, a welcome to the current player,
// Enter to play (to the packs screen) and Escape to quit the game.
#include "game/screens/vavadid_game_manager.h"

#include "engine/service/kc_game.h"
#include "engine/core/kc_input.h"
#include "engine/render/kc_sprite.h"
#include "game/data/player_profile.h"

namespace
{
constexpr int kcVK_RETURN = 13;
constexpr int kcVK_ESCAPE = 27;
} // namespace

bool VAVADID_GAME_MANAGER::fKeyReleased(int code)
{
    return kcGAME_INPUT && kcGAME_INPUT->fIsReleased(code);
}

void VAVADID_GAME_MANAGER::fBuildTitleScreen()
{
    delete m_title_background;
    m_title_background = fMakeCentredSprite("title_screen.jpg");
    fLoadTitleParticles();
}

int32_t VAVADID_GAME_MANAGER::fUpdateTitle()
{
    fUpdateTitleParticles();
    if (fKeyReleased(kcVK_ESCAPE))
        return UPDATE_QUIT;
    if (fKeyReleased(kcVK_RETURN))
    {
        m_pending_state = SCREEN_PACKS;
        fChangeScreen();
    }
    return 0;
}

void VAVADID_GAME_MANAGER::fDrawTitle()
{
    if (m_title_background)
        m_title_background->fDraw();
    fDrawTitleParticles();
    std::wstring welcome = m_strings.m_texts[LOCALISED_TEXTS::TEXT_WELCOME];
    if (m_profile && !m_profile->name.empty())
        welcome += L" " + m_profile->name;
    fPrintCentred(m_font_bold, fHeight() / 2 - 60, welcome);
    fPrintCentred(m_font_regular, fHeight() / 2 + 20, L"Enter: play    Escape: quit");
}
