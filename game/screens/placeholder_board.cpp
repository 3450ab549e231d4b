/*
 * A board with no tiles. Each step maps a released key to a step result, loading a level only
 * remembers its file name and reports success, and drawing prints that name and the key help with
 * the global manager's fonts.
 */
#include "game/screens/placeholder_board.h"

#include "engine/service/kc_game.h"
#include "engine/core/kc_input.h"
#include "engine/render/kc_font.h"
#include "game/screens/vavadid_game_manager.h"

namespace
{
constexpr int kcVK_RETURN = 13;
constexpr int kcVK_ESCAPE = 27;
constexpr int kcVK_R = 'R';

bool fReleased(int code)
{
    // With no input service, no key counts as released.
    return kcGAME_INPUT && kcGAME_INPUT->fIsReleased(code);
}
} // namespace

int32_t PLACEHOLDER_BOARD::fStep()
{
    if (fReleased(kcVK_RETURN))
        return BOARD_EMPTY;
    if (fReleased(kcVK_ESCAPE))
        return MENU_MAIN_MENU;
    if (fReleased(kcVK_R))
        return MENU_REPLAY;
    return NONE;
}

bool PLACEHOLDER_BOARD::fLoadAndStartLevel(const std::string& level_file)
{
    m_level_file = level_file;
    return true;
}

void PLACEHOLDER_BOARD::fDraw(bool)
{
    VAVADID_GAME_MANAGER* manager = g_game_manager;
    if (!manager || !manager->m_font_bold)
        return;
    int y = manager->fHeight() / 2 - 40;
    manager->fPrintCentred(manager->m_font_bold, y, LOCALISED_TEXTS::fToWide(m_level_file.c_str()));
    manager->fPrintCentred(manager->m_font_regular, y + 60,
                           L"The board is not built yet: Enter wins the level, Escape leaves, R replays");
}
