// The whole game as a player meets it, on the real program with the shipped
// resources: a first start with an empty documents folder, the name, the
// start comics, the first level's tutorial followed through its ten steps,
// the levels of the career won in order by a scripted player clicking the
// tiles through the engine's input, the trophies screen, and Quit; then a
// second start that goes on where the first stopped.
//
// VAVADID_WHOLE_RUN_LEVELS sets how many levels the first start wins (20, the
// first pack, when unset; 120 is the whole career). Every message box that
// reads "No resource" or "not found" fails the run.
//
// What the game holds in memory is sampled as each level is dealt and written
// to memory.tsv beside the screenshots (one row a level, see MEMORY_SAMPLE),
// and a line for every tenth level is printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "board/scripted_player.h"
#include "engine/core/kc_input.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "engine/service/kc_game.h"
#include "game/board/face_code.h"
#include "game/board/left_panel.h"
#include "game/data/player_profile.h"
#include "game/screens/field_board.h"
#include "game/screens/localised_texts.h"
#include "game/screens/select_player_msg_box.h"
#include "game/screens/store_message_box.h"
#include "harness/game_run.h"
#include "harness/memory_probe.h"

namespace
{
constexpr int kcLEVELS_PER_PACK = 20;
constexpr int kcCAREER_LEVELS = PLAYER_PROFILE::PACK_COUNT * kcLEVELS_PER_PACK;
constexpr int kcFRAME_MS = 40;
constexpr int kcSLIDE_TICKS = 25; // a slide or fade of half a second at 40 ms a tick, and a margin
constexpr int kcPANEL_TICKS = 50; // the side panel comes in, then a level panel slides down
constexpr int kcSETTLE_TICKS = 3000;
constexpr int kcLEVEL_TICKS = 60000;
// What the heap may gain from the first level to the last: the pictures of the trophies earned
// meanwhile (about 95 KB each) and a little of the driver's. A screen of pixels is 3 MB.
constexpr int64_t kcHEAP_GAIN_ALLOWED = 4 * 1024 * 1024;

// Both starts share one home: the second reads the players file the first wrote.
std::string fHome()
{
    return std::string(VAVADID_TEST_BUILD_DIR) + "/whole_game_home";
}

int fLevelsToPlay()
{
    const char* setting = std::getenv("VAVADID_WHOLE_RUN_LEVELS");
    if (!setting || !*setting)
        return kcLEVELS_PER_PACK;
    const int levels = std::atoi(setting);
    return levels < 1 ? 1 : levels > kcCAREER_LEVELS ? kcCAREER_LEVELS : levels;
}

// Where the career goes on after the first levels won, counted from 0 in pack-major order.
int fNextLevel(const PLAYER_PROFILE& profile, int levels_won)
{
    if (levels_won >= kcCAREER_LEVELS)
        return kcCAREER_LEVELS - 1;
    if (levels_won % kcLEVELS_PER_PACK == 0 && !profile.pack_open[size_t(levels_won / kcLEVELS_PER_PACK)])
        return levels_won - 1;
    return levels_won;
}

std::string fOutputDir()
{
    return std::string(VAVADID_TEST_BUILD_DIR) + "/screenshots/whole_game";
}

GAME_RUN::OPTIONS fOptions()
{
    GAME_RUN::OPTIONS options;
    options.home = fHome();
    options.screenshot_dir = fOutputDir();
    // Fewer, longer ticks and a draw now and then keep a pack within a few minutes.
    options.frame_ms = kcFRAME_MS;
    options.draw_every = 8;
    options.keep_screenshots = false; // written to files only; the memory probe counts what the game holds
    return options;
}

// Drives one start of the game through its screens the way a player does.
class WHOLE_GAME_PLAYER
{
  public:
    explicit WHOLE_GAME_PLAYER(GAME_RUN& run, const std::string& memory_file = "")
        : m_run(run), m_manager(run.fManager())
    {
        if (memory_file.empty())
            return;
        std::filesystem::create_directories(fOutputDir());
        m_memory.open(fOutputDir() + "/" + memory_file);
        m_memory << MEMORY_SAMPLE::fTsvHeader() << '\n';
    }

