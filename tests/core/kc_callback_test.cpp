#include <gtest/gtest.h>

#include "engine/core/kc_callback.h"
#include "engine/core/kc_result.h"

using namespace KEL;

namespace
{
intptr_t gReceived = -1;
int gCalls = 0;
void fRecord(intptr_t argument)
{
    gReceived = argument;
    ++gCalls;
}
} // namespace

TEST(KC_CALLBACK, NullHookAnswersNotFoundAndNullFunctionCallsNothing)
{
    EXPECT_EQ(KC_CALLBACK::fCall(nullptr, 5), KC_RESULT_NOT_FOUND);
    KC_CALLBACK empty(nullptr, "empty", nullptr);
    gCalls = 0;
    EXPECT_EQ(KC_CALLBACK::fCall(&empty, 5), 0);
    EXPECT_EQ(gCalls, 0);
    EXPECT_EQ(empty.m_name, "empty");
    EXPECT_TRUE(KC_CALLBACK(nullptr, nullptr, nullptr).m_name.empty());
}

TEST(KC_CALLBACK, NullArgumentIsReplacedByUserPointer)
{
    int user = 0;
    KC_CALLBACK* hook = KC_CALLBACK::fCreate(&fRecord, nullptr, &user);
    EXPECT_EQ(KC_CALLBACK::fCall(hook, 0), 0);
    EXPECT_EQ(gReceived, reinterpret_cast<intptr_t>(&user));
    EXPECT_EQ(KC_CALLBACK::fCall(hook, 1), 0); // the left mouse button's key code
    EXPECT_EQ(gReceived, 1);
    delete hook;
}

TEST(KC_CALLBACK, MainWithoutEntryAnswersNotFound)
{
    KC_CALLBACK* saved = kcON_MAIN;
    kcON_MAIN = nullptr;
    EXPECT_EQ(fRunMain(), KC_RESULT_NOT_FOUND);
    {
        KC_ENTRY_POINT entry(&fRecord);
    }
    gCalls = 0;
    EXPECT_EQ(fRunMain(), 0);
    EXPECT_EQ(gCalls, 1);
    // The entry point made the hook; the program would keep it for its whole
    // run, but this test puts the old one back and so owns the new one.
    delete kcON_MAIN;
    kcON_MAIN = saved;
}

TEST(KC_CALLBACK, FloatToDword)
{
    EXPECT_EQ(fFloatToDword(1.0f), 0x3F800000u);
    EXPECT_EQ(fFloatToDword(0.0f), 0u);
}

TEST(KC_CALLBACK, MessageStartsWithEngineBanner)
{
    EXPECT_EQ(kcMESSAGE, "Created with Vortane2 30.07.12");
}
