// The packs screen, kept minimal until it gets its pack buttons: keys 1 to 6
// (or Enter for the current pack) open a pack's levels, Escape returns to the title.
#include "game/screens/vavadid_game_manager.h"

#include "engine/render/kc_sprite.h"

namespace
{
constexpr int kcVK_RETURN = 13;
constexpr int kcVK_ESCAPE = 27;
} // namespace

void VAVADID_GAME_MANAGER::fBuildPacksScreens()
{
    fBuildLevelButtons();
}

void VAVADID_GAME_MANAGER::fUpdatePackRanks(int32_t) {}

void VAVADID_GAME_MANAGER::fUpdatePacks()
{
    fUpdateTitleParticles();
    for (int pack = 1; pack <= PACK_COUNT; ++pack)
        if (fKeyReleased('0' + pack))
        {
            m_pack = pack;
            m_pending_state = SCREEN_LEVELS;
            fChangeScreen();
            return;
        }
    if (fKeyReleased(kcVK_RETURN))
    {
        m_pending_state = SCREEN_LEVELS;
        fChangeScreen();
    }
    else if (fKeyReleased(kcVK_ESCAPE))
    {
        m_pending_state = SCREEN_TITLE;
        fChangeScreen();
    }
}

void VAVADID_GAME_MANAGER::fDrawPacks()
{
    int y = fHeight() / 2 - 120;
    for (const char* key : LOCALISED_TEXTS::PACK_KEYS)
    {
        fPrintCentred(m_font_bold, y, m_strings.m_pack_names[key]);
        y += 45;
    }
    fPrintCentred(m_font_regular, y + 20, L"1 to 6 or Enter: open a pack    Escape: back");
}
