// Sounds played through OpenAL Soft's wave-file output and checked in the
// written audio. The wave output writes in real time, so every test waits for
// its sounds to be heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/kc_lock.h"
#include "engine/core/kc_result.h"
#include "engine/sound/kc_sound.h"
#include "engine/sound/kc_sound_device.h"
#include "support/sound_fixtures.h"
#include "support/test_support.h"

using namespace KEL;
using namespace SOUND_FIXTURES;

namespace
{
using CLOCK = std::chrono::steady_clock;

constexpr float kcAUDIBLE = 0.01f;
constexpr int kcOUTPUT_RATE = 44100;

double fSeconds(size_t frames)
{
    return static_cast<double>(frames) / kcOUTPUT_RATE;
}

void fWait(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

class SOUND_OUTPUT_TEST : public testing::Test
{
  protected:
    KC_SOUND_DEVICE* m_device = nullptr;
    std::vector<std::vector<uint8_t>> m_data; // every block must outlive its sound
    std::vector<KC_SOUND*> m_created;

    void SetUp() override
    {
        fWaveOutputPath();
        m_device = new KC_SOUND_DEVICE;
        ASSERT_EQ(m_device->fOpen(), 0);
    }

    void TearDown() override { fCloseDevice(); }

    void fCloseDevice()
    {
        delete m_device; // closing the device completes the wave file
        m_device = nullptr;
        for (KC_SOUND* sound : m_created)
            delete sound;
        m_created.clear();
    }

    KC_SOUND* fCreate(const TONE& tone, bool streamed, int buffers = 2)
    {
        m_data.push_back(fEncodeTone(tone));
        return fCreate(m_data.back(), streamed, buffers);
    }

    KC_SOUND* fCreate(const std::vector<uint8_t>& data, bool streamed, int buffers = 2)
    {
        KC_SOUND* sound =
            m_device->fCreateSound(data.data(), static_cast<int32_t>(data.size()), buffers, streamed);
        if (sound)
            m_created.push_back(sound);
        return sound;
    }

    // Runs the refill as the sound thread does until done() or the time is up; true when done.
    bool fRefillUntil(const std::function<bool()>& done, int milliseconds)
    {
        auto end = CLOCK::now() + std::chrono::milliseconds(milliseconds);
        while (CLOCK::now() < end)
        {
            fLock(kcSOUND_LOCK);
            m_device->fUpdate();
            fUnlock(kcSOUND_LOCK);
            if (done())
                return true;
            fWait(5);
        }
        return false;
    }

    RECORDING fRecording()
    {
        fCloseDevice();
        RECORDING recording;
        EXPECT_TRUE(fReadWave(fWaveOutputPath(), recording));
        EXPECT_EQ(recording.m_rate, kcOUTPUT_RATE);
        return recording;
    }
};

struct STATIC_CASE
{
    int m_channels;
    ALenum m_format;
};

void PrintTo(const STATIC_CASE& c, std::ostream* out)
{
    *out << c.m_channels << " channel(s)";
}

class STATIC_SOUND_TEST : public SOUND_OUTPUT_TEST, public testing::WithParamInterface<STATIC_CASE>
{
};

TEST_P(STATIC_SOUND_TEST, PlaysTheWholeToneOnceAtItsLength)
{
    TONE tone;
    tone.m_channels = GetParam().m_channels;
    tone.m_seconds = 0.4f;
    KC_SOUND* sound = fCreate(tone, false, 5);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->m_format, GetParam().m_format);
    EXPECT_EQ(sound->m_rate, tone.m_rate);
    EXPECT_EQ(sound->m_buffer_count, 1); // a static sound keeps one buffer whatever it was asked
    EXPECT_EQ(sound->m_buffer_size, static_cast<int32_t>(ov_pcm_total(sound->_vorbis_file, -1) * 4));

    EXPECT_FALSE(sound->fPlay());
    // The mixer runs on its own thread and may lag: the recording is complete once the source has stopped.
    ASSERT_TRUE(fRefillUntil([&] { return !sound->fIsPlaying(); }, 3000));
    fWait(100);
    RECORDING recording = fRecording();
    EXPECT_NEAR(fSeconds(recording.fAudibleFrames(kcAUDIBLE)), tone.m_seconds, 0.02);
    EXPECT_EQ(recording.fBurstStarts(0.02, 441, 4410).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Channels, STATIC_SOUND_TEST,
                         testing::Values(STATIC_CASE{1, AL_FORMAT_MONO16},
                                         STATIC_CASE{2, AL_FORMAT_STEREO16}));

TEST_F(SOUND_OUTPUT_TEST, StereoLevelMatchesTheSourceAndFollowsTheVolume)
{
    // A stereo source is not placed in space: its channels reach the output at their own level.
    TONE tone = fStereoTone(0.6f);
    KC_SOUND* loud = fCreate(tone, false);
    KC_SOUND* soft = fCreate(tone, false);
    ASSERT_TRUE(loud && soft);
    soft->fSetVolume(0.5f);
    loud->fPlay();
    fWait(800);
    soft->fPlay();
    fWait(800);
    RECORDING recording = fRecording();

    std::vector<size_t> bursts = recording.fBurstStarts(0.02, 441, 4410);
    ASSERT_EQ(bursts.size(), 2u);
    const double sourceRms = tone.m_amplitude / std::sqrt(2.0);
    for (int channel = 0; channel < 2; ++channel)
    {
        EXPECT_NEAR(recording.fRms(channel, bursts[0] + 4410, 17640), sourceRms, 0.05 * sourceRms);
        EXPECT_NEAR(recording.fRms(channel, bursts[1] + 4410, 17640), 0.5 * sourceRms, 0.05 * sourceRms);
    }
}

TEST_F(SOUND_OUTPUT_TEST, StreamedSoundPlaysToItsLastSampleAndStopsByItself)
{
    TONE tone = fStereoTone(1.0f);
    // Eight buffers hold almost half a second: enough that a busy machine never lets the queue
    // run dry, and a stop at the decoder's end would lose all of it.
    KC_SOUND* sound = fCreate(tone, true, 8);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->m_buffer_size, 10024);
    EXPECT_EQ(sound->m_buffer_count, 8);

    auto started = CLOCK::now();
    EXPECT_FALSE(sound->fPlay());
    ASSERT_TRUE(fRefillUntil([&] { return !sound->fIsPlaying(); }, 3000));
    double heard = std::chrono::duration<double>(CLOCK::now() - started).count();
    EXPECT_GE(heard, tone.m_seconds - 0.05); // not cut short when the decoder reached the end

    // Played again after its end, it starts from the beginning and again plays whole.
    fWait(300);
    EXPECT_FALSE(sound->fPlay());
    ASSERT_TRUE(fRefillUntil([&] { return !sound->fIsPlaying(); }, 3000));
    fWait(100);

    RECORDING recording = fRecording();
    std::vector<size_t> bursts = recording.fBurstStarts(0.02, 441, 4410);
    ASSERT_EQ(bursts.size(), 2u);
    for (size_t burst : bursts)
    {
        RECORDING play = recording.fSlice(burst, bursts[1] - bursts[0]);
        EXPECT_NEAR(fSeconds(play.fAudibleFrames(kcAUDIBLE)), tone.m_seconds, 0.02);
        // Every refill came in time: no stretch of silence inside the play.
        EXPECT_EQ(play.fBurstStarts(0.02, 441, 441).size(), 1u);
    }
}

TEST_F(SOUND_OUTPUT_TEST, ReplayRestartsAStreamFromItsBeginning)
{
    // Loud for 0.2 s, then quiet: every start of the sound is one loud burst.
    TONE tone = fStereoTone(0.6f);
    tone.m_quiet_after = 0.2f;
    KC_SOUND* sound = fCreate(tone, true, 4);
    ASSERT_NE(sound, nullptr);

    sound->fPlay();
    ASSERT_FALSE(fRefillUntil([] { return false; }, 350));
    sound->fReplay();
    EXPECT_TRUE(sound->fIsPlaying());
    ASSERT_TRUE(fRefillUntil([&] { return !sound->fIsPlaying(); }, 3000));
    fWait(100);

    // OpenAL mixes on its own thread, so only the recording tells what was heard.
    RECORDING recording = fRecording();
    std::vector<size_t> bursts = recording.fBurstStarts(0.15, 441, 2205);
    ASSERT_EQ(bursts.size(), 2u);
    const double firstPlay = fSeconds(bursts[1] - bursts[0]);
    // The replay cut the first play short, after its loud beginning...
    EXPECT_GT(firstPlay, tone.m_quiet_after);
    EXPECT_LT(firstPlay, tone.m_seconds);
    // ...with no silence between the two plays...
    EXPECT_EQ(recording.fSlice(bursts[0], bursts[1] - bursts[0]).fBurstStarts(0.02, 441, 441).size(), 1u);
    // ...and the second play is the whole sound, from its first sample, once.
    RECORDING second = recording.fSlice(bursts[1], recording.fFrames() - bursts[1]);
    EXPECT_NEAR(fSeconds(second.fAudibleFrames(kcAUDIBLE)), tone.m_seconds, 0.02);
    EXPECT_EQ(second.fBurstStarts(0.15, 441, 2205).size(), 1u);
}

class SEEK_TEST : public SOUND_OUTPUT_TEST, public testing::WithParamInterface<bool>
{
};

TEST_P(SEEK_TEST, PlaysOnFromTheSampleSought)
{
    // Loud for 0.2 s, then quiet: a seek past the loud part never lets it be heard.
    TONE tone = fStereoTone(0.8f);
    tone.m_quiet_after = 0.2f;
    KC_SOUND* sound = fCreate(tone, GetParam(), 4);
    ASSERT_NE(sound, nullptr);
    sound->fSeek(tone.m_rate * 3 / 10);
    EXPECT_TRUE(sound->fIsPlaying()); // the seek started it
    EXPECT_TRUE(fRefillUntil([&] { return !sound->fIsPlaying(); }, 2000));
    fWait(100);

    RECORDING recording = fRecording();
    EXPECT_TRUE(recording.fBurstStarts(0.15, 441, 2205).empty());
    EXPECT_NEAR(fSeconds(recording.fAudibleFrames(kcAUDIBLE)), 0.5, 0.03);
}

INSTANTIATE_TEST_SUITE_P(StaticAndStreamed, SEEK_TEST, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info)
                         { return std::string(info.param ? "Streamed" : "Static"); });

