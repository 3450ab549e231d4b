#include "engine/sound/kc_sound.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/kc_assert.h"
#include "engine/core/kc_lock_guard.h"
#include "engine/core/kc_result.h"
#include "engine/sound/kc_sound_device.h"

namespace KEL
{
static_assert(KC_SOUND::kcLARGEST_DECODED <= std::numeric_limits<int32_t>::max(),
              "a sound's one buffer is sized in 32 bits");

namespace
{
// Every sound operation holds engine lock 1 (the sound thread refills under it);
// the lock is re-entrant, so an operation may call another one.

// OpenAL errors are not acted upon; reading them keeps one call's error from
// being blamed on the next.
void fDiscardAlError()
{
    alGetError();
}

// vorbisfile reads the sound's block of memory through these four functions.
size_t fMemoryRead(void* destination, size_t size, size_t count, void* source)
{
    KC_MEMORY_SOURCE* memory = static_cast<KC_MEMORY_SOURCE*>(source);
    int64_t wanted = static_cast<int64_t>(size) * static_cast<int64_t>(count);
    int64_t left = std::max<int64_t>(0, static_cast<int64_t>(memory->m_size) - memory->m_position);
    int64_t n = std::min(wanted, left);
    if (n <= 0)
        return 0;
    std::memcpy(destination, memory->m_data + memory->m_position, static_cast<size_t>(n));
    memory->m_position += static_cast<int32_t>(n);
    return static_cast<size_t>(n);
}

int fMemorySeek(void* source, ogg_int64_t offset, int whence)
{
    KC_MEMORY_SOURCE* memory = static_cast<KC_MEMORY_SOURCE*>(source);
    int64_t position = 0;
    switch (whence)
    {
    case SEEK_SET:
        position = offset;
        break;
    case SEEK_CUR:
        position = memory->m_position + offset;
        break;
    case SEEK_END:
        position = memory->m_size + offset;
        break;
    default:
        return -1;
    }
    if (position < 0 || position > std::numeric_limits<int32_t>::max())
        return -1;
    memory->m_position = static_cast<int32_t>(position);
    return 0;
}

int fMemoryClose(void*)
{
    return 0;
}

long fMemoryTell(void* source)
{
    return static_cast<KC_MEMORY_SOURCE*>(source)->m_position;
}

const ov_callbacks kcMEMORY_CALLBACKS = {fMemoryRead, fMemorySeek, fMemoryClose, fMemoryTell};
} // namespace

KC_SOUND::~KC_SOUND()
{
    // Under the lock, so that the sound thread's refill round never meets it half gone.
    KC_LOCK_GUARD lock(kcSOUND_LOCK);
    if (kcSOUND_DEVICE)
        kcSOUND_DEVICE->fRemoveSound(this);
    fUnload();
}

int KC_SOUND::fLoad(const void* data, int32_t size, int bufferCount, bool streamed)
{
    KC_LOCK_GUARD lock(kcSOUND_LOCK);
    fUnload();
    m_refusal.clear();
    ALCcontext* context = alcGetCurrentContext();
    if (!context)
        return KC_RESULT_FINISHED;
    m_buffer_count = std::max(1, bufferCount);
    m_streamed = streamed;
    m_memory = {static_cast<const uint8_t*>(data), data ? std::max(0, size) : 0, 0};
    if (!fOpenDecoder())
        return fRefuse("the data is not an Ogg Vorbis sound, or its headers are damaged");
    // Only mono and stereo have an OpenAL format here; more channels cannot be played.
    int channels = ov_info(_vorbis_file, -1)->channels;
    if (channels != 1 && channels != 2)
        return fRefuse("the sound has " + std::to_string(channels) +
                       " channels, and only mono and stereo sounds can be played");
    m_comment = ov_comment(_vorbis_file, -1);
    m_info = ov_info(_vorbis_file, -1);
    m_format = m_info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    m_rate = static_cast<int32_t>(m_info->rate);

    if (streamed)
        m_buffer_size = kcSTREAM_BUFFER_SIZE;
    else if (fSizeWholeBuffer() != KC_RESULT_OK)
        return KC_RESULT_BAD_DATA;
    m_pcm = new uint8_t[std::max(1, m_buffer_size)];

    m_context = context; // from here on a failure unloads what was made
    // OpenAL makes a limited number of sources: past it there is no source to play.
    fDiscardAlError();
    alGenSources(1, &m_source);
    if (alGetError() != AL_NO_ERROR || !fCreateBuffers())
    {
        fUnload();
        return KC_RESULT_FAIL;
    }
    if (streamed)
    {
        alSourcei(m_source, AL_LOOPING, AL_FALSE);
        fPrimeQueue();
    }
    else if (fFillBuffer(m_buffer) < 0)
    {
        fUnload();
        return fRefuse("the sound's data is damaged after its headers");
    }
    else
    {
        alSourcei(m_source, AL_BUFFER, static_cast<ALint>(m_buffer));
    }
    fDiscardAlError();

    fSetPosition(0.0f, 0.0f, 0.0f);
    m_playing = false;
    return KC_RESULT_OK;
}

int KC_SOUND::fSizeWholeBuffer()
{
    // The whole sound fits one buffer: four bytes per sample covers stereo.
    // The length is the stream's own claim, checked before anything is made
    // for it; a claim too large to count in bytes is no length at all.
    const ogg_int64_t samples = ov_pcm_total(_vorbis_file, -1);
    if (samples < 0 || samples > std::numeric_limits<int64_t>::max() / 4)
        return fRefuse("the length of the sound cannot be read");
    const int64_t bytes = samples * 4;
    if (bytes > kcLARGEST_DECODED)
        return fRefuse("the sound would take " + std::to_string(bytes) + " bytes decoded, more than the " +
                       std::to_string(kcLARGEST_DECODED) + " a sound decoded whole may take");
    m_buffer_size = static_cast<int32_t>(bytes);
    m_buffer_count = 1;
    return KC_RESULT_OK;
}

int KC_SOUND::fRefuse(std::string why)
{
    fCloseDecoder();
    m_refusal = std::move(why);
    return KC_RESULT_BAD_DATA;
}

bool KC_SOUND::fOpenDecoder()
{
    _vorbis_file = new OggVorbis_File;
    if (ov_open_callbacks(&m_memory, _vorbis_file, nullptr, 0, kcMEMORY_CALLBACKS) < 0)
    {
        // A failed open leaves nothing to clear.
        delete _vorbis_file;
        _vorbis_file = nullptr;
        return false;
    }
    if (!ov_info(_vorbis_file, -1))
    {
        fCloseDecoder();
        return false;
    }
    return true;
}

void KC_SOUND::fCloseDecoder()
{
    if (_vorbis_file)
    {
        ov_clear(_vorbis_file);
        delete _vorbis_file;
        _vorbis_file = nullptr;
    }
    m_comment = nullptr;
    m_info = nullptr;
}

bool KC_SOUND::fCreateBuffers()
{
    for (int i = 0; i < m_buffer_count; ++i)
    {
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR)
            return false;
        m_buffer = buffer;
        m_buffers.push_back(buffer);
    }
    return true;
}

