// Every text in its place, in each language the game ships: the game runs on
// the resource tree of the language, and a scripted tour visits every screen,
// panel, box and tutorial step. On each, one drawn frame is taken apart (the
// renderer reports every picture and every text it draws) and each text's box
// is compared with the other texts and with the pictures drawn there: a text
// that runs into an icon, an arrow, a medal, another text, or off the button
// or panel it is printed on is a finding, reported with the place, the text
// and what it runs into. A screenshot of each place is saved beside the others.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "game/data/player_profile.h"
#include "game/screens/field_board.h"
#include "game/screens/select_player_msg_box.h"
#include "game/screens/store_message_box.h"
#include "game/screens/trophy_id.h"
#include "harness/drawn_layout.h"
#include "screen_run_fixture.h"

namespace
{
constexpr int kcSLIDE_TICKS = 60;   // any slide or fade of the menus, and a margin
constexpr int kcSETTLE_TICKS = 400; // the level's tiles landing, a tutorial text sliding in
// The clear space a text keeps from the pictures beside it, in pixels; texts may touch each other's
// boxes (a label and its value on the next line), not overlap them.
constexpr int kcMARGIN = 3;
constexpr int kcTEXT_MARGIN = 0;
// Pictures that are not part of any layout: the game's pointer goes wherever the player moves it.
const char* const kcNOT_LAID_OUT[] = {"Cursor.png"};

// Pairs that meet wherever the layout puts them, whatever the words: the places (those whose name
// begins so), the text (those that begin so; empty: any) and what it meets, with the reason.
struct ALLOWED
{
    const char* place;
    const char* text;
    const char* other;
    const char* reason;
};
const ALLOWED kcALLOWED[] = {
    {"tutorial", "", "Money.png", "the score is printed at the money backing's corner (x + 10, y + 2)"},
    {"tutorial", "", "Step_back.png",
     "the pairs removed are printed at their backing's corner (x + 10, y + 2)"},
};

bool fIsAllowed(const std::string& place, const DRAWN_LAYOUT::OVERLAP& overlap)
{
    for (const char* name : kcNOT_LAID_OUT)
        if (overlap.other == name)
            return true;
    for (const ALLOWED& allowed : kcALLOWED)
        if (place.rfind(allowed.place, 0) == 0 && overlap.text.rfind(allowed.text, 0) == 0 &&
            overlap.other == allowed.other)
            return true;
    return false;
}

class TextsFitRun : public SCREEN_RUN, public testing::WithParamInterface<const char*>
{
  protected:
    void SetUp() override
    {
        // The packs' and ranks' catalogues as the game writes them, so that the shelf's rank and the packs'
        // names are printed; two players, so that the players screen lists them with their delete buttons,
        // one with the longest name a player may have.
        GAME_RUN::OPTIONS options = GAME_RUN::OPTIONS::fAtHome(
            fHomeWithPlayersFile(std::string("texts_fit_") + GetParam(),
                                 fCatalogues() + "<player name=\"Ann\" seen_start_comics=\"true\"/>\n"
                                                 "<player name=\"WWWWWWWWWWWWWWW\"/>\n"));
        options.start_folder = std::string(VAVADID_TEST_LANGUAGE_TREES_DIR) + "/" + GetParam();
        std::map<std::string, DRAWN_LAYOUT::ICON> icons;
        ASSERT_TRUE(DRAWN_LAYOUT::fReadIcons(options.start_folder + "/icons.tsv", icons))
            << options.start_folder;
        options.keep_screenshots = false;
        options.draw_every = 8; // the waits between the places need no pictures
        fStart(options);
        if (HasFatalFailure())
            return;
        fInAWindow();
        m_layout = std::make_unique<DRAWN_LAYOUT>();
        m_layout->fSetIcons(icons);
        m_run.fMoveMouse(m_run.fTick(), 1023, 767); // the pointer out of the way of every text
        m_run.fRunTicks(kcSLIDE_TICKS);
    }

    // The players file's head up to its last catalogue, from a file the game wrote.
    static std::string fCatalogues()
    {
        const std::string written = TEST_SUPPORT::fReadFile(std::string(VAVADID_TEST_SOURCE_DIR) +
                                                            "/tests/screens/player_names/six_players.xml");
        const std::string end = "</ranks>\n";
        const size_t at = written.find(end);
        EXPECT_NE(at, std::string::npos);
        return at == std::string::npos ? std::string() : written.substr(0, at + end.size());
    }