TEST_F(SOUND_OUTPUT_TEST, PlayAnswersWhetherItWasAlreadyPlaying)
{
    TONE tone;
    KC_SOUND* sound = fCreate(tone, false);
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->fIsPlaying());
    EXPECT_FALSE(sound->fPlay());
    EXPECT_TRUE(sound->fPlay());
    EXPECT_TRUE(sound->fIsPlaying());
    sound->fStop();
    EXPECT_FALSE(sound->fIsPlaying());
    EXPECT_FALSE(sound->fPlay());
    sound->fRewind();
    EXPECT_FALSE(sound->fIsPlaying());
    EXPECT_FALSE(sound->fPlay());

    // A static sound that has played to its end may be played again.
    ASSERT_TRUE(fRefillUntil([&] { return !sound->fIsPlaying(); }, 2000));
    EXPECT_FALSE(sound->fPlay());
}

TEST_F(SOUND_OUTPUT_TEST, DataThatIsNotOggVorbisGivesBadDataAndNoSound)
{
    std::vector<uint8_t> garbage(4096);
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<uint8_t>(i * 7 + 3);
    EXPECT_EQ(fCreate(garbage, false), nullptr);
    EXPECT_EQ(fCreate(garbage, true), nullptr);
    EXPECT_TRUE(m_device->m_sounds.empty());

    EXPECT_EQ(m_device->fLastRefusal(), "the data is not an Ogg Vorbis sound, or its headers are damaged");

    KC_SOUND sound;
    EXPECT_EQ(sound.fLoad(garbage.data(), static_cast<int32_t>(garbage.size()), 2, false),
              KC_RESULT_BAD_DATA);
    EXPECT_EQ(sound.fRefusal(), "the data is not an Ogg Vorbis sound, or its headers are damaged");
    EXPECT_EQ(sound.fLoad(nullptr, 100, 2, false), KC_RESULT_BAD_DATA);
    // A stream cut inside its headers is no sound either.
    std::vector<uint8_t> cut = fEncodeTone(TONE{});
    cut.resize(40);
    EXPECT_EQ(sound.fLoad(cut.data(), static_cast<int32_t>(cut.size()), 2, true), KC_RESULT_BAD_DATA);
    EXPECT_FALSE(sound.fIsLoaded());
    EXPECT_FALSE(sound.fPlay());
}

