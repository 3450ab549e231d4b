// The main-menu shelf, the packs screen and the levels screen in the running
// game: the road from the title to a pack's levels with screenshots, the
// count-up of the shelf against the profile's true amounts, packs opening by
// themselves and saved, locked packs explaining themselves, damaged last
// level and pack numbers, and the level click that starts a level.
#include <gtest/gtest.h>

#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "game/data/player_profile.h"
#include "screen_run_fixture.h"
#include "screens/scripted_board.h"
#include "support/test_support.h"

namespace
{
constexpr int kcSLIDE_TICKS = 30; // the menus slide over 0.4 s: 20 ticks of 20 ms

class MenusRun : public SCREEN_RUN
{
  protected:
    void SetUp() override
    {
        SCREEN_RUN::SetUp();
        if (HasFatalFailure())
            return;
        fReturningPlayer();
        m_run.fSetBoardFactory(
            [this]
            {
                auto board = std::make_unique<SCRIPTED_BOARD>();
                m_board = board.get();
                return board;
            });
    }
    // Straight into a menu screen as the screen change makes it, from the given state (the shelf
    // slides in when the state left is the title or a level's).
    void fEnter(int32_t from, int32_t screen)
    {
        fEnterScreen(from, screen);
        m_run.fRunTicks(kcSLIDE_TICKS);
    }
    PLAYER_PROFILE fSaved() const { return PLAYER_PROFILE(m_run.fPlayersFile(), L"Ann"); }
    // Into the screen from a won level's end: the profile holds the amounts reached, the shelf
    // draws the ones it showed before, and the count-up between them runs.
    void fCountUpInto(int32_t screen, int32_t money, float xp, int32_t shown_money, int32_t shown_xp)
    {
        m_profile->money = money;
        m_profile->XP = xp;
        fShelfShowed(shown_money, shown_xp);
        fEnter(SCREEN_LEVEL_END, screen);
        ASSERT_TRUE(m_manager->m_counting_up);
    }

