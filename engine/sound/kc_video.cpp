#include "engine/sound/kc_video.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include <vector>

#include "engine/core/kc_result.h"
#include "engine/core/kc_timer.h"
#include "engine/platform/kc_platform.h"
#include "engine/render/kc_render_device.h"
#include "engine/render/kc_texture.h"

namespace KEL
{
float KC_VIDEO::sm_countdown = 0.0f;

namespace
{
// Opaque red in the packed colour layout: what a new video texture shows before its first frame.
constexpr uint32_t kcFIRST_FILL = 0xFFFF0000u;

uint8_t fClampChannel(float value)
{
    if (value > 255.0f)
        return 255;
    if (value < 0.0f)
        return 0;
    return static_cast<uint8_t>(value);
}

// Theora header packets have the top bit of their first byte set; frames never do.
bool fIsHeaderPacket(const ogg_packet& packet)
{
    return packet.bytes > 0 && (packet.packet[0] & 0x80);
}
} // namespace

KC_VIDEO::KC_VIDEO(FILE* file, bool loop, unsigned framesPerSecond)
{
    fOpen(file, loop, framesPerSecond);
}

KC_VIDEO::KC_VIDEO(const char* path, bool loop, unsigned framesPerSecond)
{
    fOpen(path ? PLATFORM::fOpenRegularFile(path) : nullptr, loop, framesPerSecond);
}

KC_VIDEO::~KC_VIDEO()
{
    fClose();
}

void KC_VIDEO::fZeroDecoderState()
{
    std::memset(&m_stream, 0, sizeof m_stream);
    std::memset(&m_sync, 0, sizeof m_sync);
    std::memset(&m_page, 0, sizeof m_page);
    std::memset(&m_packet, 0, sizeof m_packet);
    std::memset(&m_comment, 0, sizeof m_comment);
    std::memset(&m_info, 0, sizeof m_info);
    std::memset(&m_state, 0, sizeof m_state);
    std::memset(&m_yuv, 0, sizeof m_yuv);
}

void KC_VIDEO::fOpen(FILE* file, bool loop, unsigned framesPerSecond)
{
    fZeroDecoderState();
    m_file = file;
    m_loop = loop;
    m_period = 1.0f / static_cast<float>(std::max(1u, framesPerSecond));
    if (fReadHeaders() != KC_RESULT_OK || fStartDecoder() != KC_RESULT_OK)
    {
        // No playable video here: keep nothing but the file, which fClose closes.
        FILE* keep = m_file;
        m_file = nullptr;
        fClose();
        m_file = keep;
        return;
    }
    // Opaque black until the first frame is decoded.
    size_t pixels = static_cast<size_t>(m_info.width) * m_info.height;
    m_frame = new uint8_t[pixels * 4];
    for (size_t i = 0; i < pixels; ++i)
    {
        uint8_t* pixel = m_frame + i * 4;
        pixel[0] = pixel[1] = pixel[2] = 0;
        pixel[3] = 255;
    }
    fUpload();
}

int KC_VIDEO::fStartDecoder()
{
    // A damaged header can claim a frame far beyond any video this engine
    // shows, and its frame buffer could not be allocated.
    if (m_info.width == 0 || m_info.height == 0 || m_info.width > kcMAX_FRAME_SIDE ||
        m_info.height > kcMAX_FRAME_SIDE)
        return KC_RESULT_UNAVAILABLE;
    if (theora_decode_init(&m_state, &m_info) != 0)
        return KC_RESULT_UNAVAILABLE;
    m_decoding = true;
    return KC_RESULT_OK;
}

int KC_VIDEO::fReadHeaders()
{
    ogg_sync_init(&m_sync);
    theora_comment_init(&m_comment);
    theora_info_init(&m_info);
    m_sync_ready = true;
    m_headers = 0;
    if (!m_file)
        return KC_RESULT_UNAVAILABLE;
    if (fFindTheoraStream() != KC_RESULT_OK)
        return KC_RESULT_UNAVAILABLE;
    return fReadRemainingHeaders();
}

int KC_VIDEO::fFindTheoraStream()
{
    // The beginning-of-stream pages come first; the first other page ends them.
    for (;;)
    {
        int found = ogg_sync_pageout(&m_sync, &m_page);
        if (found < 0)
            continue; // bytes skipped to regain the page boundaries
        if (found == 0)
        {
            if (fReadChunk() == 0)
                return KC_RESULT_UNAVAILABLE;
            continue;
        }
        if (!ogg_page_bos(&m_page))
        {
            if (!m_stream_ready)
                return KC_RESULT_UNAVAILABLE; // no Theora stream in this file
            ogg_stream_pagein(&m_stream, &m_page);
            return KC_RESULT_OK;
        }
        if (!m_stream_ready)
            m_stream_ready = fTryTheoraStream(m_page);
    }
}

bool KC_VIDEO::fTryTheoraStream(const ogg_page& page)
{
    ogg_stream_state candidate;
    ogg_stream_init(&candidate, ogg_page_serialno(&page));
    ogg_stream_pagein(&candidate, const_cast<ogg_page*>(&page));
    if (ogg_stream_packetout(&candidate, &m_packet) > 0 &&
        theora_decode_header(&m_info, &m_comment, &m_packet) >= 0)
    {
        m_stream = candidate; // the stream's buffers now belong to m_stream
        m_headers = 1;
        return true;
    }
    ogg_stream_clear(&candidate);
    // A refused packet may have left part of its reading behind.
    theora_info_clear(&m_info);
    theora_comment_clear(&m_comment);
    theora_info_init(&m_info);
    theora_comment_init(&m_comment);
    return false;
}

int KC_VIDEO::fReadRemainingHeaders()
{
    while (m_headers < 3)
    {
        int taken = ogg_stream_packetout(&m_stream, &m_packet);
        if (taken < 0)
            return KC_RESULT_UNAVAILABLE; // a gap inside the headers
        if (taken > 0)
        {
            if (theora_decode_header(&m_info, &m_comment, &m_packet) < 0)
                return KC_RESULT_UNAVAILABLE;
            ++m_headers;
            continue;
        }
        int found = ogg_sync_pageout(&m_sync, &m_page);
        if (found > 0)
            ogg_stream_pagein(&m_stream, &m_page);
        else if (found == 0 && fReadChunk() == 0)
            return KC_RESULT_UNAVAILABLE;
    }
    return KC_RESULT_OK;
}

size_t KC_VIDEO::fReadChunk()
{
    char* buffer = ogg_sync_buffer(&m_sync, kcCHUNK_SIZE);
    if (!buffer)
        return 0;
    size_t read = std::fread(buffer, 1, kcCHUNK_SIZE, m_file);
    ogg_sync_wrote(&m_sync, static_cast<long>(read));
    return read;
}

bool KC_VIDEO::fNextPacket()
{
    // Pages already in the buffer are decoded before the file is read again, so
    // a video that fits in one chunk plays every frame.
    for (;;)
    {
        int taken = ogg_stream_packetout(&m_stream, &m_packet);
        if (taken > 0)
        {
            if (fIsHeaderPacket(m_packet))
                continue; // met again after a restart
            return true;
        }
        if (taken < 0)
            continue; // a gap in the stream: go on with what follows
        int found = ogg_sync_pageout(&m_sync, &m_page);
        if (found > 0)
            ogg_stream_pagein(&m_stream, &m_page);
        else if (found == 0 && fReadChunk() == 0)
            return false;
    }
}

int KC_VIDEO::fUpdate()
{
    m_time += kcFRAME_TIME;
    if (!m_decoding)
        return KC_RESULT_UNAVAILABLE;
    if (!m_playing)
        return KC_RESULT_NONE;
    sm_countdown -= kcFRAME_TIME;
    if (sm_countdown > 0.0f)
        return KC_RESULT_NONE;
    sm_countdown = m_period + sm_countdown;

    if (!fNextPacket())
    {
        if (!m_loop)
        {
            m_playing = false;
            return KC_RESULT_UNAVAILABLE;
        }
        fRestart();
        if (!fNextPacket())
        {
            // Not one frame in the whole file: looping would find none either.
            m_playing = false;
            return KC_RESULT_UNAVAILABLE;
        }
    }
    fDecodeAndShow();
    return KC_RESULT_OK;
}

void KC_VIDEO::fRestart()
{
    std::clearerr(m_file);
    std::fseek(m_file, 0, SEEK_SET);
    ogg_sync_reset(&m_sync);
    ogg_stream_reset(&m_stream); // keeps the serial number, so the same stream is read again
    std::memset(&m_page, 0, sizeof m_page);
    std::memset(&m_packet, 0, sizeof m_packet);
}

void KC_VIDEO::fDecodeAndShow()
{
    // A packet the decoder refuses leaves the last good frame on show.
    if (theora_decode_packetin(&m_state, &m_packet) < 0)
        return;
    if (theora_decode_YUVout(&m_state, &m_yuv) < 0)
        return;
    fConvertFrame();
    fUpload();
}

void KC_VIDEO::fConvertFrame()
{
    if (!m_frame || !m_yuv.y || !m_yuv.u || !m_yuv.v)
        return;
    const int width = static_cast<int>(m_info.width);
    const int rows = std::min(m_yuv.y_height, static_cast<int>(m_info.height));
    const int columns = std::min(m_yuv.y_width, width);
    for (int i = 0; i < rows; ++i)
    {
        // Chroma rows and columns follow the planes' own sizes (halves for 4:2:0).
        const int ci =
            m_yuv.y_height ? static_cast<int>(static_cast<int64_t>(i) * m_yuv.uv_height / m_yuv.y_height) : 0;
        const unsigned char* yRow = m_yuv.y + static_cast<ptrdiff_t>(i) * m_yuv.y_stride;
        const unsigned char* uRow = m_yuv.u + static_cast<ptrdiff_t>(ci) * m_yuv.uv_stride;
        const unsigned char* vRow = m_yuv.v + static_cast<ptrdiff_t>(ci) * m_yuv.uv_stride;
        uint8_t* out = m_frame + static_cast<size_t>(i) * width * 4;
        for (int j = 0; j < columns; ++j)
        {
            const int cj = m_yuv.y_width
                               ? static_cast<int>(static_cast<int64_t>(j) * m_yuv.uv_width / m_yuv.y_width)
                               : 0;
            const float y = yRow[j];
            const float u = static_cast<float>(uRow[cj]) - 128.0f;
            const float v = static_cast<float>(vRow[cj]) - 128.0f;
            out[j * 4 + 0] = fClampChannel(y + 1.732f * u);
            out[j * 4 + 1] = fClampChannel(y - 0.698f * v - 0.336f * u);
            out[j * 4 + 2] = fClampChannel(y + 1.371f * v);
            out[j * 4 + 3] = 255;
        }
    }
}

void KC_VIDEO::fUpload()
{
    if (!m_frame)
        return;
    if (!m_texture)
    {
        if (!kcRENDERER)
            return;
        m_texture = kcRENDERER->fCreateTexture(fGetWidth(), fGetHeight());
        if (!m_texture)
            return;
        std::vector<uint32_t> fill(static_cast<size_t>(fGetWidth()) * fGetHeight(), kcFIRST_FILL);
        m_texture->fWritePixels(fill.data());
    }
    m_texture->fWritePixels(m_frame);
}

void KC_VIDEO::fClose()
{
    if (m_stream_ready)
        ogg_stream_clear(&m_stream);
    if (m_decoding)
        theora_clear(&m_state);
    if (m_sync_ready)
    {
        theora_comment_clear(&m_comment);
        theora_info_clear(&m_info);
        ogg_sync_clear(&m_sync);
    }
    delete[] m_frame;
    m_frame = nullptr;
    // Nobody draws a closed video: its texture goes back to the renderer.
    if (m_texture && kcRENDERER)
        kcRENDERER->fFreeTexture(m_texture);
    m_texture = nullptr;
    m_stream_ready = m_decoding = m_sync_ready = false;
    m_headers = 0;
    m_playing = false;
    fZeroDecoderState();
    if (m_file)
    {
        std::fclose(m_file);
        m_file = nullptr;
    }
}
} // namespace KEL