    // One frame of the place drawn and taken apart; its screenshot saved.
    void fCheck(const std::string& place)
    {
        m_layout->fClear();
        const std::string shot = std::string("fit_") + GetParam() + "_" + place;
        m_run.fScreenshotAt(m_run.fTick(), shot);
        m_run.fRunTicks(1);
        ++m_places;
        for (const DRAWN_LAYOUT::OVERLAP& overlap : m_layout->fFindOverlaps(kcMARGIN, kcTEXT_MARGIN))
        {
            const std::string line = place + ": " + overlap.fDescribe();
            if (!fIsAllowed(place, overlap) && m_seen.insert(line).second)
                m_findings.push_back(line);
        }
    }

    // A box shown over the screen, checked, and taken away.
    template <class BOX> void fCheckBox(BOX* box, const std::string& place)
    {
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(m_run.fRunUntil([box] { return box->fIsShown(); }, kcSLIDE_TICKS)) << place;
        m_run.fRunTicks(kcSLIDE_TICKS);
        fCheck(place);
        box->fHide();
        m_run.fRunTicks(kcSLIDE_TICKS);
    }

    // The title, its name box (as a first Play shows it) and its quit question.
    void fTitle()
    {
        fCheck("title");
        VAVADID_GAME_MANAGER::SELECT_PLAYER_MSG_BOX* box = m_manager->m_player_box.get();
        ASSERT_NE(box, nullptr);
        box->m_name_entry = true;
        box->fShowQuestion(STORE_MESSAGE_BOX::QUESTION_PLAYER_NAME,
                           m_manager->m_strings.m_texts[LOCALISED_TEXTS::TEXT_TYPE_NEW_NAME],
                           static_cast<float>(m_manager->fWidth() / 2),
                           static_cast<float>(m_manager->fHeight() / 2));
        fCheckBox(box, "name_box");
        box->m_name_entry = false;
        fClick(m_manager->m_quit_button.get());
        fCheckBox(m_manager->m_player_box.get(), "quit_question");
    }

    void fMenus()
    {
        fClick(m_manager->m_players_button.get(), kcSLIDE_TICKS);
        ASSERT_EQ(m_manager->m_state, SCREEN_CHANGE_PLAYER);
        fCheck("players");
        ASSERT_EQ(m_manager->m_player_rows.size(), 2u);
        fClick(m_manager->m_player_rows.back().delete_button);
        fCheckBox(m_manager->m_player_box.get(), "delete_question");
        fEnterScreen(SCREEN_TITLE, SCREEN_PACKS);
        m_run.fRunTicks(kcSLIDE_TICKS);
        fCheck("packs");
        fInPack(1);
        fEnterScreen(SCREEN_PACKS, SCREEN_LEVELS);
        m_run.fRunTicks(kcSLIDE_TICKS);
        fCheck("levels");
    }

    void fTrophies()
    {
        std::vector<int32_t>& trophies = m_manager->m_profile->trophies; // every trophy earned
        trophies.clear();
        for (int32_t id = TROPHY_FIRST; id <= TROPHY_LAST; ++id)
            trophies.push_back(id);
        fDropBoard();
        m_manager->fBuildTrophiesScreen();
        m_manager->fShowPageArrow(m_manager->m_trophies_page_button.get(), m_manager->m_arrow_right_image);
        fEnterScreen(SCREEN_PACKS, SCREEN_TROPHIES);
        m_run.fRunTicks(kcSLIDE_TICKS);
        fCheck("trophies_page1");
        fClick(m_manager->m_trophies_page_button.get(), kcSLIDE_TICKS);
        fCheck("trophies_page2");
        // The popup of a trophy just earned: the longest description of each kind.
        for (int32_t id : {TROPHY_SCORE_1M, TROPHY_PACK1_DONE, TROPHY_PAIRS_10000, TROPHY_STARS_ALL})
        {
            m_manager->fShowTrophy(id);
            fCheckBox(m_manager->m_trophy_box.get(), "trophy_popup" + std::to_string(id));
        }
    }

