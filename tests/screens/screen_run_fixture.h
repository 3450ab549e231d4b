#pragma once
// A scripted run of the whole game for a screen's tests: the game started
// and loaded (it arrives on its title), the manager at hand, named set-ups
// that put the game where a test begins (a returning player, a screen entered
// as the screen change enters it, a level in play on the test's board, a
// level's start or end panel, the options or help panel slid in), and the key
// presses and button clicks the tests script followed by the ticks they wait.
// The set-ups are the tests' way into the manager's members: a test writes a
// member itself only when that member is what it checks.
// One game per process: a second game in a test program fails its test with
// the reason (see GAME_RUN).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "engine/resources/kc_string_table.h"
#include "engine/service/kc_game.h"
#include "game/data/player_profile.h"
#include "harness/game_run.h"
#include "support/test_support.h"

class SCREEN_RUN : public testing::Test
{
  public:
    // A fresh home whose players file (in the game's documents folder) holds the text.
    static std::string fHomeWithPlayersFile(const std::string& folder_name, const std::string& xml)
    {
        const std::string home = TEST_SUPPORT::fMakeTempFolder(folder_name);
        const std::string folder = home + "/Documents/Vavadid/Vavadid Mahjong";
        std::filesystem::create_directories(folder);
        FILE* file = std::fopen((folder + "/player.xml").c_str(), "wb");
        EXPECT_NE(file, nullptr) << folder;
        if (file)
        {
            std::fwrite(xml.data(), 1, xml.size(), file);
            std::fclose(file);
        }
        return home;
    }

  protected:
    // Enough ticks for the title's panel to slide into place (0.5 s at 20 ms a tick, and a margin).
    static constexpr int kcTITLE_SLIDE_TICKS = 40;
    // More than a panel's slide and the darkening under it take at 20 ms a tick.
    static constexpr int kcPANEL_SLIDE_TICKS = 100;

    // Fixtures whose tests start the game with options of their own override it to do nothing.
    void SetUp() override { fStart(); }

    // Started, and still loading behind the splash: the init hook done, tick 0.
    void fStartLoading(const GAME_RUN::OPTIONS& options = GAME_RUN::OPTIONS())
    {
        m_run.fStart(options);
        ASSERT_GAME_STARTED(m_run);
    }

