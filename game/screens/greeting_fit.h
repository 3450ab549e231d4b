#pragma once
// How the start comics' greeting fits its paper banner: the greeting holds
// the player's name, so its width is not known until the name is. The text
// keeps the preferred scale while it fits; a longer one is scaled down, and
// one that would become too small is broken at blanks into two or three
// lines of about equal width, each then as large as the banner allows. A
// text longer than the lines can hold at the least scale (a name from a
// hand-edited players file) is cut, and ends in "...".
// Widths are measured at scale 1 and grow with the scale.
#include <functional>
#include <string>
#include <vector>

class GREETING_FIT
{
  public:
    // The width in pixels of one line of text at scale 1.
    using MEASURE = std::function<int(const std::wstring& line)>;

    struct AREA
    {
        int width = 0;  // the room for the text, in pixels
        int height = 0; // the room for all its lines
    };

    struct LAYOUT
    {
        std::vector<std::wstring> lines;
        float scale = 1.0f;
    };

    static constexpr int MAX_LINES = 3;
    static constexpr const wchar_t* CUT_MARK = L"...";

    // The layout with the fewest lines whose scale reaches min_scale (never
    // above preferred_scale); when none does, the one with the largest scale.
    // line_height is the height of one line at scale 1. The text is cut first
    // to what MAX_LINES lines hold at min_scale.
    static LAYOUT fFit(const std::wstring& text, const MEASURE& measure, int line_height, const AREA& area,
                       float preferred_scale, float min_scale);
    // The text broken at blanks into `count` lines of about equal width (fewer
    // when it has fewer blanks).
    static std::vector<std::wstring> fBreak(const std::wstring& text, int count, const MEASURE& measure);
    // The text as it stands when it is no wider than width; else its longest
    // beginning that is, with CUT_MARK, no wider.
    static std::wstring fCut(const std::wstring& text, const MEASURE& measure, int width);
    // The longest beginning of the text that is, with CUT_MARK, no wider than
    // width, less the blanks it ends in, and the mark (the mark alone when not
    // even one character is).
    // Found by halving: a few measures however long the text.
    static std::wstring fCutWithMark(const std::wstring& text, const MEASURE& measure, int width);
    // The largest scale, up to preferred_scale, at which the lines fit the area.
    static float fScaleToFit(const std::vector<std::wstring>& lines, const MEASURE& measure, int line_height,
                             const AREA& area, float preferred_scale);
};
