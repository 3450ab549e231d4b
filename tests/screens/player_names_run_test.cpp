// Names from a hand-edited players file on every screen that draws one: a
// name of 400,000 characters, with or without blanks, and one broken over
// 41 lines. The title, the players list, the start comics' banner and the end
// comics each show it on one line inside its place, cut with "..."; the
// players file keeps the name whole and is left byte for byte as it was.
#include <algorithm>
#include <climits>

#include "engine/render/kc_font.h"
#include "engine/render/kc_sprite.h"
#include "engine/resources/kc_string_table.h"
#include "engine/service/kc_game.h"
#include "game/data/player_profile.h"
#include "screen_run_fixture.h"

namespace
{
constexpr int kcSLIDE_TICKS = 40;        // a slide or fade of 0.5 s at 20 ms a tick, and a margin
constexpr int kcPAGE_TICKS = 60;         // a comic page's fade-in, and a margin
constexpr int kcBANNER_ROOM = 600;       // the banner's writing room in the greeting's own pixels
constexpr float kcREADABLE_SCALE = 1.0f; // the least scale the banner's greeting is printed at
// The file holds the name twice: 400,000 characters keep it within the players
// file's bound, which keeps a longer file aside unread (FILE_BOUNDS tests).
constexpr size_t kcLONG_NAME = 400000;

std::string fFixture(const std::string& name)
{
    return TEST_SUPPORT::fReadFile(std::string(VAVADID_TEST_SOURCE_DIR) + "/tests/screens/player_names/" +
                                   name);
}

// The six players' file with Ann, the last player, renamed to kcLONG_NAME characters and not yet through
// the start comics.
std::string fWithLongName(bool blanks)
{
    std::string name;
    if (blanks)
        while (name.size() < kcLONG_NAME)
            name += "Annabel ";
    else
        name = "Ann" + std::string(kcLONG_NAME - 3, 'x');
    name.resize(kcLONG_NAME);
    std::string xml = fFixture("six_players.xml");
    for (const std::string attribute :
         {"lpname=\"Ann\"", "<player name=\"Ann\"", "seen_start_comics=\"true\""})
    {
        const size_t at = xml.find(attribute);
        EXPECT_NE(at, std::string::npos) << attribute;
        if (at == std::string::npos)
            continue;
        const std::string now = attribute == "seen_start_comics=\"true\""
                                    ? "seen_start_comics=\"false\""
                                    : attribute.substr(0, attribute.size() - 4) + name + "\"";
        xml.replace(at, attribute.size(), now);
    }
    return xml;
}

struct PLAYERS_FILE_CASE
{
    const char* name;
    std::string (*xml)();
};

const PLAYERS_FILE_CASE kcCASES[] = {
    {"line_breaks", [] { return fFixture("player_name_with_line_breaks.xml"); }},
    {"long_name", [] { return fWithLongName(false); }},
    {"long_name_with_blanks", [] { return fWithLongName(true); }},
};

// A players file, and the column of "strings.xml" whose language the game speaks (2 English, 3 Russian).
struct NAMES_CASE
{
    PLAYERS_FILE_CASE file;
    int column;
};

std::vector<NAMES_CASE> fNamesCases()
{
    std::vector<NAMES_CASE> cases;
    for (const PLAYERS_FILE_CASE& file : kcCASES)
        for (int column : {2, 3})
            cases.push_back({file, column});
    return cases;
}

std::string fCaseName(const NAMES_CASE& c)
{
    return std::string(c.file.name) + (c.column == 3 ? "_ru" : "_en");
}

void PrintTo(const NAMES_CASE& c, std::ostream* out)
{
    *out << fCaseName(c);
}

struct BOX
{
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    bool fEmpty() const { return left > right; }
    bool fInside(int x0, int y0, int x1, int y1) const
    {
        return !fEmpty() && left >= x0 && top >= y0 && right <= x1 && bottom <= y1;
    }
};

std::ostream& operator<<(std::ostream& out, const BOX& box)
{
    return out << "(" << box.left << ", " << box.top << ")-(" << box.right << ", " << box.bottom << ")";
}

class PlayerNamesRun : public SCREEN_RUN, public testing::WithParamInterface<NAMES_CASE>
{
  protected:
    void SetUp() override {}

