// The options panel, not built yet: the player's settings are applied (the
// volumes), and an opened panel closes with Escape or Enter.
#include "game/screens/vavadid_game_manager.h"

#include "game/data/game_globals.h"
#include "game/data/music_player.h"
#include "game/data/player_profile.h"
#include "game/data/sound_table.h"

void VAVADID_GAME_MANAGER::fBuildOptionsPanel() {}

void VAVADID_GAME_MANAGER::fApplySettings()
{
    m_side_bars = false;
    m_top_bottom_bars = false;
    if (!m_profile)
        return;
    if (g_sound_table)
        g_sound_table->fSetVolume(m_profile->sound_volume);
    if (g_music_player)
        g_music_player->fSetVolume(m_profile->music_volume);
}

void VAVADID_GAME_MANAGER::fUpdateOptions()
{
    if (fKeyReleased(27) || fKeyReleased(13))
        m_options_open = false;
}

void VAVADID_GAME_MANAGER::fDrawOptions()
{
    if (m_options_open)
        fPrintCentred(m_font_bold, fHeight() / 2, m_strings.m_texts[LOCALISED_TEXTS::TEXT_OPTIONS]);
}
