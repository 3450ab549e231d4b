// The help panel in the running game: it slides down with its sample tiles,
// its four pages turn with the arrows (each arrow only where the page offers
// it), Escape closes it without changing the page, the page survives
// reopening, and a key released as the closing slide ends cannot start the
// shared slide again.
#include <gtest/gtest.h>

#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "game/board/tile_set.h"
#include "game/board/vavadid_chip.h"
#include "screen_run_fixture.h"

namespace
{
constexpr int kcSLIDE_TICKS = 40; // a slide of 0.4 s at 20 ms a tick, and a margin

class HelpPanelRun : public SCREEN_RUN
{
  protected:
    void SetUp() override { fStartOnTheTitle(); }
    KEL::KC_SPRITE* m_sheet() const { return m_manager->m_help_sheet.get(); }
    float fFirstTileAboveSheet() const
    {
        return m_sheet()->fGetPosition().y - m_manager->m_help_tiles[0]->fGetPosition().y;
    }
};

TEST_F(HelpPanelRun, TheFourPagesTurnWithTheArrowsThatEachPageOffers)
{
    ASSERT_EQ(m_manager->m_help_tiles.size(), 12u);
    ASSERT_EQ(m_manager->m_help_pictures.size(), 13u);
    const float tileOffset = fFirstTileAboveSheet();
    EXPECT_FLOAT_EQ(tileOffset, 2.0f * static_cast<float>(TILE_SET::fMetrics().sizeY));
    m_manager->fOpenHelp();
    m_run.fRunTicks(kcSLIDE_TICKS / 4);
    ASSERT_TRUE(m_manager->m_menu_slide.fIsRunning());
    EXPECT_FLOAT_EQ(fFirstTileAboveSheet(), tileOffset) << "the tiles move with the sheet";
    m_run.fRunTicks(kcSLIDE_TICKS);
    EXPECT_FLOAT_EQ(fFirstTileAboveSheet(), tileOffset);
    EXPECT_EQ(m_manager->m_help_page, 1);
    EXPECT_EQ(m_manager->m_help_lines.size(), 3u);

    fClick(m_manager->m_help_prev.get()); // page 1 has no left arrow
    EXPECT_EQ(m_manager->m_help_page, 1);
    m_run.fScreenshotAt(m_run.fTick(), "help_page1");
    m_run.fRunTicks(1);
    const size_t lines[] = {3, 3, 4, 2};
    for (int page = 2; page <= 4; ++page)
    {
        fClick(m_manager->m_help_next.get());
        ASSERT_EQ(m_manager->m_help_page, page);
        EXPECT_EQ(m_manager->m_help_lines.size(), lines[page - 1]);
        m_run.fScreenshotAt(m_run.fTick(), "help_page" + std::to_string(page));
        m_run.fRunTicks(1);
    }
    EXPECT_EQ(m_manager->m_help_lines.back(),
              L"Your shuffle waits in the lower right corner:\nwhen its ring is full, "
              L"it deals the tiles anew.");
    fClick(m_manager->m_help_next.get()); // page 4 has no right arrow
    EXPECT_EQ(m_manager->m_help_page, 4);
    fClick(m_manager->m_help_prev.get());
    EXPECT_EQ(m_manager->m_help_page, 3);
    for (const std::wstring& line : m_manager->m_help_lines)
        EXPECT_NE(line, L"not found");
}

TEST_F(HelpPanelRun, EscapeClosesWithoutChangingThePageAndReopeningKeepsIt)
{
    fOpenHelpPanel();
    fClick(m_manager->m_help_next.get());
    fClick(m_manager->m_help_next.get());
    ASSERT_EQ(m_manager->m_help_page, 3);
    m_run.fPressKey(m_run.fTick(), GAME_RUN::KEY_ESCAPE);
    ASSERT_TRUE(m_run.fRunUntil([this] { return !m_manager->m_help_open; }, kcSLIDE_TICKS * 2));
    EXPECT_LT(m_sheet()->fGetPosition().y, 0.0f);
    EXPECT_EQ(m_manager->m_help_page, 3);
    EXPECT_EQ(m_run.fState(), SCREEN_TITLE);
    m_run.fScreenshotAt(m_run.fTick(), "help_closed");
    m_run.fRunTicks(1);
    fOpenHelpPanel();
    EXPECT_EQ(m_manager->m_help_page, 3);
    // The Ok button closes it as well.
    fClick(m_manager->m_help_close.get());
    ASSERT_TRUE(m_run.fRunUntil([this] { return !m_manager->m_help_open; }, kcSLIDE_TICKS * 2));
    // Only a new build returns to the first page.
    m_manager->fBuildHelpPanel();
    EXPECT_EQ(m_manager->m_help_page, 1);
}

TEST_F(HelpPanelRun, AKeyReleasedAsTheClosingSlideEndsLeavesTheSharedSlideAlone)
{
    fOpenHelpPanel();
    m_run.fPressKey(m_run.fTick(), GAME_RUN::KEY_ESCAPE);
    m_run.fRunTicks(3);
    ASSERT_TRUE(m_manager->m_menu_slide.fIsRunning());
    m_run.fKeyDown(m_run.fTick(), GAME_RUN::KEY_RETURN);
    ASSERT_TRUE(m_run.fRunUntil([this] { return !m_manager->m_menu_slide.fIsRunning(); }, kcSLIDE_TICKS * 2));
    ASSERT_TRUE(m_manager->m_help_open) << "the panel closes on the update after its slide";
    m_run.fKeyUp(m_run.fTick(), GAME_RUN::KEY_RETURN);
    m_run.fRunTicks(1);
    EXPECT_FALSE(m_manager->m_help_open);
    EXPECT_FALSE(m_manager->m_menu_slide.fIsRunning()) << "the menus' slide is not started by a closed panel";
}
} // namespace