    std::string fShot(const std::string& what)
    {
        const std::string name = what + "_" + fCaseName(GetParam());
        m_run.fScreenshotAt(m_run.fTick(), name);
        m_run.fRunTicks(1);
        return name;
    }

    // The box of the pixels that differ between two pictures of the same screen, within the rows given.
    BOX fChanged(const std::string& before, const std::string& after, int top = 0, int bottom = INT_MAX) const
    {
        BOX box;
        for (int y = std::max(top, 0); y < std::min(bottom, m_manager->fHeight()); ++y)
            for (int x = 0; x < m_manager->fWidth(); ++x)
                if (m_run.fScreenshotPixel(before, x, y) != m_run.fScreenshotPixel(after, x, y))
                {
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.top = std::min(box.top, y);
                    box.bottom = std::max(box.bottom, y);
                }
        return box;
    }

    // The box of what the player's name adds to the screen: pictures of it with the name and without.
    BOX fNameBox(const std::string& what)
    {
        const std::string with = fShot(what);
        const std::wstring name = m_profile->name;
        m_profile->name.clear();
        const std::string without = fShot(what + "_without_name");
        m_profile->name = name;
        return fChanged(with, without);
    }

    // The title's greeting, with and without the name: only the name's line differs, inside the panel.
    void fCheckTitle()
    {
        m_manager->m_title_particles.fClear(); // still pictures: only the name differs between them
        const BOX box = fNameBox("title");
        const KEL::KC_SPRITE& panel = *m_manager->m_title_panel;
        const int left = static_cast<int>(panel.fGetPosition().x - panel.fGetWidth() / 2.0f);
        const int right = static_cast<int>(panel.fGetPosition().x + panel.fGetWidth() / 2.0f);
        const int top = static_cast<int>(panel.fGetPosition().y - panel.fGetHeight() / 2.0f);
        const int bottom = static_cast<int>(panel.fGetPosition().y + panel.fGetHeight() / 2.0f);
        EXPECT_TRUE(box.fInside(left, top, right, bottom))
            << "the name's box " << box << " leaves the panel (" << left << ", " << top << ")-(" << right
            << ", " << bottom << ")";
        EXPECT_LE(box.bottom - box.top, m_manager->m_font_stroke->fGetLineHeight() * 3 / 2) << "one line";
    }

    // The players list, with and without its text: every name stays in its row, from its x to before the
    // row's delete button.
    void fCheckPlayersList()
    {
        fClick(m_manager->m_players_button.get(), 3);
        ASSERT_EQ(m_run.fState(), SCREEN_CHANGE_PLAYER);
        m_run.fRunTicks(kcSLIDE_TICKS);
        const std::string with = fShot("players");
        KEL::KC_FONT& font = *m_manager->m_font_bold;
        font.fSetScale(0.0f); // the list's names and heading drawn as nothing
        const std::string without = fShot("players_without_names");
        font.fSetScale(1.0f);
        const int lineHeight = font.fGetLineHeight();
        const int nameX = m_manager->fWidth() / 2 - 210;
        const auto& rows = m_manager->m_player_rows;
        ASSERT_EQ(rows.size(), 6u);
        for (size_t i = 0; i < rows.size(); ++i)
        {
            const KEL::KC_SPRITE_BUTTON& button = *rows[i].delete_button;
            const int y = static_cast<int>(button.fGetPosition().y);
            const int buttonLeft = static_cast<int>(button.fGetPosition().x) - button.fGetWidth() / 2;
            // Each name within its own row's band; what is beside it belongs to the rows above and below.
            const BOX box = fChanged(with, without, y - lineHeight / 2, y + lineHeight / 2);
            EXPECT_TRUE(box.fInside(nameX - 4, y - lineHeight, buttonLeft - 1, y + lineHeight))
                << "row " << i << ": the name's box " << box << " leaves its place, x " << nameX << " to "
                << buttonLeft;
        }
        // Below the list only the Ok button: no name runs down the screen.
        const int belowList = static_cast<int>(rows.back().delete_button->fGetPosition().y) + lineHeight;
        EXPECT_TRUE(fChanged(with, without, belowList).fEmpty()) << fChanged(with, without, belowList);
        EXPECT_EQ(rows[0].name, m_profile->name) << "the list keeps the name whole";
    }

