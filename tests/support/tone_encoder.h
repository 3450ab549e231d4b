#pragma once
// Sine tones encoded to Ogg Vorbis with libvorbisenc, for the sound tests and
// the sound bench. Header only, so that the bench needs no test library.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>
#include <vorbis/vorbisenc.h>

namespace SOUND_FIXTURES
{
struct TONE
{
    int m_channels = 1;
    int m_rate = 44100;
    float m_seconds = 0.5f;
    float m_frequency = 440.0f;
    float m_amplitude = 0.5f;    // peak, full scale 1
    float m_quiet_after = -1.0f; // seconds after which the amplitude drops to a fifth; < 0 never
};

inline TONE fStereoTone(float seconds, float frequency = 440.0f)
{
    TONE tone;
    tone.m_channels = 2;
    tone.m_seconds = seconds;
    tone.m_frequency = frequency;
    return tone;
}

inline void fAppendPage(std::vector<std::vector<uint8_t>>& out, const ogg_page& page)
{
    std::vector<uint8_t> bytes(page.header, page.header + page.header_len);
    bytes.insert(bytes.end(), page.body, page.body + page.body_len);
    out.push_back(std::move(bytes));
}

// One Ogg Vorbis stream being encoded with libvorbisenc into whole pages,
// its three headers on the first pages.
class VORBIS_ENCODER
{
  public:
    vorbis_info m_info;
    std::vector<std::vector<uint8_t>> m_pages; // in stream order

    VORBIS_ENCODER(int channels, int rate, float quality, int serial)
    {
        vorbis_info_init(&m_info);
        vorbis_encode_init_vbr(&m_info, channels, rate, quality);
        vorbis_comment_init(&m_comment);
        vorbis_analysis_init(&m_dsp, &m_info);
        vorbis_block_init(&m_dsp, &m_block);
        ogg_stream_init(&m_stream, serial);
        ogg_packet header, headerComment, headerCode;
        vorbis_analysis_headerout(&m_dsp, &m_comment, &header, &headerComment, &headerCode);
        ogg_stream_packetin(&m_stream, &header);
        ogg_stream_packetin(&m_stream, &headerComment);
        ogg_stream_packetin(&m_stream, &headerCode);
        fFlush();
    }
    ~VORBIS_ENCODER()
    {
        ogg_stream_clear(&m_stream);
        vorbis_block_clear(&m_block);
        vorbis_dsp_clear(&m_dsp);
        vorbis_comment_clear(&m_comment);
        vorbis_info_clear(&m_info);
    }
    VORBIS_ENCODER(const VORBIS_ENCODER&) = delete;
    VORBIS_ENCODER& operator=(const VORBIS_ENCODER&) = delete;

    // Room for that many frames of every channel; fWrote says how many were written.
    float** fBuffer(int frames) { return vorbis_analysis_buffer(&m_dsp, frames); }
    // 0 frames ends the stream.
    void fWrote(int frames) { vorbis_analysis_wrote(&m_dsp, frames); }
    // Gives each packet ready for the frames written so far to the function.
    template <typename USE> void fEachPacket(USE use)
    {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&m_dsp, &m_block) == 1)
        {
            vorbis_analysis(&m_block, nullptr);
            vorbis_bitrate_addblock(&m_block);
            while (vorbis_bitrate_flushpacket(&m_dsp, &packet))
                use(packet);
        }
    }
    // Into the stream, and out as the pages it fills.
    void fAddPacket(ogg_packet& packet)
    {
        ogg_stream_packetin(&m_stream, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&m_stream, &page))
            fAppendPage(m_pages, page);
    }
    void fAddReadyPackets()
    {
        fEachPacket([this](ogg_packet& packet) { fAddPacket(packet); });
    }
    // Ends the page being filled, however short.
    void fFlush()
    {
        ogg_page page;
        while (ogg_stream_flush(&m_stream, &page))
            fAppendPage(m_pages, page);
    }

  private:
    vorbis_comment m_comment;
    vorbis_dsp_state m_dsp;
    vorbis_block m_block;
    ogg_stream_state m_stream;
};

// The tone's pages, each one whole Ogg page, in stream order.
inline std::vector<std::vector<uint8_t>> fEncodeTonePages(const TONE& tone)
{
    VORBIS_ENCODER encoder(tone.m_channels, tone.m_rate, 0.5f, 1234);
    const long frames = std::lround(tone.m_seconds * tone.m_rate);
    const long chunk = 1024;
    for (long start = 0; start < frames; start += chunk)
    {
        long n = std::min(chunk, frames - start);
        float** buffer = encoder.fBuffer(static_cast<int>(n));
        for (long i = 0; i < n; ++i)
        {
            double t = static_cast<double>(start + i) / tone.m_rate;
            float amplitude = tone.m_amplitude;
            if (tone.m_quiet_after >= 0.0f && t >= tone.m_quiet_after)
                amplitude /= 5.0f;
            for (int c = 0; c < tone.m_channels; ++c)
                buffer[c][i] = amplitude * static_cast<float>(std::sin(2.0 * M_PI * tone.m_frequency * t));
        }
        encoder.fWrote(static_cast<int>(n));
        encoder.fAddReadyPackets();
        // Small pages, so that a test can take one out of the middle.
        encoder.fFlush();
    }
    encoder.fWrote(0);
    encoder.fAddReadyPackets();
    encoder.fFlush();
    return std::move(encoder.m_pages);
}

// The pages joined, leaving out the page at skipPage (-1 keeps every page).
inline std::vector<uint8_t> fJoinPages(const std::vector<std::vector<uint8_t>>& pages, int skipPage = -1)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i < pages.size(); ++i)
        if (static_cast<int>(i) != skipPage)
            out.insert(out.end(), pages[i].begin(), pages[i].end());
    return out;
}

// The tone as one Ogg Vorbis stream.
inline std::vector<uint8_t> fEncodeTone(const TONE& tone)
{
    return fJoinPages(fEncodeTonePages(tone));
}
} // namespace SOUND_FIXTURES
