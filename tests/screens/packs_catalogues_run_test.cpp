// The packs screen and the shelf when the players file gives no catalogues:
// a pipe in its place (told once at the start, the game goes on unsaved) or
// a file written without them. The game's own catalogues stand in: every
// pack is named, every locked pack and the shelf show their rank, the rank
// bar shows the part of the rank reached, and the trophies know each pack's
// rank. Nothing is written into the players file. In each language, with
// screenshots.
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/kc_sprite.h"
#include "engine/render/kc_texture.h"
#include "harness/drawn_layout.h"
#include "screen_run_fixture.h"

namespace
{
constexpr int kcSLIDE_TICKS = 60; // the shelf's and the packs' slides, and a margin
// The rank experience of packs 1 to 6 in the catalogues the game ships.
constexpr std::array<int32_t, 6> kcSHIPPED_RANK_XP = {0, 18, 36, 54, 72, 90};

// What stands in the players file's place: it is made in the documents folder before the start.
struct PLACE
{
    const char* name;
    void (*make)(const std::string& path);
};

const PLACE kcPLACES[] = {
    {"pipe",
     [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << std::strerror(errno); }},
    {"no_catalogues",
     [](const std::string& path)
     {
         std::ofstream(path, std::ios::binary) << "<?xml version=\"1.0\"?>\n<lastplayer lpname=\"Ann\"/>\n"
                                                  "<player name=\"Ann\" seen_start_comics=\"true\"/>\n";
     }},
};

struct CATALOGUES_CASE
{
    PLACE place;
    const char* language; // the tree the game runs on
};

std::vector<CATALOGUES_CASE> fCases()
{
    std::vector<CATALOGUES_CASE> cases;
    for (const PLACE& place : kcPLACES)
        for (const char* language : {"en", "ru"})
            cases.push_back({place, language});
    return cases;
}

std::string fCaseName(const CATALOGUES_CASE& c)
{
    return std::string(c.place.name) + "_" + c.language;
}

// The case as CTest's test list names it.
void PrintTo(const CATALOGUES_CASE& c, std::ostream* out)
{
    *out << fCaseName(c);
}

class PacksCataloguesRun : public SCREEN_RUN, public testing::WithParamInterface<CATALOGUES_CASE>
{
  protected:
    void SetUp() override
    {
        const std::string home = TEST_SUPPORT::fMakeTempFolder("packs_catalogues_" + fCaseName(GetParam()));
        const std::string folder = home + "/Documents/Vavadid/Vavadid Mahjong";
        std::filesystem::create_directories(folder);
        ASSERT_NO_FATAL_FAILURE(GetParam().place.make(folder + "/player.xml"));
        GAME_RUN::OPTIONS options = GAME_RUN::OPTIONS::fAtHome(home);
        options.start_folder = std::string(VAVADID_TEST_LANGUAGE_TREES_DIR) + "/" + GetParam().language;
        ASSERT_NO_FATAL_FAILURE(fStart(options));
        ASSERT_EQ(m_run.fPlayersFile(), folder + "/player.xml");
        fInAWindow();
        m_run.fMoveMouse(m_run.fTick(), 1023, 767); // the pointer off every text
    }

    // The localised text of each key, in the keys' order; a key the texts lack fails the test.
    template <size_t COUNT>
    static std::vector<std::wstring> fLocalised(const std::map<std::string, std::wstring>& texts,
                                                const std::array<const char*, COUNT>& keys)
    {
        std::vector<std::wstring> localised;
        for (const char* key : keys)
        {
            const auto found = texts.find(key);
            EXPECT_TRUE(found != texts.end() && !found->second.empty()) << key;
            localised.push_back(found == texts.end() ? std::wstring() : found->second);
        }
        return localised;
    }

    // The packs screen built anew for the profile as it stands, and entered from the title; one frame of
    // it drawn into the screenshot of that name, and the texts that frame printed.
    std::vector<std::string> fShowPacks(const std::string& shot)
    {
        m_manager->fBuildPacksScreens();
        fEnterScreen(SCREEN_TITLE, SCREEN_PACKS);
        m_run.fRunTicks(kcSLIDE_TICKS);
        DRAWN_LAYOUT layout;
        m_run.fScreenshotAt(m_run.fTick(), "packs_catalogues_" + fCaseName(GetParam()) + "_" + shot);
        m_run.fRunTicks(1);
        std::vector<std::string> printed;
        for (const DRAWN_LAYOUT::TEXT& text : layout.fTexts())
            printed.push_back(text.text);
        return printed;
    }