    // The start comics' banner: the greeting fits its room at a readable scale, the name on one line.
    void fCheckStartComics()
    {
        m_profile->seen_start_comics = false;
        fClick(m_manager->m_play_button.get(), 2);
        ASSERT_TRUE(m_run.fRunUntilState(SCREEN_START_COMICS, 150));
        const std::vector<std::wstring>& lines = m_manager->m_comics_text_lines;
        ASSERT_FALSE(lines.empty());
        EXPECT_GE(m_manager->m_comics_text_scale, kcREADABLE_SCALE)
            << "the banner's text is too small to read";
        KEL::KC_FONT& font = *m_manager->m_font_bold;
        font.fSetSpacing(font.fGetSpacing() + 5); // as the greeting is printed
        int namedLines = 0;
        for (const std::wstring& line : lines)
        {
            EXPECT_LE(static_cast<float>(font.fWideTextWidth(line.c_str())) * m_manager->m_comics_text_scale,
                      static_cast<float>(kcBANNER_ROOM) + 1.0f);
            EXPECT_EQ(line.find_first_of(L"\n\r\t"), std::wstring::npos) << "a line break within a line";
            namedLines += line.find(L"Ann") != std::wstring::npos;
        }
        font.fSetSpacing(font.fGetSpacing() - 5);
        EXPECT_EQ(namedLines, 1) << "the name is on one line";
        m_run.fRunUntil([this] { return m_manager->m_comic_pages[1]->fGetColor(0) >> 24 == 0xFFu; },
                        2 * kcPAGE_TICKS);
        fShot("start_comics");
    }
    // The end comics' line of the name, with and without it: one line, clear of the screen's sides.
    void fCheckEndComics()
    {
        fSetScreen(SCREEN_LEVELS);
        m_manager->fBuildEndComics();
        m_manager->fChangeScreen();
        ASSERT_EQ(m_run.fState(), SCREEN_END_COMICS);
        m_run.fRunTicks(kcPAGE_TICKS);
        m_manager->m_end_comics_particles.fClear(); // still pictures: only the name differs between them
        const BOX box = fNameBox("end_comics");
        EXPECT_TRUE(box.fInside(1, 0, m_manager->fWidth() - 2, m_manager->fHeight())) << box;
        EXPECT_LE(box.bottom - box.top, m_manager->m_font_bold->fGetLineHeight() * 3 / 2) << "one line";
    }
};

TEST_P(PlayerNamesRun, EveryScreenShowsTheNameOnOneLineInsideItsPlaceAndTheFileKeepsIt)
{
    const std::string xml = GetParam().file.xml();
    ASSERT_NO_FATAL_FAILURE(
        fStartOnTheTitle(GAME_RUN::OPTIONS::fAtHome(fHomeWithPlayersFile(fCaseName(GetParam()), xml))));
    fInAWindow();
    ASSERT_NO_FATAL_FAILURE(fUseLanguage(GetParam().column));
    const std::string path = m_run.fPlayersFile();
    const std::wstring stored = m_profile->name;
    EXPECT_EQ(stored.substr(0, 3), L"Ann");
    fCheckTitle();
    ASSERT_NO_FATAL_FAILURE(fCheckPlayersList());
    EXPECT_EQ(TEST_SUPPORT::fReadFile(path), xml) << "the players file is left as it was";
    fPress(GAME_RUN::KEY_RETURN, kcSLIDE_TICKS + 5);
    ASSERT_EQ(m_run.fState(), SCREEN_TITLE);
    m_profile = m_manager->m_profile.get(); // the list's Ok may have read the player anew
    ASSERT_NO_FATAL_FAILURE(fCheckStartComics());
    fCheckEndComics();
    EXPECT_EQ(m_profile->name, stored) << "the name itself is kept whole";
}

INSTANTIATE_TEST_SUITE_P(PlayersFiles, PlayerNamesRun, testing::ValuesIn(fNamesCases()),
                         [](const testing::TestParamInfo<NAMES_CASE>& info)
                         { return fCaseName(info.param); });
} // namespace
