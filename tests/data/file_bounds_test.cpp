// Every reader of a file that a player or an author may have changed takes no
// more than its bound, from a folder or an archive alike: a file past it is
// refused unread as a damaged one of its kind is (the players file kept aside,
// never written over). Each bound leaves room above the fullest file the game
// ships or writes, measured here.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <pugixml.hpp>

#include "engine/resources/kc_file_system.h"
#include "engine/resources/kc_resource_loader.h"
#include "engine/resources/kc_xml_parse.h"
#include "game/board/level_file.h"
#include "game/data/file_bounds.h"
#include "game/data/player_profile.h"
#include "game/data/players_file.h"
#include "support/test_support.h"

namespace
{
namespace fs = std::filesystem;

// An XML document of exactly that many bytes: one element, then blanks.
std::string fDocumentOf(uint64_t bytes)
{
    std::string text = "<a/>";
    text.resize(size_t(bytes), ' ');
    return text;
}

void fWrite(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

struct READER
{
    const char* m_what;
    const char* m_name; // the resource's name, as the game asks for it
    uint64_t m_largest;
};
const READER kcREADERS[] = {
    {"a level", "pk3lv7.xml", FILE_BOUNDS::LEVEL},
    {"the balance", "balance.xml", FILE_BOUNDS::SETTINGS},
    {"the tile sets", "tiles.xml", FILE_BOUNDS::SETTINGS},
    {"the effect timings", "fx_params.xml", FILE_BOUNDS::SETTINGS},
    {"the new player's defaults", "default_player.xml", FILE_BOUNDS::SETTINGS},
    {"the constants", "consts.xml", FILE_BOUNDS::SETTINGS},
    {"the music list", "music.xml", FILE_BOUNDS::SETTINGS},
    {"the localised texts", "strings.xml", FILE_BOUNDS::STRINGS},
    {"a font's description", "font_bold.fnt", FILE_BOUNDS::FONT},
};

// A Resources folder of the test's own, with a folder and a password archive
// of the same files, and a loader with the game's bounds.
class FILE_BOUNDS_TEST : public testing::Test
{
  protected:
    void SetUp() override
    {
        m_folder = TEST_SUPPORT::fMakeTempFolder("file_bounds") + "/";
        KEL::KC_FILE_SYSTEM* fileSystem = KEL::KC_FILE_SYSTEM::fGetFileSystem();
        m_saved = fileSystem->m_resources_folder;
        fileSystem->fSetResourcesFolder(m_folder);
        FILE_BOUNDS::fApply(m_loader);
        TEST_SUPPORT::fClearMessageBoxes();
    }
    void TearDown() override { KEL::KC_FILE_SYSTEM::fGetFileSystem()->fSetResourcesFolder(m_saved); }

    // Each reader's file of `extra` bytes past its bound, in the folder and packed.
    void fWriteFiles(const std::string& repository, int64_t extra)
    {
        for (const READER& reader : kcREADERS)
            fWrite(m_folder + repository + "_src/" + reader.m_name,
                   fDocumentOf(uint64_t(int64_t(reader.m_largest) + extra)));
        fs::rename(m_folder + repository + "_src", m_folder + repository);
        const std::string packed = m_folder + repository + ".zip";
        const std::string command =
            "cd '" + m_folder + repository + "' && zip -q -X -P pw '" + packed + "' *";
        ASSERT_EQ(std::system(command.c_str()), 0);
        ASSERT_EQ(m_loader.fAddRepository(repository.c_str(), nullptr), 1);
        ASSERT_EQ(m_loader.fAddRepository((repository + ".zip").c_str(), "pw"), 1);
    }

    std::string m_folder;
    std::string m_saved;
    KEL::KC_RESOURCE_LOADER m_loader;
};

TEST_F(FILE_BOUNDS_TEST, EachReaderRefusesAFilePastItsBoundFromAFolderOrAnArchive)
{
    ASSERT_NO_FATAL_FAILURE(fWriteFiles("past", 1));
    ASSERT_NO_FATAL_FAILURE(fWriteFiles("within", 0));
    for (const READER& reader : kcREADERS)
    {
        SCOPED_TRACE(reader.m_what);
        EXPECT_EQ(m_loader.fLargestFor(reader.m_name), reader.m_largest);
        for (const char* repository : {"past", "past.zip"})
        {
            SCOPED_TRACE(repository);
            TEST_SUPPORT::fClearMessageBoxes();
            EXPECT_EQ(m_loader.fLoadXmlDoc(std::string(repository) + " " + reader.m_name), nullptr);
            ASSERT_EQ(TEST_SUPPORT::fMessageBoxes().size(), 1u);
            EXPECT_NE(TEST_SUPPORT::fMessageBoxes()[0].m_text.find(std::to_string(reader.m_largest + 1) +
                                                                   " bytes, more than the " +
                                                                   std::to_string(reader.m_largest)),
                      std::string::npos)
                << TEST_SUPPORT::fMessageBoxes()[0].m_text;
        }
        for (const char* repository : {"within", "within.zip"})
        {
            SCOPED_TRACE(repository);
            const pugi::xml_document* document =
                m_loader.fLoadXmlDoc(std::string(repository) + " " + reader.m_name);
            ASSERT_NE(document, nullptr);
            EXPECT_TRUE(m_loader.fIsWholeXmlDoc(document));
        }
    }
}

// A file the table names no bound for still has that of its kind: the logo's
// description, the trophies, a particle description, a sound and a picture
// of 2 GB in the top folder are refused on their size, unread.
TEST_F(FILE_BOUNDS_TEST, AFileTheTableForgetsHasTheBoundOfItsKind)
{
    struct FORGOTTEN
    {
        const char* m_name;
        uint64_t m_largest;
    };
    const FORGOTTEN forgotten[] = {
        {"title_screen_logo.xml", KEL::PLATFORM::LARGEST_XML},
        {"trophies.xml", KEL::PLATFORM::LARGEST_XML},
        {"petals.xml", KEL::PLATFORM::LARGEST_XML},
        {"button_click.ogg", KEL::PLATFORM::LARGEST_SOUND},
        {"title_screen.jpg", KEL::PLATFORM::LARGEST_PICTURE},
    };
    constexpr uint64_t kcTWO_GB = 2000000000; // within the 2 GiB that no read may pass
    for (const FORGOTTEN& file : forgotten)
    {
        fWrite(m_folder + file.m_name, "");
        ASSERT_EQ(truncate((m_folder + file.m_name).c_str(), off_t(kcTWO_GB)), 0);
    }
    ASSERT_EQ(m_loader.fAddRepository("", nullptr), 1);
    const KEL::KC_FILE_SYSTEM* fileSystem = KEL::KC_FILE_SYSTEM::fGetFileSystem();
    for (const FORGOTTEN& file : forgotten)
    {
        SCOPED_TRACE(file.m_name);
        EXPECT_EQ(m_loader.fLargestFor(file.m_name), 0u) << "the table names it";
        const std::string name = file.m_name;
        if (name.ends_with(".xml"))
            EXPECT_EQ(m_loader.fLoadXmlDoc(name), nullptr);
        else if (name.ends_with(".ogg"))
            EXPECT_NE(m_loader.fLoadByteBuffer(name), 1);
        else
            m_loader.fLoadImage(name);
        EXPECT_EQ(fileSystem->fLastReadFailure(),
                  m_folder + name + " holds " + std::to_string(kcTWO_GB) + " bytes, more than the " +
                      std::to_string(file.m_largest) + " a file of its kind may hold");
    }
}

TEST(FILE_BOUNDS, APlayersFilePastItsBoundIsKeptAsideUnreadAndNeverWrittenOver)
{
    const std::string path = TEST_SUPPORT::fMakeTempFolder("players_bound") + "/player.xml";
    // Sparse: it takes no disk, and a read of it whole would take 6 GB of memory.
    {
        std::ofstream(path, std::ios::binary) << "<lastplayer lpname='Ann'/><player name='Ann'/>";
    }
    ASSERT_EQ(truncate(path.c_str(), 6LL << 30), 0);
    TEST_SUPPORT::fClearMessageBoxes();
    pugi::xml_document document;
    EXPECT_EQ(PLAYERS_FILE::fLoad(path, document), PLAYERS_FILE::LOAD_KEPT_ASIDE);
    EXPECT_FALSE(document.first_child());
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path + ".damaged"), 6ULL << 30);
    ASSERT_EQ(TEST_SUPPORT::fMessageBoxes().size(), 1u);
    EXPECT_NE(TEST_SUPPORT::fMessageBoxes()[0].m_text.find("larger than any players file this game writes"),
              std::string::npos)
        << TEST_SUPPORT::fMessageBoxes()[0].m_text;
    EXPECT_NE(TEST_SUPPORT::fMessageBoxes()[0].m_text.find(path + ".damaged"), std::string::npos);

