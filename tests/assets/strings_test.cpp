// strings.xml: an XML Spreadsheet 2003 document with every key the game reads, in English and
// Russian, and the printf conversions its format texts promise.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "game/screens/localised_texts.h"
#include "game/screens/trophy_rules.h"
#include "resource_tree.h"

using namespace RESOURCE_TREE;

namespace
{
std::vector<std::string> fGameKeys()
{
    // The texts, ranks and pack names the game itself copies from the table, then the rest it reads by name.
    std::vector<std::string> keys(LOCALISED_TEXTS::TEXT_KEYS.begin(), LOCALISED_TEXTS::TEXT_KEYS.end());
    keys.insert(keys.end(), LOCALISED_TEXTS::RANK_KEYS.begin(), LOCALISED_TEXTS::RANK_KEYS.end());
    keys.insert(keys.end(), LOCALISED_TEXTS::PACK_KEYS.begin(), LOCALISED_TEXTS::PACK_KEYS.end());
    const char* more[] = {"regular_font_fnt",
                          "regular_font_png",
                          "font_normal_letterspace",
                          "bold_font_fnt",
                          "bold_font_png",
                          "font_bold_letterspace",
                          "bold_font_stroke_png",
                          "font_bold_stroke_letterspace",
                          "big_font_fnt",
                          "big_font_png",
                          "skiptutorial",
                          "help_header_1",
                          "help_header_2",
                          "help_header_3",
                          "credits_1_company"};
    keys.insert(keys.end(), std::begin(more), std::end(more));
    for (int i = 1; i <= 10; ++i)
        keys.push_back("tut" + std::to_string(i));
    for (int i = 1; i <= 12; ++i)
        keys.push_back("help_text_" + std::to_string(i));
    for (int i = 1; i <= 26; ++i)
    {
        keys.push_back("tr" + std::to_string(i));
        keys.push_back("trophy_title_" + std::to_string(i));
    }
    // The store's descriptions: "bn" and "ab" with the id and the offered level, and the slots'. A fully
    // improved item (level 5) is still described.
    for (int id = 1; id <= 4; ++id)
        for (int level = 1; level <= 5; ++level)
        {
            keys.push_back("bn" + std::to_string(id) + std::to_string(level));
            keys.push_back("ab" + std::to_string(id) + std::to_string(level));
        }
    for (int level = 1; level <= 5; ++level)
    {
        keys.push_back("bnslot" + std::to_string(level));
        keys.push_back("abslot" + std::to_string(level));
    }
    return keys;
}

int fCount(const std::string& text, const std::string& pattern)
{
    std::regex conversion(pattern);
    return static_cast<int>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), conversion), std::sregex_iterator()));
}
} // namespace

TEST(Strings, SpreadsheetRowsSpellOutKeyEnglishAndRussian)
{
    pugi::xml_document document;
    ASSERT_TRUE(fLoadXml(document, fFilesOf("data/localization/en") + "/strings.xml"));
    pugi::xml_node table = document.child("Workbook").child("Worksheet").child("Table");
    ASSERT_TRUE(table);
    int rows = 0;
    for (pugi::xml_node row = table.first_child(); row; row = row.next_sibling(), ++rows)
    {
        EXPECT_STREQ(row.name(), "Row") << "every node after the first row is read as a row";
        int cells = 0;
        for (pugi::xml_node cell = row.first_child(); cell; cell = cell.next_sibling(), ++cells)
        {
            EXPECT_STREQ(cell.name(), "Cell");
            EXPECT_STREQ(cell.first_child().name(), "Data") << "the cell's first child holds its text";
        }
        EXPECT_EQ(cells, 3) << "cells are counted by position";
    }
    EXPECT_GT(rows, 150);
}

