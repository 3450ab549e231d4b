// Trophies in the running game: a trophy earned by a step of the board
// announced by its popup, stored in the profile and the players file only on
// the popup's Ok, and then shown on the trophies screen, whose slots, slide
// and pages are checked as a player sees them; screenshots of both.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/render/kc_font.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "engine/resources/kc_string_table.h"
#include "engine/service/kc_game.h"
#include "game/data/player_profile.h"
#include "screen_run_fixture.h"
#include "screens/scripted_board.h"

namespace
{
constexpr int kcSLIDE_TICKS = 40; // a slide of 0.5 s at 20 ms a tick, and a margin

// The scripted board with the side panel's multiplier.
class MULTIPLIER_BOARD : public SCRIPTED_BOARD
{
  public:
    int32_t m_multiplier = 1;
    int32_t fGetMultiplier() const override { return m_multiplier; }
};

// The trophy ids the players file holds for its last player.
std::vector<int32_t> fTrophiesInFile(const std::string& path)
{
    pugi::xml_document document;
    document.load_file(path.c_str());
    std::vector<int32_t> ids;
    for (pugi::xml_node player = document.child("player"); player; player = player.next_sibling("player"))
        if (player.attribute("name").as_string() ==
            std::string(document.child("lastplayer").attribute("lpname").as_string()))
            for (pugi::xml_attribute id : player.child("trophies").attributes())
                ids.push_back(std::atoi(id.name() + 2));
    return ids;
}

class TrophiesRun : public SCREEN_RUN
{
  protected:
    void SetUp() override
    {
        SCREEN_RUN::SetUp();
        if (HasFatalFailure())
            return;
        m_run.fRunTicks(kcSLIDE_TICKS);
    }
    // A level of pack 1 in play on the scripted board.
    void fPlay() { m_board = fPlayLevel<MULTIPLIER_BOARD>(1, 5); }
    // What the shelf's trophies button builds: the screen at its hidden place, its page arrow shown.
    void fBuildTrophies()
    {
        m_manager->fBuildTrophiesScreen();
        m_manager->fShowPageArrow(m_manager->m_trophies_page_button.get(), m_manager->m_arrow_right_image);
    }
    // What the shelf's trophies button does. The shelf comes in from the title as in the game and stays
    // in place: a shelf out of sight would make the change a shelf button asks for at once.
    void fOpenTrophies()
    {
        fDropBoard();
        fBuildTrophies();
        fEnterScreen(SCREEN_TITLE, SCREEN_TROPHIES);
        ASSERT_EQ(m_manager->m_state, SCREEN_TROPHIES);
        m_run.fRunTicks(kcSLIDE_TICKS);
        ASSERT_FALSE(m_manager->m_screen_slide.fIsRunning());
    }
    std::array<int32_t, TROPHY_RULES::SLOT_COUNT> fSlotIds() const
    {
        std::array<int32_t, TROPHY_RULES::SLOT_COUNT> ids{};
        for (size_t slot = 0; slot < ids.size(); ++slot)
        {
            const TROPHY_CARD& card = *m_manager->m_trophy_cards[slot];
            ids[slot] = card.fIsEarned() ? card.fGetId() : -card.fGetId();
        }
        return ids;
    }

