#pragma once
// Tests that need a display (a window, a GL context) skip, with the reason,
// when no display can be opened, so that the rest of the suite runs anywhere.
// Their CTest entries carry the label "display" (ctest -LE display leaves them out).
#include <gtest/gtest.h>

#include <string>

namespace TEST_SUPPORT
{
// Empty when the window system starts; otherwise why it does not.
const std::string& fNoDisplayReason();
} // namespace TEST_SUPPORT

// Ends the current test (or fixture set-up) as skipped when there is no display.
#define KC_SKIP_WITHOUT_DISPLAY()                                                                            \
    do                                                                                                       \
    {                                                                                                        \
        if (!TEST_SUPPORT::fNoDisplayReason().empty())                                                       \
            GTEST_SKIP() << "needs a display, and none can be opened: " << TEST_SUPPORT::fNoDisplayReason(); \
    } while (false)