    // Started and loaded: the game on its title, the manager and its player at hand.
    void fStart(const GAME_RUN::OPTIONS& options = GAME_RUN::OPTIONS())
    {
        fStartLoading(options);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_run.fRunUntilLoaded());
        m_manager = m_run.fManager();
        m_profile = m_manager->m_profile.get();
        ASSERT_NE(m_profile, nullptr);
    }

    // Started, and the title's panel at rest.
    void fStartOnTheTitle(const GAME_RUN::OPTIONS& options = GAME_RUN::OPTIONS())
    {
        fStart(options);
        if (!HasFatalFailure())
            m_run.fRunTicks(kcTITLE_SLIDE_TICKS);
    }

    // The game's player as one who has played before: named, the start comics seen.
    void fReturningPlayer()
    {
        m_profile->name = L"Ann";
        m_profile->seen_start_comics = true;
    }

    // The game in a window, as the pictures are compared: a new player starts in full screen.
    void fInAWindow()
    {
        m_profile->full_screen = false;
        m_manager->fApplySettings();
    }

    // The game in the state as a screen change leaves it: no change of screen pending.
    void fSetScreen(int32_t state) { m_manager->m_state = m_manager->m_pending_state = state; }

    // Into the screen as the screen change makes it on leaving `from` (the shelf slides in when `from`
    // is the title or a level's); the slides it starts move with the ticks the test runs.
    void fEnterScreen(int32_t from, int32_t to)
    {
        m_manager->m_state = from;
        m_manager->m_pending_state = to;
        m_manager->fChangeScreen();
    }

    // The pack chosen, as the packs screen leaves it; and the level, as the levels screen leaves it.
    void fInPack(int32_t pack) { m_manager->m_pack = pack; }
    void fAtLevel(int32_t pack, int32_t level)
    {
        fInPack(pack);
        m_manager->m_level = level;
    }

    // The test's board handed to the manager, which owns it from here; the test keeps it at hand.
    template <class BOARD> BOARD* fUseBoard(std::unique_ptr<BOARD> board)
    {
        BOARD* held = board.get();
        m_manager->m_board = std::move(board);
        return held;
    }
    template <class BOARD> BOARD* fNewBoard() { return fUseBoard(std::make_unique<BOARD>()); }
    // No level: the board gone, as the menus hold it.
    void fDropBoard() { m_manager->m_board.reset(); }

    // A level of the pack in play on a new board of the test's kind, as after its start panel.
    template <class BOARD> BOARD* fPlayLevel(int32_t pack, int32_t level)
    {
        BOARD* board = fNewBoard<BOARD>();
        fAtLevel(pack, level);
        fSetScreen(SCREEN_PLAYING);
        return board;
    }

    // A level picked on the levels screen: its start panel built on the manager's board, then the change
    // into the start state (the side panel and the start panel slide in over the ticks that follow).
    void fOpenLevelStartPanel()
    {
        m_manager->fBuildLevelStartPanel();
        fEnterScreen(SCREEN_LEVELS, SCREEN_LEVEL_START);
    }

    // The end panel after a won level: the board emptied during play, the side panel in place and the
    // menus' slides ended, as a level leaves them.
    void fOpenLevelEndPanel()
    {
        m_manager->m_screen_slide.fStop();
        m_manager->m_panel_slide.fStop();
        fSetScreen(SCREEN_PLAYING);
        m_manager->m_panel_shown = true;
        m_manager->fBuildLevelEndPanel();
    }

    // No panel or box over the screen: the options and help panels shut at once, without their slides,
    // and the general box hidden.
    void fShutPanels()
    {
        m_manager->m_options_open = m_manager->m_help_open = false;
        m_manager->m_general_box->fHide();
    }

    // The amounts the shelf drew before a level was won: a count-up runs from them to the profile's.
    void fShelfShowed(int32_t money, int32_t xp)
    {
        m_manager->m_shown_money = money;
        m_manager->m_shown_xp = xp;
    }

    // The options panel opened as the shelf's button opens it, and slid into place.
    void fOpenOptionsPanel()
    {
        fOpenPanel(&VAVADID_GAME_MANAGER::fOpenOptions, m_manager->m_options_open,
                   m_manager->m_options_back.get());
    }

    // The help panel opened as the shelf's button opens it, and slid into place.
    void fOpenHelpPanel()
    {
        fOpenPanel(&VAVADID_GAME_MANAGER::fOpenHelp, m_manager->m_help_open, m_manager->m_help_sheet.get());
    }

    // A panel opened by the manager's call, its flag up, and the menus' slide that brings it ended:
    // the sheet stands at the middle of the screen.
    template <class SHEET>
    void fOpenPanel(void (VAVADID_GAME_MANAGER::*open)(), const bool& is_open, const SHEET& sheet)
    {
        (m_manager->*open)();
        ASSERT_TRUE(is_open);
        ASSERT_TRUE(
            m_run.fRunUntil([this] { return !m_manager->m_menu_slide.fIsRunning(); }, kcPANEL_SLIDE_TICKS));
        m_run.fRunTicks(2);
        ASSERT_FLOAT_EQ(sheet->fGetPosition().y, static_cast<float>(m_manager->fHeight() / 2));
    }

    // Runs until the tutorial's text of the step has come to rest on the screen; false when max_ticks ran
    // out first.
    bool fRunUntilTutorialTextShown(int max_ticks)
    {
        return m_run.fRunUntil(
            [this]
            {
                return !m_manager->m_tutorial_text_slide.fIsRunning() &&
                       m_manager->m_tutorial_text_pos.y <= static_cast<float>(m_manager->fHeight());
            },
            max_ticks);
    }

    // The key pressed now and released a tick later, then the ticks run.
    void fPress(int code, int ticks = 3)
    {
        m_run.fPressKey(m_run.fTick(), code);
        m_run.fRunTicks(ticks);
    }

    // A click on the button's centre now, then the ticks run.
    void fClick(const KEL::KC_SPRITE_BUTTON* button, int ticks = 4)
    {
        ASSERT_NE(button, nullptr);
        m_run.fClickButton(m_run.fTick(), button);
        m_run.fRunTicks(ticks);
    }

    // The game's texts in the language of the column of "strings.xml" (2 English, 3 Russian).
    void fUseLanguage(int column)
    {
        const pugi::xml_document* strings = kcGAME->fLoadXmlDoc("strings.xml");
        ASSERT_NE(strings, nullptr);
        m_table = std::make_unique<KEL::KC_STRING_TABLE>();
        m_table->fLoad(strings, 1, column);
        m_manager->m_strings.fRead(m_table.get());
    }

    GAME_RUN m_run{GAME_RUN::NOT_STARTED{}};
    VAVADID_GAME_MANAGER* m_manager = nullptr;
    PLAYER_PROFILE* m_profile = nullptr;           // the game's player once started
    std::unique_ptr<KEL::KC_STRING_TABLE> m_table; // the texts fUseLanguage gave the manager
};
