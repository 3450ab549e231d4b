// The help panel's page texts and page turning.
#include "game/screens/help_pages.h"

#include <algorithm>

const HELP_PAGES::TEXT_KEYS& HELP_PAGES::fTextKeys(int page)
{
    static const TEXT_KEYS pages[LAST_PAGE] = {
        {"help_header_1", {"help_text_1", "help_text_2", "help_text_3"}},
        {"help_header_1", {"help_text_4", "help_text_5", "help_text_6"}},
        {"help_header_2", {"help_text_7", "help_text_8", "help_text_9", "help_text_10"}},
        {"help_header_3", {"help_text_11", "help_text_12"}},
    };
    // A page outside 1..4 is clamped before 1 is subtracted, so page 0 reads page 1 and page 9
    // reads page 4.
    return pages[std::clamp(page, FIRST_PAGE, LAST_PAGE) - FIRST_PAGE];
}

int HELP_PAGES::fTurn(int page, bool next_clicked, bool previous_clicked)
{
    // With both arrows clicked in one update, next applies first and previous is checked against
    // the new page: on page 2 the clicks cancel out, while on page 4 only previous moves.
    if (next_clicked && fHasNext(page))
        ++page;
    if (previous_clicked && fHasPrevious(page))
        --page;
    return page;
}
