// Sounds and music decode as Ogg Vorbis, with the lengths their uses need, and the music loops.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vorbis/vorbisfile.h>

#include "engine/sound/kc_sound.h"
#include "engine/sound/kc_sound_device.h"
#include "game/data/sound_table.h"
#include "resource_tree.h"

using namespace RESOURCE_TREE;

namespace
{
// Read cursor over a whole file held in memory; vorbisfile reads and seeks through it with the
// callbacks below, so the string must outlive the OggVorbis_File.
struct MEMORY
{
    const std::string* bytes;
    size_t position;
};

// Copies at most size*count bytes from the cursor and advances it, returning whole items: with
// size 1, count 4096 and 100 bytes left it copies and returns 100, and at the end it returns 0,
// which vorbisfile takes as end of stream.
size_t fRead(void* out, size_t size, size_t count, void* source)
{
    MEMORY* memory = static_cast<MEMORY*>(source);
    size_t wanted = size * count;
    size_t left = memory->bytes->size() - memory->position;
    size_t n = std::min(wanted, left);
    std::memcpy(out, memory->bytes->data() + memory->position, n);
    memory->position += n;
    return size ? n / size : 0;
}

int fSeek(void* source, ogg_int64_t offset, int whence)
{
    MEMORY* memory = static_cast<MEMORY*>(source);
    // Any whence other than SEEK_SET or SEEK_CUR counts from the end.
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? memory->position : memory->bytes->size();
    // A target before the start or past the end is refused with -1 and the cursor stays where it
    // was.
    if (base + offset < 0 || base + offset > static_cast<ogg_int64_t>(memory->bytes->size()))
        return -1;
    memory->position = static_cast<size_t>(base + offset);
    return 0;
}

long fTell(void* source)
{
    return static_cast<long>(static_cast<MEMORY*>(source)->position);
}

// ok is set only when the stream decoded right to its end; samples are interleaved signed 16-bit
// values across all channels.
struct DECODED
{
    bool ok = false;
    int channels = 0;
    long rate = 0;
    std::vector<short> samples;
};

DECODED fDecode(const std::string& name)
{
    DECODED decoded;
    std::string bytes = fReadFile(fFilesOf("data/audio") + "/" + name);
    MEMORY memory{&bytes, 0};
    OggVorbis_File file;
    // No close callback, so ov_clear leaves the string to this function.
    ov_callbacks callbacks{fRead, fSeek, nullptr, fTell};
    if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0)
        return decoded;
    vorbis_info* info = ov_info(&file, -1);
    decoded.channels = info->channels;
    decoded.rate = info->rate;
    char buffer[8192];
    int section = 0;
    long got;
    // Requests little-endian (0), 2-byte (2), signed (1) samples; got counts bytes, so got/2
    // shorts are appended, and a negative got is an error that stops the loop.
    while ((got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section)) > 0)
    {
        const short* pcm = reinterpret_cast<const short*>(buffer);
        decoded.samples.insert(decoded.samples.end(), pcm, pcm + got / 2);
    }
    decoded.ok = got == 0;
    ov_clear(&file);
    return decoded;
}

double fSeconds(const DECODED& d)
{
    // Samples span every channel: 88200 stereo samples at 44100 Hz give 1 second.
    return double(d.samples.size()) / d.channels / d.rate;
}
} // namespace

TEST(Sounds, TheSixteenGameSoundsAreShortAndAudible)
{
    for (const char* name :
         {"button_click.ogg", "button_play_click.ogg", "button_level_click.ogg", "button_pack_click.ogg",
          "error.ogg", "trophie.ogg", "inc_multiplier.ogg", "bonus_ready.ogg", "use_bonus_shuffle.ogg",
          "tile_collapse.ogg", "tile_select.ogg", "level_normal.ogg", "level_good.ogg", "level_excellent.ogg",
          "pack_lock_broken.ogg", "money.ogg"})
    {
        DECODED sound = fDecode(name);
        ASSERT_TRUE(sound.ok) << name;
        EXPECT_GT(fSeconds(sound), 0.05) << name;
        EXPECT_LT(fSeconds(sound), 3.5) << name;
        int peak = 0;
        for (short s : sound.samples)
            peak = std::max(peak, std::abs(int(s)));
        // At least about a quarter of full scale; a peak reaching 32767, or 32768 from -32768,
        // counts as clipped.
        EXPECT_GT(peak, 8000) << name << " is audible";
        EXPECT_LT(peak, 32767) << name << " does not clip";
    }
}

// Each effect is decoded whole when the game starts: the bound on what that may take leaves
// room many times over above the longest of them, and every one loads and plays.
TEST(Sounds, EveryEffectLoadsWholeFarWithinTheBoundAndPlays)
{
    KEL::KC_SOUND_DEVICE device;
    // Without an output device the test is skipped, unless ALSOFT_DRIVERS is set and a device was
    // expected.
    if (device.fOpen() != 0 || !device.fIsOpen())
    {
        if (std::getenv("ALSOFT_DRIVERS"))
            FAIL() << "no OpenAL output although ALSOFT_DRIVERS is set";
        GTEST_SKIP() << "no OpenAL output";
    }
    int32_t longest = 0;
    for (const char* name : SOUND_TABLE::SOUND_FILES)
    {
        const std::string bytes = fReadFile(fFilesOf("data/audio") + "/" + name);
        std::unique_ptr<KEL::KC_SOUND> sound(device.fCreateSound(
            bytes.data(), static_cast<int32_t>(bytes.size()), SOUND_TABLE::SOUND_BUFFERS, false));
        ASSERT_NE(sound, nullptr) << name << ": " << device.fLastRefusal();
        EXPECT_TRUE(sound->fIsLoaded()) << name;
        // fPlay returning false is taken as success here, confirmed by the playing check that
        // follows.
        EXPECT_FALSE(sound->fPlay()) << name;
        EXPECT_TRUE(sound->fIsPlaying()) << name;
        sound->fStop();
        longest = std::max(longest, sound->m_buffer_size);
    }
    EXPECT_GT(longest, 0);
    // Widened to 64 bits before multiplying so a large buffer size cannot overflow; the bound must
    // hold 32 times the longest effect.
    EXPECT_LE(int64_t{longest} * 32, KEL::KC_SOUND::kcLARGEST_DECODED)
        << "bytes the longest effect takes decoded";
}

TEST(Sounds, MusicTracksAreLoopsThatJoinWithoutAClick)
{
    for (const char* name : {"track01.ogg", "track02.ogg", "track03.ogg", "track04.ogg"})
    {
        DECODED track = fDecode(name);
        ASSERT_TRUE(track.ok) << name;
        EXPECT_GE(fSeconds(track), 20.0) << name;
        EXPECT_LE(fSeconds(track), 45.0) << name;
        // The last frame runs on into the first: the step across the seam is as small as a step inside.
        int channels = track.channels;
        // Only the first channel of each frame is compared below.
        size_t frames = track.samples.size() / channels;
        int largestStep = 0;
        for (size_t i = 1; i < frames; ++i)
            largestStep = std::max(largestStep,
                                   std::abs(track.samples[i * channels] - track.samples[(i - 1) * channels]));
        // Step from the last frame back to the first, as heard when the loop restarts; it must be
        // no larger than any step inside the track and under 3000.
        int seam = std::abs(track.samples[0] - track.samples[(frames - 1) * channels]);
        EXPECT_LE(seam, largestStep) << name;
        EXPECT_LT(seam, 3000) << name;
    }
}
