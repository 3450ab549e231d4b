// The rules of a player's name: trimmed, printable, a row's length, and not another player's.
#include <gtest/gtest.h>

#include "game/screens/player_name_rules.h"

namespace
{
using RULES = PLAYER_NAME_RULES;

// Trimming strips blanks, tabs and no-break spaces from both ends only, so "  Ann " matches the
// taken "Ann" while inner blanks stay. A match needs the same letter case. The limit is 16
// characters after trimming: 17 is too long, and 16 with padding passes. A newline, tab, DEL,
// U+0085 or zero-width space inside the name makes it not printable.
TEST(PlayerNameRules, NamesAreCheckedAfterTrimming)
{
    const std::vector<std::wstring> existing = {L"Ann", L"Bob 2"};
    const struct
    {
        const wchar_t* typed;
        const wchar_t* trimmed;
        RULES::CHECK check;
    } cases[] = {
        {L"", L"", RULES::NAME_EMPTY},
        {L"    ", L"", RULES::NAME_EMPTY},
        {L"\t \u00A0", L"", RULES::NAME_EMPTY},
        {L"  Eve  ", L"Eve", RULES::NAME_OK},
        {L"Anna Maria", L"Anna Maria", RULES::NAME_OK},
        {L"100% Eve", L"100% Eve", RULES::NAME_OK},
        {L"Ann", L"Ann", RULES::NAME_TAKEN},
        {L"  Ann ", L"Ann", RULES::NAME_TAKEN},
        {L"Bob 2", L"Bob 2", RULES::NAME_TAKEN},
        {L"ann", L"ann", RULES::NAME_OK}, // letter case makes another name
        {L"ABCDEFGHIJKLMNOP", L"ABCDEFGHIJKLMNOP", RULES::NAME_OK},
        {L"ABCDEFGHIJKLMNOPQ", L"ABCDEFGHIJKLMNOPQ", RULES::NAME_TOO_LONG},
        {L"   ABCDEFGHIJKLMNOP   ", L"ABCDEFGHIJKLMNOP", RULES::NAME_OK},
        {L"Ev\ne", L"Ev\ne", RULES::NAME_NOT_PRINTABLE},
        {L"Ev\te", L"Ev\te", RULES::NAME_NOT_PRINTABLE},
        {L"Eve\x7F", L"Eve\x7F", RULES::NAME_NOT_PRINTABLE},
        {L"Eve\x85", L"Eve\x85", RULES::NAME_NOT_PRINTABLE},
        {L"E\u200Bve", L"E\u200Bve", RULES::NAME_NOT_PRINTABLE},
        {L"../../etc", L"../../etc", RULES::NAME_OK}, // names never reach a path: nothing to refuse
        {L"Ёлка", L"Ёлка", RULES::NAME_OK},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "typed \"" << testing::PrintToString(std::wstring(c.typed)) << "\"");
        // fCheck is given the trimmed text, so each expected result in the table holds for the
        // name after trimming, not as typed.
        const std::wstring trimmed = RULES::fTrim(c.typed);
        EXPECT_EQ(trimmed, c.trimmed);
        EXPECT_EQ(RULES::fCheck(trimmed, existing), c.check);
    }
}
} // namespace
