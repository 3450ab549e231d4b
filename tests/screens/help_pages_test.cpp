// The help panel's pages: each page's header and lines, the arrows each
// page offers, and the page after a click on either arrow.
#include <gtest/gtest.h>

#include <string>

#include "game/screens/help_pages.h"

namespace
{
TEST(HelpPages, EachPageHasItsHeaderAndLines)
{
    const struct
    {
        int page;
        const char* header;
        std::vector<std::string> lines;
    } cases[] = {
        {1, "help_header_1", {"help_text_1", "help_text_2", "help_text_3"}},
        {2, "help_header_1", {"help_text_4", "help_text_5", "help_text_6"}},
        {3, "help_header_2", {"help_text_7", "help_text_8", "help_text_9", "help_text_10"}},
        {4, "help_header_3", {"help_text_11", "help_text_12"}},
        {0, "help_header_1", {"help_text_1", "help_text_2", "help_text_3"}}, // outside: the nearest page
        {9, "help_header_3", {"help_text_11", "help_text_12"}},
    };
    for (const auto& c : cases)
    {
        const HELP_PAGES::TEXT_KEYS& keys = HELP_PAGES::fTextKeys(c.page);
        EXPECT_STREQ(keys.header, c.header) << "page " << c.page;
        EXPECT_EQ(std::vector<std::string>(keys.lines.begin(), keys.lines.end()), c.lines)
            << "page " << c.page;
    }
}

TEST(HelpPages, TheRightArrowIsOnPagesOneToThreeAndTheLeftOnTwoToFour)
{
    const struct
    {
        int page;
        bool next, previous;
    } cases[] = {{1, true, false}, {2, true, true}, {3, true, true}, {4, false, true}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(HELP_PAGES::fHasNext(c.page), c.next) << "page " << c.page;
        EXPECT_EQ(HELP_PAGES::fHasPrevious(c.page), c.previous) << "page " << c.page;
    }
}

TEST(HelpPages, AClickTurnsThePageOnlyWhereThatArrowIsOffered)
{
    const struct
    {
        int page;
        bool next, previous;
        int after;
    } cases[] = {
        {1, true, false, 2},  {3, true, false, 4}, {4, true, false, 4}, // no right arrow on the last page
        {2, false, true, 1},  {4, false, true, 3}, {1, false, true, 1}, // no left arrow on the first page
        {2, false, false, 2}, {2, true, true, 2},                       // both in one update: forth and back
    };
    for (const auto& c : cases)
        EXPECT_EQ(HELP_PAGES::fTurn(c.page, c.next, c.previous), c.after)
            << "page " << c.page << " next " << c.next << " previous " << c.previous;
}
} // namespace
