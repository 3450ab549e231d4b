#pragma once
// One Ogg Vorbis sound decoded from a block of memory into one OpenAL source.
// A static sound is decoded whole into one buffer when it loads; a streamed
// sound keeps a small queue of buffers that the sound thread refills while it
// plays. Everything that touches the decoder, the buffers or the source runs
// under engine lock 1, on whichever thread calls; fSetVolume and fIsPlaying
// do not take it.
#include <AL/al.h>
#include <AL/alc.h>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>
#include <vorbis/vorbisfile.h>

namespace KEL
{
// The Ogg Vorbis block a sound decodes from. Not owned: it must outlive the sound.
struct KC_MEMORY_SOURCE
{
    const uint8_t* m_data = nullptr;
    int32_t m_size = 0;
    int32_t m_position = 0;
};

class KC_SOUND
{
  public:
    static constexpr int32_t kcSTREAM_BUFFER_SIZE = 10024;
    // The most bytes a sound decoded whole may take (four per sample, as its
    // buffer is made). The game's longest effect takes 455 KiB; this holds
    // 95 s of 44.1 kHz sound, some 36 times that, while a small file of hours
    // of silence, which would take gigabytes, is refused before its buffer
    // is made. Even every effect at the bound would take 256 MiB. Streamed
    // sounds keep only their small buffers and are not bounded.
    static constexpr int64_t kcLARGEST_DECODED = 16 << 20;

    int32_t m_buffer_size = kcSTREAM_BUFFER_SIZE; // bytes decoded per buffer
    OggVorbis_File* _vorbis_file = nullptr;
    int32_t m_buffer_count = 1;
    uint8_t* m_pcm = nullptr; // decode buffer of m_buffer_size bytes
    vorbis_comment* m_comment = nullptr;
    vorbis_info* m_info = nullptr;
    KC_MEMORY_SOURCE m_memory;
    ALenum m_format = AL_FORMAT_MONO16;
    ALuint m_source = 0;
    ALuint m_buffer = 0; // the most recently generated buffer
    int32_t m_rate = 0;
    float m_position[3] = {0.0f, 0.0f, 0.0f};
    bool m_streamed = false;
    std::atomic<bool> m_playing{false}; // started and not stopped; read by fIsPlaying without the lock
    ALCcontext* m_context = nullptr;    // the context it was loaded in; null = not loaded

    KC_SOUND() = default;
    KC_SOUND(const KC_SOUND&) = delete;
    KC_SOUND& operator=(const KC_SOUND&) = delete;
    // Also leaves the current sound device's list.
    ~KC_SOUND();

    // 1 loaded; -113 no current OpenAL context; -112 the data is not mono or stereo Ogg Vorbis,
    // or, decoded whole, would take more than kcLARGEST_DECODED bytes (fRefusal says which);
    // -1 OpenAL could make no source or buffer for it (left unloaded).
    int fLoad(const void* data, int32_t size, int bufferCount, bool streamed);
    // Why the last fLoad answered -112, in words for a message; empty after any other answer.
    const std::string& fRefusal() const { return m_refusal; }
    // Whether it was already playing; an unloaded sound answers false and plays nothing.
    bool fPlay();
    void fStop();
    // Back to the first sample, stopped.
    void fRewind();
    // Plays on from the given sample, started if it was not playing.
    void fSeek(int32_t sample);
    // Starts again from the beginning, playing or not.
    void fReplay();
    void fSetPosition(float x, float y, float z);
    void fSetVolume(float gain);
    // The gain last set (1 until then), loaded or not.
    float fGetVolume() const { return m_gain; }
    bool fIsPlaying() const { return m_playing; }
    // Called by the sound thread with lock 1 held: refills a playing stream and
    // notices when a sound has played to its end.
    void fUpdate();
    // Decodes up to m_buffer_size bytes into m_pcm and uploads them into the buffer:
    // the bytes decoded (0 at the end of the data), or a negative decoder error.
    long fFillBuffer(ALuint buffer);
    // Gives the source and buffers back to OpenAL and leaves the sound unloaded.
    // The device calls it before its context goes away.
    void fUnload();

    bool fIsLoaded() const { return m_context != nullptr; }

  private:
    std::vector<ALuint> m_buffers; // every buffer of the sound, in creation order
    bool m_stream_ended = false;   // the decoder has given its last bytes to the queue
    std::atomic<float> m_gain{1.0f};
    std::string m_refusal;

    // Closes the decoder and keeps the reason: -112.
    int fRefuse(std::string why);
    // Static: sizes the one buffer to the whole sound, or refuses the sound.
    int fSizeWholeBuffer();
    bool fOpenDecoder();
    void fCloseDecoder();
    // False when OpenAL refused a buffer; those made so far stay in m_buffers.
    bool fCreateBuffers();
    // Streamed: fills every buffer from the decoder's position and queues them in order.
    void fPrimeQueue();
    void fRefillStream();
    void fFinishStream();
    ALint fSourceInt(ALenum parameter) const;
};
} // namespace KEL