void KC_SOUND::fUnload()
{
    KC_LOCK_GUARD lock(kcSOUND_LOCK);
    // The source and buffers belong to the context they were made in; with
    // another context current they can only be forgotten.
    bool ownContextCurrent = m_context && alcGetCurrentContext() == m_context;
    if (ownContextCurrent && m_source)
    {
        alSourceStop(m_source);
        alSourcei(m_source, AL_BUFFER, 0);
        alDeleteSources(1, &m_source);
        if (!m_buffers.empty())
            alDeleteBuffers(static_cast<ALsizei>(m_buffers.size()), m_buffers.data());
        fDiscardAlError();
    }
    m_source = 0;
    m_buffer = 0;
    m_buffers.clear();
    fCloseDecoder();
    delete[] m_pcm;
    m_pcm = nullptr;
    m_context = nullptr;
    m_playing = false;
    m_stream_ended = false;
}

long KC_SOUND::fFillBuffer(ALuint buffer)
{
    if (!_vorbis_file || !m_pcm)
        return OV_EFAULT;
    int32_t total = 0;
    while (total < m_buffer_size)
    {
        int bitstream = 0;
        long n = ov_read(_vorbis_file, reinterpret_cast<char*>(m_pcm) + total, m_buffer_size - total, 0, 2, 1,
                         &bitstream);
        if (n == OV_HOLE)
            continue; // a gap in the data: carry on with what follows it
        if (n == 0)
            break;
        if (n < 0)
            return n;
        total += static_cast<int32_t>(n);
    }
    alBufferData(buffer, m_format, m_pcm, total, m_rate);
    fDiscardAlError();
    return total;
}

void KC_SOUND::fPrimeQueue()
{
    alSourceStop(m_source);
    alSourcei(m_source, AL_BUFFER, 0); // a stopped source lets go of its whole queue
    fDiscardAlError();
    m_stream_ended = false;
    for (ALuint buffer : m_buffers)
    {
        long n = fFillBuffer(buffer);
        if (n <= 0)
        {
            // The end of the data, or a decoder error: the stream has given all it can.
            m_stream_ended = true;
            break;
        }
        alSourceQueueBuffers(m_source, 1, &buffer);
        fDiscardAlError();
    }
}