    // One row of what the game holds, as the level's board is dealt.
    void fSampleMemory(int pack, int level)
    {
        if (!m_memory.is_open())
            return;
        const MEMORY_SAMPLE sample = MEMORY_SAMPLE::fTake();
        const int number = (pack - 1) * kcLEVELS_PER_PACK + level;
        m_memory << sample.fTsvRow(std::to_string(number)) << std::endl;
        if (m_samples++ == 0)
            m_first_sample = sample;
        m_last_sample = sample;
        if (number == 1 || number % 10 == 0)
            std::printf("memory at level %d: resident %lld KB, heap in use %lld KB, free kept %lld KB, "
                        "%d textures (%lld KB), %d render targets\n",
                        number, static_cast<long long>(sample.rss_kb),
                        static_cast<long long>(sample.heap_in_use / 1024),
                        static_cast<long long>(sample.heap_free_kept / 1024), sample.textures,
                        static_cast<long long>(sample.texture_bytes / 1024), sample.render_targets);
    }

    void fClick(const KEL::KC_SPRITE_BUTTON* button, int ticks = 4)
    {
        ASSERT_NE(button, nullptr);
        m_run.fClickButton(m_run.fTick(), button);
        m_run.fRunTicks(ticks);
    }
    void fPress(int code, int ticks = 3)
    {
        m_run.fPressKey(m_run.fTick(), code);
        m_run.fRunTicks(ticks);
    }
    // Clicks the button until the game heads for the state: a button ignores clicks while its
    // panel, or a text over it, still moves.
    bool fClickInto(const KEL::KC_SPRITE_BUTTON* button, int32_t state, int tries = 5)
    {
        for (int n = 0; n < tries; ++n)
        {
            fCloseTrophyBoxes();
            m_run.fClickButton(m_run.fTick(), button);
            if (m_run.fRunUntil([this, state]
                                { return m_run.fPendingState() == state || m_run.fState() == state; },
                                kcSLIDE_TICKS))
                return m_run.fRunUntilState(state, 300);
        }
        return false;
    }
    void fShot(const std::string& name)
    {
        m_run.fScreenshotAt(m_run.fTick(), name);
        m_run.fRunTicks(1);
    }

    // A trophy earned shows its card in a box; Ok closes it.
    void fCloseTrophyBoxes()
    {
        for (int n = 0; n < 10 && m_manager->m_trophy_box && m_manager->m_trophy_box->fIsShown(); ++n)
        {
            m_run.fRunTicks(kcSLIDE_TICKS);
            if (!m_shot_trophy)
            {
                fShot("whole_trophy_earned");
                m_shot_trophy = true;
            }
            fPress(GAME_RUN::KEY_RETURN, 3);
            ++m_trophy_boxes;
        }
    }

    // Runs until the state is reached, closing the trophy boxes on the way.
    bool fReach(int32_t state, int max_ticks)
    {
        for (int ran = 0; ran < max_ticks; ran += 10)
        {
            if (m_run.fState() == state)
                return true;
            fCloseTrophyBoxes();
            m_run.fRunTicks(10);
        }
        return m_run.fState() == state;
    }

    // Runs until the condition holds; a trophy earned meanwhile holds the board until its box is closed.
    bool fSettle(const std::function<bool()>& condition)
    {
        for (int ran = 0; ran < kcSETTLE_TICKS; ++ran)
        {
            if (condition())
                return true;
            fCloseTrophyBoxes();
            m_run.fRunTicks(1);
        }
        return condition();
    }

    FIELD_BOARD* fBoard() const { return dynamic_cast<FIELD_BOARD*>(m_manager->m_board.get()); }

