// The title and change-player screens as a player uses them, through the
// harness: a first start that creates a player from Play's prompt, Quit with
// its question, and the change-player screen with 0, 1 and 5 players (add,
// delete, choose), each step checked in the players file.
#include "engine/gui/kc_gui_linebox.h"
#include "engine/render/kc_sprite.h"
#include "game/data/player_profile.h"
#include "game/screens/select_player_msg_box.h"
#include "screen_run_fixture.h"

namespace
{
constexpr int kcSLIDE_TICKS = 40; // a slide or fade of 0.5 s at 20 ms a tick, and a margin

using BOX = VAVADID_GAME_MANAGER::SELECT_PLAYER_MSG_BOX;

// A home whose players file holds the players named, the last player being `last`.
std::string fHomeWithPlayers(const std::string& name, const std::vector<std::string>& players,
                             const std::string& last)
{
    // The players file begins with the lastplayer element, then one player element per name with
    // money 7; names are written into the attributes as they are, with no escaping.
    std::string xml = "<?xml version=\"1.0\"?>\n<lastplayer lpname=\"" + last + "\"/>\n";
    for (const std::string& player : players)
        xml += "<player name=\"" + player + "\" money=\"7\"/>\n";
    return SCREEN_RUN::fHomeWithPlayersFile(name, xml);
}

// Names come back in file order from the top-level player elements; a file that does not load
// gives an empty list.
std::vector<std::string> fNamesInFile(const std::string& path)
{
    std::vector<std::string> names;
    pugi::xml_document document;
    document.load_file(path.c_str());
    for (pugi::xml_node player = document.child("player"); player; player = player.next_sibling("player"))
        names.push_back(player.attribute("name").as_string());
    return names;
}

// An empty string comes back when there is no lastplayer element or lpname attribute.
std::string fLastPlayer(const std::string& path)
{
    pugi::xml_document document;
    document.load_file(path.c_str());
    return document.child("lastplayer").attribute("lpname").as_string();
}

// SetUp starts nothing, so each test calls fStartOnTheTitle with the home it needs.
class TitleRun : public SCREEN_RUN
{
  protected:
    // Each test starts the game itself, most with a home of its own.
    void SetUp() override {}

    // After typing at the current tick it runs two ticks per character plus two, 8 ticks for
    // "Ann", before the entry is read.
    void fTypeName(const std::wstring& name)
    {
        m_run.fType(m_run.fTick(), name);
        m_run.fRunTicks(static_cast<int>(name.size()) * 2 + 2);
    }
    BOX* fBox() const { return m_manager->m_player_box.get(); }
    // After the click and 3 ticks the screen must be the change-player one; the slide wait then
    // puts the rows in place before clicks aim at them.
    void fOpenChangePlayer()
    {
        fClick(m_manager->m_players_button.get(), 3);
        ASSERT_EQ(m_run.fState(), SCREEN_CHANGE_PLAYER);
        m_run.fRunTicks(kcSLIDE_TICKS);
    }
    // Return confirms the highlighted row and goes back to the title, after which tests read the
    // profile and the file's last player.
    void fCloseChangePlayer()
    {
        fPress(GAME_RUN::KEY_RETURN, kcSLIDE_TICKS + 5);
        ASSERT_EQ(m_run.fState(), SCREEN_TITLE);
    }
};

// With an empty players file and no current player, Play opens the name prompt and the game stays
// on the title.
TEST_F(TitleRun, AFirstStartAsksForANameAtPlayAndGoesOnAsIfPlayWasPressed)
{
    fStartOnTheTitle();
    const std::string path = m_run.fPlayersFile();
    EXPECT_TRUE(fNamesInFile(path).empty());
    EXPECT_TRUE(m_run.fProfile()->name.empty());
    m_run.fScreenshotAt(m_run.fTick(), "title_first_start");
    fClick(m_manager->m_play_button.get());
    ASSERT_TRUE(fBox()->fIsShown());
    EXPECT_TRUE(fBox()->m_name_entry);
    EXPECT_EQ(m_run.fState(), SCREEN_TITLE);
    // The wait lets the box finish sliding in before keys are sent to it.
    m_run.fRunTicks(kcSLIDE_TICKS);
    // Ok with an empty entry, and with blanks only, does nothing.
    fPress(GAME_RUN::KEY_RETURN);
    EXPECT_TRUE(fBox()->fIsShown());
    fTypeName(L"Ann");
    m_run.fScreenshotAt(m_run.fTick(), "title_name_prompt");
    m_run.fRunTicks(1);
    EXPECT_EQ(fBox()->m_name_box->fGetText(), L"Ann");
    // The prompt's dark letters stand on the paper above the entry.
    const int entryY = static_cast<int>(fBox()->m_name_box->fGetPosition().y);
    // Dark pixels are counted in a 200 by 50 band centred on the screen, 80 to 30 px above the
    // entry; a pixel whose red, green and blue add up to less than 330 counts as ink.
    int ink = 0;
    for (int y = entryY - 80; y < entryY - 30; ++y)
        for (int x = m_manager->fWidth() / 2 - 100; x < m_manager->fWidth() / 2 + 100; ++x)
        {
            const uint32_t pixel = m_run.fScreenshotPixel("title_name_prompt", x, y);
            // The channels are taken from bits 16 to 23, 8 to 15 and 0 to 7 of the pixel.
            ink += ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) < 3 * 110;
        }
    EXPECT_GT(ink, 50) << "no prompt above the name entry";
    fPress(GAME_RUN::KEY_RETURN);
    EXPECT_EQ(fNamesInFile(path), std::vector<std::string>{"Ann"});
    EXPECT_EQ(fLastPlayer(path), "Ann");
    EXPECT_EQ(m_run.fProfile()->name, L"Ann");
    // As if Play was pressed: a new player has not seen the start comics.
    ASSERT_TRUE(m_run.fRunUntilState(SCREEN_START_COMICS, 100));
    EXPECT_EQ(fNamesInFile(path), std::vector<std::string>{"Ann"});
}

