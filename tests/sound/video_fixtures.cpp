/*
 * Builds Ogg Theora files in memory for the video tests. fEncodeClip runs libtheora's encoder over
 * flat or patterned grey frames and packs its packets into Ogg pages. fWithFrameSize rewrites the
 * frame size in the identification header of such a byte stream and reseals that page's checksum.
 * fWriteFile puts the bytes into a freshly emptied temporary folder, and the header pages always
 * lead the file.
 */
#include "video_fixtures.h"

#include <fstream>
#include <theora/theoraenc.h>

#include "support/test_support.h"

namespace VIDEO_FIXTURES
{
namespace
{
void fAppendPage(std::vector<uint8_t>& out, const ogg_page& page)
{
    // Header bytes then body bytes, which is the layout of an Ogg page in a file.
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

uint8_t fClamp(int value)
{
    // Keeps noisy luma inside a byte: 20 - 48 becomes 0, and 240 + 40 becomes 255.
    return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}
} // namespace

std::vector<uint8_t> fEncodeClip(const CLIP& clip)
{
    th_info info;
    th_info_init(&info);
    info.frame_width = info.pic_width = clip.m_width;
    info.frame_height = info.pic_height = clip.m_height;
    info.pic_x = info.pic_y = 0;
    info.fps_numerator = 30;
    info.fps_denominator = 1;
    info.aspect_numerator = info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    // 63 is the top of libtheora's quality scale, and with target_bitrate 0 the encoder works by
    // quality rather than by rate.
    info.quality = 63;
    info.target_bitrate = 0;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    th_comment comment;
    th_comment_init(&comment);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 4321);

    std::vector<uint8_t> out;
    ogg_packet packet;
    ogg_page page;
    // The first header alone on the beginning-of-stream page, the others after it.
    bool first = true;
    // The call gives a positive result for each header packet and 0 once all of them are out.
    while (th_encode_flushheader(encoder, &comment, &packet) > 0)
    {
        ogg_stream_packetin(&stream, &packet);
        // Flushing right after the first packet puts the identification header alone on the first
        // page, which fWithFrameSize relies on.
        if (first)
            while (ogg_stream_flush(&stream, &page))
                fAppendPage(out, page);
        first = false;
    }
    // The remaining headers are flushed so that frame data starts on a page of its own.
    while (ogg_stream_flush(&stream, &page))
        fAppendPage(out, page);

    std::vector<uint8_t> luma(clip.m_width * clip.m_height);
    // 4:2:0 chroma planes are a quarter of the luma size, and 128 is neutral, so frames are grey:
    // a 32x32 clip has 1024 luma bytes and 256 per chroma plane.
    std::vector<uint8_t> chroma(clip.m_width * clip.m_height / 4, 128);
    for (int k = 0; k < clip.m_frames; ++k)
    {
        for (int y = 0; y < clip.m_height; ++y)
            for (int x = 0; x < clip.m_width; ++x)
            {
                // For example, first luma 128, step 10 and k 3 give 158.
                int value = clip.m_first_luma + k * clip.m_luma_step;
                if (clip.m_noise)
                    value += ((x * 37 + y * 91 + k * 53) * 2654435761u >> 24) % 96 - 48;
                luma[y * clip.m_width + x] = fClamp(value);
            }
        th_ycbcr_buffer planes;
        planes[0] = {clip.m_width, clip.m_height, clip.m_width, luma.data()};
        planes[1] = {clip.m_width / 2, clip.m_height / 2, clip.m_width / 2, chroma.data()};
        planes[2] = planes[1];
        th_encode_ycbcr_in(encoder, planes);
        // Passing true on the final frame makes the encoder mark its last packet as end of stream.
        while (th_encode_packetout(encoder, k == clip.m_frames - 1, &packet) > 0)
            ogg_stream_packetin(&stream, &packet);
        // pageout emits only full pages, so a short clip's data may stay in the stream until the
        // flush below.
        while (ogg_stream_pageout(&stream, &page))
            fAppendPage(out, page);
    }
    while (ogg_stream_flush(&stream, &page))
        fAppendPage(out, page);

    ogg_stream_clear(&stream);
    th_comment_clear(&comment);
    th_encode_free(encoder);
    th_info_clear(&info);
    return out;
}

std::vector<uint8_t> fWithFrameSize(std::vector<uint8_t> clip, int widthBlocks, int heightBlocks)
{
    // The identification header is alone on the first page; after its 7-byte
    // name and 3-byte version come the frame width and height in macroblocks,
    // 16 bits each, high byte first.
    ogg_page page;
    page.header = clip.data();
    // Byte 26 of a page header is the segment count, and that many lacing values follow; the body
    // length is their sum.
    page.header_len = 27 + clip[26];
    page.body = clip.data() + page.header_len;
    page.body_len = 0;
    for (int i = 0; i < clip[26]; ++i)
        page.body_len += clip[27 + i];
    // A 16-bit count is split high byte first: widthBlocks 300 gives 0x01 then 0x2C.
    page.body[10] = static_cast<uint8_t>(widthBlocks >> 8);
    page.body[11] = static_cast<uint8_t>(widthBlocks);
    page.body[12] = static_cast<uint8_t>(heightBlocks >> 8);
    page.body[13] = static_cast<uint8_t>(heightBlocks);
    // Recomputes the CRC over the changed page in place, so a reader that checks it accepts the
    // page.
    ogg_page_checksum_set(&page);
    return clip;
}

std::string fWriteFile(const std::string& name, const std::vector<uint8_t>& bytes)
{
    // Each name gets its own folder, emptied first, so a rerun never sees an old file.
    std::string path = TEST_SUPPORT::fMakeTempFolder("video-" + name) + "/" + name;
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}
} // namespace VIDEO_FIXTURES
