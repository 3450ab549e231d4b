#pragma once
// The help panel's pages: which localised header and lines each of the four
// pages shows, which arrows a page offers, and how a click on an arrow turns
// the page. The panel draws the pages; these rules are kept apart so that
// they hold without a display.
#include <vector>

class HELP_PAGES
{
  public:
    static constexpr int FIRST_PAGE = 1;
    static constexpr int LAST_PAGE = 4;

    struct TEXT_KEYS
    {
        const char* header;
        std::vector<const char*> lines;
    };

    // The strings.xml keys of a page; a page outside 1..4 reads as the nearest one.
    static const TEXT_KEYS& fTextKeys(int page);
    // The right arrow is shown and answers on every page but the last, the left one on every page but the
    // first.
    static bool fHasNext(int page) { return page < LAST_PAGE; }
    static bool fHasPrevious(int page) { return page > FIRST_PAGE; }
    // The page after this update's arrow clicks (a click on an arrow the page does not offer counts for
    // nothing).
    static int fTurn(int page, bool next_clicked, bool previous_clicked);
};