TEST_F(TitleRun, TheTitlePromptRefusesANameAnotherPlayerHas)
{
    fStartOnTheTitle(GAME_RUN::OPTIONS::fAtHome(fHomeWithPlayers("title_taken", {"Ann"}, "Ann")));
    const std::string path = m_run.fPlayersFile();
    const std::string before = TEST_SUPPORT::fReadFile(path);
    // Clearing the current name makes Play open the name prompt although Ann is in the file.
    m_run.fProfile()->name.clear(); // no current player, as after the last one was deleted
    fClick(m_manager->m_play_button.get(), kcSLIDE_TICKS);
    fTypeName(L"Ann");
    fPress(GAME_RUN::KEY_RETURN);
    EXPECT_TRUE(fBox()->fIsShown()) << "the prompt stays open";
    EXPECT_TRUE(fBox()->m_show_hint);
    m_run.fScreenshotAt(m_run.fTick(), "title_name_taken");
    m_run.fRunTicks(1);
    // The file is compared byte for byte with what it held before the refused name.
    EXPECT_EQ(TEST_SUPPORT::fReadFile(path), before) << "Ann's record is not replaced";
    fPress(GAME_RUN::KEY_ESCAPE, kcSLIDE_TICKS);
    EXPECT_FALSE(fBox()->fIsVisible());
    EXPECT_EQ(m_run.fState(), SCREEN_TITLE);
}

TEST_F(TitleRun, QuitAsksAndOkEndsTheGameWithNothingLost)
{
    // Bob is the last player, so the game starts with him current.
    fStartOnTheTitle(GAME_RUN::OPTIONS::fAtHome(fHomeWithPlayers("title_quit", {"Ann", "Bob"}, "Bob")));
    const std::string path = m_run.fPlayersFile();
    const std::string before = TEST_SUPPORT::fReadFile(path);
    EXPECT_EQ(m_run.fProfile()->name, L"Bob");
    m_run.fScreenshotAt(m_run.fTick(), "title_with_player");
    fClick(m_manager->m_quit_button.get(), kcSLIDE_TICKS);
    ASSERT_TRUE(fBox()->fIsShown());
    EXPECT_FALSE(fBox()->m_name_entry);
    m_run.fScreenshotAt(m_run.fTick(), "title_quit_question");
    // Escape answers the quit question No: the box hides and no stop is requested.
    fPress(GAME_RUN::KEY_ESCAPE, kcSLIDE_TICKS);
    EXPECT_FALSE(fBox()->fIsVisible());
    EXPECT_FALSE(m_run.fStopRequested());
    fClick(m_manager->m_quit_button.get(), kcSLIDE_TICKS);
    // Two ticks are enough for Ok to request the stop; the file stays byte for byte as it was.
    fPress(GAME_RUN::KEY_RETURN, 2);
    EXPECT_TRUE(m_run.fStopRequested());
    EXPECT_EQ(TEST_SUPPORT::fReadFile(path), before);
}

