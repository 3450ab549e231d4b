#pragma once
// Sine tones encoded to Ogg Vorbis with libvorbisenc, for the sound tests and
// the sound bench. Header only, so that the bench needs no test library.
#include <algorithm>
#include <cmath>
#include <cstdint>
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

// The tone's pages, each one whole Ogg page, in stream order.
inline std::vector<std::vector<uint8_t>> fEncodeTonePages(const TONE& tone)
{
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, tone.m_channels, tone.m_rate, 0.5f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1234);

    std::vector<std::vector<uint8_t>> out;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page))
        fAppendPage(out, page);

    const long frames = std::lround(tone.m_seconds * tone.m_rate);
    const long chunk = 1024;
    auto drain = [&]()
    {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet))
            {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page))
                    fAppendPage(out, page);
            }
        }
    };
    for (long start = 0; start < frames; start += chunk)
    {
        long n = std::min(chunk, frames - start);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (long i = 0; i < n; ++i)
        {
            double t = static_cast<double>(start + i) / tone.m_rate;
            float amplitude = tone.m_amplitude;
            if (tone.m_quiet_after >= 0.0f && t >= tone.m_quiet_after)
                amplitude /= 5.0f;
            for (int c = 0; c < tone.m_channels; ++c)
                buffer[c][i] = amplitude * static_cast<float>(std::sin(2.0 * M_PI * tone.m_frequency * t));
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
        // Small pages, so that a test can take one out of the middle.
        while (ogg_stream_flush(&stream, &page))
            fAppendPage(out, page);
    }
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page))
        fAppendPage(out, page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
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