    // The skip button asks whether to end the tutorial; No keeps it going.
    void fDeclineToSkipTutorial()
    {
        m_run.fRunTicks(kcSLIDE_TICKS);
        fClick(m_manager->m_skip_tutorial_button.get(), 2);
        ASSERT_TRUE(m_run.fRunUntil([this] { return m_manager->m_general_box->fIsShown(); }, 40));
        m_run.fRunTicks(kcSLIDE_TICKS);
        fShot("whole_tutorial_skip");
        fClick(m_manager->m_general_box->m_no_button, 3); // Escape would also open the pause menu
        EXPECT_TRUE(m_manager->m_tutorial_on) << "No on the skip question ended the tutorial";
    }

    bool fTutorialTextShown() const
    {
        return m_manager->m_tutorial_text_pos.y <= float(kcGAME->fGetResolution().y);
    }

    // The tutorial's text has come to rest, and a step that moves on by itself once its text
    // is gone has done so.
    bool fTutorialAtRest() const
    {
        const VAVADID_GAME_MANAGER& manager = *m_manager;
        if (!manager.m_tutorial_on)
            return true;
        if (manager.m_tutorial_text_slide.fIsRunning())
            return false;
        const bool textGone = !fTutorialTextShown();
        const int32_t step = manager.m_tutorial_step;
        return !(textGone && (step == 1 || step == 2 || step == 3 || step == 6 || step == 9 || step == 10));
    }

    // The pair a step frames while its text is shown: with every other tile locked, the only free pair.
    static bool fFramedPair(const GAME_FIELD& field, SCRIPTED_PLAYER::PAIR& pair)
    {
        std::vector<VAVADID_CHIP*> free;
        for (VAVADID_CHIP* tile : field.m_tiles)
            if (tile->fIsSelectable())
                free.push_back(tile);
        if (free.size() != 2 || !free[0]->fMatches(*free[1]))
            return false;
        pair = {free[0], free[1]};
        return true;
    }

    // A free pair that teaches nothing (no season, flower, golden or special tile) keeps the
    // tiles the next steps wait for; failing that, any pair but a special one, then any.
    static bool fPlainPair(const GAME_FIELD& field, SCRIPTED_PLAYER::PAIR& pair)
    {
        auto teaches = [](const VAVADID_CHIP* tile)
        {
            const int32_t face = tile->fGetFace();
            return FACE_CODE::fIsSeason(face) || FACE_CODE::fIsFlower(face) || tile->fIsBonus() ||
                   tile->fIsSpecial();
        };
        const std::function<bool(const VAVADID_CHIP*)> rules[] = {
            [&](const VAVADID_CHIP* tile) { return !teaches(tile); },
            [](const VAVADID_CHIP* tile) { return !tile->fIsSpecial(); },
            [](const VAVADID_CHIP*) { return true; },
        };
        for (const auto& allowed : rules)
            for (VAVADID_CHIP* a : field.m_tiles)
                for (VAVADID_CHIP* b : field.m_tiles)
                    if (a != b && a->fIsSelectable() && b->fIsSelectable() && allowed(a) && allowed(b) &&
                        a->fMatches(*b))
                    {
                        pair = {a, b};
                        return true;
                    }
        return false;
    }

