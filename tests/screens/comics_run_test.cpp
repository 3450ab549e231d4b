// The comics in the running game: a first start goes from Play's name
// prompt into the start comics, whose pages fade in one after another and
// whose "next" button leads to the main menu with the seen flag saved; a
// long name still fits the greeting's banner; the end comics save their flag
// at the click and lead to the packs screen.
#include "engine/render/kc_font.h"
#include "engine/render/kc_sprite.h"
#include "game/data/player_profile.h"
#include "game/screens/select_player_msg_box.h"
#include "screen_run_fixture.h"

namespace
{
constexpr int kcSLIDE_TICKS = 40; // a slide or fade of 0.4 s at 20 ms a tick, and a margin
constexpr int kcPAGE_TICKS = 60;  // a comic element's fade-in of 0.8 s, and a margin
constexpr int kcTEXT_ROOM = 600;  // the banner's writing room in the greeting's own pixels
constexpr int kcTEXT_HEIGHT = 92; // and its height

// The players file of one player, the last one, who has or has not seen the start comics.
std::string fOnePlayer(const std::string& name, bool seen_start)
{
    return "<?xml version=\"1.0\"?>\n<lastplayer lpname=\"" + name + "\"/>\n<player name=\"" + name +
           "\" money=\"7\" seen_start_comics=\"" + (seen_start ? "true" : "false") + "\"/>\n";
}

// The switch as the players file holds it for that player.
std::string fSavedSwitch(const std::string& path, const std::string& name, const char* attribute)
{
    pugi::xml_document document;
    document.load_file(path.c_str());
    pugi::xml_node player = document.find_child_by_attribute("player", "name", name.c_str());
    return player.attribute(attribute).as_string();
}

uint32_t fAlpha(const KEL::KC_SPRITE* sprite)
{
    return sprite->fGetColor(0) >> 24;
}

class ComicsRun : public SCREEN_RUN
{
  protected:
    // Each test starts the game itself, most with a home of its own.
    void SetUp() override {}

