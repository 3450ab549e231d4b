// The real game run tick by tick through the harness: the staged loading
// behind the splash, the players file of a first start, the screen changes,
// the playing state's routing of board results and box answers, and one full
// level from the levels screen to the level end panel.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/kc_timer.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "game/data/game_globals.h"
#include "game/data/player_profile.h"
#include "game/program/game_hooks.h"
#include "game/screens/splash_screen.h"
#include "screen_run_fixture.h"
#include "screens/scripted_board.h"
#include "support/test_support.h"

namespace
{
// Each test starts the game itself: some with options of their own, some to watch the loading.
class GameFlowRun : public SCREEN_RUN
{
  protected:
    // The empty body skips SCREEN_RUN::SetUp, so nothing runs before the test's own fStart or
    // fStartLoading call. That call can then pass its own options or stop short of the loaded
    // game.
    void SetUp() override {}
};

// Loading advances one step a tick, and the loading progress value is sampled after each of the
// nine ticks.
TEST_F(GameFlowRun, LoadingTakesNineStepsBehindTheSplashAndArrivesOnTheTitle)
{
    // fStartLoading leaves the game at the start of loading, so the first reading must still be 0.
    ASSERT_NO_FATAL_FAILURE(fStartLoading());
    EXPECT_EQ(m_run.fLoadingProgress(), 0);
    std::vector<int32_t> seen;
    for (int i = 0; i < 9; ++i)
    {
        m_run.fRunTicks(1);
        seen.push_back(m_run.fLoadingProgress());
    }
    // The list jumps from 30 to 50 at the fourth step. It is pinned exactly, so reweighting any
    // loading step means changing this list.
    EXPECT_EQ(seen, (std::vector<int32_t>{10, 20, 30, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(m_run.fState(), SCREEN_TITLE);
    int32_t progress = 100;
    // A call past the ninth step, with progress already at 100, must leave it untouched, so extra
    // ticks during the splash are harmless.
    m_run.fManager()->fLoadStep(progress); // a tenth step changes nothing
    EXPECT_EQ(progress, 100);
    // The splash stays its three seconds of frame time (20 ms a tick here) after loading has ended.
    EXPECT_FALSE(m_run.fLoadingDone());
    ASSERT_NE(g_splash_screen, nullptr);
    m_run.fScreenshotAt(m_run.fTick(), "splash");
    // The splash lasts three seconds at 20 ms a tick, which is 3.0 / 0.02 = 150 ticks. One more
    // tick is allowed for where the last step lands.
    EXPECT_TRUE(m_run.fRunUntilLoaded(200));
    EXPECT_GE(m_run.fTick(), 150);
    EXPECT_LE(m_run.fTick(), 151);
    EXPECT_EQ(g_splash_screen, nullptr);
    // The shot is scheduled two ticks ahead, so it is taken inside the three ticks run next, after
    // the splash has gone.
    m_run.fScreenshotAt(m_run.fTick() + 2, "title");
    m_run.fRunTicks(3);
    EXPECT_EQ(m_run.fState(), SCREEN_TITLE);
    EXPECT_NE(m_run.fScreenshot("title"), nullptr);
}

TEST_F(GameFlowRun, SlowTicksCountAsAtMostOneEighthSecondOfSplash)
{
    GAME_RUN::OPTIONS options;
    // At 500 ms a tick, an uncapped splash would end after 3.0 / 0.5 = 6 ticks.
    options.frame_ms = 500;
    ASSERT_NO_FATAL_FAILURE(fStartLoading(options));
    // Loading still needs exactly nine ticks, whatever the frame time, since it is counted in
    // steps and not in seconds.
    m_run.fRunTicks(9);
    EXPECT_EQ(m_run.fLoadingProgress(), 100);
    EXPECT_FALSE(m_run.fLoadingDone());
    EXPECT_FLOAT_EQ(kcFRAME_TIME, SPLASH_SCREEN::LONGEST_STEP); // the cap is written back for the whole tick
    ASSERT_TRUE(m_run.fRunUntilLoaded(100));
    // The splash therefore runs on the capped step rather than 0.5 s. It needs 24 ticks in all,
    // far more than the six an uncapped frame time would give.
    EXPECT_EQ(m_run.fTick(), 24); // 3.0 s at 0.13 s a tick
}

TEST_F(GameFlowRun, TheFirstStartWritesTheDefaultPlayersFileAndLoadingLeavesItAsItIs)
{
    ASSERT_NO_FATAL_FAILURE(fStartLoading());
    std::string path = m_run.fPlayersFile();
    ASSERT_FALSE(path.empty());
    // An rfind at position 0 is a prefix test: the players file must lie under the test's own
    // home.
    EXPECT_EQ(path.rfind(m_run.fHome(), 0), 0u) << path;
    // The file is written by loading, not by starting, so it must not exist yet.
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_TRUE(m_run.fRunUntilLoaded());
    ASSERT_TRUE(std::filesystem::exists(path));
    std::string first = TEST_SUPPORT::fReadFile(path);
    // A tab before a tag shows the saved XML is indented with tabs.
    EXPECT_NE(first.find("\t<"), std::string::npos) << "indented with tabs";
    ASSERT_NE(m_run.fProfile(), nullptr);
    m_run.fRunTicks(30);
    // Thirty idle ticks leave the file byte for byte as first written, so loading writes it once
    // and nothing rewrites it while idle.
    EXPECT_EQ(TEST_SUPPORT::fReadFile(path), first);
}

TEST_F(GameFlowRun, ADamagedPlayersFileIsKeptAsideAndReported)
{
    // The text stops inside an unclosed tag, so it cannot be parsed as XML.
    const std::string damaged = "<players><player name=\"Ann\" money=\"12\"";
    GAME_RUN::OPTIONS options;
    options.home = SCREEN_RUN::fHomeWithPlayersFile("damaged_home", damaged);
    ASSERT_NO_FATAL_FAILURE(fStartLoading(options));
    ASSERT_TRUE(m_run.fRunUntilLoaded());
    // The unreadable file is kept with a ".damaged" suffix beside the usual name, and its contents
    // are unchanged.
    EXPECT_EQ(TEST_SUPPORT::fReadFile(options.home + "/Documents/Vavadid/Vavadid Mahjong/player.xml.damaged"),
              damaged);
    // Any one message box that names the players file counts as the report.
    bool reported = false;
    for (const std::string& text : m_run.fMessageBoxTexts())
        reported = reported || text.find("player.xml") != std::string::npos;
    EXPECT_TRUE(reported);
}

// A start folder of links to the built resources. Without strings, the localisation repository
// is an empty folder: no "strings.xml", and so no font names either. With the developer switch, the
// Resources folder holds "cheating.txt".
std::string fMakeStartFolder(const std::string& name, bool with_strings, bool developer)
{
    namespace fs = std::filesystem;
    // VAVADID_TEST_BUILD_DIR is the build folder given to the tests at compile time; its Resources
    // folder is linked piece by piece.
    fs::path built = fs::path(VAVADID_TEST_BUILD_DIR) / "Resources";
    fs::path folder = TEST_SUPPORT::fMakeTempFolder(name);
    fs::create_directories(folder / "Resources" / "data" / "localization");
    // Every top-level entry is linked except data, which is rebuilt below, and cheating.txt, whose
    // presence is decided only by the developer argument.
    for (const auto& entry : fs::directory_iterator(built))
        if (entry.path().filename() != "data" && entry.path().filename() != "cheating.txt")
            fs::create_symlink(entry.path(), folder / "Resources" / entry.path().filename());
    // Everything under data is linked except localization, which is rebuilt next.
    for (const auto& entry : fs::directory_iterator(built / "data"))
        if (entry.path().filename() != "localization")
            fs::create_symlink(entry.path(), folder / "Resources" / "data" / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(built / "data" / "localization"))
    {
        fs::path link = folder / "Resources" / "data" / "localization" / entry.path().filename();
        // With strings, each localisation entry is linked. Without them, a folder of the same name
        // takes its place, so the layout remains but holds no files.
        if (with_strings)
            fs::create_symlink(entry.path(), link);
        else
            fs::create_directories(link);
    }
    if (developer)
        std::fclose(std::fopen((folder / "Resources" / "cheating.txt").c_str(), "w"));
    return folder.string();
}

TEST_F(GameFlowRun, WithoutStringsTheTextsReadNotFoundTheFontsAreEmptyAndTheGameStillRuns)
{
    GAME_RUN::OPTIONS options;
    options.start_folder = fMakeStartFolder("no_strings_start", false, false);
    ASSERT_NO_FATAL_FAILURE(fStartLoading(options));
    ASSERT_TRUE(m_run.fRunUntilLoaded());
    VAVADID_GAME_MANAGER* manager = m_run.fManager();
    // A text missing from the strings reads "not found" rather than being empty.
    EXPECT_EQ(manager->m_strings.m_texts[LOCALISED_TEXTS::TEXT_WANT_TO_QUIT], L"not found");
    EXPECT_TRUE(manager->m_strings.m_credits.empty());
    ASSERT_NE(manager->m_font_bold.get(), nullptr);
    // The bold font object still exists but holds no glyphs, so drawing with it has nothing to
    // show.
    EXPECT_EQ(manager->m_font_bold->fGetGlyphCount(), 0);
    bool reported = false;
    for (const std::string& text : m_run.fMessageBoxTexts())
        reported = reported || text.find("strings.xml") != std::string::npos;
    EXPECT_TRUE(reported);
    // The road still works with nothing to read.
    m_run.fProfile()->name = L"Ann";
    m_run.fProfile()->seen_start_comics = true;
    m_run.fRunTicks(40); // the title's panel slides into place
    m_run.fClickButton(m_run.fTick(), manager->m_play_button.get());
    ASSERT_TRUE(m_run.fRunUntilState(SCREEN_PACKS, 100));
    m_run.fScreenshotAt(m_run.fTick(), "no_strings_packs");
    m_run.fRunTicks(1);
}

TEST_F(GameFlowRun, DeveloperKeysActOnReleaseOutsideTheTitleAndStopAtAProfileKeyInMenusOfThePlayer)
{
    GAME_RUN::OPTIONS options;
    options.start_folder = fMakeStartFolder("developer_start", true, true);
    // fStart is used here, not fStartLoading, so the test begins on the loaded title with the
    // developer switch present.
    ASSERT_NO_FATAL_FAILURE(fStart(options));
    ASSERT_TRUE(m_manager->m_hud_visible);
    m_run.fPressKey(m_run.fTick(), 'H');
    m_run.fRunTicks(2);
    // On the title the key handling returns before the developer keys, so H leaves the HUD shown.
    EXPECT_TRUE(m_manager->m_hud_visible) << "the title returns before the developer keys";
    fSetScreen(SCREEN_CHANGE_PLAYER);
    int32_t score = m_profile->totalscore;
    // M and H are pressed in the same tick. On the change player screen M ends the key handling,
    // so the score is unchanged and H is never handled.
    m_run.fPressKey(m_run.fTick(), 'M');
    m_run.fPressKey(m_run.fTick(), 'H');
    m_run.fRunTicks(2);
    EXPECT_EQ(m_profile->totalscore, score);
    EXPECT_TRUE(m_manager->m_hud_visible) << "M in a player's menu ends the key handling";
    fSetScreen(SCREEN_PACKS);
    m_run.fPressKey(m_run.fTick(), 'M');
    m_run.fPressKey(m_run.fTick(), 'H');
    m_run.fRunTicks(2);
    // On the packs screen both keys act: M adds 100000 to the total score and H hides the HUD.
    EXPECT_EQ(m_profile->totalscore, score + 100000);
    EXPECT_FALSE(m_manager->m_hud_visible);
}

// The enter actions of the screen change, case by case on one loaded game.
TEST_F(GameFlowRun, ChangeScreenDispatchTable)
{
    ASSERT_NO_FATAL_FAILURE(fStart());
    struct CASE
    {
        int32_t left, entered;
        // Across the rows, the enabled level buttons are one more than the open levels, except
        // with all 20 open. For example, 12 open gives 13 enabled and page 2, and 0 open gives 1.
        int open_levels; // levels 1..n of pack 1 open (0 stars), the rest locked
        bool board_before;
        bool board_after;
        int page;
        int enabled_buttons; // buttons not disabled, on the levels screen
    };
    // Of the rows entering the levels screen, the board survives only in the one coming from the
    // packs screen with a board already present. Rows from the level end or level start drop it.
    const CASE cases[] = {
        {SCREEN_PACKS, SCREEN_LEVELS, 1, false, false, 1, 2},
        {SCREEN_PACKS, SCREEN_LEVELS, 12, false, false, 2, 13},
        {SCREEN_PACKS, SCREEN_LEVELS, 20, false, false, 1, 20},
        {SCREEN_LEVEL_END, SCREEN_LEVELS, 3, true, false, 1, 4},
        {SCREEN_LEVEL_START, SCREEN_LEVELS, 1, true, false, 1, 2},
        {SCREEN_PACKS, SCREEN_LEVELS, 0, true, true, 1, 1},
        {SCREEN_LEVEL_END, SCREEN_PACKS, 1, true, false, -1, -1},
        {SCREEN_LEVELS, SCREEN_PACKS, 1, true, true, -1, -1},
        {SCREEN_LEVEL_START, SCREEN_PLAYING, 1, true, true, -1, -1},
        {SCREEN_PACKS, SCREEN_TITLE, 1, false, false, -1, -1},
        {SCREEN_PACKS, SCREEN_TROPHIES, 1, false, false, -1, -1},
        {SCREEN_LEVELS, SCREEN_LEVEL_START, 1, true, true, -1, -1},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "from " << c.left << " to " << c.entered << " open " << c.open_levels);
        // The pack and all twenty level entries of pack 1 are rewritten every case, so no row
        // inherits the previous row's profile.
        fInPack(1);
        for (int i = 0; i < 20; ++i)
            m_profile->levels[0][static_cast<size_t>(i)] =
                i < c.open_levels ? 0 : PLAYER_PROFILE::LEVEL_LOCKED;
        // Each row begins with a fresh scripted board or with none, so board_after depends only on
        // that row's screen change.
        if (c.board_before)
            fNewBoard<SCRIPTED_BOARD>();
        else
            fDropBoard();
        fEnterScreen(c.left, c.entered);
        EXPECT_EQ(m_manager->m_state, c.entered);
        EXPECT_EQ(m_manager->m_board != nullptr, c.board_after);
        // A negative page marks the rows that do not enter the levels screen; they have no page or
        // level buttons to check.
        if (c.page < 0)
            continue;
        EXPECT_EQ(m_manager->m_page, c.page);
        int enabled = 0;
        for (const std::unique_ptr<KEL::KC_SPRITE_BUTTON>& button : m_manager->m_level_buttons)
            enabled += button && button->fGetState() != KEL::KC_SPRITE_BUTTON::STATE_DISABLED;
        EXPECT_EQ(enabled, c.enabled_buttons);
        EXPECT_NE(m_manager->m_room_background.get(), nullptr);
    }
}

class PlayingStateRun : public SCREEN_RUN
{
  protected:
    void SetUp() override
    {
        SCREEN_RUN::SetUp();
        // If the base SetUp failed fatally, no level is started, and the test body then fails on
        // its own assertions.
        if (HasFatalFailure())
            return;
        // The scripted board plays pack 2, level 7, which is why the replay later reloads
        // pk2lv7.xml.
        m_board = fPlayLevel<SCRIPTED_BOARD>(2, 7);
    }

    SCRIPTED_BOARD* m_board = nullptr;
};

TEST_F(PlayingStateRun, BoardResultsRouteToBoxesPanelsStatesAndTrophyChecks)
{
    struct CASE
    {
        int32_t result;
        int32_t box_id; // -1 no box
        int32_t state_after;
        bool options_open, help_open;
        bool trophy_check;
    };
    // The four rows that open a question box are also the only rows with no trophy check.
    // BOARD_EMPTY is the only row that leaves the playing state.
    const CASE cases[] = {
        {PLAYING_BOARD::PAIR_REMOVED, -1, SCREEN_PLAYING, false, false, true},
        {PLAYING_BOARD::SHUFFLE_USED, -1, SCREEN_PLAYING, false, false, true},
        {PLAYING_BOARD::LEVEL_FINISHED, -1, SCREEN_PLAYING, false, false, true},
        {PLAYING_BOARD::MENU_OPTIONS, -1, SCREEN_PLAYING, true, false, true},
        {PLAYING_BOARD::MENU_REPLAY, STORE_MESSAGE_BOX::QUESTION_REPLAY_LEVEL, SCREEN_PLAYING, false, false,
         false},
        {PLAYING_BOARD::MENU_TUTORIALS, -1, SCREEN_PLAYING, false, true, true},
        {PLAYING_BOARD::NO_MOVES, STORE_MESSAGE_BOX::QUESTION_LEVEL_FAILED, SCREEN_PLAYING, false, false,
         false},
        {PLAYING_BOARD::NO_MOVES_BONUS_READY, STORE_MESSAGE_BOX::QUESTION_SHUFFLE_INSTEAD, SCREEN_PLAYING,
         false, false, false},
        {PLAYING_BOARD::BOARD_EMPTY, -1, SCREEN_LEVEL_END, false, false, true},
        {PLAYING_BOARD::SKILL_SLOT_CLICKED, -1, SCREEN_PLAYING, false, false, true},
        {PLAYING_BOARD::MENU_MAIN_MENU, STORE_MESSAGE_BOX::QUESTION_LEAVE_LEVEL, SCREEN_PLAYING, false, false,
         false},
        {PLAYING_BOARD::NONE, -1, SCREEN_PLAYING, false, false, true},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "result " << c.result);
        // Each case resets the screen, the panels, the board's call log and its result queue, so
        // exactly one result is seen.
        fSetScreen(SCREEN_PLAYING);
        fShutPanels();
        m_board->m_calls.clear();
        m_board->m_results = {c.result};
        int checks = m_manager->m_trophy_checks;
        // fUpdatePlaying is called directly, not through a tick, so the queued result is handled
        // once and nothing else steps.
        m_manager->fUpdatePlaying();
        EXPECT_EQ(m_manager->m_general_box->fIsShown(), c.box_id >= 0);
        if (c.box_id >= 0)
        {
            EXPECT_EQ(m_manager->m_general_box->m_id, c.box_id);
        }
        EXPECT_EQ(m_manager->m_state, c.state_after);
        EXPECT_EQ(m_manager->m_options_open, c.options_open);
        EXPECT_EQ(m_manager->m_help_open, c.help_open);
        EXPECT_EQ(m_manager->m_trophy_checks - checks, c.trophy_check ? 1 : 0);
        if (c.trophy_check)
        {
            // The manager records which board result triggered the most recent trophy check.
            EXPECT_EQ(m_manager->m_last_trophy_check, c.result);
        }
    }
}

TEST_F(PlayingStateRun, BoxAnswersGoByTheQuestionEvenWhenTwoTextsAreTheSame)
{
    // Two translations may be the very same words: the answer must still follow the question asked.
    auto& texts = m_manager->m_strings.m_texts;
    // Copying the quit text over the restart text means comparing the texts cannot tell the two
    // questions apart.
    texts[LOCALISED_TEXTS::TEXT_RESTART_LEVEL] = texts[LOCALISED_TEXTS::TEXT_WANT_TO_QUIT];
    m_board->m_results = {PLAYING_BOARD::MENU_REPLAY};
    m_run.fRunTicks(1);
    ASSERT_TRUE(m_manager->m_general_box->fIsShown());
    // The scripted board counts its steps, so an unchanged count proves the box held the board.
    int steps = m_board->m_steps;
    m_run.fRunTicks(3);
    EXPECT_EQ(m_board->m_steps, steps) << "the board does not step while the box is up";
    m_run.fPressKey(m_run.fTick(), GAME_RUN::KEY_RETURN);
    // While the fly-out runs, the manager keeps the playing state and only sets the pending one.
    m_board->m_fly_out_running = true;
    m_run.fRunTicks(2);
    EXPECT_FALSE(m_manager->m_general_box->fIsShown());
    EXPECT_EQ(m_manager->m_pending_state, SCREEN_LEVEL_START) << "replay, not leave";
    EXPECT_EQ(m_manager->m_state, SCREEN_PLAYING);
    EXPECT_EQ(m_board->m_calls.front(), "fly out");
    // When the fly-out ends the same level file is read again and the start panel begins.
    m_board->m_fly_out_running = false;
    // One tick after the fly-out ends is enough to finish the change and reload the level.
    m_run.fRunTicks(1);
    EXPECT_EQ(m_manager->m_state, SCREEN_LEVEL_START);
    EXPECT_EQ(m_board->m_calls.back(), "load pk2lv7.xml");
}

TEST_F(PlayingStateRun, LevelFailedOkReplaysAndNoMovesWithABonusShuffles)
{
    m_board->m_results = {PLAYING_BOARD::NO_MOVES};
    m_run.fRunTicks(1);
    m_run.fPressKey(m_run.fTick(), GAME_RUN::KEY_RETURN);
    m_board->m_fly_out_running = true;
    m_run.fRunTicks(2);
    // After the level failed box is confirmed, the scripted board reports 100 available pairs.
    EXPECT_EQ(m_board->m_available_pairs, 100);
    EXPECT_EQ(m_manager->m_pending_state, SCREEN_LEVEL_START);

    m_board->m_fly_out_running = false;
    fSetScreen(SCREEN_PLAYING);
    m_board->m_calls.clear();
    // Zeroing the pairs makes the 100 read after the second answer show it came from that answer.
    m_board->m_available_pairs = 0;
    m_board->m_results = {PLAYING_BOARD::NO_MOVES_BONUS_READY};
    m_run.fRunTicks(1);
    m_run.fPressKey(m_run.fTick(), GAME_RUN::KEY_RETURN);
    m_run.fRunTicks(2);
    // The shuffle answer calls these three board actions in this order, with no fly-out, and play
    // goes on.
    EXPECT_EQ(m_board->m_calls, (std::vector<std::string>{"reset hint", "disable bonus", "bonus 2"}));
    EXPECT_EQ(m_board->m_available_pairs, 100);
    EXPECT_EQ(m_manager->m_state, SCREEN_PLAYING);
}

TEST_F(PlayingStateRun, EscapeOnTheLeaveQuestionChangesNothingAndPlayGoesOn)
{
    m_board->m_results = {PLAYING_BOARD::MENU_MAIN_MENU};
    m_run.fRunTicks(1);
    ASSERT_TRUE(m_manager->m_general_box->fIsShown());
    m_run.fPressKey(m_run.fTick(), GAME_RUN::KEY_ESCAPE);
    m_run.fRunTicks(2);
    EXPECT_FALSE(m_manager->m_general_box->fIsShown());
    EXPECT_EQ(m_manager->m_state, SCREEN_PLAYING);
    int steps = m_board->m_steps;
    m_run.fRunTicks(2);
    // With the box gone, the board steps once a tick again: two ticks, two steps.
    EXPECT_EQ(m_board->m_steps, steps + 2);
}

TEST_F(PlayingStateRun, LeavingALevelGoesThroughTheStartPanelToTheLevelsScreenAndDropsTheBoard)
{
    fAtLevel(1, 1);
    m_board->m_results = {PLAYING_BOARD::MENU_MAIN_MENU};
    m_run.fRunTicks(1);
    m_run.fPressKey(m_run.fTick(), GAME_RUN::KEY_RETURN);
    m_run.fRunTicks(2);
    // Leaving goes first to the level start state, with the levels screen pending, rather than
    // straight to the levels.
    EXPECT_EQ(m_manager->m_state, SCREEN_LEVEL_START);
    EXPECT_EQ(m_manager->m_pending_state, SCREEN_LEVELS);
    EXPECT_TRUE(m_run.fRunUntil([this] { return m_manager->m_state == SCREEN_LEVELS; }, 200));
    // The board is dropped once the levels screen is reached.
    EXPECT_EQ(m_manager->m_board, nullptr);
}

TEST_F(PlayingStateRun, EnteringPlayWithAutomaticHintsSizesTheHintFrameAndDrawsItOverTheHintPair)
{
    // A positive hint interval makes entering play build the hint frame.
    m_board->m_auto_hint_interval = 5.0f;
    fEnterScreen(SCREEN_LEVEL_START, SCREEN_PLAYING);
    ASSERT_NE(m_manager->m_hint_frame.get(), nullptr);
    // The frame measures 96 by 112 pixels.
    EXPECT_FLOAT_EQ(m_manager->m_hint_frame->fGetWidth(), 6 * 6.0f + 60.0f);
    EXPECT_FLOAT_EQ(m_manager->m_hint_frame->fGetHeight(), 4 * 8.0f + 80.0f);
    // The shot without a hint is the baseline that the pixel comparison below uses.
    m_run.fScreenshotAt(m_run.fTick(), "hint_none");
    m_run.fRunTicks(1);
    m_board->m_has_hint = true;
    m_board->m_hint[0] = {300.0f, 300.0f, 0};
    // The second tile of the pair lies on layer 2; the first lies on layer 0.
    m_board->m_hint[1] = {600.0f, 400.0f, 2};
    // The frames blink: they fade in over the constants' flicker time (0.35 s) first.
    m_run.fScreenshotAt(m_run.fTick() + 15, "hint_pair");
    m_run.fRunTicks(16);
    // The frames change the picture around both tiles (the second lifted by its layers) and nowhere else.
    auto changed = [this](int x, int y)
    { return m_run.fScreenshotPixel("hint_none", x, y) != m_run.fScreenshotPixel("hint_pair", x, y); };
    int nearFirst = 0, nearSecond = 0;
    // A cross of 21 probes every 4 pixels, from -40 to 40, is checked around each tile. The
    // crosses are centred at (300, 292) and (612, 376).
    for (int d = -40; d <= 40; d += 4)
    {
        nearFirst += changed(300 + d, 292) || changed(300, 292 + d);
        nearSecond += changed(612 + d, 376) || changed(612, 376 + d);
    }
    EXPECT_GT(nearFirst, 0);
    EXPECT_GT(nearSecond, 0);
    // A far point must match the baseline, so the frames change nothing outside the pair.
    EXPECT_FALSE(changed(900, 700));
}

TEST_F(PlayingStateRun, AnAwardedTrophyEntersTheProfileOnlyWhenItsPopupIsConfirmed)
{
    m_manager->fShowTrophy(7);
    int steps = m_board->m_steps;
    m_run.fRunTicks(3);
    EXPECT_EQ(m_board->m_steps, steps) << "the popup holds the level";
    // Until the popup is confirmed, the trophy is not in the profile.
    EXPECT_FALSE(m_manager->fHasTrophy(7));
    m_run.fPressKey(m_run.fTick(), GAME_RUN::KEY_RETURN);
    m_run.fRunTicks(2);
    EXPECT_TRUE(m_manager->fHasTrophy(7));
    EXPECT_FALSE(m_manager->m_trophy_box->fIsShown());
    // After confirming, the players file contains "7" somewhere in its text.
    EXPECT_NE(TEST_SUPPORT::fReadFile(m_run.fPlayersFile()).find("7"), std::string::npos);
}

TEST_F(GameFlowRun, ActivationWhileLoadingChangesNothingAndAfterwardsRestoresTheVolumes)
{
    ASSERT_NO_FATAL_FAILURE(fStartLoading());
    m_run.fRunTicks(2);
    // While loading, deactivating and activating both return 0. Once loaded, both return 1.
    EXPECT_EQ(fGameDeactivate(), 0);
    EXPECT_EQ(fGameActivate(), 0);
    ASSERT_TRUE(m_run.fRunUntilLoaded());
    EXPECT_EQ(fGameDeactivate(), 1);
    EXPECT_EQ(fGameActivate(), 1);
}

// The road of one level as a player takes it, through the program's own screens.
TEST_F(GameFlowRun, OneFullLevelFromTheTitleToTheLevelEndAndBack)
{
    ASSERT_NO_FATAL_FAILURE(fStartLoading());
    ASSERT_TRUE(m_run.fRunUntilLoaded());
    auto pressAndRun = [this](int code, int ticks)
    {
        m_run.fPressKey(m_run.fTick(), code);
        m_run.fRunTicks(ticks);
    };
    // A player who has seen the start comics: Play leads to the packs once the title's panel has slid away.
    m_run.fProfile()->name = L"Ann";
    m_run.fProfile()->seen_start_comics = true;
    m_run.fRunTicks(40);
    m_run.fClickButton(m_run.fTick(), m_run.fManager()->m_play_button.get());
    ASSERT_TRUE(m_run.fRunUntilState(SCREEN_PACKS, 100));
    m_run.fRunTicks(30); // the shelf and the packs slide in
    m_run.fScreenshotAt(m_run.fTick(), "road_packs");
    m_run.fClickButton(m_run.fTick(), m_run.fManager()->m_pack_buttons[0]);
    ASSERT_TRUE(m_run.fRunUntilState(SCREEN_LEVELS, 60));
    // The shot is scheduled 40 ticks ahead, so it is taken during the 45 ticks that follow.
    m_run.fScreenshotAt(m_run.fTick() + 40, "road_levels");
    m_run.fRunTicks(45); // the buttons slide in
    ASSERT_NE(m_run.fManager()->m_level_buttons[0].get(), nullptr);
    m_run.fClickButton(m_run.fTick(), m_run.fManager()->m_level_buttons[0].get());
    ASSERT_TRUE(m_run.fRunUntilState(SCREEN_LEVEL_START, 60)); // the levels and the shelf slide away first
    EXPECT_EQ(m_run.fManager()->m_level, 1);
    ASSERT_NE(m_run.fManager()->m_board, nullptr);
    m_run.fRunTicks(80); // the side panel comes in, then the start panel slides down
    m_run.fScreenshotAt(m_run.fTick(), "road_level_start");
    pressAndRun(GAME_RUN::KEY_RETURN, 3);
    ASSERT_TRUE(m_run.fRunUntilState(SCREEN_PLAYING, 100));
    m_run.fScreenshotAt(m_run.fTick(), "road_playing");
    pressAndRun(GAME_RUN::KEY_RETURN, 3); // the board's stand-in: Enter empties it
    ASSERT_EQ(m_run.fState(), SCREEN_LEVEL_END);
    m_run.fRunTicks(40); // the end panel slides in
    m_run.fScreenshotAt(m_run.fTick(), "road_level_end");
    pressAndRun(GAME_RUN::KEY_RETURN, 3);
    ASSERT_TRUE(m_run.fRunUntilState(SCREEN_LEVELS, 200));
    EXPECT_EQ(m_run.fManager()->m_board, nullptr);
    // After the level, the first level of pack 1 holds 1, and the player's last level moves on to
    // 2.
    EXPECT_EQ(m_run.fProfile()->levels[0][0], 1);
    // The next level is queued to open with a flash on the levels screen, which shows it open.
    EXPECT_EQ(m_run.fManager()->m_unlock_queue, std::deque<int32_t>{1});
    EXPECT_EQ(m_run.fProfile()->lastlevel, 2);
    m_run.fScreenshotAt(m_run.fTick() + 40, "road_levels_after");
    m_run.fRunTicks(41);
    m_run.fClickButton(m_run.fTick(), m_run.fManager()->m_back_button.get());
    EXPECT_TRUE(m_run.fRunUntilState(SCREEN_PACKS, 60));
    m_run.fRunTicks(30);
    m_run.fClickButton(m_run.fTick(), m_run.fManager()->m_back_button.get());
    EXPECT_TRUE(m_run.fRunUntilState(SCREEN_TITLE, 60));
    m_run.fRunTicks(40);
    // Quit opens a confirmation. The Return pressed after the slide answers it, and the game asks
    // to stop.
    m_run.fClickButton(m_run.fTick(), m_run.fManager()->m_quit_button.get());
    m_run.fRunTicks(40);
    pressAndRun(GAME_RUN::KEY_RETURN, 2);
    EXPECT_TRUE(m_run.fStopRequested());
}
} // namespace