    // The first level's tutorial, played through its ten steps as a new player follows it: the
    // framed pair while a step frames one, the slot a step points at, else a plain free pair.
    // Returns with the tutorial over or the level ended; the steps met are counted.
    void fPlayTutorial()
    {
        FIELD_BOARD* board = fBoard();
        ASSERT_NE(board, nullptr);
        GAME_FIELD& field = board->fGetField();
        SCRIPTED_PLAYER planner(field, *kcGAME_INPUT);
        ASSERT_NO_FATAL_FAILURE(fDeclineToSkipTutorial());
        bool shuffled = false;
        while (m_manager->m_tutorial_on && field.m_playing && m_run.fState() == SCREEN_PLAYING)
        {
            ASSERT_TRUE(fSettle([&] { return !fBusy(field) && fTutorialAtRest(); }))
                << "the tutorial did not come to rest at step " << m_manager->m_tutorial_step;
            if (!m_manager->m_tutorial_on || !field.m_playing)
                break;
            const int32_t step = m_manager->m_tutorial_step;
            const bool textShown = fTutorialTextShown();
            m_tutorial_steps_seen.insert(step);
            if (textShown && m_tutorial_shots.insert(step).second)
                fShot("whole_tutorial_step" + std::to_string(step));
            if (step == 3 || (step == 7 && !shuffled))
            {
                SLOT_BUTTON& slot = step == 3 ? field.m_panel->ability_slot : field.m_panel->bonus_slot;
                ASSERT_NE(slot.button, nullptr) << "no slot at step " << step;
                // The slot's use slides the step's text out; a click that lands while the button
                // still settles into its place is given again.
                const auto textLeaving = [this]
                { return m_manager->m_tutorial_text_slide.fIsRunning() || !fTutorialTextShown(); };
                for (int tries = 0; tries < 3 && !textLeaving(); ++tries)
                {
                    fClick(slot.button.get());
                    m_run.fRunUntil(textLeaving, kcSLIDE_TICKS);
                }
                ASSERT_TRUE(textLeaving()) << "the slot of step " << step << " did not answer its click";
                shuffled = shuffled || step == 7;
                continue;
            }
            SCRIPTED_PLAYER::PAIR pair;
            const bool framed = textShown && fFramedPair(field, pair);
            ASSERT_TRUE(framed || fPlainPair(field, pair)) << "no free pair at step " << step;
            const int32_t removed = field.m_pairs_removed;
            fClickTile(planner, field, *pair.first);
            fClickTile(planner, field, *pair.second);
            ASSERT_EQ(field.m_pairs_removed, removed + 1) << "the pair was not removed at step " << step;
        }
    }

    bool fBusy(const GAME_FIELD& field) const
    {
        if (field.fIsFlyInRunning() || field.fIsFlyOutRunning() || field.m_redeal_pending)
            return true;
        for (const VAVADID_CHIP* tile : field.m_tiles)
            if (tile->m_removing)
                return true;
        return false;
    }

    // Moves onto the tile's hit rectangle and clicks it with the left button.
    void fClickTile(SCRIPTED_PLAYER& planner, GAME_FIELD& field, const VAVADID_CHIP& tile)
    {
        fCloseTrophyBoxes();
        KEL::KC_VECTOR2 point;
        ASSERT_TRUE(planner.fClickPoint(tile, point)) << "no point of the tile is uncovered";
        m_run.fMoveMouse(m_run.fTick(), static_cast<int>(point.x), static_cast<int>(point.y));
        m_run.fRunTicks(1);
        ASSERT_EQ(field.m_hovered, &tile) << "the mouse does not hover the tile";
        m_run.fPressKey(m_run.fTick(), GAME_RUN::MOUSE_LEFT);
        m_run.fRunTicks(2);
    }

