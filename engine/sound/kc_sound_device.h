#pragma once
// The OpenAL output: the default device with one current context, the
// listener, and the list of sounds made through it, which the sound thread
// refills under engine lock 1.
#include <AL/al.h>
#include <AL/alc.h>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace KEL
{
class KC_SOUND;

struct KC_LISTENER
{
    float m_position[3] = {0.0f, 0.0f, 1.0f};
    float m_velocity[3] = {0.0f, 0.0f, 0.0f};
    float m_at[3] = {0.0f, 0.0f, 0.0f};
    float m_up[3] = {0.0f, -1.0f, 0.0f};
};

class KC_SOUND_DEVICE
{
  public:
    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
    KC_LISTENER m_listener;
    ALCenum m_error = ALC_NO_ERROR;
    std::vector<KC_SOUND*> m_sounds; // in creation order

    KC_SOUND_DEVICE();
    KC_SOUND_DEVICE(const KC_SOUND_DEVICE&) = delete;
    KC_SOUND_DEVICE& operator=(const KC_SOUND_DEVICE&) = delete;
    // Closes the device. The listed sounds are not destroyed: they are left unloaded.
    ~KC_SOUND_DEVICE();
    // The same, keeping the object: afterwards it acts as a device without output.
    void fClose();

    // Opens the default output and sets the listener: 0 when all went well, the
    // context's error code otherwise, -1 when there is no output device. Without
    // output it says so once on stderr, and keeps the sound libraries' own
    // messages about it quiet.
    int fOpen();
    // A sound over the Ogg Vorbis block (which must outlive it), listed and returned;
    // null when the sound refuses the data (KC_SOUND::fLoad's -112). Without a
    // context the sound stays unloaded.
    KC_SOUND* fCreateSound(const void* data, int32_t size, int bufferCount, bool streamed);
    // Why the last fCreateSound gave null, in words for a message; empty after one that gave a sound.
    const std::string& fLastRefusal() const { return m_last_refusal; }
    // Refills every streamed sound; 0 without a device, 1 otherwise.
    int fUpdate();
    // 1 removed from the list (not destroyed); -1 not listed.
    int fRemoveSound(KC_SOUND* sound);
    void fApplyListenerPosition();

    // Stops the mixing of a device nobody hears (OpenAL Soft's device pause):
    // every source keeps its place and goes on from there on fResume. False
    // when the device cannot pause (no device, or no such extension).
    bool fPause();
    void fResume();
    bool fIsPaused() const { return m_paused; }
    // True when nothing listed can be heard: every sound is stopped or plays at gain 0.
    bool fIsSilent() const;
    static ALCenum fGetError();

    bool fIsOpen() const { return m_context != nullptr; }

  private:
    // Read by the sound thread, which rests while the device is paused.
    std::atomic<bool> m_paused{false};
    std::string m_last_refusal;
};
} // namespace KEL

// The most recently constructed sound device.
extern KEL::KC_SOUND_DEVICE* kcSOUND_DEVICE;