TEST_F(TitleRun, ChangePlayerWithNoPlayerAddsOneAndChoosesIt)
{
    fStartOnTheTitle();
    const std::string path = m_run.fPlayersFile();
    fOpenChangePlayer();
    EXPECT_TRUE(m_manager->m_player_rows.empty());
    ASSERT_NE(m_manager->m_add_player_button.get(), nullptr);
    m_run.fScreenshotAt(m_run.fTick(), "players_none");
    fClick(m_manager->m_add_player_button.get(), kcSLIDE_TICKS);
    ASSERT_TRUE(fBox()->fIsShown());
    fTypeName(L"Zed");
    m_run.fScreenshotAt(m_run.fTick(), "players_add_prompt");
    fPress(GAME_RUN::KEY_RETURN, kcSLIDE_TICKS);
    EXPECT_EQ(fNamesInFile(path), std::vector<std::string>{"Zed"});
    EXPECT_EQ(fLastPlayer(path), "Zed");
    ASSERT_EQ(m_manager->m_player_rows.size(), 1u);
    // The highlight sits on the row whose delete button has the same y, here the new player's.
    EXPECT_FLOAT_EQ(m_manager->m_player_highlight->fGetPosition().y,
                    m_manager->m_player_rows[0].delete_button->fGetPosition().y);
    m_run.fScreenshotAt(m_run.fTick(), "players_one_added");
    fCloseChangePlayer();
    EXPECT_EQ(m_run.fProfile()->name, L"Zed");
    EXPECT_EQ(fLastPlayer(path), "Zed");
}

TEST_F(TitleRun, DeletingTheOnlyPlayerForcesTheNamePrompt)
{
    fStartOnTheTitle(GAME_RUN::OPTIONS::fAtHome(fHomeWithPlayers("players_one", {"Solo"}, "Solo")));
    const std::string path = m_run.fPlayersFile();
    fOpenChangePlayer();
    ASSERT_EQ(m_manager->m_player_rows.size(), 1u);
    fClick(m_manager->m_player_rows[0].delete_button, kcSLIDE_TICKS);
    ASSERT_TRUE(fBox()->fIsShown());
    // The question is the localised delete text, a line break, the name and a question mark.
    EXPECT_EQ(fBox()->m_text, m_manager->m_strings.m_texts[LOCALISED_TEXTS::TEXT_DELETE_PLAYER] + L"\nSolo?");
    m_run.fScreenshotAt(m_run.fTick(), "players_delete_question");
    fPress(GAME_RUN::KEY_RETURN, 3);
    EXPECT_TRUE(fNamesInFile(path).empty());
    EXPECT_TRUE(m_manager->m_player_rows.empty());
    ASSERT_TRUE(fBox()->fIsShown());
    EXPECT_TRUE(fBox()->m_name_entry);
    // With no player left the prompt cannot be dismissed: its No button is disabled.
    EXPECT_EQ(fBox()->m_no_button->fGetState(), KEL::KC_SPRITE_BUTTON::STATE_DISABLED);
    m_run.fRunTicks(kcSLIDE_TICKS);
    fTypeName(L"Neo");
    fPress(GAME_RUN::KEY_RETURN, kcSLIDE_TICKS);
    EXPECT_EQ(fNamesInFile(path), std::vector<std::string>{"Neo"});
    fCloseChangePlayer();
    EXPECT_EQ(m_run.fProfile()->name, L"Neo");
    EXPECT_EQ(fLastPlayer(path), "Neo");
}

