/*
 * Tests for KC_STRING_TABLE, which loads the first worksheet of an XML Spreadsheet 2003 document
 * parsed by pugixml into a lookup of key cells to value cells. The helpers build such documents as
 * strings from rows and cells. The fixture keeps one document and one table across a test's loads.
 * The tests check which columns are read, lookup by key and by row number, the fallback texts, and
 * which element names and namespaces are accepted.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/resources/kc_string_table.h"

using namespace KEL;

namespace
{
// An XML Spreadsheet 2003 document around the given rows of the first worksheet.
std::string fWorkbook(const std::string& rows, const std::string& extraSheet = "")
{
    // Both the default namespace and the ss prefix are bound to the spreadsheet namespace. Any
    // extraSheet text goes after the first worksheet closes and before the workbook does.
    return "<?xml version=\"1.0\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
           "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
           "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
           " <Styles><Style ss:ID=\"Default\"/></Styles>\n"
           " <Worksheet ss:Name=\"strings\"><Table>\n" +
           rows + " </Table></Worksheet>\n" + extraSheet + "</Workbook>\n";
}

std::string fCell(const std::string& text)
{
    // The text is inserted unescaped, so callers can pass markup such as a CDATA section.
    return "<Cell><Data ss:Type=\"String\">" + text + "</Data></Cell>";
}

std::string fRow(std::initializer_list<std::string> cells)
{
    std::string row = "  <Row>";
    for (const std::string& cell : cells)
        row += fCell(cell);
    return row + "</Row>\n";
}

// The document is a member so a test can reset it after loading and still query the table.
class STRING_TABLE : public testing::Test
{
  protected:
    pugi::xml_document m_document;
    KC_STRING_TABLE m_table;

    // A parse failure is only recorded as a failed expectation; the table still gets the document.
    // Column numbers start at 1.
    int fLoad(const std::string& xml, int key, int value)
    {
        EXPECT_TRUE(m_document.load_string(xml.c_str()));
        return m_table.fLoad(&m_document, key, value);
    }
};

TEST_F(STRING_TABLE, KeyAndChosenLanguageColumn)
{
    // The header row is loaded like any other row, so two rows load and "key" maps to "de". Key
    // lookup is exact and case-sensitive, so "Hello" and the prefix "hell" both miss.
    EXPECT_EQ(fLoad(fWorkbook(fRow({"key", "en", "de"}) + fRow({"hello", "Hello", "Hallo"})), 1, 3), 2);
    EXPECT_STREQ(m_table.fGetValue("hello"), "Hallo");
    EXPECT_STREQ(m_table.fGetValue("key"), "de");
    EXPECT_STREQ(m_table.fGetValue("Hello"), "not found");
    EXPECT_STREQ(m_table.fGetValue("hell"), "not found");
    // Row numbers start at 1, and row 1 is the header. Row 0 and rows past the count both give
    // "not found".
    EXPECT_STREQ(m_table.fGetValueByRow(1), "de");
    EXPECT_STREQ(m_table.fGetValueByRow(2), "Hallo");
    EXPECT_STREQ(m_table.fGetValueByRow(3), "not found");
    EXPECT_STREQ(m_table.fGetValueByRow(0), "not found");
    EXPECT_EQ(m_table.m_count, 2);
}

TEST_F(STRING_TABLE, ZeroColumnsMeanKeyOneValueTwo)
{
    // A column number of 0 falls back to key column 1 and value column 2.
    fLoad(fWorkbook(fRow({"title", "Mahjong", "Madschong"})), 0, 0);
    EXPECT_EQ(m_table.m_key_column, 1);
    EXPECT_EQ(m_table.m_value_column, 2);
    EXPECT_STREQ(m_table.fGetValue("title"), "Mahjong");
}

TEST_F(STRING_TABLE, ShortRowsEmptyCellsAndSkippedColumns)
{
    // The four rows cover these cases: a row with only a key cell, an empty value cell, a cell
    // carrying ss:Index="3" as the row's second cell, and a CDATA value.
    std::string rows = fRow({"lonely"}) + "  <Row>" + fCell("blank") + "<Cell/></Row>\n" + "  <Row>" +
                       fCell("skip") +
                       "<Cell ss:Index=\"3\"><Data ss:Type=\"String\">third</Data></Cell></Row>\n" +
                       "  <Row>" + fCell("cdata") + "<Cell><Data><![CDATA[a < b]]></Data></Cell></Row>\n";
    EXPECT_EQ(fLoad(fWorkbook(rows), 1, 2), 4);
    EXPECT_STREQ(m_table.fGetValue("lonely"), "Value not loaded");
    EXPECT_STREQ(m_table.fGetValue("blank"), "");
    EXPECT_STREQ(m_table.fGetValue("skip"), "third") << "cells are counted by position";
    EXPECT_STREQ(m_table.fGetValue("cdata"), "a < b");
}

TEST_F(STRING_TABLE, WideTextStaysUtf8)
{
    fLoad(fWorkbook(fRow({"greeting", "Grüße, 世界"})), 1, 2);
    EXPECT_STREQ(m_table.fGetValue("greeting"), "Grüße, 世界");
}

TEST_F(STRING_TABLE, DocumentsWithoutTheSpreadsheetShapeLoadNothing)
{
    // Each shape lacks a part of the Workbook, Worksheet, Table, Row path. A Column element does
    // not stand in for the first Row.
    const char* shapes[] = {
        "<Other/>",
        "<Workbook/>",
        "<Workbook><Worksheet/></Workbook>",
        "<Workbook><Worksheet><Table/></Worksheet></Workbook>",
        "<Workbook><Worksheet><Table><Column/></Table></Worksheet></Workbook>",
    };
    for (const char* shape : shapes)
    {
        KC_STRING_TABLE table;
        pugi::xml_document document;
        document.load_string(shape);
        EXPECT_EQ(table.fLoad(&document, 1, 2), 0) << shape;
        EXPECT_STREQ(table.fGetValueByRow(1), "not found");
    }
    KC_STRING_TABLE table;
    // A null document loads nothing and returns 0.
    EXPECT_EQ(table.fLoad(nullptr, 1, 2), 0);
}

TEST_F(STRING_TABLE, OnlyTheFirstWorksheetIsRead)
{
    std::string second = " <Worksheet><Table>" + fRow({"other", "sheet"}) + "</Table></Worksheet>\n";
    // The second worksheet is ignored, so only its one row loads.
    EXPECT_EQ(fLoad(fWorkbook(fRow({"first", "sheet"}), second), 1, 2), 1);
    EXPECT_STREQ(m_table.fGetValue("other"), "not found");
}

TEST_F(STRING_TABLE, SecondLoadAppendsAndEarlierRowsWin)
{
    fLoad(fWorkbook(fRow({"k", "old"}) + fRow({"x", "1"})), 1, 2);
    pugi::xml_document second;
    second.load_string(fWorkbook(fRow({"k", "new"})).c_str());
    // The count is cumulative: two earlier rows plus one gives 3. Key "k" keeps its first value,
    // but row numbers restart with each load.
    EXPECT_EQ(m_table.fLoad(&second, 1, 2), 3);
    EXPECT_STREQ(m_table.fGetValue("k"), "old");
    EXPECT_STREQ(m_table.fGetValueByRow(1), "new") << "the last entry of a row number answers";
}

TEST_F(STRING_TABLE, RowsAfterTheFirstRowCountWhateverTheirName)
{
    // Only the first row must be named Row. Each sibling after it is read as a row, so NotARow
    // becomes row 2 and "c" becomes row 3.
    std::string rows =
        fRow({"a", "1"}) + "  <NotARow>" + fCell("b") + fCell("2") + "</NotARow>\n" + fRow({"c", "3"});
    EXPECT_EQ(fLoad(fWorkbook(rows), 1, 2), 3);
    EXPECT_STREQ(m_table.fGetValue("b"), "2");
    EXPECT_STREQ(m_table.fGetValueByRow(3), "3");
}

TEST_F(STRING_TABLE, TextsOutliveTheDocument)
{
    fLoad(fWorkbook(fRow({"kept", "value"})), 1, 2);
    // Freeing the document's memory shows the table holds its own copies of the texts.
    m_document.reset();
    EXPECT_STREQ(m_table.fGetValue("kept"), "value");
}
} // namespace

namespace
{
// The same spreadsheet as an office suite saves it: every element named with a
// prefix; the prefix and the namespace it stands for vary per case.
std::string fPrefixedWorkbook(const std::string& declarations, const std::string& prefix)
{
    // Every element name gets the prefix, and the declarations go on the root. The document holds
    // two rows: hello/Hallo and bye/Tschuess.
    auto element = [&prefix](const std::string& name) { return prefix + ":" + name; };
    auto cell = [&](const std::string& text)
    {
        return "<" + element("Cell") + "><" + element("Data") + ">" + text + "</" + element("Data") + "></" +
               element("Cell") + ">";
    };
    auto row = [&](const std::string& key, const std::string& value)
    { return "<" + element("Row") + ">" + cell(key) + cell(value) + "</" + element("Row") + ">"; };
    return "<?xml version=\"1.0\"?>\n<" + element("Workbook") + " " + declarations + "><" +
           element("Worksheet") + "><" + element("Table") + ">" + row("hello", "Hallo") +
           row("bye", "Tschuess") + "</" + element("Table") + "></" + element("Worksheet") + "></" +
           element("Workbook") + ">";
}

struct PREFIX_CASE
{
    const char* m_declarations;
    const char* m_prefix;
    int m_rows;
};

TEST_F(STRING_TABLE, PrefixedNamesMatchOnlyInTheSpreadsheetNamespace)
{
    // A prefix loads rows only when it is bound to the spreadsheet namespace, even alongside a
    // default declaration. The excel namespace, another namespace, and an undeclared prefix all
    // give 0. pugixml still parses the undeclared case because it does not check namespaces.
    const PREFIX_CASE cases[] = {
        {"xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"", "ss", 2},
        {"xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
         "xmlns:x=\"urn:schemas-microsoft-com:office:spreadsheet\"",
         "x", 2},
        {"xmlns:ss=\"urn:schemas-microsoft-com:office:excel\"", "ss", 0},
        {"xmlns:ss=\"urn:other\"", "ss", 0},
        {"", "ss", 0}, // a prefix nothing declares
    };
    for (const PREFIX_CASE& test : cases)
    {
        KC_STRING_TABLE table;
        pugi::xml_document document;
        std::string xml = fPrefixedWorkbook(test.m_declarations, test.m_prefix);
        ASSERT_TRUE(document.load_string(xml.c_str())) << xml;
        EXPECT_EQ(table.fLoad(&document, 1, 2), test.m_rows) << xml;
        if (test.m_rows)
        {
            EXPECT_STREQ(table.fGetValue("hello"), "Hallo");
            EXPECT_STREQ(table.fGetValueByRow(2), "Tschuess");
        }
    }
}

TEST_F(STRING_TABLE, APrefixDeclaredOnAnInnerElementCounts)
{
    // The unprefixed root has no namespace declaration. The ss prefix is declared on Worksheet
    // itself, and that declaration covers the elements inside it.
    std::string xml = "<Workbook><ss:Worksheet xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">"
                      "<ss:Table><ss:Row><ss:Cell><ss:Data>k</ss:Data></ss:Cell><ss:Cell><ss:Data>v</ss:Data>"
                      "</ss:Cell></ss:Row></ss:Table></ss:Worksheet></Workbook>";
    EXPECT_EQ(fLoad(xml, 1, 2), 1);
    EXPECT_STREQ(m_table.fGetValue("k"), "v");
}
} // namespace
