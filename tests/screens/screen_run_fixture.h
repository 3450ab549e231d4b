#pragma once
// A scripted run of the whole game for a screen's tests: the game started
// and loaded (it arrives on its title), the manager at hand, and the key
// presses and button clicks the tests script followed by the ticks they wait.
// One game per process: a test whose process has run one already is skipped.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/render/kc_sprite_button.h"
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

    // Fixtures whose tests start the game with options of their own override it to do nothing.
    void SetUp() override { fStart(); }

    void fStart(const GAME_RUN::OPTIONS& options = GAME_RUN::OPTIONS())
    {
        m_run.fStart(options);
        if (!m_run.fIsUsable())
            GTEST_SKIP() << "one game per process: run this test alone (ctest does)";
        ASSERT_TRUE(m_run.fRunUntilLoaded());
        m_manager = m_run.fManager();
        m_profile = m_manager->m_profile.get();
        ASSERT_NE(m_profile, nullptr);
    }

    // Started, and the title's panel at rest.
    void fStartOnTheTitle(const GAME_RUN::OPTIONS& options = GAME_RUN::OPTIONS())
    {
        fStart(options);
        if (!IsSkipped() && !HasFatalFailure())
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

    GAME_RUN m_run{GAME_RUN::NOT_STARTED{}};
    VAVADID_GAME_MANAGER* m_manager = nullptr;
    PLAYER_PROFILE* m_profile = nullptr; // the game's player once started
};
