/*
 * Name checks done in a fixed order: blanks are trimmed by the caller with fTrim, then fCheck
 * tests emptiness, printable characters, length and uniqueness.
 */
#include "game/screens/player_name_rules.h"

#include <algorithm>

namespace
{
bool fIsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == 0xA0 || c == 0x3000;
}
} // namespace

std::wstring PLAYER_NAME_RULES::fTrim(const std::wstring& name)
{
    size_t first = 0, last = name.size();
    // A name made only of blanks trims to an empty string.
    while (first < last && fIsBlank(name[first]))
        ++first;
    while (last > first && fIsBlank(name[last - 1]))
        --last;
    return name.substr(first, last - first);
}

bool PLAYER_NAME_RULES::fIsPrintable(wchar_t c)
{
    const unsigned long code = static_cast<unsigned long>(c);
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F))
        return false; // C0 and C1 controls, DEL
    if (code >= 0xD800 && code <= 0xDFFF)
        return false; // lone surrogates
    if (code == 0x2028 || code == 0x2029 || code == 0xFEFF || (code >= 0x200B && code <= 0x200F))
        return false; // line breaks and invisible marks
    // Rejects codes above 0x10FFFF and every code whose low 16 bits are FFFE or FFFF; for 0x1FFFF,
    // 0x1FFFF & 0xFFFE gives 0xFFFE.
    return code <= 0x10FFFF && (code & 0xFFFE) != 0xFFFE;
}

PLAYER_NAME_RULES::CHECK PLAYER_NAME_RULES::fCheck(const std::wstring& trimmed,
                                                   const std::vector<std::wstring>& existing)
{
    // The checks run in this order, so a long name with a control character reports NOT_PRINTABLE,
    // and a taken name is reported only when it passes everything else.
    if (trimmed.empty())
        return NAME_EMPTY;
    if (!std::all_of(trimmed.begin(), trimmed.end(), fIsPrintable))
        return NAME_NOT_PRINTABLE;
    if (trimmed.size() > MAX_LENGTH)
        return NAME_TOO_LONG;
    if (std::find(existing.begin(), existing.end(), trimmed) != existing.end())
        return NAME_TAKEN;
    return NAME_OK;
}