    // Plans a clearing order over the dealt board and plays it pair by pair.
    // shoot: pictures of the first pairs, named after the board ("whole_board_<name>_...").
    void fPlayBoard(const std::string& shoot)
    {
        FIELD_BOARD* board = fBoard();
        ASSERT_NE(board, nullptr) << "the level is not on the game's board";
        GAME_FIELD& field = board->fGetField();
        ASSERT_TRUE(m_run.fRunUntil([&] { return !fBusy(field); }, kcSETTLE_TICKS))
            << "the tiles did not land";
        SCRIPTED_PLAYER planner(field, *kcGAME_INPUT);
        // A board the search cannot clear within its budget is played a free pair at a time, planning
        // again after each one: fewer tiles, a smaller search.
        std::vector<SCRIPTED_PLAYER::PAIR> plan = planner.fPlan();
        size_t next = 0, played = 0;
        while (field.m_playing && m_run.fState() == SCREEN_PLAYING)
        {
            if (m_manager->m_general_box->fIsShown())
            {
                // No move left: Ok takes the shuffle a ready bonus offers, or plays the level again.
                m_run.fRunTicks(kcSLIDE_TICKS);
                fPress(GAME_RUN::KEY_RETURN, 3);
                ++m_no_move_boxes;
                ASSERT_TRUE(fSettle([&] { return m_run.fState() != SCREEN_PLAYING || !fBusy(field); }))
                    << "the shuffle or the replay did not come";
                if (m_run.fState() != SCREEN_PLAYING)
                    return;
                plan.clear();
                next = 0;
                continue;
            }
            if (next == plan.size())
            {
                plan = planner.fPlan();
                next = 0;
                SCRIPTED_PLAYER::PAIR any;
                if (plan.empty() && planner.fChooseFreePair(any))
                    plan.push_back(any);
                ASSERT_FALSE(plan.empty()) << "no free pair left on the board";
            }
            const SCRIPTED_PLAYER::PAIR pair = plan[next++];
            const int32_t removed = field.m_pairs_removed;
            fClickTile(planner, field, *pair.first);
            if (!shoot.empty() && played == 0)
                fShot("whole_board_" + shoot + "_selected");
            fClickTile(planner, field, *pair.second);
            ASSERT_EQ(field.m_pairs_removed, removed + 1) << "the pair was not removed";
            // The level is over once its last special tile has flown: the rest of the tiles are swept.
            ASSERT_TRUE(fSettle([&] { return !field.m_playing || !fBusy(field); }))
                << "flights went on; a box shown: " << m_manager->m_general_box->fIsShown();
            ++played;
            if (!shoot.empty() && played == 1)
                fShot("whole_board_" + shoot + "_in_play");
        }
    }

    // From the levels screen: the level's button, its start panel, the board
    // won, the end panel's button; back where the game leads after the level.
    void fWinLevel(int pack, int level, bool shoot)
    {
        SCOPED_TRACE("pack " + std::to_string(pack) + " level " + std::to_string(level));
        ASSERT_TRUE(fReach(SCREEN_LEVELS, 400));
        m_run.fRunTicks(kcSLIDE_TICKS + 20); // the buttons slide in and a newly open level flashes
        fCloseTrophyBoxes();
        if (shoot)
            fShot("whole_levels");
        ASSERT_NE(m_manager->m_level_buttons[level - 1].get(), nullptr);
        ASSERT_TRUE(fClickInto(m_manager->m_level_buttons[level - 1].get(), SCREEN_LEVEL_START))
            << "the level did not open";
        EXPECT_EQ(m_manager->m_pack, pack);
        EXPECT_EQ(m_manager->m_level, level);
        m_run.fRunTicks(kcPANEL_TICKS);
        if (m_manager->m_tutorial_on)
        {
            // The tutorial's first step points at the level's tasks on the start panel.
            ASSERT_TRUE(m_run.fRunUntil(
                [this]
                { return m_manager->m_tutorial_step >= 1 && !m_manager->m_tutorial_text_slide.fIsRunning(); },
                kcPANEL_TICKS));
            fShot("whole_tutorial_step1");
            m_tutorial_steps_seen.insert(m_manager->m_tutorial_step);
        }
        if (shoot)
            fShot("whole_level_start");
        ASSERT_TRUE(fClickInto(m_manager->m_panel_ok.get(), SCREEN_PLAYING))
            << "the start panel did not let go";
        fSampleMemory(pack, level);
        if (m_manager->m_tutorial_on)
        {
            ASSERT_NO_FATAL_FAILURE(fPlayTutorial());
            EXPECT_FALSE(m_manager->m_tutorial_on)
                << "the tutorial stopped at step " << m_manager->m_tutorial_step;
            EXPECT_FALSE(m_run.fProfile()->tutorial_show);
        }
        const bool last_of_pack = level == kcLEVELS_PER_PACK;
        fPlayBoard(shoot || last_of_pack ? "pk" + std::to_string(pack) + "lv" + std::to_string(level) : "");
        // A level lost for want of moves starts again at its start panel.
        for (int replay = 0; replay < 5 && fReach(SCREEN_LEVEL_START, 20); ++replay)
        {
            m_run.fRunTicks(kcPANEL_TICKS);
            ASSERT_TRUE(fClickInto(m_manager->m_panel_ok.get(), SCREEN_PLAYING))
                << "the replay did not start";
            fPlayBoard("");
        }
        ASSERT_TRUE(fReach(SCREEN_LEVEL_END, kcLEVEL_TICKS / 10)) << "the level did not end";
        m_run.fRunTicks(kcPANEL_TICKS);
        fCloseTrophyBoxes();
        if (shoot)
            fShot("whole_level_end");
        fClick(m_manager->m_end_ok, 2);
        EXPECT_GE(m_run.fProfile()->levels[pack - 1][level - 1], 1) << "the level is not won in the file";
        // The career's last level leads to the end comics the first time, whose Next leads to the
        // packs; a pack's last level leads to the packs, any other level back to its levels screen.
        const bool last_of_all = pack == PLAYER_PROFILE::PACK_COUNT && level == kcLEVELS_PER_PACK;
        if (last_of_all)
            ASSERT_TRUE(fSettle(
                [this] { return m_run.fState() == SCREEN_END_COMICS || m_run.fState() == SCREEN_PACKS; }))
                << "the end panel did not lead on";
        else
            ASSERT_TRUE(fReach(level == kcLEVELS_PER_PACK ? SCREEN_PACKS : SCREEN_LEVELS, 600))
                << "the end panel did not lead on";
        if (m_run.fState() == SCREEN_END_COMICS)
        {
            VAVADID_GAME_MANAGER* manager = m_manager;
            ASSERT_TRUE(m_run.fRunUntil(
                [manager]
                {
                    return manager->m_next_button &&
                           manager->m_next_button->fGetSprite()->fGetColor(0) >> 24 == 0xFFu &&
                           !manager->m_black_fade.running;
                },
                1000))
                << "the end comics did not come out of the black";
            fShot("whole_end_comics");
            ASSERT_TRUE(fClickInto(m_manager->m_next_button.get(), SCREEN_PACKS))
                << "the end comics did not lead on";
        }
    }

