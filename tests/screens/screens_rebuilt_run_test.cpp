// Building the screens again frees what the last build made and leaves the
// game running on the new parts. The manager owns every sprite, button, font
// and box it builds, so a second build can neither lose the first one's parts
// (LeakSanitizer fails this test under scripts/sanitize) nor leave a panel
// moving a freed part (AddressSanitizer fails it).
#include <gtest/gtest.h>

#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "game/board/vavadid_chip.h"
#include "screen_run_fixture.h"

namespace
{
constexpr int kcSLIDE_TICKS = 40; // a slide of 0.4 s at 20 ms a tick, and a margin

class ScreensRebuiltRun : public SCREEN_RUN
{
  protected:
    void SetUp() override { fStartOnTheTitle(); }

    // Every screen and panel the loading builds, built once more.
    void fBuildEveryScreen()
    {
        m_manager->fRebuildScreens();
        m_manager->fBuildOptionsPanel();
        m_manager->fBuildHelpPanel();
    }

    // A panel opened over the title slides down with every part, and Escape slides it away.
    template <typename OPEN>
    void fOpenAndClose(OPEN open, const KEL::KC_SPRITE* sheet, const bool& open_flag,
                       const KEL::KC_SPRITE_BUTTON* part, const char* name)
    {
        const float partAbove = sheet->fGetPosition().y - part->fGetPosition().y;
        open();
        m_run.fRunTicks(kcSLIDE_TICKS);
        EXPECT_FLOAT_EQ(sheet->fGetPosition().y, static_cast<float>(m_manager->fHeight() / 2)) << name;
        EXPECT_FLOAT_EQ(sheet->fGetPosition().y - part->fGetPosition().y, partAbove) << name;
        m_run.fPressKey(m_run.fTick(), GAME_RUN::KEY_ESCAPE);
        m_run.fRunTicks(kcSLIDE_TICKS);
        EXPECT_FALSE(open_flag) << name;
        EXPECT_LT(sheet->fGetPosition().y, 0.0f) << name;
    }
};

TEST_F(ScreensRebuiltRun, EveryScreenBuiltTwiceRunsOnItsNewPartsAndKeepsNoneOfTheOld)
{
    for (int round = 0; round < 2; ++round)
        fBuildEveryScreen();
    m_run.fRunTicks(kcTITLE_SLIDE_TICKS);
    ASSERT_EQ(m_manager->m_state, SCREEN_TITLE);
    ASSERT_NE(m_manager->m_play_button, nullptr);
    ASSERT_EQ(m_manager->m_help_tiles.size(), 12u);

    fOpenAndClose([this] { m_manager->fOpenHelp(); }, m_manager->m_help_sheet.get(), m_manager->m_help_open,
                  m_manager->m_help_close.get(), "help");
    fOpenAndClose([this] { m_manager->fOpenOptions(); }, m_manager->m_options_back.get(),
                  m_manager->m_options_open, m_manager->m_options_ok.get(), "options");
    EXPECT_EQ(m_manager->m_state, SCREEN_TITLE);
}
} // namespace