    void fPanels()
    {
        fEnterScreen(SCREEN_TROPHIES, SCREEN_PACKS);
        m_run.fRunTicks(kcSLIDE_TICKS);
        fOpenOptionsPanel();
        fCheck("options");
        m_manager->fOpenCredits();
        m_run.fRunTicks(kcSLIDE_TICKS);
        fCheck("credits");
        fClick(m_manager->m_credits_ok.get(), kcSLIDE_TICKS);
        fShutPanels();
        m_run.fRunTicks(kcSLIDE_TICKS);
        fOpenHelpPanel();
        for (int page = 1; page <= 4; ++page)
        {
            if (page > 1)
                fClick(m_manager->m_help_next.get());
            ASSERT_EQ(m_manager->m_help_page, page);
            fCheck("help_page" + std::to_string(page));
        }
        fShutPanels();
        m_run.fRunTicks(kcSLIDE_TICKS);
    }

    // The first level with the tutorial, on the game's board: its start panel, then every step's text.
    void fTutorial()
    {
        m_manager->m_board_factory = [] { return std::make_unique<FIELD_BOARD>(); };
        m_manager->m_profile->tutorial_show = true;
        fInPack(1);
        fEnterScreen(SCREEN_PACKS, SCREEN_LEVELS);
        m_run.fRunTicks(kcSLIDE_TICKS);
        m_manager->fChooseLevel(1);
        ASSERT_TRUE(m_run.fRunUntilState(SCREEN_LEVEL_START, kcSETTLE_TICKS));
        ASSERT_TRUE(fRunUntilTutorialTextShown(kcSETTLE_TICKS));
        m_run.fRunTicks(kcSLIDE_TICKS);
        fCheck("level_start_tutorial1");
        fPress(GAME_RUN::KEY_RETURN);
        ASSERT_TRUE(m_run.fRunUntilState(SCREEN_PLAYING, kcSETTLE_TICKS));
        m_run.fRunTicks(kcSETTLE_TICKS); // the tiles land
        for (int step = 2; step <= 10; ++step)
        {
            if (m_manager->m_tutorial_step != step)
            {
                // Straight to the step, as the pair or the slot before it leads there.
                m_manager->m_tutorial_text_slide.fStop();
                m_manager->m_tutorial_text_pos.y = static_cast<float>(m_manager->fHeight() + 200);
                m_manager->m_tutorial_step = step - 1;
                m_manager->fTutorialStep();
            }
            if (m_manager->m_tutorial_step != step)
                continue; // a step the player's bonuses leave out
            ASSERT_TRUE(fRunUntilTutorialTextShown(kcSETTLE_TICKS)) << "step " << step;
            fCheck("tutorial" + std::to_string(step));
        }
        fClick(m_manager->m_skip_tutorial_button.get());
        fCheckBox(m_manager->m_general_box.get(), "skip_question");
    }

    // The end of the game, as the last level's end panel leads there (its button in the corner).
    void fEndComics()
    {
        fSetScreen(SCREEN_LEVELS);
        m_manager->fBuildEndComics();
        m_manager->fChangeScreen();
        m_run.fRunTicks(kcSETTLE_TICKS);
        fCheck("end_comics");
    }

    // The end of a level.
    void fLevelEnd()
    {
        m_manager->m_tutorial_on = false; // skipped
        fOpenLevelEndPanel();
        m_run.fRunTicks(kcSETTLE_TICKS);
        fCheck("level_end");
    }

    std::unique_ptr<DRAWN_LAYOUT> m_layout;
    std::vector<std::string> m_findings;
    std::set<std::string> m_seen;
    int m_places = 0;
};

TEST_P(TextsFitRun, NoTextRunsIntoItsNeighboursOnAnyScreenPanelOrTutorialStep)
{
    ASSERT_NO_FATAL_FAILURE(fTitle());
    ASSERT_NO_FATAL_FAILURE(fMenus());
    ASSERT_NO_FATAL_FAILURE(fEndComics());
    ASSERT_NO_FATAL_FAILURE(fTrophies());
    ASSERT_NO_FATAL_FAILURE(fPanels());
    ASSERT_NO_FATAL_FAILURE(fTutorial());
    ASSERT_NO_FATAL_FAILURE(fLevelEnd());
    std::string report;
    for (const std::string& finding : m_findings)
        report += "\n  " + finding;
    EXPECT_TRUE(m_findings.empty()) << m_findings.size() << " texts out of place in " << m_places
                                    << " places (" << GetParam() << "):" << report;
}

INSTANTIATE_TEST_SUITE_P(Languages, TextsFitRun, testing::Values("en", "ru"),
                         [](const testing::TestParamInfo<const char*>& info)
                         { return std::string(info.param); });
} // namespace
