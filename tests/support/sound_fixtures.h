#pragma once
// Test data made at test time (sine tones encoded to Ogg Vorbis), and the
// reading of the WAVE file that OpenAL Soft's wave output writes.
#include <cstdint>
#include <string>
#include <vector>

#include "support/tone_encoder.h"

namespace SOUND_FIXTURES
{
// The WAVE file that OpenAL Soft's output writes for this test program (44100 Hz
// stereo, 16-bit). The first call points the library at it, so it must come
// before the process makes its first OpenAL call (the settings are read once).
const std::string& fWaveOutputPath();

// The WAVE file read back, every channel as floats in -1..1.
struct RECORDING
{
    int m_channels = 0;
    int m_rate = 0;
    std::vector<float> m_samples; // interleaved

    size_t fFrames() const { return m_channels ? m_samples.size() / m_channels : 0; }
    // Largest magnitude over the channels of one frame.
    float fFramePeak(size_t frame) const;
    // Frames from the first to the last one whose peak is above the threshold; 0 when none is.
    size_t fAudibleFrames(float threshold) const;
    // Index of the first frame above the threshold, or fFrames() when none is.
    size_t fFirstAudibleFrame(float threshold) const;
    // Start frames of the runs whose windowed level rises above level after a
    // quieter stretch of at least gapFrames.
    std::vector<size_t> fBurstStarts(double level, size_t window, size_t gapFrames) const;
    // The frames from first on, at most count of them.
    RECORDING fSlice(size_t first, size_t count) const;
    // Root mean square of channel over [first, first + count) frames.
    double fRms(int channel, size_t first, size_t count) const;
};

// False when the file is missing or not a PCM or float WAVE file.
bool fReadWave(const std::string& path, RECORDING& recording);

// Exactly that many frames of 8 kHz mono silence as Ogg Vorbis, made in
// moments whatever the length: the encoder's packet for a silent block (one
// byte), repeated. 18.5 hours come to 4.4 MB, as with oggenc at its lowest quality.
std::vector<uint8_t> fEncodeSilence(int64_t frames);
constexpr int kcSILENCE_RATE = 8000;
} // namespace SOUND_FIXTURES
