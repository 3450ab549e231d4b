/*
 * Checks how player profiles are stored in the XML players file. Each test writes a file into a
 * temporary folder, loads a player through PLAYER_PROFILE, saves with fSavePlayer, and checks the
 * members read back, the file's bytes and element order, and the folder's listing. Some tests call
 * the PLAYERS_FILE helpers directly: fLoad, fKeepAside, fUserPath, fMakePath, fWhyNoUserPath and
 * fReadCatalogues. Failures are observed through the recorded message boxes and RECORDED_ERRORS.
 * Two pieces of process-wide state, the gWritesNothing flag and the fault hook set by
 * fSetFaultBeforeRename, are switched on for exactly one save and reset straight after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "game/data/player_profile.h"
#include "game/data/players_file.h"
#include "game/data/vavadid_consts.h"
#include "support/recorded_errors.h"
#include "support/test_support.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
// While set, every write() of this program answers 0 bytes written.
bool gWritesNothing = false;
} // namespace

// Stands in for the C library's write() so that a write can write nothing.
extern "C" ssize_t write(int descriptor, const void* data, size_t size)
{
    // While the flag is set, every write reports zero bytes without touching the descriptor. The
    // no-bytes test expects the save that sees this to fail with the EIO text.
    if (gWritesNothing)
        return 0;
    // Goes through the system call by number because this definition takes the place of the C
    // library's write(). Calling ::write here would call this function again.
    return ::syscall(SYS_write, descriptor, data, size);
}

namespace
{
using TEST_SUPPORT::fReadFile;

// One pack and one rank, placed after the players. The tests check that these catalogues survive
// saves unchanged and keep their place in the file.
const char* const CATALOGUES = "<packs><pack id='1' name='Spring' rank='0' price='0'/></packs>"
                               "<ranks><rank title='Novice' xp='0'/></ranks>";

void fWriteFile(const std::string& path, const std::string& text)
{
    // Binary mode keeps the text byte for byte, including the NUL bytes used by the parse tests.
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << text;
}

// A players file with a last player, two players and the catalogues.
std::string fMakePlayersFile(const std::string& test_name, const std::string& last = "Bob")
{
    std::string path = TEST_SUPPORT::fMakeTempFolder(test_name) + "/player.xml";
    // Order is declaration, lastplayer, Ann with tileset 3, Bob without one, then the catalogues.
    // Tests rely on this: an unknown name loads Ann as the first player, and the expected
    // top-level lists start in this order.
    fWriteFile(path, "<?xml version=\"1.0\"?>\n<lastplayer lpname='" + last +
                         "'/>"
                         "<player name='Ann' money='10' totalscore='20' tileset='3'/>"
                         "<player name='Bob' money='30' totalscore='40'/>" +
                         std::string(CATALOGUES));
    return path;
}

// A players file, its text before a save, and Ann read from it with new
// money to save; the message boxes so far are forgotten.
struct PENDING_SAVE
{
    // The players file, written by fMakePlayersFile.
    std::string path;
    // The file's bytes before the save, so a failed save can be shown to have left the file as it
    // was.
    std::string before;
    PLAYER_PROFILE ann;

    // Members are initialised in declaration order. The file therefore exists before before reads
    // it and before ann loads from it; reordering the fields would break that.
    PENDING_SAVE(const std::string& test_name, int32_t money)
        : path(fMakePlayersFile(test_name)), before(fReadFile(path)), ann(path, L"Ann")
    {
        // Only money changes, so a completed save is visible as that number in the file text.
        ann.money = money;
        // Forgets the boxes shown during the load, so a failed save's own box is counted alone.
        TEST_SUPPORT::fClearMessageBoxes();
    }
};

// Lists the top-level elements in document order, writing players as "player:<name>". This lets a
// test check both which players exist and where a save placed them.
std::vector<std::string> fTopLevelNames(const std::string& path)
{
    pugi::xml_document document;
    // A load failure is recorded but the function goes on, returning an empty list.
    EXPECT_TRUE(document.load_file(path.c_str()));
    std::vector<std::string> names;
    // pugixml's default parse keeps no declaration node, so the first child is the first element.
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling())
    {
        std::string entry = node.name();
        // Only players get the name suffix; lastplayer, packs and ranks appear bare.
        if (entry == "player")
            entry += ":" + std::string(node.attribute("name").as_string());
        names.push_back(entry);
    }
    return names;
}

// Sorted because directory_iterator gives no fixed order. Exact lists then catch any leftover
// temporary or kept-aside file.
std::vector<std::string> fFolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A player with a value in every member, all of them away from the defaults.
void fFillEveryMember(PLAYER_PROFILE& profile)
{
    // The reset comes first and gives the name; every following line moves one member off its
    // default.
    profile.fResetPlayer(L"Zo\u00eb \u5f20");
    profile.totalscore = 2000000123; // beyond a float's exact integers
    // 16777217 is 2^24 + 1, the first integer a float cannot hold. Any pass through a float would
    // read it back as 16777216.
    profile.money = 16777217;
    // 1234.5 is exact in binary, so the byte test can expect "1234.5".
    profile.XP = 1234.5f;
    profile.rank = 4;
    profile.totaltilesremoved = 777;
    profile.totalbonusused = 12;
    profile.ability_slots = 2;
    profile.bonus_slots = 3;
    profile.lastpack = 5;
    profile.lastlevel = 17;
    profile.sound_volume = 0.25f;
    profile.music_volume = 0.75f;
    profile.custom_cursor = false;
    profile.full_screen = false;
    profile.seen_start_comics = true;
    profile.seen_end_comics = true;
    profile.tutorial_show = false;
    profile.show_shop_msg = false;
    profile.DoTilesShadowing = true;
    profile.tileset = "1";
    // Four bonuses with ids 1 to 4. The loop below gives them recover values 10 to 13 and set
    // values 0, 1, 0, 1, so each entry differs from the others.
    profile.bonuses = {PLAYER_BONUS(1, 4), PLAYER_BONUS(2, 3), PLAYER_BONUS(3, 2), PLAYER_BONUS(4, 1)};
    for (int i = 0; i < 4; ++i)
    {
        profile.bonuses[i].recover = 10 + i;
        profile.bonuses[i].set = i % 2;
    }
    profile.abilities = {PLAYER_ABILITY(1, 2, 1), PLAYER_ABILITY(2, 3, 0), PLAYER_ABILITY(3, 4, 1),
                         PLAYER_ABILITY(4, 5, 0)};
    // Replaced in the round-trip test, whose loader overrides the first slot.
    profile.bonus_slot_ids = {2, 1, 4};
    profile.ability_slot_ids = {3, 2, 0};
    profile.pack_open = {1, 1, 0, 1, 0, 0};
    profile.trophies = {1, 7, 26};
    profile.levels[0][0] = 3;
    profile.levels[0][11] = 0;
    profile.levels[5][2] = 2;
    profile.levels[5][19] = 1;
    // 4294967295 is the largest 32-bit unsigned value; the negative-score test shows it reads back
    // unchanged.
    profile.levels_info = {{1, 1, 4000}, {1, 12, 0}, {6, 3, 4294967295LL}};
    profile.sessionscount = 9;
}
} // namespace

TEST(PLAYERS_FILE, RoundTripKeepsEveryMemberAndTheOtherPlayers)
{
    std::string path = fMakePlayersFile("round_trip");
    // "Nobody" is not in the file, so Ann is loaded. fFillEveryMember then resets the profile
    // under a new name, so the save adds a player instead of changing Ann, as the checks on Ann
    // below show.
    PLAYER_PROFILE saved(path, L"Nobody");
    fFillEveryMember(saved);
    saved.bonus_slot_ids = {4, 1, 4}; // the first slots are forced on load
    saved.ability_slot_ids = {1, 2, 0};
    // Saving to an explicit path returns 1 on success; the failure tests expect -1.
    ASSERT_EQ(saved.fSavePlayer(path), 1);

    PLAYER_PROFILE read(path, L"Zo\u00eb \u5f20");
    EXPECT_EQ(read.name, saved.name);
    EXPECT_EQ(read.players_file, path);
    EXPECT_EQ(read.totalscore, 2000000123);
    EXPECT_EQ(read.money, 16777217);
    EXPECT_FLOAT_EQ(read.XP, 1234.5f);
    EXPECT_EQ(read.rank, 4);
    EXPECT_EQ(read.totaltilesremoved, 777);
    EXPECT_EQ(read.totalbonusused, 12);
    EXPECT_EQ(read.ability_slots, 2);
    EXPECT_EQ(read.bonus_slots, 3);
    EXPECT_EQ(read.lastpack, 5);
    EXPECT_EQ(read.lastlevel, 17);
    EXPECT_FLOAT_EQ(read.sound_volume, 0.25f);
    EXPECT_FLOAT_EQ(read.music_volume, 0.75f);
    EXPECT_FALSE(read.custom_cursor);
    EXPECT_FALSE(read.full_screen);
    EXPECT_TRUE(read.seen_start_comics);
    EXPECT_TRUE(read.seen_end_comics);
    EXPECT_FALSE(read.tutorial_show);
    EXPECT_FALSE(read.show_shop_msg);
    EXPECT_TRUE(read.DoTilesShadowing);
    EXPECT_EQ(read.tileset, "1");
    ASSERT_EQ(read.bonuses.size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        // A copy, so the expectation differs from the saved bonus only in charge.
        PLAYER_BONUS expected = saved.bonuses[i];
        expected.charge = expected.recover; // read back charged
        EXPECT_EQ(read.bonuses[i], expected) << i;
    }
    EXPECT_EQ(read.abilities, saved.abilities);
    // The first slot reads back as 2 and 3, the same firsts a player without lists gets, whatever
    // was saved. The other slots keep their saved values.
    EXPECT_EQ(read.bonus_slot_ids, (std::array<int32_t, 3>{2, 1, 4}));
    EXPECT_EQ(read.ability_slot_ids, (std::array<int32_t, 3>{3, 2, 0}));
    EXPECT_EQ(read.pack_open, saved.pack_open);
    EXPECT_EQ(read.trophies, saved.trophies);
    EXPECT_EQ(read.levels, saved.levels);
    EXPECT_EQ(read.levels_info, saved.levels_info);
    EXPECT_EQ(read.sessionscount, 9);

    // The other players and the catalogues are untouched.
    PLAYER_PROFILE ann(path, L"Ann");
    EXPECT_EQ(ann.money, 10);
    EXPECT_EQ(ann.totalscore, 20);
    EXPECT_EQ(ann.tileset, "3");
    // The new player is appended after the catalogues, and nothing before it moves.
    EXPECT_EQ((fTopLevelNames(path)),
              (std::vector<std::string>{"lastplayer", "player:Ann", "player:Bob", "packs", "ranks",
                                        "player:Zo\xC3\xAB \xE5\xBC\xA0"}));
}

TEST(PLAYERS_FILE, DocumentedRoundTripExceptions)
{
    std::string path = fMakePlayersFile("round_trip_exceptions");
    PLAYER_PROFILE profile(path, L"Ann");
    profile.XP = 1234567.0f;                           // six significant digits
    profile.levels_info = {{2, 2, 4294967296LL + 42}}; // low 32 bits
    profile.trophies = {5, 100};                       // ids above 99 are not read back
    // Only two bonuses are saved, yet four are read back. The checks below show ids 3 and 4
    // carrying the first entry's recover, impr and set.
    profile.bonuses = {PLAYER_BONUS(1, 2), PLAYER_BONUS(2, 3)};
    profile.bonuses[0].recover = 13;
    profile.bonuses[0].set = 1;
    profile.bonuses[1].recover = 6;
    ASSERT_EQ(profile.fSavePlayer(path), 1);

    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(path.c_str()));
    pugi::xml_node player = document.find_child_by_attribute("player", "name", "Ann");
    // XP is written with six significant digits, so 1234567 is stored as 1.23457e+06 and reads
    // back as 1234570.
    EXPECT_STREQ(player.attribute("XP").as_string(), "1.23457e+06");
    EXPECT_STREQ(player.child("trophies").attribute("id100").as_string(), "");
    // as_string gives "" both for an empty attribute and for a missing one. This line shows the
    // id100 attribute really is present, yet the read below drops it.
    EXPECT_TRUE(player.child("trophies").attribute("id100"));

    PLAYER_PROFILE read(path, L"Ann");
    EXPECT_FLOAT_EQ(read.XP, 1234570.0f);
    ASSERT_EQ(read.levels_info.size(), 1u);
    // 4294967296 + 42 is 2^32 + 42; only the low 32 bits, 42, survive.
    EXPECT_EQ(read.levels_info[0].MaxScore, 42);
    EXPECT_EQ(read.trophies, (std::vector<int32_t>{5}));
    // Ids 3 and 4 were saved with the values of the list's first entry.
    ASSERT_EQ(read.bonuses.size(), 4u);
    // Id 2 keeps its own recover of 6.
    EXPECT_EQ(read.bonuses[1].recover, 6);
    EXPECT_EQ(read.bonuses[2].id, 3);
    // Id 3 takes recover 13, impr 2 and set 1 from PLAYER_BONUS(1, 2), the first entry.
    EXPECT_EQ(read.bonuses[2].recover, 13);
    EXPECT_EQ(read.bonuses[2].impr, 2);
    EXPECT_EQ(read.bonuses[3].set, 1);
}

TEST(PLAYERS_FILE, SaveMovesThePlayerToTheEndAndNamesItLast)
{
    std::string path = fMakePlayersFile("save_moves");
    PLAYER_PROFILE ann(path, L"Ann");
    ann.money = 99;
    ASSERT_EQ(ann.fSavePlayer(), 1); // the file it was read from
    // The saved player is taken from its place and appended after the catalogues. Bob and the
    // catalogues keep their order.
    EXPECT_EQ((fTopLevelNames(path)),
              (std::vector<std::string>{"lastplayer", "player:Bob", "packs", "ranks", "player:Ann"}));
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(path.c_str()));
    // The existing lastplayer element is updated in place with the saved name.
    EXPECT_STREQ(document.child("lastplayer").attribute("lpname").as_string(), "Ann");
    EXPECT_STREQ(document.child("packs").child("pack").attribute("name").as_string(), "Spring");
    // rfind with position 0 checks a prefix: the declaration is still the file's first bytes.
    EXPECT_EQ(fReadFile(path).rfind("<?xml version=\"1.0\"?>", 0), 0u);
    EXPECT_NE(fReadFile(path).find("\n\t<bonuses"), std::string::npos); // tab indentation

    // An empty name reads the last player.
    PLAYER_PROFILE last(path, L"");
    // The save set lastplayer to Ann, so an empty name now finds her with her new money.
    EXPECT_EQ(last.name, L"Ann");
    EXPECT_EQ(last.money, 99);
}

TEST(PLAYERS_FILE, SaveWithoutLastPlayerElementCreatesNone)
{
    std::string path = TEST_SUPPORT::fMakeTempFolder("no_lastplayer") + "/player.xml";
    fWriteFile(path, "<player name='Ann'/>");
    PLAYER_PROFILE ann(path, L"Ann");
    ASSERT_EQ(ann.fSavePlayer(path), 1);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(path.c_str()));
    // With no lastplayer element in the file, the save adds none.
    EXPECT_FALSE(document.child("lastplayer"));
}

TEST(PLAYERS_FILE, UnknownNameLoadsTheFirstPlayer)
{
    std::string path = fMakePlayersFile("unknown_name");
    // Carol is not in the file, so the first player in document order, Ann, is read.
    PLAYER_PROFILE profile(path, L"Carol");
    EXPECT_EQ(profile.name, L"Ann");
    EXPECT_EQ(profile.money, 10);
    // fLoadPlayer returns 1 when the name is found and replaces the members with that player's.
    EXPECT_EQ(profile.fLoadPlayer(L"Bob", path), 1);
    EXPECT_EQ(profile.name, L"Bob");
    EXPECT_EQ(profile.money, 30);
}

TEST(PLAYERS_FILE, NoPlayersGivesANewPlayer)
{
    std::string folder = TEST_SUPPORT::fMakeTempFolder("no_players");
    std::string missing = folder + "/player.xml";
    TEST_SUPPORT::fClearMessageBoxes();
    // A missing file yields a default profile with an empty name and the four default bonuses.
    PLAYER_PROFILE fresh(missing, L"");
    EXPECT_EQ(fresh.name, L"");
    EXPECT_EQ(fresh.bonuses.size(), 4u);
    // fLoadPlayer returns 0 when there is no file. A missing file is not reported, so no box
    // appears.
    EXPECT_EQ(fresh.fLoadPlayer(L"Ann", missing), 0);
    EXPECT_TRUE(TEST_SUPPORT::fMessageBoxes().empty());

    // A missing file is written anew.
    fresh.name = L"Ann";
    ASSERT_EQ(fresh.fSavePlayer(missing), 1);
    PLAYER_PROFILE read(missing, L"Ann");
    EXPECT_EQ(read.name, L"Ann");
    // Only the new file remains: no temporary file and no kept-aside copy.
    EXPECT_EQ(fFolderEntries(folder), (std::vector<std::string>{"player.xml"}));
}

TEST(PLAYERS_FILE, PlayerWithoutListsGetsTheDefaults)
{
    std::string path = TEST_SUPPORT::fMakeTempFolder("no_lists") + "/player.xml";
    // Ann has no child elements. Bob has a bonuses element holding only slot2 and an empty
    // abilities element. Both must get four default bonuses and four default abilities.
    fWriteFile(path, "<player name='Ann'/><player name='Bob'><bonuses slot2='1'/><abilities/></player>");
    for (const wchar_t* name : {L"Ann", L"Bob"})
    {
        PLAYER_PROFILE profile(path, name);
        ASSERT_EQ(profile.bonuses.size(), 4u) << name;
        ASSERT_EQ(profile.abilities.size(), 4u) << name;
        EXPECT_EQ(profile.bonuses[1].id, 2);
        EXPECT_EQ(profile.bonuses[1].impr, 1);
        EXPECT_EQ(profile.abilities[2].impr, 1);
        // With no tileset attribute, tileset reads as "2".
        EXPECT_EQ(profile.tileset, "2"); // absent tileset
        EXPECT_EQ(profile.ability_slots, 0);
        EXPECT_EQ(profile.bonus_slot_ids[0], 2);
        EXPECT_EQ(profile.ability_slot_ids[0], 3);
        // An unset level reads as -1.
        EXPECT_EQ(profile.levels[0][0], -1);
    }
}

TEST(PLAYERS_FILE, AttributeReadingRules)
{
    std::string path = TEST_SUPPORT::fMakeTempFolder("reading_rules") + "/player.xml";
    // Numbers in float and decimal forms, booleans in capitalised forms, and lists whose
    // attributes are empty or non-numeric.
    fWriteFile(path,
               "<player name='Ann' money='1.5e7' totalscore='12.9' full_screen='Yes' custom_cursor='True'"
               " rank='7.8'><levels lvl112='2' lvl63='0' lvl11='x'/><packs id1='' id6='0'/>"
               "<trophies id3='' id1='' id0=''/></player>");
    PLAYER_PROFILE profile(path, L"Ann");
    // "1.5e7" reads as 15000000, so an integer attribute is parsed as a floating number and then
    // cut to an integer. "12.9" gives 12 and "7.8" gives 7.
    EXPECT_EQ(profile.money, 15000000);
    EXPECT_EQ(profile.totalscore, 12);
    // pugixml's as_bool is true when the first character is 1, t, T, y or Y, so "Yes" counts.
    EXPECT_TRUE(profile.full_screen);    // the library's boolean rule
    EXPECT_FALSE(profile.custom_cursor); // exactly "true"
    EXPECT_EQ(profile.rank, 7);
    // lvl112 fills levels[0][11] and lvl63 fills levels[5][2]: one digit for the pack, the rest
    // for the level, both counted from 1.
    EXPECT_EQ(profile.levels[0][11], 2);
    EXPECT_EQ(profile.levels[5][2], 0);
    // lvl11='x' gives 0, not the unset -1, while the absent lvl12 stays -1.
    EXPECT_EQ(profile.levels[0][0], 0);
    EXPECT_EQ(profile.levels[0][1], -1);
    // An attribute's presence opens the pack whatever its value: id1='' and id6='0' open positions
    // 0 and 5.
    EXPECT_EQ(profile.pack_open, (std::array<int32_t, 6>{1, 0, 0, 0, 0, 1}));
    // Present trophy ids come back in ascending order whatever the attribute order, and id0 gives
    // nothing.
    EXPECT_EQ(profile.trophies, (std::vector<int32_t>{1, 3}));
}

TEST(PLAYERS_FILE, ANumberThatIsNotFiniteReadsAsTheDefaultIsNamedAndIsNotWrittenBack)
{
    const struct
    {
        const char* m_text;
    } CASES[] = {{"nan"}, {"inf"}, {"-inf"}, {"1e39"}, {"-NaN(0x1)"}};
    for (const auto& c : CASES)
    {
        SCOPED_TRACE(c.m_text);
        const std::string value = c.m_text;
        std::string path = TEST_SUPPORT::fMakeTempFolder("not_finite") + "/player.xml";
        fWriteFile(path, "<player name='Ann' sound_volume='" + value + "' music_volume='" + value + "' XP='" +
                             value + "'/>");
        // Collects the error messages reported while it lives.
        TEST_SUPPORT::RECORDED_ERRORS errors;
        PLAYER_PROFILE profile(path, L"Ann");
        EXPECT_EQ(profile.sound_volume, PLAYER_PROFILE::DEFAULT_VOLUME);
        EXPECT_EQ(profile.music_volume, PLAYER_PROFILE::DEFAULT_VOLUME);
        EXPECT_EQ(profile.XP, 0.0f);
        const std::vector<std::string>& said = errors.fMessages();
        // One message per attribute: three in all.
        EXPECT_EQ(said.size(), 3u);
        const std::string named =
            "The players file: sound_volume=\"" + value + "\" is no finite number; 0.5 is used";
        EXPECT_NE(std::find(said.begin(), said.end(), named), said.end()) << testing::PrintToString(said);
        // The defaults are saved in place of the non-finite text, so the file no longer holds it.
        ASSERT_EQ(profile.fSavePlayer(), 1);
        const std::string saved = fReadFile(path);
        EXPECT_NE(saved.find("sound_volume=\"0.5\" music_volume=\"0.5\""), std::string::npos) << saved;
        EXPECT_NE(saved.find("XP=\"0\""), std::string::npos) << saved;
    }
}

TEST(PLAYERS_FILE, InterruptedSaveLeavesTheOldFileWhole)
{
    PENDING_SAVE save("interrupted", 12345);
    const std::string& path = save.path;
    const std::string& before = save.before;
    PLAYER_PROFILE& ann = save.ann;

    // Static so the lambda can reach them without captures.
    static std::string seen_temporary;
    static std::string seen_contents;
    // The hook receives the temporary file's path just before the rename. Returning false makes
    // the save fail at that point.
    PLAYERS_FILE::fSetFaultBeforeRename(
        [](const std::string& temporary)
        {
            seen_temporary = temporary;
            seen_contents = fReadFile(temporary);
            return false;
        });
    int result = ann.fSavePlayer(path);
    // Cleared right after the one save, so the hook touches no later save, including the one this
    // test makes below.
    PLAYERS_FILE::fSetFaultBeforeRename(nullptr);

    EXPECT_EQ(result, -1);
    // The temporary file sits beside the target, so the rename stays within one file system.
    EXPECT_EQ(std::filesystem::path(seen_temporary).parent_path(), std::filesystem::path(path).parent_path());
    EXPECT_NE(seen_contents.find("12345"), std::string::npos); // the new file was complete before the rename
    EXPECT_EQ(fReadFile(path), before);
    // After the failure the temporary file is gone and only the old file remains.
    EXPECT_EQ(fFolderEntries(std::filesystem::path(path).parent_path().string()),
              (std::vector<std::string>{"player.xml"}));
    ASSERT_EQ(TEST_SUPPORT::fMessageBoxes().size(), 1u);
    EXPECT_EQ(TEST_SUPPORT::fMessageBoxes()[0].m_caption, "Players file");

    // The next save goes through.
    ASSERT_EQ(ann.fSavePlayer(path), 1);
    // With the hook cleared the save succeeds, and the new money reads back.
    EXPECT_EQ(PLAYER_PROFILE(path, L"Ann").money, 12345);
}

TEST(PLAYERS_FILE, DamagedFileIsKeptAsideAndNeverOverwritten)
{
    std::string folder = TEST_SUPPORT::fMakeTempFolder("damaged");
    std::string path = folder + "/player.xml";
    // The bonuses element is never closed, so the parse fails.
    const std::string damaged = "<lastplayer lpname='Ann'/><player name='Ann' money='5'><bonuses></player>";
    fWriteFile(path, damaged);
    TEST_SUPPORT::fClearMessageBoxes();

    // The damaged file is renamed to player.xml.damaged, and the box names that path. The profile
    // gets no player.
    PLAYER_PROFILE profile(path, L"");
    EXPECT_EQ(profile.name, L"");
    ASSERT_EQ(TEST_SUPPORT::fMessageBoxes().size(), 1u);
    EXPECT_NE(TEST_SUPPORT::fMessageBoxes()[0].m_text.find("player.xml.damaged"), std::string::npos);
    EXPECT_EQ(fReadFile(path + ".damaged"), damaged);
    EXPECT_FALSE(std::filesystem::exists(path));

    // A second damaged file does not replace the first one kept aside.
    fWriteFile(path, "not xml at all <");
    profile.name = L"Ann";
    // The save reads the file first, keeps the damaged one aside under the next free name, and
    // then writes a new file.
    ASSERT_EQ(profile.fSavePlayer(path), 1);
    EXPECT_EQ(fReadFile(path + ".damaged"), damaged);
    EXPECT_EQ(fReadFile(path + ".damaged.2"), "not xml at all <");
    EXPECT_EQ(PLAYER_PROFILE(path, L"Ann").name, L"Ann");
    EXPECT_EQ(TEST_SUPPORT::fMessageBoxes().size(), 2u);
}

TEST(PLAYERS_FILE, UnreadableFileIsNotWrittenOver)
{
    // A folder where the file should be cannot be read, moved aside or replaced.
    std::string path = TEST_SUPPORT::fMakeTempFolder("unreadable") + "/player.xml";
    // A folder with an entry inside stands where the file should be.
    std::filesystem::create_directory(path);
    std::filesystem::create_directory(path + "/inside");
    TEST_SUPPORT::fClearMessageBoxes();
    PLAYER_PROFILE profile(path, L"Ann");
    EXPECT_EQ(profile.name, L"");
    profile.name = L"Ann";
    // The save fails with -1, and the folder and its contents are left as they were.
    EXPECT_EQ(profile.fSavePlayer(path), -1);
    EXPECT_TRUE(std::filesystem::is_directory(path + "/inside"));
    // Said once, by the first read: the save, which reads the file first, fails the same way.
    ASSERT_EQ(TEST_SUPPORT::fMessageBoxes().size(), 1u);
    EXPECT_NE(TEST_SUPPORT::fMessageBoxes()[0].m_text.find("the players' progress is not saved"),
              std::string::npos)
        << TEST_SUPPORT::fMessageBoxes()[0].m_text;
}

TEST(PLAYERS_FILE, UserPathUnderTheDocumentsFolder)
{
    VAVADID_CONSTS consts;
    consts.company_name = "Studio";
    consts.documents_folder_name = "Mahjong";
    std::string path = PLAYERS_FILE::fUserPath(consts);
    // The path is the home folder's Documents, then the company name, the folder name and
    // player.xml.
    EXPECT_EQ(path, TEST_SUPPORT::fHomeFolder() + "/Documents/Studio/Mahjong/player.xml");
    EXPECT_EQ(PLAYERS_FILE::fMakePath("/docs", "A", "B"), "/docs/A/B/player.xml");

    // The folders are made by the first save.
    PLAYER_PROFILE profile(path, L"");
    profile.name = L"Ann";
    // The company and game folders do not exist yet; the save creates them.
    ASSERT_EQ(profile.fSavePlayer(path), 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

TEST(PLAYERS_FILE, WithoutTheConstantsNamesThereIsNoPath)
{
    const struct
    {
        const char* company;
        const char* folder;
    } CASES[] = {{"", ""},         {"Studio", ""},    {"", "Mahjong"},  {"../../../x", "Mahjong"},
                 {"Studio", ".."}, {"Studio", "a/b"}, {".", "Mahjong"}, {"Studio", "/Mahjong"}};
    // The file that joining empty names onto Documents would point at.
    std::string documents_file = TEST_SUPPORT::fHomeFolder() + "/Documents/player.xml";
    for (const auto& c : CASES)
    {
        EXPECT_EQ(PLAYERS_FILE::fMakePath("/docs", c.company, c.folder), "") << c.company << "/" << c.folder;
        VAVADID_CONSTS consts;
        consts.company_name = c.company;
        consts.documents_folder_name = c.folder;
        EXPECT_EQ(PLAYERS_FILE::fUserPath(consts), "") << c.company << "/" << c.folder;
    }

    // A file of the user's own in the documents folder is neither moved nor written.
    std::filesystem::create_directories(TEST_SUPPORT::fHomeFolder() + "/Documents");
    // A file the game does not own, placed where the default constants could lead.
    fWriteFile(documents_file, "the user's own notes <");
    VAVADID_CONSTS consts;
    TEST_SUPPORT::fClearMessageBoxes();
    PLAYER_PROFILE profile(PLAYERS_FILE::fUserPath(consts), L"");
    profile.name = L"Ann";
    // On an empty path the save returns -1. The user's file is neither rewritten nor kept aside,
    // and one box says there is no documents folder.
    EXPECT_EQ(profile.fSavePlayer(PLAYERS_FILE::fUserPath(consts)), -1);
    EXPECT_EQ(fReadFile(documents_file), "the user's own notes <");
    EXPECT_FALSE(std::filesystem::exists(documents_file + ".damaged"));
    ASSERT_EQ(TEST_SUPPORT::fMessageBoxes().size(), 1u);
    EXPECT_NE(TEST_SUPPORT::fMessageBoxes()[0].m_text.find("no documents folder"), std::string::npos);
    std::filesystem::remove(documents_file);
}

TEST(PLAYERS_FILE, AFolderNameLeadingOutOfTheDocumentsFolderWritesNothing)
{
    // What the game reads at start: "consts.xml" naming a folder beside the
    // documents folder (inside the test's home, so a fault stays in it).
    const std::string outside = TEST_SUPPORT::fHomeFolder() + "/x";
    std::filesystem::remove_all(outside);
    pugi::xml_document document;
    // The company name climbs out of the documents folder.
    ASSERT_TRUE(document.load_string("<vavadid_consts company_name='../x' documents_folder_name='Game'/>"));
    VAVADID_CONSTS consts;
    consts.fRead(&document, nullptr, "/nonexistent-folder");
    const std::string path = PLAYERS_FILE::fUserPath(consts);
    // fRead accepts the names, but fUserPath gives no path for them.
    EXPECT_EQ(path, "");

    PLAYER_PROFILE profile(path, L"");
    profile.name = L"Ann";
    TEST_SUPPORT::fClearMessageBoxes();
    EXPECT_EQ(profile.fSavePlayer(path), -1);
    // The save makes nothing outside the documents folder.
    EXPECT_FALSE(std::filesystem::exists(outside)) << "the players file left the documents folder";
    EXPECT_EQ(TEST_SUPPORT::fMessageBoxes().size(), 1u) << "the failed save is reported";
}

TEST(PLAYERS_FILE, TheReasonForNoPathNamesWhatIsMissing)
{
    const struct
    {
        const char* m_consts; // null: consts.xml could not be read
        const char* m_reason;
    } CASES[] = {
        {nullptr, "The constants (consts.xml) could not be read"},
        {"<vavadid_consts/>", "consts.xml names no folders for the players file"},
        {"<vavadid_consts company_name='..' documents_folder_name='Game'/>",
         "consts.xml names no folders for the players file"},
        {"<vavadid_consts company_name='Studio' documents_folder_name='Game'/>", "No documents folder"},
    };
    for (const auto& c : CASES)
    {
        SCOPED_TRACE(c.m_consts ? c.m_consts : "(none)");
        pugi::xml_document document;
        // A document is loaded only when the case has text.
        ASSERT_TRUE(!c.m_consts || document.load_string(c.m_consts));
        VAVADID_CONSTS consts;
        // A null document stands for consts.xml that could not be read.
        consts.fRead(c.m_consts ? &document : nullptr, nullptr, "/nonexistent-folder");
        const std::string reason = PLAYERS_FILE::fWhyNoUserPath(consts);
        // rfind at position 0 checks that the reason starts with the expected cause.
        EXPECT_EQ(reason.rfind(c.m_reason, 0), 0u) << reason;
        // Every reason also carries the same closing consequence.
        EXPECT_NE(reason.find("the players' progress cannot be saved"), std::string::npos) << reason;
    }
}

TEST(PLAYERS_FILE, KeepingAsideNeverReplacesATakenName)
{
    std::string folder = TEST_SUPPORT::fMakeTempFolder("aside_taken");
    std::string path = folder + "/player.xml";
    fWriteFile(path, "damaged <");
    // A link to nowhere does not exist as a file, yet its name is taken.
    std::filesystem::create_symlink(folder + "/nowhere", path + ".damaged");
    // fKeepAside returns the name it used: ".damaged.2" here, because ".damaged" is taken.
    EXPECT_EQ(PLAYERS_FILE::fKeepAside(path), path + ".damaged.2");
    EXPECT_TRUE(std::filesystem::is_symlink(path + ".damaged"));
    EXPECT_EQ(fReadFile(path + ".damaged.2"), "damaged <");
    EXPECT_FALSE(std::filesystem::exists(path));
    // With no file to move, fKeepAside returns "" and creates nothing.
    EXPECT_EQ(PLAYERS_FILE::fKeepAside(folder + "/missing.xml"), "");
    EXPECT_EQ(fFolderEntries(folder),
              (std::vector<std::string>{"player.xml.damaged", "player.xml.damaged.2"}));
}

TEST(PLAYERS_FILE, AWriteThatWritesNothingIsReportedWithAReason)
{
    PENDING_SAVE save("writes_nothing", 4321);
    const std::string& path = save.path;
    PLAYER_PROFILE& ann = save.ann;
    // Set around the save alone, so the file writes in PENDING_SAVE and the checks below use the
    // real write.
    gWritesNothing = true;
    int result = ann.fSavePlayer(path);
    gWritesNothing = false;
    EXPECT_EQ(result, -1);
    // The old file is unchanged, and the temporary file was removed.
    EXPECT_EQ(fReadFile(path), save.before);
    EXPECT_EQ(fFolderEntries(std::filesystem::path(path).parent_path().string()),
              (std::vector<std::string>{"player.xml"}));
    ASSERT_EQ(TEST_SUPPORT::fMessageBoxes().size(), 1u);
    // A write that makes no progress is reported with the EIO message text.
    EXPECT_NE(TEST_SUPPORT::fMessageBoxes()[0].m_text.find(std::strerror(EIO)), std::string::npos)
        << TEST_SUPPORT::fMessageBoxes()[0].m_text;
}

TEST(PLAYERS_FILE, ALinkedPlayersFileIsUpdatedWhereItPoints)
{
    std::string real = fMakePlayersFile("linked_target");
    std::string folder = TEST_SUPPORT::fMakeTempFolder("linked");
    std::string path = folder + "/player.xml";
    // A relative link into another folder stands in place of the players file.
    std::filesystem::create_symlink("../linked_target/player.xml", path);
    PLAYER_PROFILE ann(path, L"Ann");
    ann.money = 777;
    ASSERT_EQ(ann.fSavePlayer(path), 1);
    // The link stays a link with the same target, and the file it points at holds the new money.
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(std::filesystem::read_symlink(path), "../linked_target/player.xml");
    EXPECT_EQ(PLAYER_PROFILE(real, L"Ann").money, 777);
    EXPECT_EQ(fFolderEntries(folder), (std::vector<std::string>{"player.xml"}));
    // Neither folder keeps a temporary file.
    EXPECT_EQ(fFolderEntries(std::filesystem::path(real).parent_path().string()),
              (std::vector<std::string>{"player.xml"}));
}

namespace
{
// Ann and Bob, with the given bytes between them.
std::string fPlayersAround(const std::string& between)
{
    // The damage sits between Ann and Bob. Stopping the parse there would still find Ann, so these
    // files show that a partial parse counts as damaged.
    return "<?xml version=\"1.0\"?>\n<lastplayer lpname='Ann'/><player name='Ann' money='10'/>" + between +
           "<player name='Bob' money='30'/>";
}

// A player element holding elements nested that many levels deep.
std::string fNested(int levels)
{
    // Each level adds "<a>" and later "</a>", seven bytes per level.
    std::string nested = "<player name='Deep'>";
    for (int level = 0; level < levels; ++level)
        nested += "<a>";
    for (int level = 0; level < levels; ++level)
        nested += "</a>";
    return nested + "</player>";
}

TEST(PLAYERS_FILE, AFileThatDidNotParseToItsEndIsDamaged)
{
    struct CASE
    {
        const char* m_name;
        std::string m_text;
        const char* m_reason;
    } cases[] = {
        {"nul_between", fPlayersAround(std::string(1, '\0')), "NUL"},
        {"nul_in_text", fPlayersAround(std::string("<note>a") + '\0' + "b</note>"), "mismatch"},
        {"deep", fPlayersAround(fNested(40)), "nested deeper"},
    };
    for (const CASE& test : cases)
    {
        std::string folder = TEST_SUPPORT::fMakeTempFolder(test.m_name);
        std::string path = folder + "/player.xml";
        fWriteFile(path, test.m_text);
        TEST_SUPPORT::fClearMessageBoxes();
        PLAYER_PROFILE ann(path, L"Ann");
        // Ann comes before the damage, yet no player is read from the file.
        EXPECT_EQ(ann.name, L"") << test.m_name << ": a damaged file gives no player";
        ASSERT_EQ(TEST_SUPPORT::fMessageBoxes().size(), 1u) << test.m_name;
        EXPECT_NE(TEST_SUPPORT::fMessageBoxes()[0].m_text.find(test.m_reason), std::string::npos)
            << TEST_SUPPORT::fMessageBoxes()[0].m_text;
        // The whole text, Bob included, is kept aside byte for byte.
        EXPECT_EQ(fReadFile(path + ".damaged"), test.m_text)
            << test.m_name << ": Bob is kept aside, not dropped";

        ann.name = L"Ann";
        ASSERT_EQ(ann.fSavePlayer(path), 1) << test.m_name;
        // Saving writes a new file and leaves the copy kept aside as it was.
        EXPECT_EQ(fReadFile(path + ".damaged"), test.m_text);
    }
}

TEST(PLAYERS_FILE, ADeepDocumentIsRefusedWithoutExhaustingTheStack)
{
    std::string path = TEST_SUPPORT::fMakeTempFolder("very_deep") + "/player.xml";
    // At seven bytes per level this file is about 7 MB.
    fWriteFile(path, fNested(1000000));
    TEST_SUPPORT::fClearMessageBoxes();
    PLAYER_PROFILE ann(path, L"Deep");
    EXPECT_EQ(ann.name, L"");
    ann.name = L"Deep";
    ann.money = 99;
    ASSERT_EQ(ann.fSavePlayer(path), 1);
    EXPECT_EQ(PLAYER_PROFILE(path, L"Deep").money, 99);
    // The refused file is kept aside, and the save writes a new one.
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));
}

TEST(PLAYERS_FILE, AFolderInThePlaceOfTheFileIsNamedAsSuch)
{
    std::string path = TEST_SUPPORT::fMakeTempFolder("folder_place") + "/player.xml";
    std::filesystem::create_directory(path);
    TEST_SUPPORT::fClearMessageBoxes();
    pugi::xml_document document;
    // fLoad reports a folder in the file's place as LOAD_UNREADABLE.
    EXPECT_EQ(PLAYERS_FILE::fLoad(path, document), PLAYERS_FILE::LOAD_UNREADABLE);
    ASSERT_EQ(TEST_SUPPORT::fMessageBoxes().size(), 1u);
    EXPECT_NE(TEST_SUPPORT::fMessageBoxes()[0].m_text.find("is a folder"), std::string::npos)
        << TEST_SUPPORT::fMessageBoxes()[0].m_text;
    // The box names the folder and does not carry an allocation error.
    EXPECT_EQ(TEST_SUPPORT::fMessageBoxes()[0].m_text.find("allocate"), std::string::npos);
}

TEST(PLAYERS_FILE, TemporaryFilesOfKilledSavesAreRemovedAtTheNextStartOrSave)
{
    PENDING_SAVE save("stale_temporaries", 55);
    std::string folder = std::filesystem::path(save.path).parent_path().string();
    // Left by saves killed before their rename, beside files that are not ours.
    fWriteFile(folder + "/.player.xml.tmp-a1B2c3", "<player name='half");
    fWriteFile(folder + "/.player.xml.tmp-Zz9Yy8", "");
    // Its suffix is longer than six characters, so it stays.
    fWriteFile(folder + "/.player.xml.tmp-toolongname", "mine");
    fWriteFile(folder + "/player.xml.backup", "mine");
    // The suffix "folder" has six characters, but this entry is a folder, so it stays.
    std::filesystem::create_directory(folder + "/.player.xml.tmp-folder");

    // Loading the players at start removes the stale temporary files.
    PLAYER_PROFILE start(save.path, L"Ann");
    EXPECT_EQ(fFolderEntries(folder),
              (std::vector<std::string>{".player.xml.tmp-folder", ".player.xml.tmp-toolongname", "player.xml",
                                        "player.xml.backup"}));
    // A stale file left after the start is removed by the next save.
    fWriteFile(folder + "/.player.xml.tmp-q1w2e3", "<player");
    ASSERT_EQ(save.ann.fSavePlayer(save.path), 1);
    EXPECT_EQ(fFolderEntries(folder),
              (std::vector<std::string>{".player.xml.tmp-folder", ".player.xml.tmp-toolongname", "player.xml",
                                        "player.xml.backup"}));
}
} // namespace

namespace
{
// The stored text of a player's own attributes, pinned byte for byte: files
// written by every earlier version must read, and be written, the same.
TEST(PLAYERS_FILE, ThePlayerAttributesAreWrittenByteForByteAsBefore)
{
    std::string path = TEST_SUPPORT::fMakeTempFolder("attribute_bytes") + "/player.xml";
    PLAYER_PROFILE profile(path, L"");
    fFillEveryMember(profile);
    ASSERT_EQ(profile.fSavePlayer(path), 1);
    std::string text = fReadFile(path);
    size_t start = text.find("<player ");
    ASSERT_NE(start, std::string::npos) << text;
    // Cuts out the player's opening tag, up to the first '>' after it.
    std::string element = text.substr(start, text.find('>', start) + 1 - start);
    // Attributes are in a fixed order, booleans are written as "true" or "false", and floats use
    // their shortest form.
    EXPECT_EQ(element, "<player name=\"Zo\xC3\xAB \xE5\xBC\xA0\" totalscore=\"2000000123\" tileset=\"1\" "
                       "money=\"16777217\" XP=\"1234.5\" rank=\"4\" ability_slots=\"2\" bonus_slots=\"3\" "
                       "totaltilesremoved=\"777\" totalbonusused=\"12\" custom_cursor=\"false\" "
                       "full_screen=\"false\" sound_volume=\"0.25\" music_volume=\"0.75\" "
                       "seen_start_comics=\"true\" DoTilesShadowing=\"true\" seen_end_comics=\"true\" "
                       "tutorial_show=\"false\" show_shop_msg=\"false\" lastlevel=\"17\" lastpack=\"5\" "
                       "sessionscount=\"9\">");

    PLAYER_PROFILE read(path, L"");
    EXPECT_EQ(read.totalscore, profile.totalscore);
    EXPECT_EQ(read.money, profile.money);
    EXPECT_EQ(read.XP, profile.XP);
    EXPECT_EQ(read.tileset, profile.tileset);
    EXPECT_EQ(read.full_screen, profile.full_screen);
    EXPECT_EQ(read.DoTilesShadowing, profile.DoTilesShadowing);
    EXPECT_EQ(read.sessionscount, profile.sessionscount);
}
} // namespace

namespace
{
// The six players' file that an outside run padded to the read bound: Bob's
// name lengthened with "x" until the file holds `size` bytes.
std::string fSixPlayersOf(size_t size)
{
    std::string xml =
        fReadFile(std::string(VAVADID_TEST_SOURCE_DIR) + "/tests/screens/player_names/six_players.xml");
    const std::string bob = "<player name=\"Bob";
    const size_t at = xml.find(bob);
    EXPECT_NE(at, std::string::npos);
    // Pads only when the file is smaller than the asked size, so size 0 returns the file as it is.
    if (at != std::string::npos && xml.size() < size)
        xml.insert(at + bob.size(), size - xml.size(), 'x');
    return xml;
}

size_t fPlayerCount(const std::string& path)
{
    pugi::xml_document document;
    // The file must load as LOAD_OK; a kept-aside file would show up here.
    EXPECT_EQ(PLAYERS_FILE::fLoad(path, document), PLAYERS_FILE::LOAD_OK);
    size_t count = 0;
    for (pugi::xml_node player = document.child("player"); player; player = player.next_sibling("player"))
        ++count;
    return count;
}

// What a level leaves in Ann's record before the save at the next level's
// start: two numbers one digit longer each.
void fPlayALevel(PLAYER_PROFILE& ann)
{
    ann.money += 9000;  // 1000 before
    // money goes from 1000 to 10000 and lastlevel from 1 to 12, each gaining one digit.
    ann.lastlevel = 12; // 1 before
}

// How many bytes that save adds to the six players' file.
int64_t fGrowthOfTheLevelStartSave()
{
    const std::string path = TEST_SUPPORT::fMakeTempFolder("six_players_growth") + "/player.xml";
    const std::string xml = fSixPlayersOf(0);
    fWriteFile(path, xml);
    PLAYER_PROFILE ann(path, L"");
    fPlayALevel(ann);
    EXPECT_EQ(ann.fSavePlayer(), 1);
    // Measured on the unpadded file. Padding only lengthens Bob's name, so the same save adds the
    // same bytes to a padded file.
    return int64_t(fReadFile(path).size()) - int64_t(xml.size());
}

// A file the game accepted, saved as at a level's start and read as at the
// next start: a save never writes more than the start reads, so the players
// are never kept aside. A save that would grow the file past the bound keeps
// the old file whole and says so once a session.
TEST(PLAYERS_FILE, ASaveNeverWritesAFileTheNextStartWouldKeepAside)
{
    const int64_t growth = fGrowthOfTheLevelStartSave();
    ASSERT_GT(growth, 0) << "the case needs a save that grows the file";
    struct CASE
    {
        const char* m_name;
        uint64_t m_size;
        bool m_saved;
    } cases[] = {
        {"grows_to_the_bound", PLAYERS_FILE::LARGEST_FILE - uint64_t(growth), true},
        {"grows_one_past_the_bound", PLAYERS_FILE::LARGEST_FILE - uint64_t(growth) + 1, false},
        {"at_the_bound", PLAYERS_FILE::LARGEST_FILE, false},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        const std::string folder = TEST_SUPPORT::fMakeTempFolder(std::string("players_") + c.m_name);
        const std::string path = folder + "/player.xml";
        const std::string xml = fSixPlayersOf(size_t(c.m_size));
        ASSERT_EQ(xml.size(), c.m_size);
        fWriteFile(path, xml);
        TEST_SUPPORT::fClearMessageBoxes();

        // The start reads the last player; the level's start saves it, and so does the next level's.
        PLAYER_PROFILE ann(path, L"");
        ASSERT_EQ(ann.name, L"Ann");
        EXPECT_TRUE(TEST_SUPPORT::fMessageBoxes().empty());
        fPlayALevel(ann);
        // Both saves give the same result. In the refused cases only the first one shows a box.
        EXPECT_EQ(ann.fSavePlayer(), c.m_saved ? 1 : -1);
        EXPECT_EQ(ann.fSavePlayer(), c.m_saved ? 1 : -1);
        if (c.m_saved)
        {
            // The saved file holds exactly LARGEST_FILE bytes, which the next start still reads.
            EXPECT_EQ(fReadFile(path).size(), PLAYERS_FILE::LARGEST_FILE);
            EXPECT_TRUE(TEST_SUPPORT::fMessageBoxes().empty());
        }
        else
        {
            EXPECT_EQ(fReadFile(path), xml) << "the old file is kept whole";
            ASSERT_EQ(TEST_SUPPORT::fMessageBoxes().size(), 1u) << "said once";
            // The message gives the size the save would have reached: the start size plus the
            // growth.
            EXPECT_EQ(TEST_SUPPORT::fMessageBoxes()[0].m_text,
                      "The players file cannot be saved (it would hold " +
                          std::to_string(c.m_size + uint64_t(growth)) +
                          " bytes, more than the 1048576 the game reads); the old file is kept; the players' "
                          "progress is not saved:\n" +
                          path);
        }

        // The next start: all six players, nothing kept aside.
        TEST_SUPPORT::fClearMessageBoxes();
        // All six players load, with no box, and the folder holds only the players file.
        EXPECT_EQ(fPlayerCount(path), 6u);
        EXPECT_EQ(PLAYER_PROFILE(path, L"").name, L"Ann");
        EXPECT_TRUE(TEST_SUPPORT::fMessageBoxes().empty());
        EXPECT_EQ(fFolderEntries(folder), (std::vector<std::string>{"player.xml"}));
    }
}
} // namespace

namespace
{
// A best score can be no negative number: one in the file reads as the
// field's default, 0, and is written back as such, never wrapped to 32 bits.
TEST(PLAYERS_FILE, ANegativeBestScoreReadsAndIsWrittenBackAsZero)
{
    struct CASE
    {
        const char* m_text;
        int64_t m_read;
        const char* m_written;
    } cases[] = {
        {"-7", 0, "0"},
        {"-1", 0, "0"},
        {"-4294967289", 0, "0"},
        {"-99999999999", 0, "0"},
        {" -7", 0, "0"},
        {"-0", 0, "0"},
        {"+7", 7, "7"},
        {"7", 7, "7"},
        {"4294967295", 4294967295LL, "4294967295"},
        {"99999999999", 4294967295LL, "4294967295"},
        {"x", 0, "0"},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.m_text);
        const std::string path = TEST_SUPPORT::fMakeTempFolder("negative_best_score") + "/player.xml";
        fWriteFile(path,
                   std::string("<player name='Ann'><levels_info><level_info pack='1' level='2' MaxScore='") +
                       c.m_text + "'/></levels_info></player>");
        PLAYER_PROFILE ann(path, L"Ann");
        // fGetMaxScore takes the pack and the level, 1 and 2 as written in the file.
        EXPECT_EQ(ann.fGetMaxScore(1, 2), c.m_read);
        ASSERT_EQ(ann.fSavePlayer(), 1);
        const std::string saved = fReadFile(path);
        EXPECT_NE(saved.find(std::string("MaxScore=\"") + c.m_written + "\""), std::string::npos) << saved;
        // The value written back reads back the same.
        EXPECT_EQ(PLAYER_PROFILE(path, L"Ann").fGetMaxScore(1, 2), c.m_read);
    }

    // A negative score kept in play is written as 0 too, as it would be read.
    const std::string path = TEST_SUPPORT::fMakeTempFolder("negative_best_score_in_play") + "/player.xml";
    PLAYER_PROFILE ann(path, L"");
    ann.fResetPlayer(L"Ann");
    // The negative score is kept in memory as given; only the save writes it as 0.
    ann.fUpdateMaxScore(3, 4, -5);
    ASSERT_EQ(ann.fSavePlayer(path), 1);
    EXPECT_NE(fReadFile(path).find("MaxScore=\"0\""), std::string::npos) << fReadFile(path);
    EXPECT_EQ(PLAYER_PROFILE(path, L"Ann").fGetMaxScore(3, 4), 0);
}

// The catalogues the screens show: each the players file's own where the file has entries of it, else
// the shipped one; only the two catalogues are taken, and the file is left as it was.
TEST(PLAYERS_FILE, EachCatalogueComesFromTheFileWhereItHasOneElseFromTheShippedDocument)
{
    pugi::xml_document shipped;
    // The shipped document: its pack and rank names differ from the file's, so each check shows
    // which source was used.
    ASSERT_TRUE(shipped.load_string("<lastplayer lpname=''/>"
                                    "<packs><pack id='1' name='Lotus' rank='Candidate' price='0'/></packs>"
                                    "<ranks><rank title='Candidate' xp='0'/></ranks>"));
    const std::string packs = "<packs><pack id='1' name='Spring' rank='Novice' price='0'/></packs>";
    const std::string ranks = "<ranks><rank title='Novice' xp='40'/></ranks>";
    const std::string player = "<lastplayer lpname='Ann'/><player name='Ann'><packs pack1='1'/></player>";
    enum PLACE
    {
        IN_A_FILE,
        NO_FILE,
        A_PIPE,
    };
    const struct
    {
        const char* name;
        PLACE place;
        std::string text;
        const char* pack;
        const char* rank;
    } cases[] = {
        {"both its own", IN_A_FILE, player + packs + ranks, "Spring", "Novice"},
        {"its packs alone", IN_A_FILE, player + packs, "Spring", "Candidate"},
        {"its ranks alone", IN_A_FILE, player + ranks, "Lotus", "Novice"},
        {"catalogues without entries", IN_A_FILE, player + "<packs/><ranks> </ranks>", "Lotus", "Candidate"},
        {"no catalogues", IN_A_FILE, player, "Lotus", "Candidate"},
        {"damaged", IN_A_FILE, player + packs + ranks + "<player", "Lotus", "Candidate"},
        {"missing", NO_FILE, "", "Lotus", "Candidate"},
        {"a pipe", A_PIPE, "", "Lotus", "Candidate"},
    };
    pugi::xml_document catalogues; // one for every case: each read replaces what the last one gave
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = TEST_SUPPORT::fMakeTempFolder("catalogues") + "/player.xml";
        if (c.place == IN_A_FILE)
            fWriteFile(path, c.text);
        if (c.place == A_PIPE)
        {
            // A pipe at the path is not read as a players file, so the shipped catalogues are
            // used.
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
        }
        PLAYERS_FILE::fReadCatalogues(path, shipped, catalogues);
        std::vector<std::string> names;
        for (pugi::xml_node node = catalogues.first_child(); node; node = node.next_sibling())
            names.push_back(node.name());
        // Only the two catalogues are copied, in this order, whatever else the file holds.
        EXPECT_EQ(names, (std::vector<std::string>{"packs", "ranks"}));
        EXPECT_STREQ(catalogues.child("packs").child("pack").attribute("name").as_string(), c.pack);
        EXPECT_STREQ(catalogues.child("ranks").child("rank").attribute("title").as_string(), c.rank);
        if (c.place == IN_A_FILE)
        {
            // Reading the catalogues neither rewrites the file nor keeps it aside.
            EXPECT_EQ(fReadFile(path), c.text);
        }
        // The pipe is left in place, and no file is created where none was.
        EXPECT_EQ(std::filesystem::is_fifo(path), c.place == A_PIPE);
        EXPECT_EQ(std::filesystem::exists(path), c.place != NO_FILE);
    }

    // Without a shipped document a file that gives none leaves none.
    PLAYERS_FILE::fReadCatalogues(std::string(), pugi::xml_node(), catalogues);
    // With no shipped document and no file, the catalogues document is left empty.
    EXPECT_FALSE(catalogues.first_child());
}
} // namespace
