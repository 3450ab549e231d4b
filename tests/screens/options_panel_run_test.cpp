// The options panel in the running game: it slides in, a volume knob dragged
// with the mouse is heard at once and stored when the panel closes, Escape
// stores everything as Ok does, the tile set's carousel and its safe reading
// of a stored set, a new set during a level, and the credits sheet.
#include <gtest/gtest.h>

#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "engine/render/kc_sprite_toggle.h"
#include "game/data/player_profile.h"
#include "game/screens/game_slider.h"
#include "screen_run_fixture.h"
#include "screens/scripted_board.h"

namespace
{
// The bands of rows from first_row down to last_row whose pixels between the columns hold ink
// (a dark pixel), each band a printed line; a line that touches its neighbour merges with it.
int fInkBands(const std::vector<uint32_t>& pixels, int width, int first_row, int last_row, int left,
              int right)
{
    int bands = 0;
    bool in_band = false;
    for (int y = first_row; y <= last_row; ++y)
    {
        bool ink = false;
        for (int x = left; x <= right && !ink; ++x)
        {
            const uint32_t p =
                pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            ink = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 300;
        }
        bands += ink && !in_band ? 1 : 0;
        in_band = ink;
    }
    return bands;
}

class OptionsPanelRun : public SCREEN_RUN
{
  protected:
    void SetUp() override
    {
        SCREEN_RUN::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(m_manager->m_options_back.get(), nullptr);
        fInAWindow();
    }

    void fCloseWith(int key)
    {
        m_run.fPressKey(m_run.fTick(), key);
        ASSERT_TRUE(m_run.fRunUntil([this] { return !m_manager->m_options_open; }, kcPANEL_SLIDE_TICKS));
    }

    void fClickToggle(KEL::KC_SPRITE_TOGGLE* toggle)
    {
        const KEL::KC_VECTOR2 at = toggle->fGetPosition();
        m_run.fClick(m_run.fTick(), static_cast<int>(at.x), static_cast<int>(at.y));
        m_run.fRunTicks(4);
    }

