#pragma once
// The kernel's own account of this process's memory (/proc/self/status), for
// tests that check what an operation costs in address space or resident pages.
#include <cstdint>
#include <string>

namespace TEST_SUPPORT
{
// The field's value in KB ("VmRSS", "VmPeak", ...); 0 when it is missing.
int64_t fProcessStatusKb(const std::string& field);
} // namespace TEST_SUPPORT
