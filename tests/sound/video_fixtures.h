#pragma once
// Ogg Theora clips made at test time with libtheora's encoder.
#include <cstdint>
#include <string>
#include <vector>

namespace VIDEO_FIXTURES
{
struct CLIP
{
    int m_width = 32; // a multiple of 16
    int m_height = 32;
    int m_frames = 10;
    // Luma of frame k = m_first_luma + k * m_luma_step; both chroma planes at 128.
    int m_first_luma = 128;
    int m_luma_step = 0;
    bool m_noise = false; // add a per-pixel pattern, so that frames take many bytes
};

std::vector<uint8_t> fEncodeClip(const CLIP& clip);
// The clip with the frame size in its first header replaced (in macroblocks of
// 16 pixels, at most 65535 each) and its page checksum made good again, as a
// damaged but well-formed file would carry it.
std::vector<uint8_t> fWithFrameSize(std::vector<uint8_t> clip, int widthBlocks, int heightBlocks);
// Writes the bytes into a file; its path.
std::string fWriteFile(const std::string& name, const std::vector<uint8_t>& bytes);
} // namespace VIDEO_FIXTURES
