#pragma once
// Key/value rows of a spreadsheet saved as an XML Spreadsheet 2003 document
// (Workbook, Worksheet, Table, Row, Cell, Data), named without a prefix or with
// a prefix that stands for the spreadsheet namespace ("ss:Row"). The table keeps its own copies
// of the texts, so the document may be freed after loading.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pugi
{
class xml_document;
}

namespace KEL
{
class KC_STRING_TABLE_ENTRY
{
  public:
    int32_t m_row = 0; // counted from 1 in document order
    std::string m_key = "Value not loaded";
    std::string m_value = "Value not loaded";
};

class KC_STRING_TABLE
{
  public:
    std::vector<std::unique_ptr<KC_STRING_TABLE_ENTRY>> m_entries; // rows in load order
    int32_t m_count = 0;
    int32_t m_key_column = 0;   // 1-based
    int32_t m_value_column = 0; // 1-based

    // Appends one entry per row of the first worksheet, cells counted by position
    // (ss:Index is not honoured). Column 0 means the default: key 1, value 2.
    // Answers the number of entries now in the table.
    int32_t fLoad(const pugi::xml_document* document, int32_t keyColumn, int32_t valueColumn);
    // The value of the first entry whose key equals the text exactly, else "not found".
    const char* fGetValue(const std::string& key) const;
    // The value of the last entry with that row number, else "not found".
    const char* fGetValueByRow(int32_t row) const;
};
} // namespace KEL
