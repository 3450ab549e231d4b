// The level end panel, kept minimal until it shows stars and scores: the
// level counts as won with one star and opens the next one, and Enter goes on
// to the levels screen (to the packs screen after a pack's last level).
#include "game/screens/vavadid_game_manager.h"

#include "game/data/player_profile.h"

void VAVADID_GAME_MANAGER::fBuildLevelEndPanel()
{
    if (m_profile && m_pack >= 1 && m_pack <= PACK_COUNT && m_level >= 1 && m_level <= LEVELS_PER_PACK)
    {
        auto& levels = m_profile->levels[static_cast<size_t>(m_pack - 1)];
        int32_t& stars = levels[static_cast<size_t>(m_level - 1)];
        if (stars < 1)
            stars = 1;
        if (m_level < LEVELS_PER_PACK && levels[static_cast<size_t>(m_level)] == PLAYER_PROFILE::LEVEL_LOCKED)
            levels[static_cast<size_t>(m_level)] = 0;
        m_profile->fSavePlayer(m_players_file);
    }
    m_state = SCREEN_LEVEL_END;
}

void VAVADID_GAME_MANAGER::fUpdateLevelEndPanel()
{
    if (!fKeyReleased(13))
        return;
    m_pending_state = m_level >= LEVELS_PER_PACK ? SCREEN_PACKS : SCREEN_LEVELS;
    fChangeScreen();
}

void VAVADID_GAME_MANAGER::fDrawLevelEndPanel()
{
    fPrintCentred(m_font_bold, fHeight() / 2 - 100, m_strings.m_texts[LOCALISED_TEXTS::TEXT_LEVEL_END]);
    fPrintCentred(m_font_regular, fHeight() / 2 + 100,
                  m_strings.m_texts[LOCALISED_TEXTS::TEXT_CLICK_ANYWHERE]);
}
