/*
 * Makes the test program's one sound device on first use and a 30-second, 8000 Hz tone encoded
 * once and kept for the program's life. fToneSound loads that tone through the device and uses it
 * without a null check, so it needs a device that opened, which GAME_DATA_REQUIRE_DEVICE checks.
 */
#include "game_data_fixtures.h"

#include "engine/service/kc_game.h"
#include "engine/sound/kc_sound_device.h"
#include "support/sound_fixtures.h"

namespace GAME_DATA_FIXTURES
{
KEL::KC_SOUND_DEVICE* fDevice()
{
    // The game service clears the engine's globals when it is built.
    KEL::KC_GAME::fGetGame();
    if (!kcGAME_SOUND_DEVICE)
    {
        kcGAME_SOUND_DEVICE = new KEL::KC_SOUND_DEVICE;
        kcGAME_SOUND_DEVICE->fOpen();
    }
    // A device that failed to open is kept, so later calls neither retry nor rebuild it and return
    // null again.
    return kcGAME_SOUND_DEVICE->fIsOpen() ? kcGAME_SOUND_DEVICE : nullptr;
}

const std::vector<uint8_t>& fToneBytes()
{
    static const std::vector<uint8_t> tone = []
    {
        SOUND_FIXTURES::TONE settings;
        settings.m_seconds = 30.0f;
        settings.m_rate = 8000;
        return SOUND_FIXTURES::fEncodeTone(settings);
    }();
    return tone;
}

KEL::KC_SOUND* fToneSound(bool streamed)
{
    const std::vector<uint8_t>& tone = fToneBytes();
    return fDevice()->fCreateSound(tone.data(), int32_t(tone.size()), streamed ? 4 : 2, streamed);
}
} // namespace GAME_DATA_FIXTURES
