#pragma once
// Plays an Ogg Theora file into a texture: reads the file in chunks, decodes
// one frame whenever its frame period has passed in game time, converts it
// from YUV to 32-bit BGRA and writes it into a texture that the owner draws
// like any other.
#include <cstdint>
#include <cstdio>
#include <ogg/ogg.h>
#include <theora/theora.h>

namespace KEL
{
class KC_TEXTURE;

class KC_VIDEO
{
  public:
    static constexpr int kcCHUNK_SIZE = 8192;
    // Frames wider or taller than this are refused as damaged.
    static constexpr unsigned kcMAX_FRAME_SIDE = 8192;

    FILE* m_file = nullptr;
    uint8_t* m_frame = nullptr; // width x height pixels of bytes blue, green, red, alpha
    KC_TEXTURE* m_texture = nullptr;
    bool m_playing = false; // set by the owner to start; cleared at the end when not looping
    bool m_loop = false;
    double m_time = 0.0; // game time seen by fUpdate, seconds
    float m_period = 0.0f;

    ogg_stream_state m_stream;
    ogg_sync_state m_sync;
    ogg_page m_page;
    ogg_packet m_packet;
    theora_comment m_comment;
    theora_info m_info; // width and height are the encoded frame size
    theora_state m_state;
    yuv_buffer m_yuv; // the last decoded frame

    // Seconds to the next frame, shared by every player.
    static float sm_countdown;

    // Takes over an open file (closed by fClose).
    KC_VIDEO(FILE* file, bool loop, unsigned framesPerSecond);
    KC_VIDEO(const char* path, bool loop, unsigned framesPerSecond);
    KC_VIDEO(const KC_VIDEO&) = delete;
    KC_VIDEO& operator=(const KC_VIDEO&) = delete;
    ~KC_VIDEO();

    // Advances by kcFRAME_TIME: 1 a frame was decoded and shown; 0 none was due;
    // -110 the video has ended (or has no data).
    int fUpdate();
    void fConvertFrame();
    void fClose();

    // Headers read and decoder ready.
    bool fIsOpen() const { return m_decoding; }
    int fGetWidth() const { return m_decoding ? static_cast<int>(m_info.width) : 0; }
    int fGetHeight() const { return m_decoding ? static_cast<int>(m_info.height) : 0; }

  private:
    bool m_sync_ready = false;   // m_sync and the theora header structures hold memory
    bool m_stream_ready = false; // m_stream holds the video's logical stream
    bool m_decoding = false;     // m_state is initialised
    int m_headers = 0;

    void fOpen(FILE* file, bool loop, unsigned framesPerSecond);
    void fZeroDecoderState();
    // 1 when the three Theora headers were read; -110 when the file ends first or holds no Theora stream.
    int fReadHeaders();
    int fFindTheoraStream();
    int fReadRemainingHeaders();
    // 1 when the frame size is within bounds and the decoder is ready; -110 otherwise.
    int fStartDecoder();
    bool fTryTheoraStream(const ogg_page& page);
    // Bytes read into the sync state; 0 at the end of the file.
    size_t fReadChunk();
    // The next frame packet of the video's stream; false when the file is exhausted.
    bool fNextPacket();
    // Back to the first frame of the file, for looping.
    void fRestart();
    void fDecodeAndShow();
    void fUpload();
};
} // namespace KEL