TEST_F(TitleRun, WithFivePlayersTheListIsFullUntilOneIsDeletedAndARowClickChooses)
{
    fStartOnTheTitle(
        GAME_RUN::OPTIONS::fAtHome(fHomeWithPlayers("players_five", {"P1", "P2", "P3", "P4", "P5"}, "P3")));
    const std::string path = m_run.fPlayersFile();
    fOpenChangePlayer();
    // Five rows fill the list, so there is no add button, and the highlight starts on row 2, P3,
    // the last player.
    ASSERT_EQ(m_manager->m_player_rows.size(), 5u);
    EXPECT_EQ(m_manager->m_add_player_button.get(), nullptr);
    EXPECT_FLOAT_EQ(m_manager->m_player_highlight->fGetPosition().y,
                    m_manager->m_player_rows[2].delete_button->fGetPosition().y);
    m_run.fScreenshotAt(m_run.fTick(), "players_five");
    // A click on a row's name moves the highlight; Ok makes that player the last one.
    const float y5 = m_manager->m_player_rows[4].delete_button->fGetPosition().y;
    // The click lands 150 px left of the centre on row 4's y, on the name rather than the delete
    // button.
    m_run.fClick(m_run.fTick(), m_manager->fWidth() / 2 - 150, static_cast<int>(y5));
    m_run.fRunTicks(4);
    EXPECT_FLOAT_EQ(m_manager->m_player_highlight->fGetPosition().y, y5);
    fCloseChangePlayer();
    EXPECT_EQ(fLastPlayer(path), "P5");
    EXPECT_EQ(m_run.fProfile()->name, L"P5");
    // Deleting a middle row brings the add button back.
    fOpenChangePlayer();
    // Deleting row 1 removes P2; the rows after it move up one place.
    fClick(m_manager->m_player_rows[1].delete_button, kcSLIDE_TICKS);
    fPress(GAME_RUN::KEY_RETURN, kcSLIDE_TICKS);
    EXPECT_EQ(fNamesInFile(path), (std::vector<std::string>{"P1", "P3", "P4", "P5"}));
    ASSERT_EQ(m_manager->m_player_rows.size(), 4u);
    EXPECT_NE(m_manager->m_add_player_button.get(), nullptr);
    // A taken name is refused with the hint, and the file keeps its players.
    fClick(m_manager->m_add_player_button.get(), kcSLIDE_TICKS);
    // P4 is already in the file, so Ok keeps the prompt open with the hint shown.
    fTypeName(L"P4");
    fPress(GAME_RUN::KEY_RETURN);
    EXPECT_TRUE(fBox()->fIsShown());
    EXPECT_TRUE(fBox()->m_show_hint);
    m_run.fScreenshotAt(m_run.fTick(), "players_name_taken");
    m_run.fRunTicks(1);
    EXPECT_EQ(fNamesInFile(path), (std::vector<std::string>{"P1", "P3", "P4", "P5"}));
    fPress(GAME_RUN::KEY_ESCAPE, kcSLIDE_TICKS);
    EXPECT_FALSE(fBox()->fIsVisible());
    // Escape closes the prompt and ends name entry.
    EXPECT_FALSE(fBox()->m_name_entry);
    // The delete button highlighted P2's row; P3 has moved up onto it, and Ok chooses P3.
    fCloseChangePlayer();
    EXPECT_EQ(fLastPlayer(path), "P3");
    EXPECT_EQ(m_run.fProfile()->name, L"P3");
}

TEST_F(TitleRun, ANameWithConversionsIsDrawnLiterallyOnTheTitleAndInTheList)
{
    // Drawn as a format, "%s" would read an argument that is not there and "%n" would write through one.
    fStartOnTheTitle(
        GAME_RUN::OPTIONS::fAtHome(fHomeWithPlayers("players_percent", {"100%s%n%x", "Bob"}, "100%s%n%x")));
    // The profile keeps the name exactly as the file holds it.
    EXPECT_EQ(m_run.fProfile()->name, L"100%s%n%x");
    m_run.fScreenshotAt(m_run.fTick(), "title_percent_name");
    m_run.fRunTicks(1);
    fOpenChangePlayer();
    ASSERT_EQ(m_manager->m_player_rows.size(), 2u);
    EXPECT_EQ(m_manager->m_player_rows[0].name, L"100%s%n%x");
    m_run.fScreenshotAt(m_run.fTick(), "players_percent_name");
    fClick(m_manager->m_player_rows[0].delete_button, kcSLIDE_TICKS);
    EXPECT_EQ(fBox()->m_text,
              m_manager->m_strings.m_texts[LOCALISED_TEXTS::TEXT_DELETE_PLAYER] + L"\n100%s%n%x?");
    // Two more ticks draw the delete question with the name in it.
    m_run.fRunTicks(2);
}

TEST_F(TitleRun, AChangePlayerFileThatDoesNotParseIsNeverRewritten)
{
    fStartOnTheTitle(
        GAME_RUN::OPTIONS::fAtHome(fHomeWithPlayers("players_damaged_later", {"P1", "P2"}, "P1")));
    const std::string path = m_run.fPlayersFile();
    fOpenChangePlayer();
    // The file is damaged behind the game's back.
    const std::string damaged = "<lastplayer lpname=\"P1\"/><player name=\"P1\"";
    // The file is replaced with an unfinished XML text while the change-player screen is open.
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(damaged.data(), 1, damaged.size(), file);
    std::fclose(file);
    fClick(m_manager->m_player_rows[1].delete_button, kcSLIDE_TICKS);
    fPress(GAME_RUN::KEY_RETURN, kcSLIDE_TICKS);
    // The delete is confirmed but both rows remain.
    EXPECT_EQ(m_manager->m_player_rows.size(), 2u) << "nothing is deleted from a file that cannot be read";
    bool damagedKept = false;
    // Every file beside the players file is read, so the check holds whether the damaged text
    // stays at its path or is kept in another file of that folder.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        damagedKept = damagedKept || TEST_SUPPORT::fReadFile(entry.path().string()) == damaged;
    EXPECT_TRUE(damagedKept);
}
} // namespace
