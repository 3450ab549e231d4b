// The level file, the balance file and the values read from them.
#include <gtest/gtest.h>

#include "game/board/balance.h"
#include "game/board/board_report.h"
#include "game/board/level_file.h"
#include "support/test_support.h"

namespace
{
// Parses the text and hands the document to LEVEL_FILE::fRead; a parse failure only fails the
// expectation, so the test goes on with whatever fRead returns.
LEVEL_FILE::CONTENT fRead(const char* text)
{
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(text)) << text;
    return LEVEL_FILE::fRead(document);
}
} // namespace

TEST(LEVEL_FILE_TEST, TimeTaskArithmetic)
{
    struct CASE
    {
        float val;
        int32_t seconds;
    };
    // m.ss as minutes and seconds; 2.30 lies just below in single precision.
    const CASE cases[] = {{1.5f, 110}, {3.0f, 180}, {2.30f, 149}, {2.5f, 170},
                          {0.45f, 44}, {0.0f, 0},   {1.0f, 60}};
    for (const CASE& c : cases)
        EXPECT_EQ(LEVEL_FILE::fTimeSeconds(c.val), c.seconds) << c.val;
}

TEST(LEVEL_FILE_TEST, PackFromTheFileName)
{
    struct CASE
    {
        const char* name;
        int32_t pack;
    };
    // The digits after pk at the start of the last path part give the pack, so pk12lv3 gives 12; a
    // name too short to hold digits, one with no digit after pk, or one without pk yields 0.
    const CASE cases[] = {
        {"pk3lv12.xml", 3},
        {"pk12lv3.xml", 12},
        {"levels/pk2lv7.xml", 2},
        {"a/b/pk6lv20.xml", 6},
        {"XML/levels/pk1lv1.xml", 1},
        {"pk", 0},
        {"x/pk", 0},
        {"ab", 0},
        {"default.xml", 0},
        {"", 0},
        {"pkxlv1.xml", 0},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(LEVEL_FILE::fPackFromName(c.name), c.pack) << c.name;
}

TEST(LEVEL_FILE_TEST, TilesFlagsSuitsAndTasks)
{
    // The second child is named anything to show that the element name is not checked, and its
    // posx keeps the fraction 0.5.
    LEVEL_FILE::CONTENT content =
        fRead("<tiles specsTotal='2' tilesDistance='150'>"
              "<tile posx='2' posy='-1' level='1' type='7'/>"
              "<anything posx='0.5' posy='3' level='0' type='35' fixed='' isbonus='false' isspecial='no'/>"
              "</tiles><suits digits='false' winds=''/>"
              "<extratask1 type='time' val='2.30'/><extratask2 type='Moves' val='20'/>");
    ASSERT_EQ(content.tiles.size(), 2u);
    EXPECT_EQ(content.tiles[0].posx, 2.0);
    EXPECT_EQ(content.tiles[0].posy, -1.0);
    EXPECT_EQ(content.tiles[0].level, 1);
    EXPECT_EQ(content.tiles[0].type, 7);
    EXPECT_FALSE(content.tiles[0].fixed || content.tiles[0].bonus || content.tiles[0].special);
    // Flags count by presence, whatever their value.
    EXPECT_TRUE(content.tiles[1].fixed && content.tiles[1].bonus && content.tiles[1].special);
    EXPECT_EQ(content.tiles[1].posx, 0.5);
    EXPECT_EQ(content.specsTotal, 2);
    EXPECT_EQ(content.tilesDistance, 150);
    EXPECT_TRUE(content.has_suits);
    // The two attributes present on suits turn on two of the seven suits regardless of their text,
    // and suit_total adds 36 and 16 for those two.
    EXPECT_EQ(content.suits, (std::array<bool, 7>{true, false, false, false, true, false, false}));
    EXPECT_EQ(content.suit_total, 36 + 16);
    EXPECT_TRUE(content.has_task[0]);
    EXPECT_EQ(content.tasks[0].type, LEVEL_FILE::TASK_TIME);
    // The time task's 2.30 goes through the same m.ss rule as fTimeSeconds and gives 149 seconds.
    EXPECT_EQ(content.tasks[0].value, 149);
    // Types match with case: "Moves" is no task.
    EXPECT_FALSE(content.has_task[1]);
}

TEST(LEVEL_FILE_TEST, MissingPartsLeaveTheBoardsValues)
{
    // With no tiles root the document still counts as having a root, and an empty suits element
    // reads as present with every suit off.
    LEVEL_FILE::CONTENT content = fRead("<suits/>");
    EXPECT_TRUE(content.has_root);
    EXPECT_TRUE(content.tiles.empty());
    EXPECT_FALSE(content.has_tiles_element);
    EXPECT_TRUE(content.has_suits);
    EXPECT_EQ(content.suits, (std::array<bool, 7>{}));
    EXPECT_FALSE(content.has_task[0] || content.has_task[1]);
    LEVEL_FILE::CONTENT money = fRead("<tiles/><extratask2 type='money' val='99.9'/>");
    EXPECT_FALSE(money.has_suits);
    EXPECT_EQ(money.tasks[1].type, LEVEL_FILE::TASK_MONEY);
    // A money value keeps only its whole part, so 99.9 becomes 99.
    EXPECT_EQ(money.tasks[1].value, 99);
}

TEST(LEVEL_FILE_TEST, WriterAndReaderRoundTrip)
{
    // Negative and quarter positions, several layers and a spread of flag combinations check that
    // the writer keeps everything the reader fills in.
    std::vector<LEVEL_FILE::TILE> tiles = {
        {-3.5, 2.0, 0, 12, false, false, false},
        {1.0, -4.5, 2, 35, true, false, true},
        {17.0, 9.0, 7, 40, false, true, false},
        {0.25, 0.75, 1, 0, true, true, true},
    };
    LEVEL_FILE::EDITOR_FIELDS fields;
    fields.specials = "2";
    fields.suits = {true, false, true, false, false, true, true};
    // Task values are written as text and read back through the time and moves rules, so 2.30
    // returns as 149 seconds and 15 as 15 moves.
    fields.task_values = {"2.30", "15"};
    fields.task_types = {"time", "moves"};
    pugi::xml_document document;
    LEVEL_FILE::fWrite(document, fields, tiles);

    const std::string folder = TEST_SUPPORT::fMakeTempFolder("level_round_trip");
    const std::string path = folder + "/round.xml";
    // fSave reports success as 1.
    ASSERT_EQ(LEVEL_FILE::fSave(document, path), 1);
    pugi::xml_document reread;
    ASSERT_TRUE(reread.load_file(path.c_str()));
    LEVEL_FILE::CONTENT content = LEVEL_FILE::fRead(reread);
    ASSERT_EQ(content.tiles.size(), tiles.size());
    for (size_t n = 0; n < tiles.size(); ++n)
    {
        SCOPED_TRACE(n);
        EXPECT_EQ(content.tiles[n].posx, tiles[n].posx);
        EXPECT_EQ(content.tiles[n].posy, tiles[n].posy);
        EXPECT_EQ(content.tiles[n].level, tiles[n].level);
        EXPECT_EQ(content.tiles[n].type, tiles[n].type);
        EXPECT_EQ(content.tiles[n].fixed, tiles[n].fixed);
        EXPECT_EQ(content.tiles[n].bonus, tiles[n].bonus);
        EXPECT_EQ(content.tiles[n].special, tiles[n].special);
    }
    EXPECT_EQ(content.suits, fields.suits);
    EXPECT_EQ(content.specsTotal, 2);
    EXPECT_EQ(content.tasks[0].type, LEVEL_FILE::TASK_TIME);
    EXPECT_EQ(content.tasks[0].value, 149);
    EXPECT_EQ(content.tasks[1].type, LEVEL_FILE::TASK_MOVES);
    EXPECT_EQ(content.tasks[1].value, 15);
    // One tab per level, and only "true" for flags that are on.
    const std::string text = TEST_SUPPORT::fReadFile(path);
    EXPECT_NE(text.find("\n\t<tile "), std::string::npos);
    EXPECT_EQ(text.find("false"), std::string::npos);
    // The writer leaves tilesDistance out of the file, even though the reader accepts it.
    EXPECT_EQ(text.find("tilesDistance"), std::string::npos);
}

TEST(LEVEL_FILE_TEST, BrokenDocumentsAreTold)
{
    const std::string whole = "<tiles><tile posx='1'/></tiles>";
    const std::string cut = "<tiles><tile posx='1'/>";
    // fIsWellFormed takes a pointer and a length, so a document cut before its closing tag fails,
    // as does a null buffer of size 0.
    EXPECT_TRUE(LEVEL_FILE::fIsWellFormed(whole.data(), whole.size()));
    EXPECT_FALSE(LEVEL_FILE::fIsWellFormed(cut.data(), cut.size()));
    EXPECT_FALSE(LEVEL_FILE::fIsWellFormed(nullptr, 0));
    // The game's levels nest two deep; a document nested a hundred thousand deep is none.
    std::string deep = "<tiles><tile posx='1'/>";
    for (int n = 0; n < 100000; ++n)
        deep += "<a>";
    for (int n = 0; n < 100000; ++n)
        deep += "</a>";
    deep += "</tiles>";
    // Every tag in this document is closed, so only its depth of a hundred thousand nested
    // elements can make it fail.
    EXPECT_FALSE(LEVEL_FILE::fIsWellFormed(deep.data(), deep.size()));
}

TEST(LEVEL_FILE_TEST, OnlyADocumentThatLaysOutAPairOfTilesHoldsABoard)
{
    // fRefusal returns an empty string only for a board here: a tiles root with at least two
    // children, while a lone tile, no children, the wrong root, a comment or empty text are all
    // refused.
    const struct
    {
        const char* text;
        bool board;
    } cases[] = {
        {"<tiles><tile posx='1'/><tile posx='3'/></tiles>", true},
        {"<tiles><anything/><tile/></tiles>", true}, // every child of tiles is a tile
        {"<tiles><tile posx='1'/></tiles>", false},  // a single tile can never be taken
        {"<tiles specsTotal='2' tilesDistance='9'/>", false},
        {"<level><tile posx='1'/><tile posx='3'/></level>", false},
        {"<!-- nothing -->", false},
        {"", false},
    };
    for (const auto& c : cases)
    {
        pugi::xml_document document;
        document.load_string(c.text);
        EXPECT_EQ(LEVEL_FILE::fRefusal(LEVEL_FILE::fRead(document)).empty(), c.board) << c.text;
    }
}

TEST(LEVEL_FILE_TEST, ALevelBeyondItsLimitsIsRefusedWithTheReason)
{
    // The limits stand above every shipped level (138 tiles, 5 layers, 32 x 18 half cells) and every
    // layout of the Debian peers (228 tiles, 7 layers, 36 x 18).
    EXPECT_GE(LEVEL_FILE::MOST_TILES, 228u);
    EXPECT_GE(LEVEL_FILE::MOST_LAYERS, 7);
    EXPECT_GE(LEVEL_FILE::GRID_WIDTH, 36.0);
    EXPECT_GE(LEVEL_FILE::GRID_HEIGHT, 18.0);
    // Builds count minus one tiles across an 18 by 10 grid of even half cells, moving up a layer
    // every 180 tiles, then appends last; with 288 tiles the filler reaches posx 34, posy 18 and
    // layer 1, all inside the limits.
    auto tiles = [](size_t count, const std::string& last)
    {
        std::string text = "<tiles>";
        for (size_t n = 1; n < count; ++n)
            text += "<tile posx='" + std::to_string(2 * (n % 18)) + "' posy='" +
                    std::to_string(2 * (n / 18 % 10)) + "' level='" + std::to_string(n / 180) + "'/>";
        return text + last + "</tiles>";
    };
    const struct
    {
        const char* what;
        std::string text;
        const char* reason; // empty: a level
    } cases[] = {
        {"the most tiles", tiles(LEVEL_FILE::MOST_TILES, "<tile/>"), ""},
        {"one tile more", tiles(LEVEL_FILE::MOST_TILES + 1, "<tile/>"), "289 tiles, more than the 288"},
        {"the top layer", tiles(2, "<tile level='7'/>"), ""},
        {"a layer above it", tiles(2, "<tile level='8'/>"), "layer 8"},
        {"a layer below the first", tiles(2, "<tile level='-1'/>"), "layer -1"},
        {"the grid's far corner", tiles(2, "<tile posx='36' posy='20'/>"), ""},
        {"right of the grid", tiles(2, "<tile posx='36.5'/>"), "posx 36.5"},
        {"left of it", tiles(2, "<tile posx='-0.5'/>"), "posx -0.5"},
        {"below it", tiles(2, "<tile posy='20.5'/>"), "posy 20.5"},
        {"far away", tiles(2, "<tile posy='1e300'/>"), "posy 10000"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(c.text.c_str()));
        const LEVEL_FILE::CONTENT content = LEVEL_FILE::fRead(document);
        const std::string refusal = LEVEL_FILE::fRefusal(content);
        // For these documents the limits alone decide the refusal, so fBeyondLimits must give
        // exactly fRefusal's text.
        EXPECT_EQ(LEVEL_FILE::fBeyondLimits(content), refusal);
        if (*c.reason == 0)
            EXPECT_EQ(refusal, "");
        else
            EXPECT_NE(refusal.find(c.reason), std::string::npos) << refusal;
    }
}

TEST(BALANCE_TEST, PackByIdTextDuplicatesAndMissingPacks)
{
    pugi::xml_document document;
    // Packs are matched by their id attribute, not by element name, and d has no id so it cannot
    // match.
    ASSERT_TRUE(document.load_string(
        "<multiplier multi_bonus='2' multi_pair='3' multi_incr_ap='10' multi_time_decr='25'/>"
        "<packs><a id='01' score_pair='99'/><b id='1' score_pair='10' score_one='5'"
        " score_one_spec='15' score_pair_spec='30' score_all_clickable='4'"
        " score_end_level='7' xp1='1' xp2='2' xp3='3'/>"
        "<c id='1' score_pair='55'/><d score_pair='66'/></packs>"));
    BALANCE balance;
    balance.fRead(&document, 1);
    // The bonus, pair and increment multipliers come back ten times their text, 2 becoming 20 and
    // 10 becoming 100, while multi_time_decr keeps 25 as written.
    EXPECT_EQ(balance.multi_bonus, 20);
    EXPECT_EQ(balance.multi_pair, 30);
    EXPECT_EQ(balance.multi_incr_ap, 100);
    EXPECT_EQ(balance.multi_time_decr, 25);
    // "01" is not "1" as text; the first "1" wins over the later one.
    EXPECT_EQ(balance.score_pair, 10);
    EXPECT_EQ(balance.score_one, 5);
    EXPECT_EQ(balance.score_one_spec, 15);
    EXPECT_EQ(balance.score_pair_spec, 30);
    EXPECT_EQ(balance.score_all_clickable, 4);
    EXPECT_EQ(balance.score_end_level, 7);
    EXPECT_EQ(balance.xp3, 3);
    EXPECT_TRUE(balance.fHasMultiplierSteps());
    // A pack without values scores nothing; the multiplier values still hold.
    balance.fRead(&document, 4);
    EXPECT_EQ(balance.score_pair, 0);
    EXPECT_EQ(balance.score_end_level, 0);
    EXPECT_EQ(balance.multi_pair, 30);
}

TEST(BALANCE_TEST, NoMultiplierStepIsReported)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<multiplier multi_pair='3'/>"));
    // Warnings are counted from the current total, so reports left by earlier tests do not matter.
    const int warnings = BOARD_REPORT::fCount();
    BALANCE balance;
    balance.fRead(&document, 1);
    // A missing multi_incr_ap reads as 0, which leaves no multiplier steps and adds exactly one
    // report.
    EXPECT_EQ(balance.multi_incr_ap, 0);
    EXPECT_FALSE(balance.fHasMultiplierSteps());
    EXPECT_EQ(BOARD_REPORT::fCount(), warnings + 1);
    // A null document is accepted without a crash and adds one more report.
    balance.fRead(nullptr, 1);
    EXPECT_EQ(BOARD_REPORT::fCount(), warnings + 2);
}
