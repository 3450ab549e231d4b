/*
 * A board that only reacts to released keys and writes what it is playing. Each fStep reads the
 * global input: Enter first records a one-star win in the manager's profile and then reports the
 * board empty, Escape and R report a menu choice. fDraw centres the level file name and a hint
 * line on the manager's screen.
 */
#include "harness/placeholder_board.h"

#include "engine/core/kc_input.h"
#include "engine/render/kc_font.h"
#include "engine/service/kc_game.h"
#include "game/data/player_profile.h"
#include "game/screens/vavadid_game_manager.h"

namespace
{
constexpr int kcVK_RETURN = 13;
constexpr int kcVK_ESCAPE = 27;
constexpr int kcVK_R = 'R';

// With no global input this is false, so fStep returns NONE.
bool fReleased(int code)
{
    return kcGAME_INPUT && kcGAME_INPUT->fIsReleased(code);
}
} // namespace

// The checks run in this order, and the first released key wins. A key that is only held does
// nothing.
int32_t PLACEHOLDER_BOARD::fStep()
{
    if (fReleased(kcVK_RETURN))
    {
        fSettleOneStarWin();
        return BOARD_EMPTY;
    }
    if (fReleased(kcVK_ESCAPE))
        return MENU_MAIN_MENU;
    if (fReleased(kcVK_R))
        return MENU_REPLAY;
    return NONE;
}

void PLACEHOLDER_BOARD::fSettleOneStarWin()
{
    // The board settles a won level's stars in the profile; this one wins every level with one star.
    VAVADID_GAME_MANAGER* manager = g_game_manager;
    PLAYER_PROFILE* profile = manager ? manager->m_profile.get() : nullptr;
    // Pack and level are 1-based and are checked against the manager's counts before they index
    // the profile's table.
    if (!profile || manager->m_pack < 1 || manager->m_pack > VAVADID_GAME_MANAGER::PACK_COUNT ||
        manager->m_level < 1 || manager->m_level > VAVADID_GAME_MANAGER::LEVELS_PER_PACK)
        return;
    int32_t& stars =
        profile->levels[static_cast<size_t>(manager->m_pack - 1)][static_cast<size_t>(manager->m_level - 1)];
    // Only stars below 1 are raised. XP gains 1 minus the stars, with a negative value taken as 0:
    // -1 or 0 each add 1 XP. A level already at 2 stars keeps them and gains nothing, but the
    // profile is saved either way.
    if (stars < 1)
    {
        profile->XP += static_cast<float>(1 - (stars < 0 ? 0 : stars));
        stars = 1;
    }
    profile->fSavePlayer();
}

// Only the name is kept, for fDraw; loading cannot fail here.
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
    // The bold name is drawn 40 pixels above the middle and the hint 20 below it: at a height of
    // 768 they fall at 344 and 404.
    int y = manager->fHeight() / 2 - 40;
    manager->fPrintCentred(manager->m_font_bold.get(), y, LOCALISED_TEXTS::fToWide(m_level_file.c_str()));
    manager->fPrintCentred(manager->m_font_regular.get(), y + 60,
                           L"The board is not built yet: Enter wins the level, Escape leaves, R replays");
}