TEST_F(SOUND_OUTPUT_TEST, AHoleInTheDataIsSkipped)
{
    TONE tone = fStereoTone(1.0f);
    std::vector<std::vector<uint8_t>> pages = fEncodeTonePages(tone);
    ASSERT_GT(pages.size(), 6u);
    m_data.push_back(fJoinPages(pages, static_cast<int>(pages.size() / 2)));
    KC_SOUND* sound = fCreate(m_data.back(), true, 3);
    ASSERT_NE(sound, nullptr);

    sound->fPlay();
    ASSERT_TRUE(fRefillUntil([&] { return !sound->fIsPlaying(); }, 3000));
    RECORDING recording = fRecording();
    // The sound goes on after the missing page and ends by itself.
    EXPECT_GT(fSeconds(recording.fAudibleFrames(kcAUDIBLE)), 0.75);
    EXPECT_LT(fSeconds(recording.fAudibleFrames(kcAUDIBLE)), tone.m_seconds + 0.02);
}

TEST_F(SOUND_OUTPUT_TEST, ADecoderErrorEndsTheStream)
{
    TONE tone = fStereoTone(2.0f);
    KC_SOUND* sound = fCreate(tone, true, 2);
    ASSERT_NE(sound, nullptr);
    sound->fPlay();
    // The decoder breaks down while the sound plays: every later read fails.
    fLock(kcSOUND_LOCK);
    ov_clear(sound->_vorbis_file);
    fUnlock(kcSOUND_LOCK);

    auto broken = CLOCK::now();
    ASSERT_TRUE(fRefillUntil([&] { return !sound->fIsPlaying(); }, 2000));
    // What was already queued plays out; nothing is heard after it.
    EXPECT_LT(std::chrono::duration<double>(CLOCK::now() - broken).count(), 1.0);
    RECORDING recording = fRecording();
    EXPECT_LT(fSeconds(recording.fAudibleFrames(kcAUDIBLE)), 0.5);
}

