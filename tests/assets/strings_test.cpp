// strings.xml: an XML Spreadsheet 2003 document with every key the game reads, in English and
// Russian, and the printf conversions its format texts promise.
#include <gtest/gtest.h>

#include <regex>

#include "game/screens/localised_texts.h"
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
