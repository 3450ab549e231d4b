#include "support/test_display.h"

#include "engine/platform/kc_platform.h"

namespace TEST_SUPPORT
{
const std::string& fNoDisplayReason()
{
    // Asked once: the window system either starts for the whole program or not at all.
    static const std::string reason = []
    {
        std::string error;
        if (KEL::PLATFORM::fInitVideo(&error))
            return std::string();
        return error.empty() ? std::string("the window system does not start") : error;
    }();
    return reason;
}
} // namespace TEST_SUPPORT
