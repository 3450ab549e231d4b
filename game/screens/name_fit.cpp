// A name fitted to one line of its place.
#include "game/screens/name_fit.h"

#include <algorithm>

namespace
{
bool fIsControl(wchar_t character)
{
    return character < 0x20 || (character >= 0x7F && character <= 0x9F) || character == 0x2028 ||
           character == 0x2029;
}
} // namespace

std::wstring NAME_FIT::fOneLine(const std::wstring& name)
{
    std::wstring line = name;
    // Each control character is replaced one for one, so the length is unchanged.
    std::replace_if(line.begin(), line.end(), fIsControl, L' ');
    return line;
}

std::wstring NAME_FIT::fFit(const std::wstring& name, const GREETING_FIT::MEASURE& measure, int width)
{
    // A name of at most 2048 characters is cut whole. A longer one is first cut to 2048 characters
    // and always gets the cut mark, because its end is never shown.
    if (name.size() <= MOST_SHOWN)
        return GREETING_FIT::fCut(fOneLine(name), measure, width);
    return GREETING_FIT::fCutWithMark(fOneLine(name.substr(0, MOST_SHOWN)), measure, width);
}
