// The game service's wiring of the sound device and the sound thread.
#include "engine/service/kc_game.h"

#include "engine/core/kc_lock_guard.h"
#include "engine/resources/kc_file_system.h"
#include "engine/resources/kc_resource_loader.h"
#include "engine/resources/ks_resource.h"
#include "engine/sound/kc_sound_device.h"

namespace KEL
{
namespace
{
// A streamed buffer lasts tens of milliseconds; a refill round every few
// milliseconds keeps every queue full without keeping a core busy.
constexpr int kcSOUND_THREAD_PAUSE_MS = 5;
// While nobody sees the window the game is muted or paused: a round every 20 ms
// still keeps every queue full (each holds far more than that) and wakes the
// machine a quarter as often.
constexpr int kcSOUND_THREAD_HIDDEN_PAUSE_MS = 20;

// The player learns of a sound refused in the loader's box (which the log
// shows too), once a session, as of any other resource that cannot be used;
// the error hook hears of it each time.
void fTellRefusedSound(const std::string& name, const std::string& why)
{
    KC_GAME::fTellUnusable(name, why);
    fSignalError("Cant decode sound " + name + ": " + why);
}
} // namespace

void KC_GAME::fCreateSoundDevice()
{
    kcGAME_SOUND_DEVICE = new KC_SOUND_DEVICE;
    // Not tested: a device without output leaves every sound unloaded and silent.
    kcGAME_SOUND_DEVICE->fOpen();
}

void KC_GAME::fStartSoundThread()
{
    if (m_sound_thread)
        return;
    m_sound_thread_stop = false;
    m_sound_thread = fCreateThread(&KC_GAME::fSoundThread, reinterpret_cast<intptr_t>(this));
}

void KC_GAME::fStopSoundThread()
{
    if (!m_sound_thread)
        return;
    {
        std::lock_guard<std::mutex> lock(m_sound_park_mutex);
        m_sound_thread_stop = true;
    }
    m_sound_park.notify_all();
    fJoinThread(m_sound_thread);
    // Joined: the thread has left the engine's thread list and nothing refers to its record.
    delete m_sound_thread->m_handle;
    delete m_sound_thread;
    m_sound_thread = nullptr;
}

void KC_GAME::fCloseSound()
{
    fStopSoundThread();
    if (kcGAME_SOUND_DEVICE)
        kcGAME_SOUND_DEVICE->fClose();
}

void KC_GAME::fSoundThread(intptr_t argument)
{
    KC_GAME* game = reinterpret_cast<KC_GAME*>(argument);
    while (!game->m_sound_thread_stop)
    {
        if (kcGAME_SOUND_DEVICE && kcGAME_SOUND_DEVICE->fIsPaused())
        {
            game->fParkSoundThread(); // a paused device plays nothing and needs no refill
            continue;
        }
        {
            KC_LOCK_GUARD lock(kcSOUND_LOCK);
            if (kcGAME_SOUND_DEVICE)
                kcGAME_SOUND_DEVICE->fUpdate();
        }
        fSleep(game->m_window_hidden ? kcSOUND_THREAD_HIDDEN_PAUSE_MS : kcSOUND_THREAD_PAUSE_MS);
    }
}

void KC_GAME::fParkSoundThread()
{
    std::unique_lock<std::mutex> lock(m_sound_park_mutex);
    m_sound_park.wait(
        lock,
        [this] { return m_sound_thread_stop || !kcGAME_SOUND_DEVICE || !kcGAME_SOUND_DEVICE->fIsPaused(); });
}

void KC_GAME::fFollowWindowWithSound()
{
    if (!kcGAME_SOUND_DEVICE)
        return;
    // Hidden and muted, the mixer would only work out silence; a sound made
    // audible while hidden wakes it again.
    const bool unheard = m_window_hidden && kcGAME_SOUND_DEVICE->fIsSilent();
    if (unheard != kcGAME_SOUND_DEVICE->fIsPaused())
        fSetSoundPaused(unheard);
}

void KC_GAME::fSetSoundPaused(bool paused)
{
    {
        std::lock_guard<std::mutex> lock(m_sound_park_mutex);
        if (paused)
            kcGAME_SOUND_DEVICE->fPause();
        else
            kcGAME_SOUND_DEVICE->fResume();
    }
    m_sound_park.notify_all();
}

KC_SOUND* KC_GAME::fCreateSound(const char* name, int bufferCount, bool streamed)
{
    if (!name || !kcGAME_RESOURCE_LOADER || !kcGAME_SOUND_DEVICE)
        return nullptr;
    KS_RESOURCE* record = kcGAME_RESOURCE_LOADER->fResolveName(name);
    // Only a record loaded as a byte buffer holds sound bytes; any other object
    // (or a record not loaded yet) would be decoded as garbage.
    if (!record || !record->fIsLoadedByteBuffer())
        return nullptr;
    KC_SOUND* sound =
        kcGAME_SOUND_DEVICE->fCreateSound(record->m_object, record->m_size, bufferCount, streamed);
    if (!sound)
        fTellRefusedSound(std::string(name), kcGAME_SOUND_DEVICE->fLastRefusal());
    return sound;
}
} // namespace KEL