    // From the packs screen into the pack's levels.
    void fOpenPack(int pack, bool shoot)
    {
        ASSERT_TRUE(fReach(SCREEN_PACKS, 400));
        m_run.fRunTicks(kcSLIDE_TICKS);
        fCloseTrophyBoxes();
        if (shoot)
            fShot("whole_packs");
        // The shelf's experience counts up first; a pack the player's rank reaches opens at its end.
        ASSERT_TRUE(m_run.fRunUntil(
            [this, pack] { return pack == 1 || m_run.fProfile()->pack_open[pack - 1]; }, 1000))
            << "pack " << pack << " is still closed";
        m_run.fRunTicks(kcSLIDE_TICKS);
        ASSERT_TRUE(fClickInto(m_manager->m_pack_buttons[pack - 1], SCREEN_LEVELS))
            << "pack " << pack << " did not open";
    }

    // Plays the career's levels from the one given, count of them, in order.
    void fWinLevels(int first, int count, bool shoot)
    {
        for (int n = first; n < first + count && n < kcCAREER_LEVELS; ++n)
        {
            const int pack = n / kcLEVELS_PER_PACK + 1, level = n % kcLEVELS_PER_PACK + 1;
            if (m_run.fState() == SCREEN_PACKS)
            {
                ASSERT_NO_FATAL_FAILURE(fOpenPack(pack, false));
            }
            ASSERT_NO_FATAL_FAILURE(fWinLevel(pack, level, shoot && n == first));
        }
    }