TEST_F(SOUND_OUTPUT_TEST, RemovedSoundLeavesTheListButStaysUsable)
{
    TONE tone;
    KC_SOUND* first = fCreate(tone, false);
    KC_SOUND* second = fCreate(tone, true);
    ASSERT_EQ(m_device->m_sounds, (std::vector<KC_SOUND*>{first, second}));
    EXPECT_EQ(m_device->fRemoveSound(first), KC_RESULT_OK);
    EXPECT_EQ(m_device->fRemoveSound(first), KC_RESULT_FAIL);
    EXPECT_EQ(m_device->m_sounds, (std::vector<KC_SOUND*>{second}));
    EXPECT_FALSE(first->fPlay());
    EXPECT_EQ(kcSOUND_DEVICE, m_device);
}

TEST_F(SOUND_OUTPUT_TEST, ASoundBeyondTheSourceLimitFailsAndNeverPlays)
{
    // OpenAL Soft makes a limited number of sources (256 unless configured otherwise).
    TONE tone;
    tone.m_seconds = 0.05f;
    m_data.push_back(fEncodeTone(tone));
    const std::vector<uint8_t>& data = m_data.back();
    KC_SOUND* refused = nullptr;
    for (int i = 0; i < 1024 && !refused; ++i)
    {
        KC_SOUND* sound = fCreate(data, false, 1);
        ASSERT_NE(sound, nullptr);
        if (!sound->fIsLoaded())
            refused = sound;
    }
    ASSERT_NE(refused, nullptr);
    EXPECT_FALSE(refused->fPlay());
    EXPECT_FALSE(refused->fIsPlaying());

    KC_SOUND stream;
    EXPECT_EQ(stream.fLoad(data.data(), static_cast<int32_t>(data.size()), 2, true), KC_RESULT_FAIL);
    EXPECT_FALSE(stream.fIsLoaded());
    EXPECT_FALSE(stream.fPlay());
    fLock(kcSOUND_LOCK);
    stream.fUpdate();
    fUnlock(kcSOUND_LOCK);
    EXPECT_FALSE(stream.fIsPlaying());

    // A source given back makes room for the next sound.
    m_device->m_sounds.front()->fUnload();
    EXPECT_EQ(stream.fLoad(data.data(), static_cast<int32_t>(data.size()), 2, true), KC_RESULT_OK);
}

