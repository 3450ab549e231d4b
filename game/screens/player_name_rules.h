#pragma once
// What a player's name may be. Names come from the keyboard and from the
// players file; they are stored as the file's attribute, shown in rows of a
// fixed width, and never used in a path or as a format. A name is trimmed of
// leading and trailing blanks, holds printable characters only, fits a row,
// and is not the name of another player (compared exactly, so letter case
// counts): a second player of one name would overwrite the first one's record.
#include <cstddef>
#include <string>
#include <vector>

class PLAYER_NAME_RULES
{
  public:
    // Characters that fit a row of the change-player list in the bold font.
    static constexpr size_t MAX_LENGTH = 16;

    enum CHECK
    {
        NAME_OK,
        NAME_EMPTY,         // nothing but blanks
        NAME_TOO_LONG,      // more than MAX_LENGTH characters after trimming
        NAME_NOT_PRINTABLE, // a control character (or another character that draws nothing)
        NAME_TAKEN,         // another player has it
    };

    // Without leading and trailing blanks (spaces, tabs, no-break spaces).
    static std::wstring fTrim(const std::wstring& name);
    static bool fIsPrintable(wchar_t c);
    // The check of a trimmed name against the names already in the file.
    static CHECK fCheck(const std::wstring& trimmed, const std::vector<std::wstring>& existing);
};