    // From the levels or packs screen over the trophies screen to the title, then Quit and Ok.
    void fVisitTrophiesAndQuit()
    {
        if (m_run.fState() == SCREEN_LEVELS)
        {
            m_run.fRunTicks(kcSLIDE_TICKS + 20);
            // A trophy box shown meanwhile takes the click: it is closed and the click given again.
            ASSERT_TRUE(fClickInto(m_manager->m_back_button.get(), SCREEN_PACKS))
                << "the levels did not lead back";
        }
        ASSERT_TRUE(fReach(SCREEN_PACKS, 400));
        m_run.fRunTicks(kcSLIDE_TICKS);
        ASSERT_TRUE(fClickInto(m_manager->m_trophies_button.get(), SCREEN_TROPHIES, 20))
            << "no trophies screen";
        m_run.fRunTicks(kcSLIDE_TICKS);
        fShot("whole_trophies");
        fClick(m_manager->m_options_button.get(), kcSLIDE_TICKS);
        fShot("whole_options");
        fPress(GAME_RUN::KEY_ESCAPE, kcSLIDE_TICKS);
        ASSERT_TRUE(fClickInto(m_manager->m_back_button.get(), SCREEN_TITLE))
            << "the trophies did not lead back";
        m_run.fRunTicks(kcSLIDE_TICKS);
        fClick(m_manager->m_quit_button.get(), kcSLIDE_TICKS);
        fShot("whole_quit_question");
        fPress(GAME_RUN::KEY_RETURN, 3);
        EXPECT_TRUE(m_run.fStopRequested()) << "Ok on the quit question did not stop the loop";
    }

    // No message box told of a missing resource, and every text the game draws was found.
    void fExpectNothingMissing() const
    {
        for (const std::string& text : m_run.fMessageBoxTexts())
        {
            EXPECT_EQ(text.find("No resource"), std::string::npos) << text;
            EXPECT_EQ(text.find("not found"), std::string::npos) << text;
        }
        for (const std::wstring& text : m_manager->m_strings.m_texts)
            EXPECT_NE(text, L"not found") << "a text of the game is missing from strings.xml";
    }

    // The levels played leave nothing behind: the heap in use at the last level is within a few MB
    // of the first. (The resident set also counts what malloc keeps free: memory.tsv has both.)
    void fExpectHeapHeld() const
    {
        if (m_samples < 2)
            return;
        EXPECT_LT(m_last_sample.heap_in_use - m_first_sample.heap_in_use, kcHEAP_GAIN_ALLOWED)
            << "the heap in use grew over " << m_samples << " levels; see memory.tsv";
        EXPECT_EQ(m_last_sample.render_targets, m_first_sample.render_targets);
    }

    int fTrophyBoxes() const { return m_trophy_boxes; }
    const std::set<int32_t>& fTutorialStepsSeen() const { return m_tutorial_steps_seen; }
    int fNoMoveBoxes() const { return m_no_move_boxes; }

