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
    std::replace_if(line.begin(), line.end(), fIsControl, L' ');
    return line;
}

std::wstring NAME_FIT::fFit(const std::wstring& name, const GREETING_FIT::MEASURE& measure, int width)
{
    const bool tooLong = name.size() > MOST_SHOWN;
    const std::wstring line = fOneLine(tooLong ? name.substr(0, MOST_SHOWN) : name);
    if (!tooLong && measure(line) <= width)
        return line;
    // The longest beginning that fits with the mark, found by halving: a longer beginning is no narrower.
    size_t fits = 0;
    size_t tooWide = line.size() + 1;
    while (tooWide - fits > 1)
    {
        const size_t middle = fits + (tooWide - fits) / 2;
        if (measure(line.substr(0, middle) + GREETING_FIT::CUT_MARK) <= width)
            fits = middle;
        else
            tooWide = middle;
    }
    return line.substr(0, fits) + GREETING_FIT::CUT_MARK;
}
