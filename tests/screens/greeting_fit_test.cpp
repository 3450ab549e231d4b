// The start comics' greeting against its banner: kept at its preferred size
// while it fits, scaled down when it does not, broken at blanks into lines
// of about equal width when scaling alone would make it too small.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/screens/greeting_fit.h"

namespace
{
// Ten pixels a character at scale 1.
int fMeasure(const std::wstring& line)
{
    // Width is linear in length, so an expected scale is the room width over ten times the
    // character count. For example, 27 characters give 400 / 270.
    return static_cast<int>(line.size()) * 10;
}

constexpr int kcLINE_HEIGHT = 20;
// At the preferred scale 1.5, one 20-pixel line is 30 pixels high, so the 100-pixel room's height
// leaves space for several lines.
const GREETING_FIT::AREA kcROOM{400, 100};

int fWidest(const GREETING_FIT::LAYOUT& layout)
{
    int widest = 0;
    for (const std::wstring& line : layout.lines)
        widest = std::max(widest, fMeasure(line));
    return widest;
}

TEST(GreetingFit, TheLayoutUsesTheFewestLinesThatStayLargeEnoughAndAlwaysFitsTheRoom)
{
    // Each case's scale is the room width over its widest line. The last two cases break because a
    // single line would drop below the least scale 1.2: 530 pixels gives 400 / 530, about 0.75.
    const struct
    {
        const wchar_t* text;
        size_t lines;
        float scale;
    } cases[] = {
        {L"Hi, Ann!", 1, 1.5f},                            // 80 px: the preferred scale fits
        {L"Welcome to the gardens, Ann", 1, 400.0f / 270}, // scaled down, still above the least
        {L"Ann, the Jade Emperor invites you to his six gardens!", 2, 400.0f / 290},
        {L"Wolfgang-Amadeus, the Jade Emperor invites you to his six gardens and his pavilions!", 3,
         400.0f / 300},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.lines << " lines");
        const GREETING_FIT::LAYOUT layout =
            GREETING_FIT::fFit(c.text, fMeasure, kcLINE_HEIGHT, kcROOM, 1.5f, 1.2f);
        ASSERT_EQ(layout.lines.size(), c.lines);
        // The expected scale is capped at the preferred 1.5. The 0.06 tolerance leaves room for
        // whichever balanced split the fit picks.
        EXPECT_NEAR(layout.scale, std::min(1.5f, c.scale), 0.06f);
        // Half a pixel of slack absorbs float rounding in both the width check and the height
        // check.
        EXPECT_LE(static_cast<float>(fWidest(layout)) * layout.scale,
                  static_cast<float>(kcROOM.width) + 0.5f);
        EXPECT_LE(static_cast<float>(kcLINE_HEIGHT * layout.lines.size()) * layout.scale,
                  static_cast<float>(kcROOM.height) + 0.5f);
        // Rejoining with single blanks must give back the text, so lines are split only at blanks
        // and no word is dropped or reordered.
        std::wstring joined;
        for (const std::wstring& line : layout.lines)
            joined += (joined.empty() ? L"" : L" ") + line;
        EXPECT_EQ(joined, c.text) << "every word stays, in its order";
    }
}

TEST(GreetingFit, ATextWithoutBlanksIsScaledToFitOnOneLine)
{
    const std::wstring text(100, L'W');
    const GREETING_FIT::LAYOUT layout = GREETING_FIT::fFit(text, fMeasure, kcLINE_HEIGHT, kcROOM, 1.5f, 1.2f);
    ASSERT_EQ(layout.lines.size(), 1u);
    // 100 characters measure 1000 pixels, so the scale is 400 / 1000. With no blank to break at,
    // the scale goes below the least scale.
    EXPECT_NEAR(layout.scale, 0.4f, 0.001f);
}

TEST(GreetingFit, ATextFarBeyondTheBannerIsCutToWhatItsLinesHoldAtTheLeastScale)
{
    // A name of a million characters from a hand-edited players file.
    const std::wstring text = L"Hi, " + std::wstring(1000000, L'W') + L"!";
    const GREETING_FIT::LAYOUT layout = GREETING_FIT::fFit(text, fMeasure, kcLINE_HEIGHT, kcROOM, 1.5f, 1.2f);
    ASSERT_FALSE(layout.lines.empty());
    // Even a million-character name keeps the scale at least the least scale over MAX_LINES. The
    // excess is cut instead.
    EXPECT_GE(layout.scale, 1.2f / GREETING_FIT::MAX_LINES);
    EXPECT_LE(static_cast<float>(fWidest(layout)) * layout.scale, static_cast<float>(kcROOM.width) + 0.5f);
    // An rfind at position 0 is a starts-with check.
    EXPECT_EQ(layout.lines.front().rfind(L"Hi,", 0), 0u);
    const std::wstring& last = layout.lines.back();
    EXPECT_EQ(last.substr(last.size() - 3), GREETING_FIT::CUT_MARK);
}

TEST(GreetingFit, ACutKeepsATextThatFitsAndEndsALongerOneInTheMarkWithinTheWidth)
{
    EXPECT_EQ(GREETING_FIT::fCut(L"Ann", fMeasure, 30), L"Ann");
    // 60 pixels hold six characters: three of the name plus the three-character mark.
    EXPECT_EQ(GREETING_FIT::fCut(L"Annabel", fMeasure, 60), L"Ann...");
    // 35 pixels hold only three characters, which is just the mark.
    EXPECT_EQ(GREETING_FIT::fCut(L"Annabel", fMeasure, 35), L"...")
        << "the mark alone when nothing more fits";
}

TEST(GreetingFit, BreakingBalancesTheLines)
{
    // Both halves measure 70 pixels, which is the most even split at a blank.
    const std::vector<std::wstring> two = GREETING_FIT::fBreak(L"aaaa bb cc dddd", 2, fMeasure);
    EXPECT_EQ(two, (std::vector<std::wstring>{L"aaaa bb", L"cc dddd"}));
    const std::vector<std::wstring> three = GREETING_FIT::fBreak(L"one two", 3, fMeasure);
    EXPECT_EQ(three, (std::vector<std::wstring>{L"one", L"two"})) << "no more lines than words";
    // An empty text still yields one empty line rather than none.
    EXPECT_EQ(GREETING_FIT::fBreak(L"", 2, fMeasure), std::vector<std::wstring>{L""});
}
} // namespace