    SCRIPTED_BOARD* m_board = nullptr;
};

TEST_F(MenusRun, FromTheTitleThroughTheShelfAndThePacksToAPacksLevels)
{
    m_run.fRunTicks(40); // the title's panel slides into place
    fClick(m_manager->m_play_button.get(), 3);
    ASSERT_TRUE(m_run.fRunUntilState(SCREEN_PACKS, 100));
    m_run.fRunTicks(kcSLIDE_TICKS);
    m_run.fScreenshotAt(m_run.fTick(), "menus_shelf_and_packs");
    m_run.fRunTicks(1);
    ASSERT_NE(m_manager->m_shelf_back.get(), nullptr);
    EXPECT_FLOAT_EQ(m_manager->m_shelf_back->fGetPosition().x, -2.0f);
    ASSERT_EQ(m_manager->m_packs.size(), 6u);
    EXPECT_FLOAT_EQ(m_manager->m_packs[0]->button->fGetPosition().x, 450.0f);
    EXPECT_FLOAT_EQ(m_manager->m_packs[5]->button->fGetPosition().x, 826.0f);
    EXPECT_EQ(m_manager->m_career_button->fGetState(), KEL::KC_SPRITE_BUTTON::STATE_HIGHLIGHTED);
    for (size_t i = 1; i < 6; ++i)
        EXPECT_TRUE(m_manager->m_packs[i]->fIsLocked()) << "pack " << i + 1;
    EXPECT_FALSE(m_manager->m_packs[0]->fIsLocked());

    fClick(m_manager->m_packs[0]->button.get(), 3);
    EXPECT_EQ(m_manager->m_pending_state, SCREEN_LEVELS);
    ASSERT_TRUE(m_run.fRunUntilState(SCREEN_LEVELS, 60));
    m_run.fRunTicks(kcSLIDE_TICKS);
    m_run.fScreenshotAt(m_run.fTick(), "menus_levels");
    m_run.fRunTicks(1);
    EXPECT_FLOAT_EQ(m_manager->m_level_buttons[0]->fGetPosition().x, 390.0f);
    EXPECT_EQ(m_manager->m_page, 1);
    EXPECT_NE(m_manager->m_level_buttons[0]->fGetState(), KEL::KC_SPRITE_BUTTON::STATE_DISABLED);
    EXPECT_EQ(m_manager->m_level_buttons[1]->fGetState(), KEL::KC_SPRITE_BUTTON::STATE_DISABLED);
    EXPECT_EQ(m_manager->m_career_button->fGetState(), KEL::KC_SPRITE_BUTTON::STATE_NORMAL);

    // The page arrow shows the second ten; level 11 comes to about where level 1 stood.
    fClick(m_manager->m_page_button, kcSLIDE_TICKS + 3);
    EXPECT_EQ(m_manager->m_page, 2);
    EXPECT_NEAR(m_manager->m_level_buttons[10]->fGetPosition().x, 397.0f, 1.0f);
    m_run.fScreenshotAt(m_run.fTick(), "menus_levels_page2");
    m_run.fRunTicks(1);

    // Career leads back to the packs from here, and the back button on the packs to the title.
    fClick(m_manager->m_career_button.get(), 3);
    ASSERT_TRUE(m_run.fRunUntilState(SCREEN_PACKS, 60));
    m_run.fRunTicks(kcSLIDE_TICKS);
    EXPECT_FLOAT_EQ(m_manager->m_packs[0]->button->fGetPosition().x, 450.0f);
    fClick(m_manager->m_back_button.get(), 3);
    EXPECT_TRUE(m_run.fRunUntilState(SCREEN_TITLE, 60));
}

// The drawn amounts count up; the profile holds the true ones on every tick, and a save made
// during the count-up (the pack it opens) stores them. The rank the drawn experience reaches brings
// its trophy's popup, which holds the count-up until the player answers it.
TEST_F(MenusRun, TheCountUpMovesOnlyTheDrawnAmounts)
{
    m_profile->money = 100;
    m_profile->XP = 20.5f;
    m_profile->levels[0][19] = 1; // pack 2 opens once the drawn experience reaches its rank (18)
    fShelfShowed(0, 5);
    fEnterScreen(SCREEN_LEVEL_END, SCREEN_PACKS);
    ASSERT_TRUE(m_manager->m_counting_up);
    EXPECT_EQ(m_manager->fShelfMoney(), 0);
    int32_t drawn = 0;
    bool savedChecked = false;
    int popups = 0;
    int nextAnswer = 0; // a key pressed needs its release before the next
    for (int tick = 0; tick < 2000 && m_manager->m_counting_up; ++tick)
    {
        const STORE_MESSAGE_BOX* popup = m_manager->m_trophy_box.get();
        if (popup && popup->fIsShown() && tick >= nextAnswer)
        {
            if (popups++ == 0)
            {
                EXPECT_EQ(m_manager->m_trophy_card->fGetId(), 4);
                EXPECT_GE(m_manager->fShelfExperience(), 18.0f) << "the popup waits for the drawn rank";
                EXPECT_EQ(m_profile->pack_open[1], 1) << "with the pack that rank opens";
            }
            m_run.fPressKey(m_run.fTick(), GAME_RUN::KEY_RETURN);
            nextAnswer = tick + 3;
        }
        m_run.fRunTicks(1);
        ASSERT_EQ(m_profile->money, 100) << "tick " << tick;
        ASSERT_FLOAT_EQ(m_profile->XP, 20.5f) << "tick " << tick;
        EXPECT_GE(m_manager->fShelfMoney(), drawn);
        EXPECT_LE(m_manager->fShelfExperience(), 20.5f);
        drawn = m_manager->fShelfMoney();
        if (tick == 40)
            m_run.fScreenshotAt(m_run.fTick(), "menus_shelf_count_up");
        if (!savedChecked && m_profile->pack_open[1] == 1)
        {
            savedChecked = true;
            EXPECT_LT(m_manager->fShelfMoney(), 100) << "the pack opened during the count-up";
            const PLAYER_PROFILE saved = fSaved();
            EXPECT_EQ(saved.money, 100);
            EXPECT_FLOAT_EQ(saved.XP, 20.5f);
            EXPECT_EQ(saved.pack_open[1], 1);
            EXPECT_EQ(saved.lastpack, 2);
            EXPECT_EQ(saved.lastlevel, 1);
        }
    }
    EXPECT_FALSE(m_manager->m_counting_up);
    EXPECT_TRUE(savedChecked);
    EXPECT_EQ(m_manager->fShelfMoney(), 100);
    EXPECT_FLOAT_EQ(m_manager->fShelfExperience(), 20.5f);
    EXPECT_GE(popups, 1);
    EXPECT_TRUE(m_manager->fHasTrophy(4));
}

TEST_F(MenusRun, StartingALevelDuringTheCountUpLosesNothing)
{
    fInPack(1);
    fCountUpInto(SCREEN_LEVELS, 250, 9.75f, 200, 4);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(m_manager->m_state, SCREEN_LEVELS);
    fClick(m_manager->m_level_buttons[0].get(), 3);
    EXPECT_FALSE(m_manager->m_counting_up);
    EXPECT_EQ(m_profile->money, 250);
    EXPECT_FLOAT_EQ(m_profile->XP, 9.75f);
    ASSERT_TRUE(m_run.fRunUntilState(SCREEN_LEVEL_START, 60));
    fEnterScreen(SCREEN_LEVEL_START, SCREEN_PLAYING);
    EXPECT_EQ(m_manager->m_shown_money, 250);
    EXPECT_EQ(m_manager->m_shown_xp, 9);
}

TEST_F(MenusRun, TheBackButtonFinishesACountUpAtOnce)
{
    fCountUpInto(SCREEN_PACKS, 70, 3.0f, 0, 0);
    ASSERT_FALSE(HasFatalFailure());
    fClick(m_manager->m_back_button.get(), 3);
    EXPECT_FALSE(m_manager->m_counting_up);
    EXPECT_EQ(m_manager->fShelfMoney(), 70);
    EXPECT_TRUE(m_run.fRunUntilState(SCREEN_TITLE, 60));
}

// At most one pack per computation, saved with it; the lock then breaks and the pack becomes clickable.
TEST_F(MenusRun, PacksOpenOneAtATimeAndAreSaved)
{
    m_profile->XP = 40.0f;
    m_profile->levels[0][19] = 2;
    m_profile->levels[1][19] = 1;
    m_manager->fBuildPacksScreens();
    ASSERT_TRUE(m_manager->m_packs[1]->fIsLocked());
    m_manager->fUpdatePackRanks(1);
    EXPECT_TRUE(m_manager->m_packs[1]->lock_flash);
    EXPECT_FALSE(m_manager->m_packs[2]->lock_flash);
    PLAYER_PROFILE saved = fSaved();
    EXPECT_EQ(saved.pack_open[1], 1);
    EXPECT_EQ(saved.pack_open[2], 0);
    EXPECT_EQ(saved.lastpack, 2);
    m_manager->fUpdatePackRanks(1);
    EXPECT_TRUE(m_manager->m_packs[2]->lock_flash);
    saved = fSaved();
    EXPECT_EQ(saved.pack_open[2], 1);
    EXPECT_EQ(saved.lastpack, 3);
    m_manager->fUpdatePackRanks(1); // pack 4 needs 54
    EXPECT_FALSE(m_manager->m_packs[3]->lock_flash);
    EXPECT_EQ(fSaved().pack_open[3], 0);

    fEnter(SCREEN_TITLE, SCREEN_PACKS);
    m_run.fScreenshotAt(m_run.fTick(), "menus_packs_lock_flash");
    m_run.fRunUntil([this] { return !m_manager->m_packs[1]->lock_flash; }, 200);
    m_run.fRunTicks(5);
    EXPECT_FALSE(m_manager->m_packs[1]->fIsLocked());
    EXPECT_FALSE(m_manager->m_packs[2]->fIsLocked());
    EXPECT_TRUE(m_manager->m_packs[3]->fIsLocked());
    EXPECT_EQ(m_manager->m_rank_title, m_manager->m_strings.m_rank_titles["Experienced"]);
    EXPECT_EQ(m_manager->m_next_rank_xp, 54);
}

TEST_F(MenusRun, LockedPacksSayWhetherTheyWaitForARankOrForTheLastLevel)
{
    m_profile->XP = 40.0f; // the rank of pack 3
    m_manager->fBuildPacksScreens();
    fEnter(SCREEN_TITLE, SCREEN_PACKS);
    struct CASE
    {
        size_t pack;
        const char* text;
    };
    for (const CASE& c :
         {CASE{2, "lastlevelpack"}, CASE{3, "rank2low"}, CASE{1, "lastlevelpack"}, CASE{5, "rank2low"}})
    {
        SCOPED_TRACE(testing::Message() << "pack " << c.pack + 1);
        ASSERT_TRUE(m_manager->m_packs[c.pack]->fIsLocked());
        fClick(m_manager->m_packs[c.pack]->button.get(), 3);
        ASSERT_TRUE(m_manager->m_general_box->fIsShown());
        EXPECT_EQ(m_manager->m_general_box->m_text, m_manager->m_strings.fText(c.text));
        EXPECT_EQ(m_manager->m_state, SCREEN_PACKS);
        m_run.fPressKey(m_run.fTick(), GAME_RUN::KEY_RETURN);
        m_run.fRunTicks(kcSLIDE_TICKS);
        EXPECT_FALSE(m_manager->m_general_box->fIsVisible());
    }
}

TEST_F(MenusRun, DamagedLastLevelAndPackAreClampedBeforeTheyPlaceAnything)
{
    struct CASE
    {
        int32_t lastlevel, lastpack;
        int32_t level, pack;
    };
    for (const CASE& c : {CASE{999, -3, 20, 1}, CASE{-50, 77, 1, 6}, CASE{0, 0, 1, 1}, CASE{7, 4, 7, 4}})
    {
        SCOPED_TRACE(testing::Message() << c.lastlevel << ", " << c.lastpack);
        m_profile->lastlevel = c.lastlevel;
        m_profile->lastpack = c.lastpack;
        m_manager->fBuildPacksScreens();
        EXPECT_EQ(m_profile->lastlevel, c.level);
        EXPECT_EQ(m_profile->lastpack, c.pack);
        const KEL::KC_VECTOR2 glow = m_manager->m_level_glow->fGetPosition();
        const KEL::KC_VECTOR2 button =
            m_manager->m_level_buttons[static_cast<size_t>(c.level - 1)]->fGetPosition();
        EXPECT_FLOAT_EQ(glow.x, button.x);
        EXPECT_FLOAT_EQ(glow.y, button.y);
        const KEL::KC_VECTOR2 packGlow = m_manager->m_pack_glow->fGetPosition();
        const KEL::KC_VECTOR2 pack =
            m_manager->m_packs[static_cast<size_t>(c.pack - 1)]->button->fGetPosition();
        EXPECT_FLOAT_EQ(packGlow.x, pack.x);
        EXPECT_FLOAT_EQ(packGlow.y, pack.y);
    }
}

TEST_F(MenusRun, ALevelClickLoadsItsLevelFileAndSlidesToTheStartPanel)
{
    m_profile->pack_open[2] = 1;
    for (size_t i = 0; i < 6; ++i)
        m_profile->levels[2][i] = 2;
    m_profile->seen_end_comics = true;
    fInPack(3);
    m_manager->fBuildPacksScreens();
    fEnter(SCREEN_TITLE, SCREEN_PACKS); // the shelf slides in with the packs
    fEnter(SCREEN_PACKS, SCREEN_LEVELS);
    m_run.fScreenshotAt(m_run.fTick(), "menus_levels_pack3");
    m_run.fRunTicks(1);
    EXPECT_EQ(m_manager->m_level_buttons[6]->fGetState(), KEL::KC_SPRITE_BUTTON::STATE_NORMAL);
    EXPECT_EQ(m_manager->m_level_buttons[7]->fGetState(), KEL::KC_SPRITE_BUTTON::STATE_DISABLED);
    m_manager->m_unlock_queue = {6};
    fClick(m_manager->m_level_buttons[7].get(), 3); // locked: nothing
    EXPECT_EQ(m_board, nullptr);
    fClick(m_manager->m_level_buttons[6].get(), 3);
    ASSERT_NE(m_board, nullptr);
    EXPECT_EQ(m_board->m_calls.front(), "load pk3lv7.xml");
    EXPECT_EQ(m_manager->m_level, 7);
    EXPECT_TRUE(m_manager->m_unlock_queue.empty());
    EXPECT_EQ(m_profile->lastlevel, 7);
    EXPECT_EQ(m_profile->lastpack, 3);
    EXPECT_EQ(m_manager->m_pending_state, SCREEN_LEVEL_START);
    ASSERT_TRUE(m_run.fRunUntilState(SCREEN_LEVEL_START, 60));
}

TEST_F(MenusRun, ShelfButtonsOpenTheirScreensAndTheLitOneDoesNotReact)
{
    fEnter(SCREEN_TITLE, SCREEN_PACKS);
    ASSERT_EQ(m_manager->m_career_button->fGetState(), KEL::KC_SPRITE_BUTTON::STATE_HIGHLIGHTED);
    fClick(m_manager->m_career_button.get(), 3);
    EXPECT_EQ(m_manager->m_pending_state, SCREEN_PACKS);
    EXPECT_FALSE(m_manager->m_screen_slide.fIsRunning()) << "the lit button of the current screen is inert";

    // Each panel slides in before it answers keys, and Escape slides it away.
    fClick(m_manager->m_options_button.get(), kcSLIDE_TICKS);
    EXPECT_TRUE(m_manager->m_options_open);
    m_run.fPressKey(m_run.fTick(), GAME_RUN::KEY_ESCAPE);
    m_run.fRunTicks(kcSLIDE_TICKS);
    ASSERT_FALSE(m_manager->m_options_open);

    fClick(m_manager->m_help_button.get(), kcSLIDE_TICKS);
    EXPECT_TRUE(m_manager->m_help_open);
    m_run.fPressKey(m_run.fTick(), GAME_RUN::KEY_ESCAPE);
    m_run.fRunTicks(kcSLIDE_TICKS);
    ASSERT_FALSE(m_manager->m_help_open);

    fClick(m_manager->m_trophies_button.get(), 3);
    EXPECT_EQ(m_manager->m_pending_state, SCREEN_TROPHIES);
    EXPECT_EQ(m_manager->m_trophies_button->fGetState(), KEL::KC_SPRITE_BUTTON::STATE_HIGHLIGHTED);
    EXPECT_EQ(m_manager->m_career_button->fGetState(), KEL::KC_SPRITE_BUTTON::STATE_NORMAL);
    EXPECT_TRUE(m_run.fRunUntilState(SCREEN_TROPHIES, 60)) << "once the packs have slid out";
}

TEST_F(MenusRun, QueuedLevelsFlashOneAfterTheOther)
{
    m_profile->levels[0][0] = 3;
    m_profile->levels[0][1] = 1;
    fEnter(SCREEN_TITLE, SCREEN_PACKS);
    fEnter(SCREEN_PACKS, SCREEN_LEVELS);
    m_manager->m_unlock_queue = {1, 2};
    // A flash lasts its grow and fade times (0.35 s + 0.45 s): 40 ticks of 20 ms, and a tick to end.
    m_run.fRunTicks(30);
    EXPECT_EQ(m_manager->m_unlock_queue, (std::deque<int32_t>{1, 2}));
    m_run.fScreenshotAt(m_run.fTick(), "menus_levels_unlock_flash");
    m_run.fRunTicks(12);
    EXPECT_EQ(m_manager->m_unlock_queue, std::deque<int32_t>{2});
    m_run.fRunTicks(42);
    EXPECT_TRUE(m_manager->m_unlock_queue.empty());
}

// A players file damaged by hand: its last level and pack numbers are far outside the screens.
class MenusDamagedFileRun : public SCREEN_RUN
{
  protected:
    void SetUp() override {} // the test starts the game on its own players file
};

TEST_F(MenusDamagedFileRun, LastLevelAndPackOfTheFileAreClampedWhenTheScreensAreBuilt)
{
    const std::string xml = "<?xml version=\"1.0\"?>\n<lastplayer lpname=\"Ann\"/>\n"
                            "<player name=\"Ann\" lastlevel=\"999\" lastpack=\"-3\"/>\n";
    ASSERT_NO_FATAL_FAILURE(
        fStart(GAME_RUN::OPTIONS::fAtHome(fHomeWithPlayersFile("menus_damaged_last", xml))));
    EXPECT_EQ(m_profile->lastlevel, 20);
    EXPECT_EQ(m_profile->lastpack, 1);
    const KEL::KC_VECTOR2 glow = m_manager->m_level_glow->fGetPosition();
    EXPECT_FLOAT_EQ(glow.x, m_manager->m_level_buttons[19]->fGetPosition().x);
    EXPECT_FLOAT_EQ(glow.y, m_manager->m_level_buttons[19]->fGetPosition().y);
    // The screens then run on it: the packs and pack 1's levels.
    fEnterScreen(SCREEN_TITLE, SCREEN_PACKS);
    m_run.fRunTicks(kcSLIDE_TICKS);
    fEnterScreen(SCREEN_PACKS, SCREEN_LEVELS);
    m_run.fRunTicks(kcSLIDE_TICKS);
    EXPECT_EQ(m_manager->m_state, SCREEN_LEVELS);
}
} // namespace