  private:
    GAME_RUN& m_run;
    VAVADID_GAME_MANAGER* m_manager;
    std::ofstream m_memory;
    int m_samples = 0;
    MEMORY_SAMPLE m_first_sample, m_last_sample;
    bool m_shot_trophy = false;
    int m_trophy_boxes = 0;
    int m_no_move_boxes = 0;
    std::set<int32_t> m_tutorial_steps_seen;
    std::set<int32_t> m_tutorial_shots;
};

void fUseTheGamesBoard(GAME_RUN& run)
{
    run.fSetBoardFactory([] { return std::make_unique<FIELD_BOARD>(); });
}

TEST(WholeGameRun, AFirstStartPlaysFromTheNameToTheLevelsWonAndQuits)
{
    std::filesystem::remove_all(fHome());
    std::filesystem::create_directories(fHome());
    GAME_RUN run(fOptions());
    ASSERT_GAME_STARTED(run);
    fUseTheGamesBoard(run);
    ASSERT_TRUE(run.fRunUntilLoaded());
    WHOLE_GAME_PLAYER player(run, "memory.tsv");
    VAVADID_GAME_MANAGER* manager = run.fManager();
    run.fRunTicks(kcSLIDE_TICKS); // the title's panel slides up into place
    player.fShot("whole_title");

    // Play asks a first player's name, then goes on as if Play was pressed.
    player.fClick(manager->m_play_button.get(), kcSLIDE_TICKS);
    ASSERT_TRUE(manager->m_player_box->fIsShown());
    run.fType(run.fTick(), L"Ann");
    run.fRunTicks(10);
    player.fShot("whole_name_entry");
    player.fPress(GAME_RUN::KEY_RETURN, 2);

    // The start comics: their pages fade in, then Next leads to the main menu.
    ASSERT_TRUE(run.fRunUntilState(SCREEN_START_COMICS, 150));
    ASSERT_TRUE(run.fRunUntil(
        [manager] {
            return manager->m_next_button &&
                   manager->m_next_button->fGetSprite()->fGetColor(0) >> 24 == 0xFFu;
        },
        600))
        << "the comics' Next button did not appear";
    player.fShot("whole_start_comics");
    player.fClick(manager->m_next_button.get(), 2);
    ASSERT_TRUE(run.fRunUntilState(SCREEN_PACKS, 200));
    EXPECT_TRUE(run.fProfile()->seen_start_comics);
    run.fRunTicks(60);
    player.fShot("whole_main_menu");

    const int levels = fLevelsToPlay();
    ASSERT_NO_FATAL_FAILURE(player.fOpenPack(1, true));
    ASSERT_NO_FATAL_FAILURE(player.fWinLevels(0, levels, true));
    // The first level's tutorial was followed through its ten steps, not skipped.
    EXPECT_EQ(player.fTutorialStepsSeen(), (std::set<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    player.fExpectHeapHeld();
    // The game goes on at the next level; after a pack's last level, at the next pack's first once
    // the player's rank has opened it, else at the level just won.
    const PLAYER_PROFILE& profile = *run.fProfile();
    const int next = fNextLevel(profile, levels);
    EXPECT_EQ(profile.lastpack, next / kcLEVELS_PER_PACK + 1);
    EXPECT_EQ(profile.lastlevel, next % kcLEVELS_PER_PACK + 1);
    ASSERT_NO_FATAL_FAILURE(player.fVisitTrophiesAndQuit());
    player.fExpectNothingMissing();
    std::printf("whole game run: %d levels won, %d trophy boxes, %d boxes of no move left, %d ticks\n",
                levels, player.fTrophyBoxes(), player.fNoMoveBoxes(), run.fTick());
}

TEST(WholeGameRun, ASecondStartGoesOnWhereTheFirstStopped)
{
    ASSERT_TRUE(std::filesystem::exists(fHome())) << "the first start's home is missing";
    GAME_RUN run(fOptions());
    ASSERT_GAME_STARTED(run);
    fUseTheGamesBoard(run);
    ASSERT_TRUE(run.fRunUntilLoaded());
    WHOLE_GAME_PLAYER player(run);
    VAVADID_GAME_MANAGER* manager = run.fManager();
    const PLAYER_PROFILE& profile = *run.fProfile();
    ASSERT_EQ(profile.name, L"Ann") << "the last player is not chosen again";
    EXPECT_TRUE(profile.seen_start_comics);
    EXPECT_FALSE(profile.tutorial_show) << "the tutorial followed to its end is shown again";
    const int levels = fLevelsToPlay();
    const int next = fNextLevel(profile, levels);
    ASSERT_EQ((profile.lastpack - 1) * kcLEVELS_PER_PACK + profile.lastlevel - 1, next);
    for (int n = 0; n < levels; ++n)
        EXPECT_GE(profile.levels[n / kcLEVELS_PER_PACK][n % kcLEVELS_PER_PACK], 1) << "level " << n + 1;

    // Play leads straight to the packs; the next level waits on its pack's levels screen.
    run.fRunTicks(kcSLIDE_TICKS);
    player.fClick(manager->m_play_button.get(), 2);
    ASSERT_NO_FATAL_FAILURE(player.fOpenPack(profile.lastpack, false));
    ASSERT_NO_FATAL_FAILURE(player.fWinLevels(next, 1, false));
    ASSERT_NO_FATAL_FAILURE(player.fVisitTrophiesAndQuit());
    player.fExpectNothingMissing();
}
} // namespace