    // One byte past the bound is refused; the bound itself is read.
    fWrite(path, "<lastplayer lpname='Ann'/>" + fDocumentOf(PLAYERS_FILE::LARGEST_FILE + 1 - 26));
    EXPECT_EQ(PLAYERS_FILE::fLoad(path, document), PLAYERS_FILE::LOAD_KEPT_ASIDE);
    EXPECT_EQ(fs::file_size(path + ".damaged.2"), PLAYERS_FILE::LARGEST_FILE + 1);
    fWrite(path, "<lastplayer lpname='Ann'/>" + fDocumentOf(PLAYERS_FILE::LARGEST_FILE - 26));
    EXPECT_EQ(PLAYERS_FILE::fLoad(path, document), PLAYERS_FILE::LOAD_OK);
}

// A hand-edited file that gives the last player a name of a million characters
// (in its two places) is past the bound, and so kept aside like any larger file.
TEST(FILE_BOUNDS, APlayersFileWithANameOfAMillionCharactersIsKeptAside)
{
    std::string xml = TEST_SUPPORT::fReadFile(std::string(VAVADID_TEST_SOURCE_DIR) +
                                              "/tests/screens/player_names/six_players.xml");
    const std::string name = "Ann" + std::string(999997, 'x');
    for (const std::string attribute : {"lpname=\"Ann\"", "<player name=\"Ann\""})
    {
        const size_t at = xml.find(attribute);
        ASSERT_NE(at, std::string::npos) << attribute;
        xml.replace(at + attribute.size() - 4, 3, name);
    }
    const std::string path = TEST_SUPPORT::fMakeTempFolder("players_million_name") + "/player.xml";
    fWrite(path, xml);
    TEST_SUPPORT::fClearMessageBoxes();
    pugi::xml_document document;
    EXPECT_EQ(PLAYERS_FILE::fLoad(path, document), PLAYERS_FILE::LOAD_KEPT_ASIDE);
    EXPECT_EQ(TEST_SUPPORT::fReadFile(path + ".damaged"), xml);
    EXPECT_EQ(TEST_SUPPORT::fMessageBoxes().size(), 1u);
}