TEST(Strings, EveryKeyTheGameReadsHasBothLanguages)
{
    auto rows = fStringRows();
    for (const std::string& key : fGameKeys())
    {
        ASSERT_TRUE(rows.count(key)) << key;
        const auto& row = rows[key];
        ASSERT_EQ(row.size(), 3u) << key;
        EXPECT_FALSE(row[1].empty()) << key;
        EXPECT_FALSE(row[2].empty()) << key;
        EXPECT_NE(row[1], "not found") << key;
    }
    int cyrillic = 0;
    for (const auto& [key, row] : rows)
        for (std::uint32_t point : fCodePoints(row[2]))
            cyrillic += point >= 0x400 && point <= 0x4FF;
    EXPECT_GT(cyrillic, 1000) << "the second language is written in Cyrillic letters";
}

TEST(Strings, FormatTextsHoldExactlyTheirConversions)
{
    auto rows = fStringRows();
    const std::string any = "%[0-9.]*l?[a-zA-Z%]";
    struct EXPECTED
    {
        const char* key;
        const char* conversion;
    };
    for (const EXPECTED& e : std::initializer_list<EXPECTED>{{"task_special", "%i"},
                                                             {"task_money", "%s"},
                                                             {"task_moves", "%s"},
                                                             {"task_time", "%s"},
                                                             {"start_comics_text", "%s"},
                                                             {"end_comics_player_name", "%s"},
                                                             {"endlvl_score", "%i"}})
        for (int column : {1, 2})
        {
            const std::string& text = rows[e.key][column];
            EXPECT_EQ(fCount(text, any), 1) << e.key << ": " << text;
            EXPECT_NE(text.find(e.conversion), std::string::npos) << e.key << ": " << text;
        }
    // start_comics_text is cut at its first blank before use: the cut must not be empty.
    EXPECT_NE(rows["start_comics_text"][1].find(' '), 0u);
    for (const char* key : {"level_start", "page", "level_end", "want2quit", "restartlevel", "level_fail"})
        for (int column : {1, 2})
            EXPECT_EQ(rows[key][column].find('%'), std::string::npos)
                << key << " is printed as a format without arguments";
    for (const char* key :
         {"font_normal_letterspace", "font_bold_letterspace", "font_bold_stroke_letterspace"})
        EXPECT_TRUE(std::regex_match(rows[key][1], std::regex("-?[0-9]+"))) << key;
}

TEST(Strings, CreditsRunWithoutAGap)
{
    auto rows = fStringRows();
    int lines = 0;
    for (int n = 1;; ++n)
    {
        std::string base = "credits_" + std::to_string(n);
        if (!rows.count(base) && !rows.count(base + "_b") && !rows.count(base + "_company"))
            break;
        ++lines;
    }
    int keys = 0;
    for (const auto& [key, row] : rows)
        keys += key.rfind("credits_", 0) == 0;
    EXPECT_GT(lines, 5);
    EXPECT_EQ(lines, keys) << "a gap would end the credits early";
}

TEST(Strings, TheHelpsTimeLineNamesThePanelsThatShowTheTime)
{
    // No clock is drawn during a level: the start panel gives the limit, the end panel the time taken.
    auto rows = fStringRows();
    const struct
    {
        int column;
        std::vector<std::string> named;
        std::string promised;
    } cases[] = {
        {1, {"start panel", "time limit", "end panel", "time you took"}, "clock"},
        {2, {"панели перед уровнем", "срок", "панель в конце", "затраченное время"}, "пока не вышло"},
    };
    for (const auto& c : cases)
    {
        const std::string& text = rows["help_text_7"][c.column];
        for (const std::string& words : c.named)
            EXPECT_NE(text.find(words), std::string::npos) << words << " in " << text;
        EXPECT_EQ(text.find(c.promised), std::string::npos) << text;
    }
}

