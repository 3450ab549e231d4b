/*
 * Scans /proc/self/status for the line starting with the field and a colon, and parses the number
 * that follows.
 */
#include "support/process_status.h"

#include <fstream>

namespace TEST_SUPPORT
{
int64_t fProcessStatusKb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    const std::string prefix = field + ":";
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stoll(line.substr(prefix.size()));
    return 0;
}
} // namespace TEST_SUPPORT
