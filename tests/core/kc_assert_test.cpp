#include <gtest/gtest.h>

#include "engine/core/kc_assert.h"

namespace
{
int gChecks = 0;
bool fCounted(bool value)
{
    ++gChecks;
    return value;
}
} // namespace

TEST(KC_ASSERT, AHeldConditionIsEvaluatedOnceAndGoesOn)
{
    gChecks = 0;
    KC_ASSERT(fCounted(true));
    EXPECT_EQ(gChecks, 1);
}

TEST(KC_ASSERT_DEATH, ABrokenConditionReportsFileLineAndConditionAndAborts)
{
    // Whatever the build type (the default build defines NDEBUG).
    EXPECT_DEATH(KC_ASSERT(1 + 1 == 3), "kc_assert_test\\.cpp:[0-9]+: assertion failed: 1 \\+ 1 == 3");
}