namespace
{
// The first number of a text, its groups of thousands set apart by blanks ("1 000 000").
int fNumberIn(const std::string& text)
{
    std::smatch found;
    if (!std::regex_search(text, found, std::regex("[0-9]+( [0-9]{3})*")))
        return -1;
    std::string digits = found.str();
    digits.erase(std::remove(digits.begin(), digits.end(), ' '), digits.end());
    return std::stoi(digits);
}

// The facts under which only trophy id is still to be earned and its count stands at n.
TROPHY_RULES::TROPHY_FACTS fFactsAt(int32_t id, int32_t n)
{
    TROPHY_RULES::TROPHY_FACTS facts;
    for (int32_t other = 1; other <= 26; ++other)
        if (other != id)
            facts.earned.push_back(other);
    if (id <= 3)
        facts.totalscore = n;
    else if (id <= 17)
        facts.totaltilesremoved = n;
    else if (id <= 20)
        facts.totalbonusused = n;
    else if (id <= 23)
        facts.multiplier = n;
    for (auto& pack : facts.stars)
        pack.fill(1);
    for (int32_t level = 0; level < n && id >= 24; ++level)
        facts.stars[size_t(level / TROPHY_RULES::LEVEL_COUNT)][size_t(level % TROPHY_RULES::LEVEL_COUNT)] = 3;
    facts.current_pack = facts.current_level = 1; // the level just won, with three stars when any has
    return facts;
}
} // namespace

TEST(Strings, TrophyDescriptionsNameWhatTheirRulesAsk)
{
    auto rows = fStringRows();
    // The rank and pack trophies name the rank and the pack that the players file's catalogues give
    // the pack their rule reads: trophy 4 the rank of pack 2, trophy 9 the last level of pack 1.
    pugi::xml_document player;
    ASSERT_TRUE(fLoadXml(player, fFilesOf("XML/config") + "/default_player.xml"));
    for (int id = 4; id <= 14; ++id)
    {
        const int pack = id <= 8 ? id - 2 : id - 8;
        const std::string key = player.child("packs")
                                    .find_child_by_attribute("id", std::to_string(pack).c_str())
                                    .attribute(id <= 8 ? "rank" : "name")
                                    .as_string();
        ASSERT_TRUE(rows.count(key)) << "trophy " << id << ": " << key;
        for (int column : {1, 2})
            EXPECT_NE(rows["tr" + std::to_string(id)][column].find(rows[key][column]), std::string::npos)
                << "trophy " << id << " names " << rows[key][column];
    }
    // The counted trophies name the count at which their rule gives them, in both languages.
    const struct
    {
        int32_t id;
        int32_t event;
    } counted[] = {
        {1, TROPHY_EVENT_PAIR_REMOVED},    {2, TROPHY_EVENT_PAIR_REMOVED},    {3, TROPHY_EVENT_PAIR_REMOVED},
        {15, TROPHY_EVENT_PAIR_REMOVED},   {16, TROPHY_EVENT_PAIR_REMOVED},   {17, TROPHY_EVENT_PAIR_REMOVED},
        {18, TROPHY_EVENT_SHUFFLE_USED},   {19, TROPHY_EVENT_SHUFFLE_USED},   {20, TROPHY_EVENT_SHUFFLE_USED},
        {21, TROPHY_EVENT_PAIR_REMOVED},   {22, TROPHY_EVENT_PAIR_REMOVED},   {23, TROPHY_EVENT_PAIR_REMOVED},
        {24, TROPHY_EVENT_LEVEL_FINISHED}, {25, TROPHY_EVENT_LEVEL_FINISHED},
    };
    for (const auto& c : counted)
    {
        const std::vector<std::string>& row = rows["tr" + std::to_string(c.id)];
        const int n = fNumberIn(row[1]);
        SCOPED_TRACE(row[1]);
        EXPECT_EQ(fNumberIn(row[2]), n) << row[2];
        EXPECT_EQ(TROPHY_RULES::fFirstAward(c.event, fFactsAt(c.id, n)), c.id);
        EXPECT_EQ(TROPHY_RULES::fFirstAward(c.event, fFactsAt(c.id, n - 1)), TROPHY_NONE);
    }
}
