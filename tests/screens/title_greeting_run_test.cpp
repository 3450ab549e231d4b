// The title's greeting names the player inside its panel, however long the
// name a hand-edited players file holds; the name itself stays as it is.
#include "screen_run_fixture.h"

namespace
{
constexpr size_t kcLONG_NAME = 1000000;

// Pixels of the name's line, beside the panel, that differ between two pictures.
int fChangedBesideThePanel(const GAME_RUN& run, const VAVADID_GAME_MANAGER& manager,
                           const std::string& before, const std::string& after)
{
    const KEL::KC_SPRITE& panel = *manager.m_title_panel;
    const int left = static_cast<int>(panel.fGetPosition().x - panel.fGetWidth() / 2.0f);
    const int right = static_cast<int>(panel.fGetPosition().x + panel.fGetWidth() / 2.0f);
    const int top = static_cast<int>(panel.fGetPosition().y) - 80;
    int changed = 0;
    for (int y = top; y < top + 60; ++y)
        for (int x = 0; x < manager.fWidth(); ++x)
            if ((x < left || x >= right) &&
                run.fScreenshotPixel(before, x, y) != run.fScreenshotPixel(after, x, y))
                ++changed;
    return changed;
}

class TitleGreetingRun : public SCREEN_RUN
{
  protected:
    void SetUp() override {}
};

TEST_F(TitleGreetingRun, AMillionCharacterNameIsCutToThePanelAndKeptWhole)
{
    const std::string name(kcLONG_NAME, 'W');
    fStartOnTheTitle(GAME_RUN::OPTIONS::fAtHome(
        fHomeWithPlayersFile("long_name", "<lastplayer lpname='Ann'/><player name='Ann'/><player name='" +
                                              name + "' seen_start_comics='true'/>")));
    fInAWindow();
    m_run.fScreenshotAt(m_run.fTick(), "title_short_name");
    m_run.fRunTicks(1);
    ASSERT_EQ(m_profile->fLoadPlayer(std::wstring(name.begin(), name.end()), m_run.fPlayersFile()), 1);
    m_run.fScreenshotAt(m_run.fTick(), "title_long_name");
    m_run.fRunTicks(1);
    EXPECT_LT(fChangedBesideThePanel(m_run, *m_manager, "title_short_name", "title_long_name"), 50)
        << "the name runs out of its panel";
    EXPECT_EQ(m_profile->name.size(), kcLONG_NAME) << "the name itself is kept";
    // Saved, the name would stand twice (the player's and the last player's): past the bound the next
    // start reads, so the save keeps the old file, and the name in it, whole.
    const std::string before = TEST_SUPPORT::fReadFile(m_run.fPlayersFile());
    EXPECT_EQ(m_profile->fSavePlayer(), -1);
    EXPECT_EQ(TEST_SUPPORT::fReadFile(m_run.fPlayersFile()), before);
    EXPECT_NE(before.find(name), std::string::npos);
}
} // namespace