    MULTIPLIER_BOARD* m_board = nullptr;
};

TEST_F(TrophiesRun, ATrophyOfAPairIsStoredOnlyOnThePopupsOkAndThenStandsOnTheTrophiesScreen)
{
    fPlay();
    m_profile->totalscore = 100000;
    m_profile->totaltilesremoved = 1000; // trophy 15 too: it waits for the next pair
    m_board->m_results = {PLAYING_BOARD::PAIR_REMOVED, PLAYING_BOARD::PAIR_REMOVED};
    m_run.fRunTicks(1);
    ASSERT_TRUE(m_manager->m_trophy_box->fIsShown());
    ASSERT_NE(m_manager->m_trophy_card, nullptr);
    EXPECT_EQ(m_manager->m_trophy_card->fGetId(), 1);
    EXPECT_EQ(m_manager->m_trophy_card->fGetPictureName(), "trophy01.png");
    EXPECT_EQ(m_manager->m_trophy_card->fGetTitle(), L"Collector");
    EXPECT_EQ(m_manager->m_trophy_card->fGetText(), L"Score 100 000 points in all.");

    // The popup holds the level and stores nothing until Ok; Escape does not answer an information.
    const int steps = m_board->m_steps;
    m_run.fRunTicks(kcSLIDE_TICKS);
    m_run.fScreenshotAt(m_run.fTick(), "trophy_popup");
    fPress(GAME_RUN::KEY_ESCAPE);
    EXPECT_EQ(m_board->m_steps, steps);
    EXPECT_TRUE(m_manager->m_trophy_box->fIsShown());
    EXPECT_FALSE(m_manager->fHasTrophy(1));
    EXPECT_TRUE(fTrophiesInFile(m_run.fPlayersFile()).empty());
    // While it is up, no other check shows a trophy in its place.
    EXPECT_FALSE(m_manager->fCheckTrophy(PLAYING_BOARD::PAIR_REMOVED));
    EXPECT_EQ(m_manager->m_trophy_card->fGetId(), 1);

    fPress(GAME_RUN::KEY_RETURN);
    EXPECT_TRUE(m_manager->fHasTrophy(1));
    EXPECT_EQ(fTrophiesInFile(m_run.fPlayersFile()), std::vector<int32_t>{1});
    // A second Enter while the popup slides away answers nothing more.
    fPress(GAME_RUN::KEY_RETURN);
    EXPECT_EQ(m_profile->trophies, std::vector<int32_t>{1});
    ASSERT_TRUE(m_run.fRunUntil([this] { return !m_manager->m_trophy_box->fIsVisible(); }, kcSLIDE_TICKS));

    // The next pair brings the waiting trophy 15.
    m_run.fRunTicks(1);
    ASSERT_TRUE(m_manager->m_trophy_box->fIsShown());
    EXPECT_EQ(m_manager->m_trophy_card->fGetId(), 15);
    m_run.fRunTicks(kcSLIDE_TICKS);
    fPress(GAME_RUN::KEY_RETURN);
    EXPECT_EQ(fTrophiesInFile(m_run.fPlayersFile()), (std::vector<int32_t>{1, 15}));
    m_run.fRunTicks(kcSLIDE_TICKS);

    fOpenTrophies();
    const std::array<int32_t, TROPHY_RULES::SLOT_COUNT> expected = {1,   -4,  -9, -10, -11, -12,
                                                                    -13, -14, 15, -18, -21, -24};
    EXPECT_EQ(fSlotIds(), expected);
    const TROPHY_CARD& first = *m_manager->m_trophy_cards[0];
    EXPECT_EQ(first.fGetPictureName(), "trophy01.png");
    EXPECT_FLOAT_EQ(first.fGetPosition().x, 415.0f);
    EXPECT_FLOAT_EQ(first.fGetPosition().y, 252.0f);
    EXPECT_FLOAT_EQ(m_manager->m_trophy_shelf->fGetPosition().x, 1024.0f);
    EXPECT_EQ(m_manager->m_trophy_cards[1]->fGetPictureName(), TROPHY_CARD::CONCEALED_IMAGE);
    m_run.fScreenshotAt(m_run.fTick(), "trophies_screen");
    m_run.fRunTicks(1);
}

TEST_F(TrophiesRun, SlotsOfANewPlayerAndAfterTrophiesOneAndTwo)
{
    fOpenTrophies();
    const std::array<int32_t, TROPHY_RULES::SLOT_COUNT> concealed = {-1,  -4,  -9,  -10, -11, -12,
                                                                     -13, -14, -15, -18, -21, -24};
    EXPECT_EQ(fSlotIds(), concealed);
    for (const auto& card : m_manager->m_trophy_cards)
    {
        EXPECT_EQ(card->fGetPictureName(), TROPHY_CARD::CONCEALED_IMAGE);
        EXPECT_FALSE(card->fGetTitle().empty());
        EXPECT_NE(card->fGetText(), L"not found");
    }
    EXPECT_EQ(m_manager->m_trophy_cards[3]->fGetText(), L"Win the last level of Golden Shadoof.");
    m_run.fScreenshotAt(m_run.fTick(), "trophies_new_player");
    m_run.fRunTicks(1);

    m_profile->trophies = {1, 2};
    fOpenTrophies();
    std::array<int32_t, TROPHY_RULES::SLOT_COUNT> two = concealed;
    two[0] = 2;
    EXPECT_EQ(fSlotIds(), two);
    EXPECT_EQ(m_manager->m_trophy_cards[0]->fGetPictureName(), "trophy02.png");
}

TEST_F(TrophiesRun, ThePageArrowFlipsToTheSecondPageAndBack)
{
    m_profile->trophies = {13, 16, 19, 22, 25};
    fOpenTrophies();
    const float W = 1024.0f;
    KEL::KC_SPRITE_BUTTON* arrow = m_manager->m_trophies_page_button.get();
    ASSERT_NE(arrow, nullptr);
    const float rightOfLabel = arrow->fGetPosition().x;
    EXPECT_GT(rightOfLabel, W / 2 + 65);
    m_run.fClickButton(m_run.fTick(), arrow);
    m_run.fRunTicks(3);
    EXPECT_EQ(m_manager->m_trophies_page, 2);
    EXPECT_LT(arrow->fGetPosition().x, W / 2 + 65) << "the arrow moves to the left of the label";
    // A click during the flip is ignored.
    m_run.fClickButton(m_run.fTick(), arrow);
    m_run.fRunTicks(3);
    EXPECT_EQ(m_manager->m_trophies_page, 2);
    m_run.fRunTicks(kcSLIDE_TICKS);
    EXPECT_FLOAT_EQ(m_manager->m_trophy_shelf->fGetPosition().x, -0.45f * W);
    // The second page's cards stand where a player sees them: 1.45 W further left.
    const TROPHY_CARD& pack5 = *m_manager->m_trophy_cards[6];
    EXPECT_EQ(pack5.fGetId(), 13);
    EXPECT_NEAR(pack5.fGetPosition().x, 415.0f + 1425.0f - 1.45f * W, 0.01f);
    EXPECT_EQ(fSlotIds()[8], 16);
    EXPECT_EQ(fSlotIds()[11], 25);
    m_run.fScreenshotAt(m_run.fTick(), "trophies_page2");
    m_run.fRunTicks(1);

    m_run.fClickButton(m_run.fTick(), arrow);
    m_run.fRunTicks(kcSLIDE_TICKS);
    EXPECT_EQ(m_manager->m_trophies_page, 1);
    EXPECT_FLOAT_EQ(m_manager->m_trophy_shelf->fGetPosition().x, W);
    EXPECT_FLOAT_EQ(m_manager->m_trophy_cards[0]->fGetPosition().x, 415.0f);
    EXPECT_FLOAT_EQ(arrow->fGetPosition().x, rightOfLabel);
}

TEST_F(TrophiesRun, ARankTrophyComesFromTheCountUpsRankEventWithThePlayersCatalogue)
{
    fSetScreen(SCREEN_PACKS);
    m_profile->XP = 17.0f;
    EXPECT_FALSE(m_manager->fCheckTrophy(47));
    m_profile->XP = 18.0f;
    EXPECT_TRUE(m_manager->fCheckTrophy(47));
    EXPECT_EQ(m_manager->m_trophy_card->fGetId(), 4);
    EXPECT_FALSE(m_manager->fHasTrophy(4));
    m_run.fRunTicks(kcSLIDE_TICKS);
    fPress(GAME_RUN::KEY_RETURN);
    EXPECT_TRUE(m_manager->fHasTrophy(4));
}

TEST_F(TrophiesRun, AMultiplierTrophyWantsTheExactValueOnAPair)
{
    fPlay();
    m_board->m_multiplier = 11;
    m_board->m_results = {PLAYING_BOARD::PAIR_REMOVED};
    m_run.fRunTicks(2);
    EXPECT_FALSE(m_manager->m_trophy_box->fIsVisible()) << "past 10 there is no trophy 22";
    m_board->m_multiplier = 10;
    m_board->m_results = {PLAYING_BOARD::SHUFFLE_USED, PLAYING_BOARD::PAIR_REMOVED};
    m_run.fRunTicks(1);
    EXPECT_FALSE(m_manager->m_trophy_box->fIsVisible()) << "a shuffle does not check the multiplier";
    m_run.fRunTicks(1);
    ASSERT_TRUE(m_manager->m_trophy_box->fIsShown());
    EXPECT_EQ(m_manager->m_trophy_card->fGetId(), 22);
}
TEST_F(TrophiesRun, APopupKeepsTheNumberOfItsDescriptionWithTheWordBeforeIt)
{
    fPlay();
    m_board->m_multiplier = 5;
    m_board->m_results = {PLAYING_BOARD::PAIR_REMOVED};
    m_run.fRunTicks(1);
    ASSERT_TRUE(m_manager->m_trophy_box->fIsShown());
    const TROPHY_CARD& card = *m_manager->m_trophy_card;
    ASSERT_EQ(card.fGetId(), 21);
    m_run.fMoveMouse(m_run.fTick(), 1000, 740); // the pointer away from the text
    m_run.fRunTicks(kcSLIDE_TICKS);
    m_run.fScreenshotAt(m_run.fTick(), "trophy_popup_multiplier");
    m_run.fRunTicks(1);
    // The description as the popup wraps it, with the popup's font and width: it takes two lines,
    // and the last one holds more than the number.
    KEL::KC_FONT* font = m_manager->m_font_regular.get();
    const std::wstring wrapped =
        TROPHY_CARD::fWrap(card.fGetText(), card.fGetTextWidth(),
                           [font](const std::wstring& line) { return font->fWideTextWidth(line.c_str()); });
    ASSERT_NE(wrapped.find(L'\n'), std::wstring::npos) << "the description fits one line";
    EXPECT_EQ(wrapped.substr(wrapped.rfind(L'\n') + 1), L"to 5.");
}

TEST_F(TrophiesRun, TheLastLevelOfAPackGivesItsTrophyWhenTheLevelIsFinished)
{
    m_board = fPlayLevel<MULTIPLIER_BOARD>(3, 20);
    m_board->m_results = {PLAYING_BOARD::LEVEL_FINISHED};
    m_run.fRunTicks(1);
    ASSERT_TRUE(m_manager->m_trophy_box->fIsShown());
    EXPECT_EQ(m_manager->m_trophy_card->fGetId(), 11);
    EXPECT_EQ(m_board->m_calls.back(), "sweep");
}

TEST_F(TrophiesRun, AShelfButtonSlidesTheScreenOutAndTheTrophiesButtonBringsItBackOnPageOne)
{
    fOpenTrophies();
    const float W = 1024.0f;
    m_run.fClickButton(m_run.fTick(), m_manager->m_trophies_page_button.get());
    m_run.fRunTicks(kcSLIDE_TICKS);
    ASSERT_EQ(m_manager->m_trophies_page, 2);

    // The trophies button again, on page 2: the screen is rebuilt at its hidden place and slides in anew.
    fBuildTrophies();
    EXPECT_EQ(m_manager->m_pending_state, SCREEN_TROPHIES);
    EXPECT_EQ(m_manager->m_trophies_page, 1);
    EXPECT_FLOAT_EQ(m_manager->m_trophy_shelf->fGetPosition().x, W + 1200.0f);
    EXPECT_FLOAT_EQ(m_manager->m_trophy_cards[0]->fGetPosition().x, 415.0f + 1200.0f);
    m_run.fRunTicks(kcSLIDE_TICKS);
    EXPECT_EQ(m_manager->m_state, SCREEN_TROPHIES);
    EXPECT_FLOAT_EQ(m_manager->m_trophy_shelf->fGetPosition().x, W);
    EXPECT_FLOAT_EQ(m_manager->m_trophy_cards[0]->fGetPosition().x, 415.0f);
    EXPECT_GT(m_manager->m_trophies_page_button->fGetPosition().x, W / 2 + 65);

    // Another shelf button: the screen slides out to the right, and there the change happens.
    m_manager->m_pending_state = SCREEN_PACKS;
    m_manager->fSlideScreenOut();
    m_run.fRunTicks(5);
    EXPECT_EQ(m_manager->m_state, SCREEN_TROPHIES) << "still sliding out";
    ASSERT_TRUE(m_run.fRunUntilState(SCREEN_PACKS, kcSLIDE_TICKS));
}
TEST_F(TrophiesRun, LongerDescriptionsOfAnotherLanguageStayAboveTheirShelves)
{
    // The Russian column of the string table: the pack trophies' descriptions take five lines at full size.
    KEL::KC_STRING_TABLE russian;
    ASSERT_GT(russian.fLoad(kcGAME->fLoadXmlDoc("strings.xml"), 1, 3), 0);
    KEL::KC_STRING_TABLE* kept = g_string_table;
    g_string_table = &russian;
    m_profile->trophies = {1, 9};
    fOpenTrophies();
    g_string_table = kept;
    EXPECT_EQ(m_manager->m_trophy_cards[2]->fGetTitle(), L"Лотос расцвёл");
    m_run.fScreenshotAt(m_run.fTick(), "trophies_russian");
    m_run.fRunTicks(1);
    // Just above each plank, right of the trophy, only the light background shows: no text reaches there.
    const std::vector<uint32_t>* shot = m_run.fScreenshot("trophies_russian");
    ASSERT_NE(shot, nullptr);
    for (int slot = 0; slot < 6; ++slot)
    {
        const KEL::KC_VECTOR2 foot = m_manager->m_trophy_cards[static_cast<size_t>(slot)]->fGetPosition();
        int dark = 0;
        for (int x = static_cast<int>(foot.x) + 90; x < static_cast<int>(foot.x) + 260 && x < 1024; ++x)
            for (int y = static_cast<int>(foot.y) - 16; y < static_cast<int>(foot.y) - 10; ++y)
            {
                const uint32_t pixel = (*shot)[static_cast<size_t>(y * 1024 + x)];
                const int luminance =
                    static_cast<int>(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF));
                dark += luminance < 3 * 80; // the texts' dark brown, darker than any background there
            }
        EXPECT_EQ(dark, 0) << "slot " << slot + 1;
    }
}
} // namespace
