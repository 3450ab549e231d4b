// The localised texts "strings.xml" as the game takes them: the string table
// read with the key in column 1 and the value in the language's column, then
// every text, rank title, pack name and credits line copied out of it, and
// the texts with a number put into their placeholder.
#include <cstdint>
#include <string>

#include "engine/resources/kc_string_table.h"
#include "fuzz_support.h"
#include "game/screens/localised_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ::fScratch(); // silences the reports
    pugi::xml_document document;
    FUZZ::fParse(document, data, size);
    KEL::KC_STRING_TABLE table;
    // The constants' language picks the column: 0 selects column 2.
    const int32_t column = size > 0 ? 2 + data[size - 1] % 4 : 2;
    table.fLoad(&document, 1, column);
    LOCALISED_TEXTS texts;
    texts.fRead(&table);
    for (const std::wstring& text : texts.m_texts)
        LOCALISED_TEXTS::fWithNumber(text, -2147483647 - 1);
    // The decoder alone, over the raw bytes up to their first NUL.
    LOCALISED_TEXTS::fToWide(std::string(reinterpret_cast<const char*>(data), size).c_str());
    return 0;
}
