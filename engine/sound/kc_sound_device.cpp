#include "engine/sound/kc_sound_device.h"

#include <AL/alext.h>
#include <algorithm>
#include <alsa/asoundlib.h>
#include <cstdio>
#include <cstdlib>

#include "engine/core/kc_lock_guard.h"
#include "engine/core/kc_result.h"
#include "engine/sound/kc_sound.h"

KEL::KC_SOUND_DEVICE* kcSOUND_DEVICE = nullptr;

namespace KEL
{
namespace
{
void fIgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card, ALSA's configuration and OpenAL Soft each print their
// failures (nine lines before the title); the device says it once instead. A
// user who sets ALSOFT_LOGLEVEL above 0 asks for the sound libraries' messages,
// and gets ALSA's too. OpenAL Soft reads its level at its first call, so this
// runs before the device is opened.
void fQuietenSoundLibraries()
{
    const char* level = std::getenv("ALSOFT_LOGLEVEL");
    if (!level)
        setenv("ALSOFT_LOGLEVEL", "0", 0);
    // The ALSA library that OpenAL Soft loads is this one: the handler holds for it too.
    if (!level || std::atoi(level) <= 0)
        snd_lib_error_set_handler(&fIgnoreAlsaError);
}

void fSayThereIsNoSound()
{
    static bool said = false;
    if (said)
        return;
    said = true;
    std::fprintf(stderr, "no sound device: the game plays without sound\n");
}
} // namespace

KC_SOUND_DEVICE::KC_SOUND_DEVICE()
{
    kcSOUND_DEVICE = this;
}

KC_SOUND_DEVICE::~KC_SOUND_DEVICE()
{
    fClose();
    if (kcSOUND_DEVICE == this)
        kcSOUND_DEVICE = nullptr;
}

void KC_SOUND_DEVICE::fClose()
{
    {
        KC_LOCK_GUARD lock(kcSOUND_LOCK);
        // Sources and buffers must go while their context is still current.
        for (KC_SOUND* sound : m_sounds)
            sound->fUnload();
    }
    if (m_context)
    {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
        m_context = nullptr;
    }
    if (m_device)
    {
        alcCloseDevice(m_device);
        m_device = nullptr;
    }
    m_paused = false;
}

int KC_SOUND_DEVICE::fOpen()
{
    if (m_context)
        return ALC_NO_ERROR;
    fQuietenSoundLibraries();
    m_device = alcOpenDevice(nullptr);
    if (!m_device)
    {
        fSayThereIsNoSound();
        return KC_RESULT_FAIL;
    }
    m_context = alcCreateContext(m_device, nullptr);
    m_error = alcGetError(m_device);
    if (!m_context)
    {
        alcCloseDevice(m_device);
        m_device = nullptr;
        fSayThereIsNoSound();
        return m_error != ALC_NO_ERROR ? m_error : KC_RESULT_FAIL;
    }
    alcMakeContextCurrent(m_context);

    m_listener.m_position[0] = m_listener.m_position[1] = m_listener.m_position[2] = 1.0f;
    std::fill(m_listener.m_velocity, m_listener.m_velocity + 3, 0.0f);
    m_listener.m_at[0] = 1.0f;
    m_listener.m_at[1] = 1.0f;
    m_listener.m_at[2] = 2.0f;
    float orientation[6] = {m_listener.m_at[0], m_listener.m_at[1], m_listener.m_at[2],
                            m_listener.m_up[0], m_listener.m_up[1], m_listener.m_up[2]};
    alListenerfv(AL_POSITION, m_listener.m_position);
    alListenerfv(AL_VELOCITY, m_listener.m_velocity);
    alListenerfv(AL_ORIENTATION, orientation);
    alGetError();

    m_error = alcGetError(m_device);
    return m_error;
}

KC_SOUND* KC_SOUND_DEVICE::fCreateSound(const void* data, int32_t size, int bufferCount, bool streamed)
{
    KC_SOUND* sound = new KC_SOUND;
    const bool refused = sound->fLoad(data, size, bufferCount, streamed) == KC_RESULT_BAD_DATA;
    m_last_refusal = sound->fRefusal();
    if (refused)
    {
        delete sound;
        return nullptr;
    }
    // Held so that a refill round never walks the list while it grows.
    KC_LOCK_GUARD lock(kcSOUND_LOCK);
    m_sounds.push_back(sound);
    return sound;
}

int KC_SOUND_DEVICE::fUpdate()
{
    if (!m_device)
        return 0;
    KC_LOCK_GUARD lock(kcSOUND_LOCK);
    for (KC_SOUND* sound : m_sounds)
        sound->fUpdate();
    return 1;
}

int KC_SOUND_DEVICE::fRemoveSound(KC_SOUND* sound)
{
    KC_LOCK_GUARD lock(kcSOUND_LOCK);
    auto found = std::find(m_sounds.begin(), m_sounds.end(), sound);
    if (found == m_sounds.end())
        return KC_RESULT_FAIL;
    m_sounds.erase(found);
    return KC_RESULT_OK;
}

void KC_SOUND_DEVICE::fApplyListenerPosition()
{
    if (!m_context)
        return;
    alListenerfv(AL_POSITION, m_listener.m_position);
    alGetError();
}

bool KC_SOUND_DEVICE::fPause()
{
    if (m_paused)
        return true;
    if (!m_device || !alcIsExtensionPresent(m_device, "ALC_SOFT_pause_device"))
        return false;
    auto pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(m_device, "alcDevicePauseSOFT"));
    if (!pause)
        return false;
    alcGetError(m_device); // an earlier call's error must not read as this one's
    pause(m_device);
    m_paused = alcGetError(m_device) == ALC_NO_ERROR;
    return m_paused;
}

void KC_SOUND_DEVICE::fResume()
{
    if (!m_paused)
        return;
    auto resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(m_device, "alcDeviceResumeSOFT"));
    if (resume)
        resume(m_device);
    alcGetError(m_device);
    m_paused = false;
}

bool KC_SOUND_DEVICE::fIsSilent() const
{
    KC_LOCK_GUARD lock(kcSOUND_LOCK);
    return std::none_of(m_sounds.begin(), m_sounds.end(),
                        [](const KC_SOUND* sound)
                        { return sound->fIsPlaying() && sound->fGetVolume() > 0.0f; });
}

ALCenum KC_SOUND_DEVICE::fGetError()
{
    return alcGetError(kcSOUND_DEVICE ? kcSOUND_DEVICE->m_device : nullptr);
}
} // namespace KEL
