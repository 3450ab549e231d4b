#pragma once
// The engine's one assertion: a broken invariant is reported with its file,
// line and condition on stderr, and the process ends, in every build type
// (a release build that went on would only fail later, further from the cause).
#include <cstdio>
#include <cstdlib>

namespace KEL
{
[[noreturn]] inline void fAssertionFailed(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}
} // namespace KEL

#define KC_ASSERT(condition)                                                                                 \
    ((condition) ? static_cast<void>(0) : ::KEL::fAssertionFailed(#condition, __FILE__, __LINE__))
