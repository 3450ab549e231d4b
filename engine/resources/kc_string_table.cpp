#include "engine/resources/kc_string_table.h"

#include <string>

#include <pugixml.hpp>

namespace KEL
{
namespace
{
constexpr const char* kNotFound = "not found";
constexpr const char* kSpreadsheetNamespace = "urn:schemas-microsoft-com:office:spreadsheet";

// The namespace the prefix stands for at this element: the nearest xmlns:prefix
// declaration on it or on one of its ancestors; null when none declares it.
const char* fNamespaceOfPrefix(pugi::xml_node element, const std::string& prefix)
{
    std::string declaration = "xmlns:" + prefix;
    for (; element; element = element.parent())
        if (pugi::xml_attribute bound = element.attribute(declaration.c_str()))
            return bound.value();
    return nullptr;
}

// An unprefixed name matches as it always did; an office suite writes the same
// elements as "ss:Row" and so on, which match when their prefix stands for the
// spreadsheet namespace (an element of any other namespace does not).
bool fIsSpreadsheetElement(const pugi::xml_node& node, const char* localName)
{
    if (node.type() != pugi::node_element)
        return false;
    std::string name = node.name();
    size_t colon = name.find(':');
    if (colon == std::string::npos)
        return name == localName;
    if (name.compare(colon + 1, std::string::npos, localName) != 0)
        return false;
    const char* bound = fNamespaceOfPrefix(node, name.substr(0, colon));
    return bound && std::string(bound) == kSpreadsheetNamespace;
}

pugi::xml_node fSpreadsheetChild(const pugi::xml_node& parent, const char* localName)
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (fIsSpreadsheetElement(child, localName))
            return child;
    return {};
}

// The text of the cell's first child (its Data element).
std::string fCellText(const pugi::xml_node& cell)
{
    return cell.first_child().child_value();
}

KC_STRING_TABLE_ENTRY* fReadRow(const pugi::xml_node& row, int32_t number, int32_t keyColumn,
                                int32_t valueColumn)
{
    auto* entry = new KC_STRING_TABLE_ENTRY;
    entry->m_row = number;
    int32_t column = 1;
    for (pugi::xml_node cell = row.first_child(); cell; cell = cell.next_sibling(), ++column)
    {
        if (column == keyColumn)
            entry->m_key = fCellText(cell);
        if (column == valueColumn)
            entry->m_value = fCellText(cell);
    }
    return entry;
}
} // namespace

int32_t KC_STRING_TABLE::fLoad(const pugi::xml_document* document, int32_t keyColumn, int32_t valueColumn)
{
    m_value_column = valueColumn ? valueColumn : 2;
    m_key_column = keyColumn ? keyColumn : 1;
    if (document)
    {
        pugi::xml_node workbook = fSpreadsheetChild(*document, "Workbook");
        pugi::xml_node table = fSpreadsheetChild(fSpreadsheetChild(workbook, "Worksheet"), "Table");
        int32_t number = 1;
        for (pugi::xml_node row = fSpreadsheetChild(table, "Row"); row; row = row.next_sibling(), ++number)
            m_entries.emplace_back(fReadRow(row, number, m_key_column, m_value_column));
    }
    m_count = static_cast<int32_t>(m_entries.size());
    return m_count;
}

const char* KC_STRING_TABLE::fGetValue(const std::string& key) const
{
    for (const auto& entry : m_entries)
        if (entry->m_key == key)
            return entry->m_value.c_str();
    return kNotFound;
}

const char* KC_STRING_TABLE::fGetValueByRow(int32_t row) const
{
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry)
        if ((*entry)->m_row == row)
            return (*entry)->m_value.c_str();
    return kNotFound;
}
} // namespace KEL