    // The profile as the players file holds it now.
    PLAYER_PROFILE fSaved() const { return PLAYER_PROFILE(m_run.fPlayersFile(), m_profile->name); }
};

TEST_F(OptionsPanelRun, ADraggedVolumeKnobIsStoredWhenThePanelCloses)
{
    m_profile->sound_volume = 0.5f;
    m_profile->music_volume = 0.5f;
    m_manager->fApplySettings();
    fOpenOptionsPanel();
    EXPECT_EQ(m_manager->m_dark_mask->fGetColor(0) >> 24, 255u) << "the screen under the panel darkened";
    m_run.fScreenshotAt(m_run.fTick(), "options");
    m_run.fRunTicks(1);

    GAME_SLIDER* slider = m_manager->m_sound_slider.get();
    const int knobX = static_cast<int>(slider->fGetKnobX()), knobY = static_cast<int>(slider->fGetY());
    const int barRight = static_cast<int>(slider->fGetX() + slider->fGetBarWidth() / 2.0f);
    const int t = m_run.fTick();
    m_run.fMoveMouse(t, knobX, knobY);
    m_run.fKeyDown(t + 1, GAME_RUN::MOUSE_LEFT);
    m_run.fMoveMouse(t + 3, knobX + 40, knobY + 30); // the knob follows x only
    m_run.fMoveMouse(t + 5, barRight + 200, knobY);  // past the bar: the knob stops at its end
    m_run.fKeyUp(t + 7, GAME_RUN::MOUSE_LEFT);
    m_run.fRunTicks(6);
    EXPECT_TRUE(slider->fIsDragging());
    EXPECT_FLOAT_EQ(slider->fGetKnobX(), static_cast<float>(barRight - 13)) << "half the knob's width short";
    m_run.fRunTicks(3);
    EXPECT_FALSE(slider->fIsDragging());
    const float width = slider->fGetBarWidth();
    EXPECT_NEAR(slider->fGetValue(),
                static_cast<float>(static_cast<int>((width - 13.0f) / width * 100.0f)) / 100.0f, 1e-4f);
    EXPECT_GE(slider->fGetValue(), 0.9f);
    EXPECT_FLOAT_EQ(m_profile->sound_volume, 0.5f) << "heard, not stored, while the panel is open";

    fCloseWith(GAME_RUN::KEY_ESCAPE);
    EXPECT_FLOAT_EQ(m_profile->sound_volume, 1.0f);
    EXPECT_FLOAT_EQ(fSaved().sound_volume, 1.0f);
    EXPECT_FLOAT_EQ(fSaved().music_volume, 0.5f);
    EXPECT_NEAR(slider->fGetValue(), 0.9f, 1e-4f) << "a full volume shows at 90 %";
    EXPECT_LT(m_manager->m_options_back->fGetPosition().y, 0.0f);
}

TEST_F(OptionsPanelRun, AVolumeDraggedToTheFarLeftIsStoredAsSilence)
{
    fOpenOptionsPanel();
    GAME_SLIDER* slider = m_manager->m_music_slider.get();
    const int knobX = static_cast<int>(slider->fGetKnobX()), knobY = static_cast<int>(slider->fGetY());
    const int t = m_run.fTick();
    m_run.fMoveMouse(t, knobX, knobY);
    m_run.fKeyDown(t + 1, GAME_RUN::MOUSE_LEFT);
    m_run.fMoveMouse(t + 3, 0, knobY);
    m_run.fKeyUp(t + 5, GAME_RUN::MOUSE_LEFT);
    m_run.fRunTicks(8);
    EXPECT_LT(slider->fGetValue(), 0.15f);
    fCloseWith(GAME_RUN::KEY_RETURN);
    EXPECT_FLOAT_EQ(fSaved().music_volume, 0.0f);
    EXPECT_NEAR(slider->fGetValue(), 0.08f, 1e-4f) << "silence shows at 8 %";
}

TEST_F(OptionsPanelRun, EscapeStoresTheToggleAndTileSetChoicesAsOkDoes)
{
    m_profile->custom_cursor = false;
    m_profile->tileset = "1";
    m_manager->fApplySettings();
    ASSERT_EQ(m_manager->m_tileset_images.size(), 2u);
    fOpenOptionsPanel();
    EXPECT_FALSE(m_manager->m_cursor_toggle->fIsChecked());
    fClickToggle(m_manager->m_cursor_toggle.get());
    EXPECT_TRUE(m_manager->m_cursor_toggle->fIsChecked());
    fClick(m_manager->m_tileset_right.get());
    EXPECT_EQ(m_manager->m_tileset_index, 1);
    EXPECT_EQ(m_profile->tileset, "1") << "stored only when the panel closes";
    fCloseWith(GAME_RUN::KEY_ESCAPE);
    const PLAYER_PROFILE saved = fSaved();
    EXPECT_EQ(saved.tileset, "2");
    EXPECT_TRUE(saved.custom_cursor);
    EXPECT_FALSE(saved.full_screen);

    // The same through the Ok button.
    fOpenOptionsPanel();
    fClick(m_manager->m_tileset_left.get());
    fClickToggle(m_manager->m_cursor_toggle.get());
    fClick(m_manager->m_options_ok.get());
    ASSERT_TRUE(m_run.fRunUntil([this] { return !m_manager->m_options_open; }, kcPANEL_SLIDE_TICKS));
    EXPECT_EQ(fSaved().tileset, "1");
    EXPECT_FALSE(fSaved().custom_cursor);
}

// An Enter let go on the very tick the closed panel is put away closes nothing again: the slide it
// would start belongs to the shelf by then.
TEST_F(OptionsPanelRun, AKeyLetGoAsThePanelIsPutAwayStartsNoSlide)
{
    fOpenOptionsPanel();
    m_run.fPressKey(m_run.fTick(), GAME_RUN::KEY_ESCAPE);
    m_run.fRunTicks(2);
    ASSERT_TRUE(m_manager->m_menu_slide.fIsRunning());
    m_run.fKeyDown(m_run.fTick(), GAME_RUN::KEY_RETURN);
    ASSERT_TRUE(
        m_run.fRunUntil([this] { return !m_manager->m_menu_slide.fIsRunning(); }, kcPANEL_SLIDE_TICKS));
    ASSERT_TRUE(m_manager->m_options_open);
    m_run.fKeyUp(m_run.fTick(), GAME_RUN::KEY_RETURN);
    m_run.fRunTicks(1);
    EXPECT_FALSE(m_manager->m_options_open);
    EXPECT_FALSE(m_manager->m_menu_slide.fIsRunning());
}

TEST_F(OptionsPanelRun, AStoredTileSetThatNoSetHasFallsBackToTheFirst)
{
    for (const char* stored : {"7", "0", "-3", "two", ""})
    {
        SCOPED_TRACE(stored);
        m_profile->tileset = stored;
        m_manager->fApplySettings();
        EXPECT_EQ(m_manager->m_tileset_index, 0);
        const KEL::KC_VECTOR2 selected = m_manager->m_tileset_images[0]->fGetPosition();
        EXPECT_FLOAT_EQ(selected.x, static_cast<float>(m_manager->fWidth() / 2));
    }
    // The panel built on such a profile reads it the same way.
    m_profile->tileset = "12";
    m_manager->fBuildOptionsPanel();
    EXPECT_EQ(m_manager->m_tileset_index, 0);
    fOpenOptionsPanel();
    fCloseWith(GAME_RUN::KEY_ESCAPE);
    EXPECT_EQ(fSaved().tileset, "1");
}

TEST_F(OptionsPanelRun, WithoutTileSetsThereIsNoCarouselAndTheStoredSetStays)
{
    m_profile->tileset = "2";
    m_manager->m_tileset_images.clear();
    m_manager->m_tileset_carousel = TILESET_CAROUSEL(0);
    m_manager->m_tileset_index = -1;
    m_manager->fApplySettings();
    fOpenOptionsPanel();
    fClick(m_manager->m_tileset_right.get());
    fClick(m_manager->m_tileset_left.get());
    EXPECT_EQ(m_manager->m_tileset_index, -1);
    fCloseWith(GAME_RUN::KEY_ESCAPE);
    EXPECT_EQ(fSaved().tileset, "2");
}

TEST_F(OptionsPanelRun, AnotherPlayersSettingsBringTheirTileSetIntoTheCarousel)
{
    m_profile->tileset = "1";
    m_manager->fApplySettings();
    EXPECT_EQ(m_manager->m_tileset_index, 0);
    m_profile->tileset = "2"; // as after a change of player
    m_manager->fApplySettings();
    EXPECT_EQ(m_manager->m_tileset_index, 1);
    fOpenOptionsPanel();
    fCloseWith(GAME_RUN::KEY_RETURN);
    EXPECT_EQ(fSaved().tileset, "2") << "closing without a choice keeps the player's own set";
}

TEST_F(OptionsPanelRun, ANewTileSetDuringALevelFliesTheTilesOutAndBackIn)
{
    SCRIPTED_BOARD* board = fNewBoard<SCRIPTED_BOARD>();
    fSetScreen(SCREEN_PLAYING);
    m_profile->tileset = "2";
    m_manager->fApplySettings();
    board->m_results = {PLAYING_BOARD::MENU_OPTIONS};
    board->m_fly_out_running = false;
    m_run.fRunTicks(1);
    ASSERT_TRUE(m_manager->m_options_open);
    ASSERT_TRUE(
        m_run.fRunUntil([this] { return !m_manager->m_menu_slide.fIsRunning(); }, kcPANEL_SLIDE_TICKS));
    m_run.fRunTicks(2);
    fClick(m_manager->m_tileset_right.get());
    board->m_fly_out_running = true;
    m_run.fPressKey(m_run.fTick(), GAME_RUN::KEY_ESCAPE);
    m_run.fRunTicks(3);
    EXPECT_TRUE(m_manager->m_tileset_changed);
    ASSERT_FALSE(board->m_calls.empty());
    EXPECT_EQ(board->m_calls.back(), "fly out");
    ASSERT_TRUE(m_run.fRunUntil([this] { return !m_manager->m_options_open; }, kcPANEL_SLIDE_TICKS));
    board->m_fly_out_running = false;
    m_run.fRunTicks(2);
    EXPECT_FALSE(m_manager->m_tileset_changed);
    ASSERT_GE(board->m_calls.size(), 2u);
    EXPECT_EQ(board->m_calls[board->m_calls.size() - 2], "tileset 1");
    EXPECT_EQ(board->m_calls.back(), "fly in");
}

TEST_F(OptionsPanelRun, TheCreditsSheetSlidesOverThePanelAndBack)
{
    fOpenOptionsPanel();
    fClick(m_manager->m_credits_button.get());
    ASSERT_TRUE(m_manager->m_credits_open);
    ASSERT_TRUE(
        m_run.fRunUntil([this] { return !m_manager->m_menu_slide.fIsRunning(); }, kcPANEL_SLIDE_TICKS));
    m_run.fRunTicks(30); // the darkening under the sheet has ended too
    EXPECT_FLOAT_EQ(m_manager->m_credits_back->fGetPosition().y,
                    static_cast<float>(m_manager->fHeight() / 2));
    EXPECT_FALSE(m_manager->m_strings.m_credits.empty());
    m_run.fScreenshotAt(m_run.fTick(), "credits");
    m_run.fRunTicks(1);
    // Every line stands clear of the next, the outlined name at the top too: as many bands of
    // ink as lines, read below the sheet's top ornament, left of where the pointer rests.
    const std::vector<uint32_t>* shot = m_run.fScreenshot("credits");
    ASSERT_NE(shot, nullptr);
    const int top =
        m_manager->fHeight() / 2 - static_cast<int>(m_manager->m_credits_back->fGetHeight() / 2.0f);
    const int centre = m_manager->fWidth() / 2;
    EXPECT_EQ(fInkBands(*shot, m_manager->fWidth(), top + 70, top + 480, centre - 240, centre + 80),
              static_cast<int>(m_manager->m_strings.m_credits.size()));
    // While the sheet is open the panel's controls do not react.
    const int32_t index = m_manager->m_tileset_index;
    fClick(m_manager->m_tileset_right.get());
    EXPECT_EQ(m_manager->m_tileset_index, index);
    fClick(m_manager->m_credits_ok.get());
    ASSERT_TRUE(m_run.fRunUntil([this] { return !m_manager->m_credits_open; }, kcPANEL_SLIDE_TICKS));
    EXPECT_TRUE(m_manager->m_options_open);
    EXPECT_LT(m_manager->m_credits_back->fGetPosition().y, 0.0f);
    fCloseWith(GAME_RUN::KEY_ESCAPE);
}
} // namespace