TEST_F(SOUND_OUTPUT_TEST, ADestroyedSoundLeavesTheDeviceList)
{
    TONE tone;
    KC_SOUND* kept = fCreate(tone, true);
    KC_SOUND* destroyed = fCreate(tone, true);
    ASSERT_TRUE(kept && destroyed);
    destroyed->fPlay();
    m_created.pop_back();
    delete destroyed;
    EXPECT_EQ(m_device->m_sounds, (std::vector<KC_SOUND*>{kept}));
    // The refill round walks the list: it meets only sounds that still exist.
    EXPECT_EQ(m_device->fUpdate(), 1);

    // A sound that was never listed is destroyed without touching the list.
    {
        KC_SOUND unlisted;
        std::vector<uint8_t> data = fEncodeTone(tone);
        EXPECT_EQ(unlisted.fLoad(data.data(), static_cast<int32_t>(data.size()), 2, false), KC_RESULT_OK);
    }
    EXPECT_EQ(m_device->m_sounds, (std::vector<KC_SOUND*>{kept}));
}

TEST_F(SOUND_OUTPUT_TEST, MoreThanTwoChannelsGiveBadDataAndNoSound)
{
    // Only mono and stereo have an OpenAL format; the encoder must be able to make the fixture.
    vorbis_info probe;
    vorbis_info_init(&probe);
    bool encodable = vorbis_encode_init_vbr(&probe, 3, 44100, 0.5f) == 0;
    vorbis_info_clear(&probe);
    if (!encodable)
        GTEST_SKIP() << "libvorbisenc cannot encode three channels here";

    TONE tone;
    tone.m_channels = 3;
    std::vector<uint8_t> data = fEncodeTone(tone);
    EXPECT_EQ(fCreate(data, false), nullptr);
    EXPECT_EQ(fCreate(data, true), nullptr);
    EXPECT_TRUE(m_device->m_sounds.empty());
    EXPECT_EQ(m_device->fLastRefusal(),
              "the sound has 3 channels, and only mono and stereo sounds can be played");
    KC_SOUND sound;
    EXPECT_EQ(sound.fLoad(data.data(), static_cast<int32_t>(data.size()), 2, false), KC_RESULT_BAD_DATA);
    EXPECT_FALSE(sound.fIsLoaded());
    EXPECT_FALSE(sound.fPlay());
}

// A sound decoded whole takes four bytes a frame, within kcLARGEST_DECODED.
constexpr int64_t kcFRAMES_AT_THE_BOUND = KC_SOUND::kcLARGEST_DECODED / 4;

const std::vector<uint8_t>& fSilenceOneFramePastTheBound()
{
    static const std::vector<uint8_t> data = fEncodeSilence(kcFRAMES_AT_THE_BOUND + 1);
    return data;
}

std::string fPastTheBound(int64_t bytes)
{
    return "the sound would take " + std::to_string(bytes) + " bytes decoded, more than the " +
           std::to_string(KC_SOUND::kcLARGEST_DECODED) + " a sound decoded whole may take";
}

