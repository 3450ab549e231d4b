// The greeting's fit to its banner: scale down first, then break into lines.
#include "game/screens/greeting_fit.h"

#include <algorithm>
#include <cmath>

namespace
{
std::vector<std::wstring> fWords(const std::wstring& text)
{
    std::vector<std::wstring> words;
    size_t start = 0;
    while (start < text.size())
    {
        size_t blank = text.find(L' ', start);
        if (blank == std::wstring::npos)
            blank = text.size();
        if (blank > start)
            words.push_back(text.substr(start, blank - start));
        start = blank + 1;
    }
    return words;
}

std::wstring fJoin(const std::vector<std::wstring>& words, size_t first, size_t end)
{
    std::wstring line;
    for (size_t i = first; i < end; ++i)
    {
        if (i > first)
            line += L' ';
        line += words[i];
    }
    return line;
}

struct SPLIT
{
    std::vector<std::wstring> lines;
    int widest = 0;
};

// The split of words[first..] into `count` lines whose widest line is the narrowest.
SPLIT fBestSplit(const std::vector<std::wstring>& words, size_t first, int count,
                 const GREETING_FIT::MEASURE& measure)
{
    const size_t left = words.size() - first;
    if (count <= 1 || left <= 1)
    {
        std::wstring line = fJoin(words, first, words.size());
        return SPLIT{{line}, measure(line)};
    }
    SPLIT best;
    best.widest = -1;
    // The first line takes 1 .. left - (count - 1) words, so every later line gets one at least.
    for (size_t taken = 1; taken + static_cast<size_t>(count - 1) <= left; ++taken)
    {
        std::wstring line = fJoin(words, first, first + taken);
        SPLIT rest = fBestSplit(words, first + taken, count - 1, measure);
        const int widest = std::max(measure(line), rest.widest);
        if (best.widest < 0 || widest < best.widest)
        {
            best.widest = widest;
            best.lines = {line};
            best.lines.insert(best.lines.end(), rest.lines.begin(), rest.lines.end());
        }
    }
    return best;
}
} // namespace

std::vector<std::wstring> GREETING_FIT::fBreak(const std::wstring& text, int count, const MEASURE& measure)
{
    const std::vector<std::wstring> words = fWords(text);
    if (words.empty())
        return {text};
    return fBestSplit(words, 0, std::min(count, static_cast<int>(words.size())), measure).lines;
}

float GREETING_FIT::fScaleToFit(const std::vector<std::wstring>& lines, const MEASURE& measure,
                                int line_height, const AREA& area, float preferred_scale)
{
    float scale = preferred_scale;
    int widest = 0;
    for (const std::wstring& line : lines)
        widest = std::max(widest, measure(line));
    if (widest > 0)
        scale = std::min(scale, static_cast<float>(area.width) / static_cast<float>(widest));
    const int height = line_height * static_cast<int>(lines.size());
    if (height > 0)
        scale = std::min(scale, static_cast<float>(area.height) / static_cast<float>(height));
    return scale;
}

std::wstring GREETING_FIT::fCut(const std::wstring& text, const MEASURE& measure, int width)
{
    return measure(text) <= width ? text : fCutWithMark(text, measure, width);
}

std::wstring GREETING_FIT::fCutWithMark(const std::wstring& text, const MEASURE& measure, int width)
{
    // A longer beginning is no narrower.
    size_t fits = 0;
    size_t tooWide = text.size() + 1;
    while (tooWide - fits > 1)
    {
        const size_t middle = fits + (tooWide - fits) / 2;
        if (measure(text.substr(0, middle) + CUT_MARK) <= width)
            fits = middle;
        else
            tooWide = middle;
    }
    // A cut at a blank leaves none before the mark ("Annabel..." rather than "Annabel ...").
    std::wstring kept = text.substr(0, fits);
    kept.erase(kept.find_last_not_of(L' ') + 1);
    return kept + CUT_MARK;
}

GREETING_FIT::LAYOUT GREETING_FIT::fFit(const std::wstring& whole_text, const MEASURE& measure,
                                        int line_height, const AREA& area, float preferred_scale,
                                        float min_scale)
{
    // Breaking weighs every split of the words: a text far beyond the banner would take as long as it is
    // long squared, and could only be drawn too small to read.
    const float widest = static_cast<float>(area.width * MAX_LINES) / std::max(min_scale, 0.01f);
    const std::wstring text =
        fCut(whole_text, measure, static_cast<int>(std::ceil(std::min(widest, 1.0e9f))));
    LAYOUT best;
    best.scale = -1.0f;
    for (int count = 1; count <= MAX_LINES; ++count)
    {
        LAYOUT layout;
        layout.lines = count == 1 ? std::vector<std::wstring>{text} : fBreak(text, count, measure);
        if (count > 1 && static_cast<int>(layout.lines.size()) < count)
            break; // no more blanks to break at
        layout.scale = fScaleToFit(layout.lines, measure, line_height, area, preferred_scale);
        if (layout.scale >= min_scale)
            return layout;
        if (layout.scale > best.scale)
            best = layout;
    }
    return best;
}
