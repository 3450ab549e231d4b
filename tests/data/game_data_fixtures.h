#pragma once
// Shared by the tests of the game data: the one OpenAL output of the test
// program and Ogg Vorbis tones to play through it.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

namespace KEL
{
class KC_SOUND;
class KC_SOUND_DEVICE;
} // namespace KEL

namespace GAME_DATA_FIXTURES
{
// The game's sound device (made and opened on first use, null or wave output
// under the test script); null when the machine has no output.
KEL::KC_SOUND_DEVICE* fDevice();
// A long tone as Ogg Vorbis bytes.
const std::vector<uint8_t>& fToneBytes();
// A loaded sound of that tone, long enough to play through a whole test.
KEL::KC_SOUND* fToneSound(bool streamed = false);
} // namespace GAME_DATA_FIXTURES

// Opens the sound device or leaves the test: skipped on a machine without
// output, failed under the test script (ALSOFT_DRIVERS set), where the null
// or wave output always opens and a failure is a real fault.
#define GAME_DATA_REQUIRE_DEVICE()                                                                           \
    do                                                                                                       \
    {                                                                                                        \
        if (!GAME_DATA_FIXTURES::fDevice())                                                                  \
        {                                                                                                    \
            if (std::getenv("ALSOFT_DRIVERS"))                                                               \
                FAIL() << "no OpenAL output although ALSOFT_DRIVERS is set";                                 \
            GTEST_SKIP() << "no OpenAL output";                                                              \
        }                                                                                                    \
    } while (false)