// A read stops past the bound even when the file grows after it was measured:
// a file that is no regular file is never read, and a regular one is read
// through the bound and one byte more at most.
TEST(FILE_BOUNDS, AReadByPathStopsAtItsBoundWhateverTheFileSaid)
{
    const std::string path = TEST_SUPPORT::fMakeTempFolder("bounded_read") + "/grown.xml";
    fWrite(path, fDocumentOf(4096));
    pugi::xml_document document;
    KEL::KC_XML_PARSE::KC_PARSED parsed =
        KEL::KC_XML_PARSE::fParseFile(document, path, KEL::KC_XML_PARSE::UNLIMITED_DEPTH, 4095);
    EXPECT_FALSE(parsed);
    EXPECT_TRUE(parsed.m_too_large);
    EXPECT_EQ(parsed.m_failure, "holds 4096 bytes, more than the 4095 allowed");
    EXPECT_TRUE(KEL::KC_XML_PARSE::fParseFile(document, path, KEL::KC_XML_PARSE::UNLIMITED_DEPTH, 4096));
}

// The fullest files the game writes, measured against their bounds: each
// bound is eight times as large at least.
TEST(FILE_BOUNDS, TheFullestFilesTheGameWritesFitTheirBoundsWithRoomToSpare)
{
    const std::string path = TEST_SUPPORT::fMakeTempFolder("fullest") + "/player.xml";
    // Five players (the Players screen offers no sixth), each name sixteen
    // four-byte characters, every level won with the longest record, every
    // trophy, every number at its longest.
    for (int player = 0; player < 5; ++player)
    {
        PLAYER_PROFILE profile(path, L"");
        profile.fResetPlayer(std::wstring(15, L'\U0001F004') + wchar_t(L'\U0001F010' + player));
        profile.totalscore = profile.money = profile.rank = profile.totaltilesremoved = INT32_MIN;
        profile.totalbonusused = profile.sessionscount = INT32_MIN;
        profile.XP = -1.17549435e-38f;
        profile.sound_volume = profile.music_volume = -1.17549435e-38f;
        profile.tileset = std::string(16, '9');
        for (auto& pack : profile.levels)
            pack.fill(INT32_MIN);
        profile.pack_open.fill(1);
        profile.trophies.clear();
        for (int32_t trophy = 0; trophy <= PLAYER_PROFILE::MAX_TROPHY_READ; ++trophy)
            profile.trophies.push_back(trophy);
        profile.levels_info.clear();
        for (int32_t pack = 1; pack <= PLAYER_PROFILE::PACK_COUNT; ++pack)
            for (int32_t level = 1; level <= PLAYER_PROFILE::LEVEL_COUNT; ++level)
                profile.levels_info.push_back({pack, level, INT32_MAX});
        ASSERT_EQ(profile.fSavePlayer(path), 1);
    }
    const uint64_t players = fs::file_size(path);
    std::printf("fullest players file: %llu bytes\n", static_cast<unsigned long long>(players));
    EXPECT_LE(players * 8, PLAYERS_FILE::LARGEST_FILE);

    // The editor's fullest level: every tile it places, with every field and
    // every typed value at its longest.
    LEVEL_FILE::EDITOR_FIELDS fields;
    fields.target_moves = INT32_MIN;
    fields.specials = fields.background = std::string(64, 'x');
    fields.suits.fill(true);
    fields.task_values = {std::string(64, '9'), std::string(64, '9')};
    fields.task_types = {"money", "moves"};
    std::vector<LEVEL_FILE::TILE> tiles(LEVEL_FILE::MOST_TILES);
    for (LEVEL_FILE::TILE& tile : tiles)
        tile = {35.5, 19.5, LEVEL_FILE::MOST_LAYERS - 1, INT32_MIN, true, true, true};
    pugi::xml_document level;
    LEVEL_FILE::fWrite(level, fields, tiles);
    const std::string level_path = fs::path(path).parent_path().string() + "/pk1lv1.xml";
    ASSERT_EQ(LEVEL_FILE::fSave(level, level_path), 1);
    const uint64_t level_bytes = fs::file_size(level_path);
    std::printf("fullest level: %llu bytes\n", static_cast<unsigned long long>(level_bytes));
    EXPECT_LE(level_bytes * 8, FILE_BOUNDS::LEVEL);
}
} // namespace
