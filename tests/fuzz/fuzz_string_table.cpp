// The string table (an XML Spreadsheet 2003 document of localised texts): any
// document, read with the default columns and with columns taken from the
// input, then looked up by key and by row.
#include <cstdint>

#include "engine/resources/kc_string_table.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    FUZZ::fParse(document, data, size);
    KEL::KC_STRING_TABLE table;
    table.fLoad(&document, 0, 0);
    // The game reads its language from a column the constants name.
    const int32_t column = size > 0 ? 1 + data[0] % 8 : 3;
    table.fLoad(&document, 1, column);
    table.fGetValue("IDS_PLAY");
    table.fGetValue("");
    table.fGetValueByRow(1);
    table.fGetValueByRow(table.m_count);
    return 0;
}