    // Runs until the sprite has faded in completely, then takes a screenshot.
    void fShotWhenOpaque(const KEL::KC_SPRITE* sprite, const std::string& name)
    {
        ASSERT_NE(sprite, nullptr);
        ASSERT_TRUE(m_run.fRunUntil([sprite] { return fAlpha(sprite) == 0xFFu; }, 2 * kcPAGE_TICKS)) << name;
        m_run.fScreenshotAt(m_run.fTick(), name);
        m_run.fRunTicks(1);
    }
    // Every line of the greeting fits the banner's room at the scale it was printed.
    void fExpectGreetingFits(const std::wstring& name)
    {
        ASSERT_FALSE(m_manager->m_comics_text_lines.empty());
        ASSERT_NE(m_manager->m_comics_text_sprite.get(), nullptr);
        KEL::KC_FONT* font = m_manager->m_font_bold.get();
        const int spacing = font->fGetSpacing();
        font->fSetSpacing(spacing + 5); // as the greeting is printed
        std::wstring joined;
        for (const std::wstring& line : m_manager->m_comics_text_lines)
        {
            EXPECT_LE(static_cast<float>(font->fWideTextWidth(line.c_str())) * m_manager->m_comics_text_scale,
                      static_cast<float>(kcTEXT_ROOM) + 1.0f)
                << "the line is wider than the banner";
            joined += line + L" ";
        }
        font->fSetSpacing(spacing);
        const float height = static_cast<float>(font->fGetLineHeight()) *
                             static_cast<float>(m_manager->m_comics_text_lines.size()) *
                             m_manager->m_comics_text_scale;
        EXPECT_LE(height, static_cast<float>(kcTEXT_HEIGHT) + 1.0f);
        EXPECT_NE(joined.find(name), std::wstring::npos) << "the name is printed as it stands";
    }
};

TEST_F(ComicsRun, AFirstNameFromPlayLeadsThroughTheStartComicsToTheMainMenuWithTheFlagSaved)
{
    fStartOnTheTitle();
    const std::string path = m_run.fPlayersFile();
    fClick(m_manager->m_play_button.get(), kcSLIDE_TICKS);
    ASSERT_TRUE(m_manager->m_player_box->fIsShown());
    m_run.fType(m_run.fTick(), L"Ann");
    m_run.fRunTicks(10);
    fPress(GAME_RUN::KEY_RETURN, 2);
    // As if Play was pressed: a new player has not seen the start comics.
    ASSERT_TRUE(m_run.fRunUntilState(SCREEN_START_COMICS, 150));
    EXPECT_EQ(fSavedSwitch(path, "Ann", "seen_start_comics"), "false");
    fExpectGreetingFits(L"Ann");

    const auto& pages = m_manager->m_comic_pages;
    KEL::KC_SPRITE* next = m_manager->m_next_button->fGetSprite();
    fShotWhenOpaque(pages[0].get(), "start_comics_page1");
    // The button is not usable before it has faded in: a click now changes nothing.
    fClick(m_manager->m_next_button.get(), 3);
    EXPECT_EQ(m_manager->m_comics_phase, 1);
    EXPECT_FALSE(m_manager->m_black_fade.sprite == m_manager->m_black_mask.get() &&
                 m_manager->m_black_fade.running);
    fShotWhenOpaque(pages[1].get(), "start_comics_page2");
    fShotWhenOpaque(pages[2].get(), "start_comics_page3");
    fShotWhenOpaque(next, "start_comics_next");
    EXPECT_EQ(m_run.fState(), SCREEN_START_COMICS);

    fClick(m_manager->m_next_button.get(), 2);
    ASSERT_TRUE(m_run.fRunUntilState(SCREEN_PACKS, kcPAGE_TICKS));
    EXPECT_TRUE(m_run.fProfile()->seen_start_comics);
    EXPECT_EQ(fSavedSwitch(path, "Ann", "seen_start_comics"), "true");
    EXPECT_EQ(m_manager->m_comic_pages[0].get(), nullptr) << "the pages are gone with the comics";
    m_run.fRunTicks(kcPAGE_TICKS);
    m_run.fScreenshotAt(m_run.fTick(), "start_comics_then_packs");
    m_run.fRunTicks(1);
}

TEST_F(ComicsRun, ALongNameIsFittedToTheBannerAndPrintedAsItStands)
{
    const std::string name = "WWWWWWW%sWWWWWWW"; // the longest name a player may have, with a conversion
    fStartOnTheTitle(
        GAME_RUN::OPTIONS::fAtHome(fHomeWithPlayersFile("comics_long_name", fOnePlayer(name, false))));
    fClick(m_manager->m_play_button.get(), 2);
    ASSERT_TRUE(m_run.fRunUntilState(SCREEN_START_COMICS, 150));
    fExpectGreetingFits(std::wstring(name.begin(), name.end()));
    EXPECT_GE(m_manager->m_comics_text_lines.size(), 2u) << "too long for one line at a readable size";
    fShotWhenOpaque(m_manager->m_comic_pages[1].get(), "start_comics_long_name");
}

TEST_F(ComicsRun, APlayerWhoHasSeenTheStartComicsGoesFromPlayToThePacks)
{
    fStartOnTheTitle(
        GAME_RUN::OPTIONS::fAtHome(fHomeWithPlayersFile("comics_seen", fOnePlayer("Bea", true))));
    fClick(m_manager->m_play_button.get(), 2);
    ASSERT_TRUE(m_run.fRunUntil([this] { return m_run.fState() != SCREEN_TITLE; }, 150));
    EXPECT_EQ(m_run.fState(), SCREEN_PACKS);
}

TEST_F(ComicsRun, TheEndComicsSaveTheirFlagAtTheClickAndLeadToThePacks)
{
    fStartOnTheTitle(GAME_RUN::OPTIONS::fAtHome(fHomeWithPlayersFile("comics_end", fOnePlayer("Cid", true))));
    const std::string path = m_run.fPlayersFile();
    ASSERT_EQ(m_manager->m_next_button.get(), nullptr) << "no screen has made the button yet";
    // As the level end panel does after the last level of the last pack, from the levels screen's state.
    fSetScreen(SCREEN_LEVELS);
    m_manager->fBuildEndComics();
    EXPECT_EQ(m_manager->m_pending_state, SCREEN_END_COMICS);
    m_manager->fChangeScreen();
    ASSERT_EQ(m_run.fState(), SCREEN_END_COMICS);
    ASSERT_NE(m_manager->m_next_button.get(), nullptr);
    EXPECT_GT(m_manager->m_next_button->fGetPosition().x, 900.0f) << "made here, it goes to the corner";
    m_run.fRunTicks(kcPAGE_TICKS);
    m_run.fScreenshotAt(m_run.fTick(), "end_comics");
    m_run.fRunTicks(1);
    EXPECT_NE(fSavedSwitch(path, "Cid", "seen_end_comics"), "true");

    fClick(m_manager->m_next_button.get(), 3);
    // Saved at once, while the screen is still fading to black.
    EXPECT_EQ(m_run.fState(), SCREEN_END_COMICS);
    EXPECT_TRUE(m_run.fProfile()->seen_end_comics);
    EXPECT_EQ(fSavedSwitch(path, "Cid", "seen_end_comics"), "true");
    ASSERT_TRUE(m_run.fRunUntilState(SCREEN_PACKS, kcSLIDE_TICKS));
    m_run.fRunTicks(kcSLIDE_TICKS);
    m_run.fScreenshotAt(m_run.fTick(), "end_comics_then_packs");
    m_run.fRunTicks(1);
    EXPECT_EQ(fSavedSwitch(path, "Cid", "seen_end_comics"), "true");
}
} // namespace