// The bytes with the last page's position (the stream's length) set to the one given.
std::vector<uint8_t> fWithLastPosition(std::vector<uint8_t> data, int64_t position)
{
    const uint8_t capture[] = {'O', 'g', 'g', 'S'};
    auto last = std::find_end(data.begin(), data.end(), std::begin(capture), std::end(capture));
    ogg_page page;
    page.header = &*last;
    page.header_len = 27 + last[26];
    page.body = page.header + page.header_len;
    page.body_len = static_cast<long>(data.end() - last) - page.header_len;
    for (int i = 0; i < 8; ++i)
        page.header[6 + i] = static_cast<uint8_t>(static_cast<uint64_t>(position) >> (8 * i));
    ogg_page_checksum_set(&page);
    return data;
}

TEST_F(SOUND_OUTPUT_TEST, ASoundDecodedWholeLoadsAtTheBoundAndIsRefusedPastItUnmade)
{
    m_data.push_back(fEncodeSilence(kcFRAMES_AT_THE_BOUND));
    KC_SOUND* atTheBound = fCreate(m_data.back(), false);
    ASSERT_NE(atTheBound, nullptr) << m_device->fLastRefusal();
    EXPECT_TRUE(atTheBound->fIsLoaded());
    EXPECT_EQ(atTheBound->m_buffer_size, KC_SOUND::kcLARGEST_DECODED);
    EXPECT_EQ(ov_pcm_total(atTheBound->_vorbis_file, -1), kcFRAMES_AT_THE_BOUND);
    EXPECT_EQ(m_device->fLastRefusal(), "");
    EXPECT_FALSE(atTheBound->fPlay());
    EXPECT_TRUE(atTheBound->fIsPlaying());

    const std::vector<uint8_t>& past = fSilenceOneFramePastTheBound();
    EXPECT_EQ(fCreate(past, false), nullptr);
    EXPECT_EQ(m_device->fLastRefusal(), fPastTheBound(KC_SOUND::kcLARGEST_DECODED + 4));
    EXPECT_EQ(m_device->m_sounds, (std::vector<KC_SOUND*>{atTheBound}));
    // Refused on the length the stream gives, before a buffer is made for it.
    KC_SOUND sound;
    EXPECT_EQ(sound.fLoad(past.data(), static_cast<int32_t>(past.size()), 2, false), KC_RESULT_BAD_DATA);
    EXPECT_EQ(sound.fRefusal(), fPastTheBound(KC_SOUND::kcLARGEST_DECODED + 4));
    EXPECT_EQ(sound.m_pcm, nullptr);
    EXPECT_EQ(sound.m_buffer_size, KC_SOUND::kcSTREAM_BUFFER_SIZE);
    EXPECT_FALSE(sound.fIsLoaded());
    EXPECT_FALSE(sound.fPlay());

    // A length no sound can have is refused as well, whatever four bytes a frame of it would come to.
    // (A minute of silence spans pages: the length is the last page's position less the first one's.)
    const std::vector<uint8_t> endless =
        fWithLastPosition(fEncodeSilence(60 * kcSILENCE_RATE), int64_t{1} << 62);
    EXPECT_EQ(sound.fLoad(endless.data(), static_cast<int32_t>(endless.size()), 2, false),
              KC_RESULT_BAD_DATA);
    EXPECT_EQ(sound.fRefusal(), "the length of the sound cannot be read");
    // A load that succeeds keeps no reason.
    EXPECT_EQ(sound.fLoad(m_data.back().data(), static_cast<int32_t>(m_data.back().size()), 2, false),
              KC_RESULT_OK);
    EXPECT_EQ(sound.fRefusal(), "");
}

