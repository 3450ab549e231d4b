/*
 * Makes and measures audio test data. fWaveOutputPath points OpenAL Soft at a WAVE file, fReadWave
 * loads such a file into a RECORDING of interleaved floats, and RECORDING's methods measure peaks,
 * the audible span, bursts, RMS and slices. fEncodeSilence builds silent Ogg Vorbis streams of any
 * length by repeating one encoded packet. The output settings are made once, inside a
 * function-local static.
 */
#include "support/sound_fixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "support/test_support.h"

namespace SOUND_FIXTURES
{
namespace
{
uint32_t fLe32(const uint8_t* p)
{
    // The top byte is widened to unsigned first, so the shift into bit 31 stays in unsigned
    // arithmetic.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t fLe16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

void fUseWaveOutput(const std::string& path)
{
    std::string config = path + ".conf";
    std::ofstream file(config);
    file << "[general]\n"
            "drivers = wave\n"
            "frequency = 44100\n"
            "channels = stereo\n"
            "sample-type = int16\n"
            "[wave]\n"
            "file = "
         << path << "\n";
    file.close();
    // The config file is written before the variable points at it, and the value is overwritten if
    // it is already set.
    setenv("ALSOFT_CONF", config.c_str(), 1);
    // The test script asks for the null output; the wave output is what these tests listen to.
    setenv("ALSOFT_DRIVERS", "wave", 1);
}
} // namespace

const std::string& fWaveOutputPath()
{
    // The lambda runs only on the first call, so the file and environment are set once per
    // process.
    static std::string path = []
    {
        std::string file = TEST_SUPPORT::fMakeTempFolder("wave") + "/out.wav";
        fUseWaveOutput(file);
        return file;
    }();
    return path;
}

float RECORDING::fFramePeak(size_t frame) const
{
    float peak = 0.0f;
    for (int c = 0; c < m_channels; ++c)
        peak = std::max(peak, std::fabs(m_samples[frame * m_channels + c]));
    return peak;
}

size_t RECORDING::fFirstAudibleFrame(float threshold) const
{
    for (size_t i = 0; i < fFrames(); ++i)
        if (fFramePeak(i) > threshold)
            return i;
    // fFrames() means none was found, which fAudibleFrames checks for.
    return fFrames();
}

size_t RECORDING::fAudibleFrames(float threshold) const
{
    size_t first = fFirstAudibleFrame(threshold);
    if (first == fFrames())
        return 0;
    size_t last = fFrames() - 1;
    // first is itself loud, so the walk back stops there at worst and the count is at least 1.
    while (last > first && fFramePeak(last) <= threshold)
        --last;
    // Loud frames 100..199 with quiet on either side give 100.
    return last - first + 1;
}

std::vector<size_t> RECORDING::fBurstStarts(double level, size_t window, size_t gapFrames) const
{
    std::vector<size_t> starts;
    size_t quietRun = gapFrames; // the recording begins as if after a long quiet stretch
    // Only whole windows are measured, and a tail shorter than window is ignored.
    for (size_t at = 0; at + window <= fFrames(); at += window)
    {
        double rms = 0.0;
        for (int c = 0; c < m_channels; ++c)
            rms = std::max(rms, fRms(c, at, window));
        if (rms > level)
        {
            // With window 441 and gap 4410, a burst is counted only after ten quiet windows in a
            // row; a loud window after fewer continues the previous burst.
            if (quietRun >= gapFrames)
                starts.push_back(at);
            quietRun = 0;
        }
        else
        {
            quietRun += window;
        }
    }
    return starts;
}

RECORDING RECORDING::fSlice(size_t first, size_t count) const
{
    RECORDING slice;
    slice.m_channels = m_channels;
    slice.m_rate = m_rate;
    // A start past the end gives an empty slice, and the count is cut to the frames that remain.
    first = std::min(first, fFrames());
    count = std::min(count, fFrames() - first);
    slice.m_samples.assign(m_samples.begin() + first * m_channels,
                           m_samples.begin() + (first + count) * m_channels);
    return slice;
}

double RECORDING::fRms(int channel, size_t first, size_t count) const
{
    double sum = 0.0;
    size_t n = 0;
    // Frames past the end are skipped, so n can be below count and the mean covers only the frames
    // read.
    for (size_t i = first; i < first + count && i < fFrames(); ++i, ++n)
    {
        double v = m_samples[i * m_channels + channel];
        sum += v * v;
    }
    // An empty range gives 0 instead of a division by zero.
    return n ? std::sqrt(sum / n) : 0.0;
}

bool fReadWave(const std::string& path, RECORDING& recording)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A RIFF file starts with "RIFF", a 4-byte size and "WAVE", followed by chunks that each have
    // a 4-byte tag and a 4-byte little-endian size.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "WAVE", 4))
        return false;
    int bits = 0;
    bool isFloat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size())
    {
        const uint8_t* chunk = bytes.data() + at;
        size_t size = fLe32(chunk + 4);
        const uint8_t* body = chunk + 8;
        size_t available = bytes.size() - at - 8;
        if (!std::memcmp(chunk, "fmt ", 4) && size >= 16)
        {
            // Tag 1 is integer PCM and tag 3 is IEEE float; channels, rate and bits per sample sit
            // at fixed offsets in the fmt body.
            uint16_t tag = fLe16(body);
            recording.m_channels = fLe16(body + 2);
            recording.m_rate = static_cast<int>(fLe32(body + 4));
            bits = fLe16(body + 14);
            if (tag == 0xFFFE && size >= 26)
                tag = fLe16(body + 24); // the sub-format of an extensible header
            isFloat = tag == 3;
        }
        else if (!std::memcmp(chunk, "data", 4))
        {
            size = std::min(size, available); // a file still being written has no final size yet
            // 1000 bytes at 16 bits give 500 samples, which is 250 stereo frames.
            size_t count = size / (bits / 8);
            recording.m_samples.resize(count);
            for (size_t i = 0; i < count; ++i)
            {
                if (isFloat)
                    std::memcpy(&recording.m_samples[i], body + i * 4, 4);
                else
                    recording.m_samples[i] = static_cast<int16_t>(fLe16(body + i * 2)) / 32768.0f;
            }
            // Parsing ends at the data chunk, so fmt has to come before it for the format values
            // to be set.
            return recording.m_channels > 0 && (bits == 16 || (isFloat && bits == 32));
        }
        // Chunks are padded to an even length, so an odd size skips one byte more.
        at += 8 + size + (size & 1);
    }
    return false;
}
std::vector<uint8_t> fEncodeSilence(int64_t frames)
{
    VORBIS_ENCODER encoder(1, kcSILENCE_RATE, -0.1f, 4321);
    // At 8 kHz and this quality both block sizes are 512: every packet after
    // the first gives 256 frames, whichever packet it follows.
    const long step = vorbis_info_blocksize(&encoder.m_info, 1) / 2;
    if (vorbis_info_blocksize(&encoder.m_info, 0) != vorbis_info_blocksize(&encoder.m_info, 1))
        return {}; // this libvorbisenc makes other blocks: no fixture rather than a wrong one

    // A second of silence; a packet from its middle stands for every block.
    float** buffer = encoder.fBuffer(kcSILENCE_RATE);
    // kcSILENCE_RATE zero samples at kcSILENCE_RATE Hz make one second of mono.
    std::fill(buffer[0], buffer[0] + kcSILENCE_RATE, 0.0f);
    encoder.fWrote(kcSILENCE_RATE);
    std::vector<std::vector<unsigned char>> second;
    encoder.fEachPacket([&second](ogg_packet& packet)
                        { second.emplace_back(packet.packet, packet.packet + packet.bytes); });
    if (second.empty())
        return {};
    std::vector<unsigned char> silent = second[second.size() / 2];

    // The first packet only primes the decoder; the last page's position cuts the end to the frame.
    const int64_t packets = (frames + step - 1) / step + 1;
    // packets is ceil(frames / step) + 1: 1000 frames at step 256 give 5 packets, with granule
    // positions 0, 256, 512, 768 and 1000.
    for (int64_t k = 0; k < packets; ++k)
    {
        ogg_packet packet{};
        packet.packet = silent.data();
        packet.bytes = static_cast<long>(silent.size());
        // Numbering starts at 3, after the three Vorbis header packets.
        packet.packetno = 3 + k;
        // The last position is clamped to frames, so a decoder trims the final packet's output to
        // exactly that length.
        packet.granulepos = std::min(k * step, frames);
        packet.e_o_s = k + 1 == packets;
        encoder.fAddPacket(packet);
    }
    // Flushing pushes out the last partial page, so the end-of-stream packet reaches m_pages.
    encoder.fFlush();
    return fJoinPages(encoder.m_pages);
}
} // namespace SOUND_FIXTURES
