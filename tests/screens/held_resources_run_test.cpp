// What the screens keep loaded while the game runs: the levels screen holds
// one pack's room however many packs were visited, a level's file is not
// kept once its board is dealt, and the page labels of the levels and
// trophies screens read the page shown (they are made when the page changes,
// not every frame).
#include <gtest/gtest.h>

#include <string>

#include "engine/render/kc_render_device.h"
#include "engine/resources/kc_resource_loader.h"
#include "engine/resources/ks_resource.h"
#include "engine/service/kc_game.h"
#include "game/data/player_profile.h"
#include "game/screens/field_board.h"
#include "game/screens/level_choice.h"
#include "game/screens/localised_texts.h"
#include "harness/game_run.h"
#include "screen_run_fixture.h"

namespace
{
constexpr int kcSLIDE_TICKS = 30;
constexpr int kcVISITS = 3;

class HeldResourcesRun : public SCREEN_RUN
{
  protected:
    void SetUp() override
    {
        SCREEN_RUN::SetUp();
        if (HasFatalFailure())
            return;
        fReturningPlayer();
        m_profile->tutorial_show = false;
        m_profile->pack_open.fill(1);
    }
    // The pack's levels as the packs screen opens them.
    void fEnterLevelsOf(int32_t pack)
    {
        fInPack(pack);
        fEnterScreen(SCREEN_PACKS, SCREEN_LEVELS);
        m_run.fRunTicks(kcSLIDE_TICKS);
    }
    static bool fIsLoaded(const std::string& name)
    {
        const KEL::KS_RESOURCE* record = kcGAME_RESOURCE_LOADER->fResolveName(name);
        return record && KEL::KS_RESOURCE::fIsLoaded(record);
    }
    static int fRoomsLoaded()
    {
        int loaded = 0;
        for (int32_t pack = 1; pack <= PLAYER_PROFILE::PACK_COUNT; ++pack)
            loaded += fIsLoaded(LEVEL_CHOICE::fRoomPicture(pack)) ? 1 : 0;
        return loaded;
    }
    std::wstring fPageText(int page) const
    {
        return m_manager->m_strings.m_texts[LOCALISED_TEXTS::TEXT_PAGE] + L" " + std::to_wstring(page) +
               L"/2";
    }
};

// A room is a whole screen of pixels: the one of the pack left goes, and coming back to a pack
// finds the renderer holding what it held the first time.
TEST_F(HeldResourcesRun, TheLevelsScreenHoldsOnePacksRoomHoweverManyPacksWereVisited)
{
    fEnterLevelsOf(1);
    ASSERT_EQ(m_manager->m_state, SCREEN_LEVELS);
    ASSERT_TRUE(fIsLoaded(LEVEL_CHOICE::fRoomPicture(1)));
    const int textures = kcGAME_RENDERER->fGetTextureCount();
    const int64_t bytes = kcGAME_RENDERER->fGetTextureBytes();
    for (int visit = 0; visit < kcVISITS; ++visit)
    {
        SCOPED_TRACE("visit " + std::to_string(visit + 1));
        for (int32_t pack = 2; pack <= PLAYER_PROFILE::PACK_COUNT; ++pack)
        {
            fEnterLevelsOf(pack);
            EXPECT_TRUE(fIsLoaded(LEVEL_CHOICE::fRoomPicture(pack))) << "pack " << pack;
            EXPECT_EQ(fRoomsLoaded(), 1) << "pack " << pack;
        }
        fEnterLevelsOf(1);
        EXPECT_EQ(fRoomsLoaded(), 1);
        EXPECT_EQ(kcGAME_RENDERER->fGetTextureCount(), textures);
        EXPECT_EQ(kcGAME_RENDERER->fGetTextureBytes(), bytes);
    }
    // The same pack again keeps its room: nothing is decoded anew.
    const KEL::KC_TEXTURE* room = m_manager->m_room_background->fGetTexture();
    fEnterLevelsOf(1);
    EXPECT_EQ(m_manager->m_room_background->fGetTexture(), room);
    m_run.fScreenshotAt(m_run.fTick(), "held_levels_room");
    m_run.fRunTicks(1);
}

// The board reads its level file into its own tiles: the parsed file is not kept, one for every
// level played, and a level started again reads it again.
TEST_F(HeldResourcesRun, ALevelsFileIsNotKeptOnceItsBoardIsDealt)
{
    m_run.fSetBoardFactory([] { return std::make_unique<FIELD_BOARD>(); });
    fEnterLevelsOf(1);
    ASSERT_EQ(m_manager->m_state, SCREEN_LEVELS);
    for (int32_t level = 1; level <= kcVISITS; ++level)
    {
        SCOPED_TRACE("level " + std::to_string(level));
        fAtLevel(1, level);
        m_manager->fStartLevel();
        FIELD_BOARD* board = dynamic_cast<FIELD_BOARD*>(m_manager->m_board.get());
        ASSERT_NE(board, nullptr);
        EXPECT_FALSE(board->fGetField().m_tiles.empty()) << "the level was not dealt";
        for (int32_t read = 1; read <= level; ++read)
            EXPECT_FALSE(fIsLoaded(VAVADID_GAME_MANAGER::fLevelFileName(1, read))) << "level file " << read;
        fDropBoard();
    }
}

TEST_F(HeldResourcesRun, ThePageLabelsReadThePageShown)
{
    fEnterLevelsOf(1);
    EXPECT_EQ(m_manager->m_page_text, fPageText(1));
    m_run.fClickButton(m_run.fTick(), m_manager->m_page_button);
    m_run.fRunTicks(kcSLIDE_TICKS);
    ASSERT_EQ(m_manager->m_page, 2);
    EXPECT_EQ(m_manager->m_page_text, fPageText(2));
    // A pack whose open levels reach the second page opens on it.
    m_profile->levels[2].fill(PLAYER_PROFILE::LEVEL_LOCKED);
    for (size_t level = 0; level < 12; ++level)
        m_profile->levels[2][level] = 1;
    fEnterLevelsOf(3);
    ASSERT_EQ(m_manager->m_page, 2);
    EXPECT_EQ(m_manager->m_page_text, fPageText(2));

    m_manager->fBuildTrophiesScreen();
    EXPECT_EQ(m_manager->m_trophies_page_text, fPageText(1));
    m_manager->fSetTrophiesPage(2);
    EXPECT_EQ(m_manager->m_trophies_page, 2);
    EXPECT_EQ(m_manager->m_trophies_page_text, fPageText(2));
}
} // namespace