TEST_F(SOUND_OUTPUT_TEST, AStreamPastTheBoundLoadsAndPlaysToItsEnd)
{
    // Two buffers hold 1.25 s of it: two seconds from its end, only refills bring it there.
    KC_SOUND* stream = fCreate(fSilenceOneFramePastTheBound(), true, 2);
    ASSERT_NE(stream, nullptr) << m_device->fLastRefusal();
    EXPECT_TRUE(stream->fIsLoaded());
    EXPECT_EQ(stream->m_buffer_size, KC_SOUND::kcSTREAM_BUFFER_SIZE);
    EXPECT_EQ(m_device->fLastRefusal(), "");
    auto started = CLOCK::now();
    stream->fSeek(static_cast<int32_t>(kcFRAMES_AT_THE_BOUND + 1 - 2 * kcSILENCE_RATE));
    EXPECT_TRUE(stream->fIsPlaying());
    ASSERT_TRUE(fRefillUntil([&] { return !stream->fIsPlaying(); }, 5000));
    EXPECT_GE(std::chrono::duration<double>(CLOCK::now() - started).count(), 1.95);
}

// Without any output device. OpenAL Soft chooses its output once per process, so
// this runs in a process of its own.
void fPlayWithoutDevice()
{
    setenv("ALSOFT_DRIVERS", "none", 1);
    unsetenv("ALSOFT_CONF");
    KC_SOUND_DEVICE device;
    bool ok = device.fOpen() != 0 && !device.fIsOpen();
    std::vector<uint8_t> data = fEncodeTone(TONE{});
    KC_SOUND* sound = device.fCreateSound(data.data(), static_cast<int32_t>(data.size()), 2, true);
    ok = ok && sound && !sound->fIsLoaded() && device.m_sounds.size() == 1;
    KC_SOUND direct;
    ok = ok && direct.fLoad(data.data(), static_cast<int32_t>(data.size()), 2, false) == KC_RESULT_FINISHED;
    if (sound)
    {
        sound->fSetVolume(0.5f);
        sound->fSetPosition(1.0f, 2.0f, 3.0f);
        sound->fReplay();
        ok = ok && !sound->fPlay() && !sound->fPlay() && !sound->fIsPlaying();
        ok = ok && device.fUpdate() == 0 && !sound->fIsPlaying();
    }
    std::exit(ok ? 0 : 1);
}

// The device's pause holds every source where it was: nothing is mixed, and a
// resumed device goes on from the same sample.
TEST_F(SOUND_OUTPUT_TEST, APausedDeviceHoldsItsSourcesAndResumesWhereTheyWere)
{
    KC_SOUND* sound = fCreate(fStereoTone(3.0f), false);
    ASSERT_NE(sound, nullptr);
    auto offset = [sound]
    {
        ALint samples = 0;
        alGetSourcei(sound->m_source, AL_SAMPLE_OFFSET, &samples);
        return samples;
    };
    sound->fPlay();
    fWait(150);
    ASSERT_GT(offset(), 0);
    ASSERT_TRUE(m_device->fPause());
    EXPECT_TRUE(m_device->fIsPaused());
    const ALint held = offset();
    fWait(250);
    EXPECT_EQ(offset(), held) << "nothing is mixed while paused";
    EXPECT_TRUE(sound->fIsPlaying());
    m_device->fResume();
    EXPECT_FALSE(m_device->fIsPaused());
    fWait(250);
    EXPECT_GT(offset(), held) << "the source goes on from where it was";
}

TEST_F(SOUND_OUTPUT_TEST, TheDeviceIsSilentWhenEverySoundIsStoppedOrMuted)
{
    KC_SOUND* music = fCreate(fStereoTone(3.0f), true);
    KC_SOUND* click = fCreate(fStereoTone(3.0f), false);
    ASSERT_TRUE(music && click);
    EXPECT_TRUE(m_device->fIsSilent()) << "nothing plays";
    music->fPlay();
    EXPECT_FALSE(m_device->fIsSilent()) << "the music plays at full volume";
    music->fSetVolume(0.0f);
    EXPECT_TRUE(m_device->fIsSilent()) << "the music is muted";
    click->fPlay();
    EXPECT_FALSE(m_device->fIsSilent()) << "a sound plays at full volume";
    click->fStop();
    EXPECT_TRUE(m_device->fIsSilent()) << "the sound is stopped, the music muted";
}

TEST(SoundWithoutOutput, OpenFailsAndSoundsStayUnloadedAndSilent)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(fPlayWithoutDevice(), testing::ExitedWithCode(0), "");
}
} // namespace