bool KC_SOUND::fPlay()
{
    KC_LOCK_GUARD lock(kcSOUND_LOCK);
    if (!fIsLoaded())
        return false;
    if (m_playing)
        return true;
    m_playing = true;
    alSourcePlay(m_source);
    fDiscardAlError();
    return false;
}

void KC_SOUND::fStop()
{
    KC_LOCK_GUARD lock(kcSOUND_LOCK);
    if (!fIsLoaded())
        return;
    alSourceStop(m_source);
    fDiscardAlError();
    m_playing = false;
}

void KC_SOUND::fRewind()
{
    KC_LOCK_GUARD lock(kcSOUND_LOCK);
    if (!fIsLoaded())
        return;
    KC_ASSERT(_vorbis_file);
    ov_pcm_seek(_vorbis_file, 0);
    alSourceStop(m_source);
    fDiscardAlError();
    m_playing = false;
    // The queue still holds what was decoded before: start it afresh from sample 0.
    if (m_streamed)
        fPrimeQueue();
}

void KC_SOUND::fSeek(int32_t sample)
{
    KC_LOCK_GUARD lock(kcSOUND_LOCK);
    if (!fIsLoaded())
        return;
    alSourceStop(m_source);
    ov_pcm_seek(_vorbis_file, static_cast<ogg_int64_t>(sample));
    if (m_streamed)
        fPrimeQueue();
    else
        alSourcei(m_source, AL_SAMPLE_OFFSET, std::max(0, sample));
    alSourcePlay(m_source);
    fDiscardAlError();
    // The source plays from here on, so the sound is playing (and a stream gets refilled).
    m_playing = true;
}

void KC_SOUND::fReplay()
{
    // Rewinding stops the source and puts it back at its first sample, which is
    // where a seek to 0 would have put it; playing then starts from there.
    KC_LOCK_GUARD lock(kcSOUND_LOCK);
    fRewind();
    fPlay();
}

void KC_SOUND::fSetPosition(float x, float y, float z)
{
    KC_LOCK_GUARD lock(kcSOUND_LOCK);
    if (!fIsLoaded())
        return;
    m_position[0] = x;
    m_position[1] = y;
    m_position[2] = z;
    alSourcefv(m_source, AL_POSITION, m_position);
    fDiscardAlError();
}

void KC_SOUND::fSetVolume(float gain)
{
    m_gain = gain;
    if (!fIsLoaded())
        return;
    alSourcef(m_source, AL_GAIN, gain);
    fDiscardAlError();
}

ALint KC_SOUND::fSourceInt(ALenum parameter) const
{
    ALint value = 0;
    alGetSourcei(m_source, parameter, &value);
    fDiscardAlError();
    return value;
}

void KC_SOUND::fUpdate()
{
    KC_LOCK_GUARD lock(kcSOUND_LOCK);
    if (!fIsLoaded() || !m_playing)
        return;
    if (m_streamed)
        fRefillStream();
    else if (fSourceInt(AL_SOURCE_STATE) == AL_STOPPED)
        m_playing = false; // a static sound that has played to its end is no longer playing
}

void KC_SOUND::fRefillStream()
{
    // The state is read before the processed count: a source that has run dry
    // has processed everything queued, so nothing that already played stays in
    // the queue to be heard twice when it starts again.
    bool ranDry = fSourceInt(AL_SOURCE_STATE) != AL_PLAYING;
    ALint processed = fSourceInt(AL_BUFFERS_PROCESSED);
    for (ALint i = 0; i < processed; ++i)
    {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        fDiscardAlError();
        if (m_stream_ended)
            continue;
        long n = fFillBuffer(buffer);
        if (n > 0)
        {
            alSourceQueueBuffers(m_source, 1, &buffer);
            fDiscardAlError();
        }
        else
        {
            // The end of the data or a decoder error: what is queued still plays out.
            m_stream_ended = true;
        }
    }
    if (m_stream_ended && fSourceInt(AL_BUFFERS_QUEUED) == 0)
    {
        fFinishStream();
        return;
    }
    // The queue ran dry before it was refilled: start it again.
    if (ranDry)
    {
        alSourcePlay(m_source);
        fDiscardAlError();
    }
}

void KC_SOUND::fFinishStream()
{
    // Played to its last sample: stopped, and ready to play again from the start.
    m_playing = false;
    ov_pcm_seek(_vorbis_file, 0);
    fPrimeQueue();
}
} // namespace KEL