    static void fExpectPrinted(const std::vector<std::string>& printed, const std::wstring& text)
    {
        const std::string utf8 = pugi::as_utf8(text);
        EXPECT_TRUE(std::find(printed.begin(), printed.end(), utf8) != printed.end())
            << "\"" << utf8 << "\" is not printed; printed: " << testing::PrintToString(printed);
    }

    std::vector<std::wstring> m_pack_names;
    std::vector<std::wstring> m_rank_titles;
};

TEST_P(PacksCataloguesRun, EveryPackAndRankIsNamedFromTheShippedCatalogues)
{
    m_pack_names = fLocalised(m_manager->m_strings.m_pack_names, LOCALISED_TEXTS::PACK_KEYS);
    m_rank_titles = fLocalised(m_manager->m_strings.m_rank_titles, LOCALISED_TEXTS::RANK_KEYS);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(m_manager->m_trophy_rank_xp, kcSHIPPED_RANK_XP) << "the trophies' ranks";

    // A player halfway through the first rank: pack 1 open, the others locked behind their ranks.
    m_profile->XP = 9.0f;
    std::vector<std::string> printed = fShowPacks("first_rank");
    ASSERT_EQ(m_manager->m_packs.size(), m_pack_names.size());
    for (size_t i = 0; i < m_manager->m_packs.size(); ++i)
    {
        SCOPED_TRACE(testing::Message() << "pack " << i + 1);
        const PACK_ENTRY& pack = *m_manager->m_packs[i];
        EXPECT_EQ(pack.name, m_pack_names[i]);
        EXPECT_EQ(pack.rank_title, m_rank_titles[i]);
        EXPECT_EQ(pack.rank_xp, kcSHIPPED_RANK_XP[i]);
        fExpectPrinted(printed, pack.fIsLocked() ? m_rank_titles[i] : m_pack_names[i]);
    }
    EXPECT_EQ(m_manager->m_rank_title, m_rank_titles[0]);
    EXPECT_EQ(m_manager->m_next_rank_xp, kcSHIPPED_RANK_XP[1]);
    fExpectPrinted(printed, m_rank_titles[0]);
    fExpectPrinted(printed, L"9/18");
    const KEL::KC_SPRITE& bar = *m_manager->m_xp_bar;
    ASSERT_NE(bar.fGetTexture(), nullptr);
    EXPECT_FLOAT_EQ(bar.fGetWidth(), static_cast<float>(bar.fGetTexture()->m_width / 2)) << "half the rank";

    // Every pack open, the player at the third rank: every pack shows its name.
    m_profile->pack_open.fill(1);
    m_profile->XP = 40.0f;
    printed = fShowPacks("every_pack_open");
    for (const std::wstring& name : m_pack_names)
        fExpectPrinted(printed, name);
    EXPECT_EQ(m_manager->m_rank_title, m_rank_titles[2]);
    fExpectPrinted(printed, m_rank_titles[2]);

    // The catalogues shown were never written into the players file: the pipe is still a pipe, and the
    // file, whatever the player's saves wrote into it, still has no catalogue of its own.
    const std::string path = m_run.fPlayersFile();
    if (std::string(GetParam().place.name) == "pipe")
        EXPECT_TRUE(std::filesystem::is_fifo(path));
    else
    {
        pugi::xml_document file;
        ASSERT_TRUE(file.load_file(path.c_str()));
        EXPECT_FALSE(file.child("packs")) << TEST_SUPPORT::fReadFile(path);
        EXPECT_FALSE(file.child("ranks")) << TEST_SUPPORT::fReadFile(path);
    }
}

INSTANTIATE_TEST_SUITE_P(PlayersFiles, PacksCataloguesRun, testing::ValuesIn(fCases()),
                         [](const testing::TestParamInfo<CATALOGUES_CASE>& info)
                         { return fCaseName(info.param); });
} // namespace
