// The Theora player over clips encoded at test time.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/kc_result.h"
#include "engine/core/kc_timer.h"
#include "engine/sound/kc_video.h"
#include "support/sound_fixtures.h"
#include "video_fixtures.h"

using namespace KEL;
using namespace VIDEO_FIXTURES;

namespace
{
// Equal to the 30 frames a second passed to each player; used as the frame time, it makes each
// update due for exactly one frame.
constexpr float kcPERIOD = 1.0f / 30.0f;

// The fields follow the byte order in m_frame, four bytes a pixel, with blue first.
struct PIXEL
{
    int b, g, r, a;
    bool operator==(const PIXEL&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PIXEL& p)
{
    return out << "(" << p.b << ", " << p.g << ", " << p.r << ", " << p.a << ")";
}

// The frame is row after row, fGetWidth() pixels a row; in a 32-wide frame, pixel (5, 5) starts at
// byte (5 * 32 + 5) * 4 = 660.
PIXEL fPixel(const KC_VIDEO& video, int x, int y)
{
    const uint8_t* p = video.m_frame + (static_cast<size_t>(y) * video.fGetWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Forty frames that take several chunks of the file.
CLIP fNoisyClip()
{
    // Noisy 64 by 64 frames compress poorly, so forty of them take more than three chunks, as the
    // long-clip test asserts.
    CLIP clip;
    clip.m_width = clip.m_height = 64;
    clip.m_frames = 40;
    clip.m_noise = true;
    return clip;
}

class VIDEO_TEST : public testing::Test
{
  protected:
    void SetUp() override
    {
        KC_VIDEO::sm_countdown = 0.0f;
        kcFRAME_TIME = kcPERIOD;
    }

    // Updates until the video ends or the count is used up; the number of frames shown.
    static int fPlayFrames(KC_VIDEO& video, int maxUpdates, int* lastResult = nullptr)
    {
        // Only OK results count as shown frames; NONE results, when no frame is due yet, use up
        // updates without counting. The loop stops at UNAVAILABLE, which marks the end.
        int frames = 0;
        int result = 0;
        for (int i = 0; i < maxUpdates && result != KC_RESULT_UNAVAILABLE; ++i)
        {
            result = video.fUpdate();
            frames += result == KC_RESULT_OK;
        }
        if (lastResult)
            *lastResult = result;
        return frames;
    }
};

struct CONVERSION_CASE
{
    int y, u, v;
    PIXEL expected;
};

void PrintTo(const CONVERSION_CASE& c, std::ostream* out)
{
    *out << "YUV " << c.y << " " << c.u << " " << c.v;
}

class VIDEO_CONVERSION_TEST : public VIDEO_TEST, public testing::WithParamInterface<CONVERSION_CASE>
{
};

TEST_P(VIDEO_CONVERSION_TEST, ConvertsOnePixel)
{
    // The clip is opened only to get a frame buffer. Its planes are then replaced by arrays whose
    // first sample holds the case's Y, U and V, so that fConvertFrame computes pixel (0, 0) from
    // them alone.
    KC_VIDEO video(fWriteFile("flat.ogv", fEncodeClip(CLIP{})).c_str(), false, 30);
    ASSERT_TRUE(video.fIsOpen());
    const CONVERSION_CASE& c = GetParam();
    uint8_t y[4] = {static_cast<uint8_t>(c.y)}, u[4] = {static_cast<uint8_t>(c.u)},
            v[4] = {static_cast<uint8_t>(c.v)};
    video.m_yuv = {1, 1, 1, 1, 1, 1, y, u, v};
    video.fConvertFrame();
    EXPECT_EQ(fPixel(video, 0, 0), c.expected);
}

// With neutral chroma of 128, all three colours equal the luma, so YUV 128 128 128 gives grey at
// 128.
INSTANTIATE_TEST_SUITE_P(
    Colours, VIDEO_CONVERSION_TEST,
    testing::Values(CONVERSION_CASE{128, 128, 128, {128, 128, 128, 255}},
                    CONVERSION_CASE{255, 128, 255, {255, 166, 255, 255}}, // red limited to 255
                    CONVERSION_CASE{0, 0, 0, {0, 132, 0, 255}},           // blue and red limited to 0
                    CONVERSION_CASE{100, 200, 50, {224, 130, 0, 255}}));  // fractions truncated

// The frame is 4 by 4 luma with 2 by 2 chroma. The second U sample, 228, is 100 above neutral; it
// turns only the top-right two by two block bluish, with blue at 255 and green at 66.
TEST_F(VIDEO_TEST, ChromaIsSharedByTwoByTwoPixels)
{
    KC_VIDEO video(fWriteFile("flat.ogv", fEncodeClip(CLIP{})).c_str(), false, 30);
    ASSERT_TRUE(video.fIsOpen());
    uint8_t y[16], u[4] = {128, 228, 128, 128}, v[4] = {128, 128, 128, 128};
    std::fill(std::begin(y), std::end(y), 100);
    video.m_yuv = {4, 4, 4, 2, 2, 2, y, u, v};
    video.fConvertFrame();
    // Columns 2 and 3 of rows 0 and 1 take the second chroma sample; the rest the first.
    PIXEL grey{100, 100, 100, 255}, bluish{255, 66, 100, 255};
    EXPECT_EQ(fPixel(video, 1, 1), grey);
    EXPECT_EQ(fPixel(video, 2, 0), bluish);
    EXPECT_EQ(fPixel(video, 3, 1), bluish);
    EXPECT_EQ(fPixel(video, 3, 2), grey);
}

TEST_F(VIDEO_TEST, FlatGreyClipShowsGrey)
{
    KC_VIDEO video(fWriteFile("grey.ogv", fEncodeClip(CLIP{})).c_str(), false, 30);
    ASSERT_TRUE(video.fIsOpen());
    EXPECT_EQ(video.fGetWidth(), 32);
    EXPECT_EQ(video.fGetHeight(), 32);
    // Before any update the frame holds opaque black.
    EXPECT_EQ(fPixel(video, 5, 5), (PIXEL{0, 0, 0, 255})); // nothing decoded yet: opaque black
    video.m_playing = true;
    ASSERT_EQ(video.fUpdate(), KC_RESULT_OK);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(fPixel(video, x, y), (PIXEL{128, 128, 128, 255})) << x << ", " << y;
}

// The whole clip fits in the first chunk. Once its 10 frames are shown, the end clears m_playing,
// and after that updates give NONE.
TEST_F(VIDEO_TEST, ClipInsideTheFirstReadPlaysEveryFrame)
{
    std::vector<uint8_t> bytes = fEncodeClip(CLIP{});
    ASSERT_LT(bytes.size(), static_cast<size_t>(KC_VIDEO::kcCHUNK_SIZE));
    KC_VIDEO video(fWriteFile("ten.ogv", bytes).c_str(), false, 30);
    video.m_playing = true;
    int last = 0;
    EXPECT_EQ(fPlayFrames(video, 100, &last), 10);
    EXPECT_EQ(last, KC_RESULT_UNAVAILABLE);
    EXPECT_FALSE(video.m_playing);
    EXPECT_EQ(video.fUpdate(), KC_RESULT_NONE); // stopped: nothing more happens
}

TEST_F(VIDEO_TEST, LongClipPlaysEveryFrameAcrossReads)
{
    CLIP clip = fNoisyClip();
    std::vector<uint8_t> bytes = fEncodeClip(clip);
    ASSERT_GT(bytes.size(), 3u * KC_VIDEO::kcCHUNK_SIZE);
    KC_VIDEO video(fWriteFile("long.ogv", bytes).c_str(), false, 30);
    video.m_playing = true;
    EXPECT_EQ(fPlayFrames(video, 200), 40);
}

// The player is made from a file that is already open.
TEST_F(VIDEO_TEST, FramesArePacedByTheSharedCountdown)
{
    FILE* file = std::fopen(fWriteFile("paced.ogv", fEncodeClip(CLIP{})).c_str(), "rb");
    KC_VIDEO video(file, false, 30);
    video.m_playing = true;
    // The countdown starts at 0, so the first update shows a frame at once.
    kcFRAME_TIME = kcPERIOD / 4.0f;
    EXPECT_EQ(video.fUpdate(), KC_RESULT_OK);
    EXPECT_EQ(video.fUpdate(), KC_RESULT_NONE);
    EXPECT_EQ(video.fUpdate(), KC_RESULT_NONE);
    EXPECT_EQ(video.fUpdate(), KC_RESULT_NONE);
    EXPECT_EQ(video.fUpdate(), KC_RESULT_OK);
    // A frame time longer than the period shows one frame per update: the video falls behind.
    kcFRAME_TIME = 3.0f * kcPERIOD;
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(video.fUpdate(), KC_RESULT_OK) << i;
    EXPECT_EQ(video.fUpdate(), KC_RESULT_UNAVAILABLE);
    EXPECT_NEAR(video.m_time, 5 * kcPERIOD / 4.0f + 9 * 3.0f * kcPERIOD, 1e-4);
}

// Time runs even while the player is not playing: 20 updates add 20 periods, but the frame stays
// black.
TEST_F(VIDEO_TEST, AVideoNotPlayingNeverChangesItsFrame)
{
    KC_VIDEO video(fWriteFile("idle.ogv", fEncodeClip(CLIP{})).c_str(), false, 30);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(video.fUpdate(), KC_RESULT_NONE);
    EXPECT_EQ(fPixel(video, 0, 0), (PIXEL{0, 0, 0, 255}));
    EXPECT_NEAR(video.m_time, 20 * kcPERIOD, 1e-4);
}

// The frames have luma 40, 70 and so on up to 190. Update i shows frame i mod 6, so update 13
// shows frame 1 at luma 70. Green is checked within 2 of the luma, because encoding is lossy.
TEST_F(VIDEO_TEST, LoopingVideoStartsAgainFromItsFirstFrame)
{
    CLIP clip;
    clip.m_frames = 6;
    clip.m_first_luma = 40;
    clip.m_luma_step = 30;
    KC_VIDEO video(fWriteFile("loop.ogv", fEncodeClip(clip)).c_str(), true, 30);
    video.m_playing = true;
    for (int i = 0; i < 20; ++i)
    {
        ASSERT_EQ(video.fUpdate(), KC_RESULT_OK) << i;
        int expected = clip.m_first_luma + (i % clip.m_frames) * clip.m_luma_step;
        EXPECT_NEAR(fPixel(video, 16, 16).g, expected, 2) << "update " << i;
    }
    EXPECT_TRUE(video.m_playing);
}

// Cut in half, a clip that does not loop shows some frames and then ends. A looping one starts
// over where its data stops, so all 60 updates show a frame.
TEST_F(VIDEO_TEST, TruncatedClipEndsWhenItsDataRunsOut)
{
    CLIP clip = fNoisyClip();
    std::vector<uint8_t> bytes = fEncodeClip(clip);
    bytes.resize(bytes.size() / 2);
    for (bool loop : {false, true})
    {
        KC_VIDEO video(fWriteFile("half.ogv", bytes).c_str(), loop, 30);
        ASSERT_TRUE(video.fIsOpen());
        video.m_playing = true;
        int last = 0;
        int frames = fPlayFrames(video, loop ? 60 : 1000, &last);
        if (loop)
        {
            EXPECT_EQ(frames, 60); // starts over where the data stops
        }
        else
        {
            EXPECT_GT(frames, 5);
            EXPECT_LT(frames, 40);
            EXPECT_EQ(last, KC_RESULT_UNAVAILABLE);
        }
    }
}

struct UNPLAYABLE_CASE
{
    // The case name is also the name of the file written for it.
    const char* m_name;
    std::vector<uint8_t> m_bytes;
};

// The parameter is an index into fCases(), which builds its byte vectors at run time.
class UNPLAYABLE_VIDEO_TEST : public VIDEO_TEST, public testing::WithParamInterface<int>
{
  public:
    static std::vector<UNPLAYABLE_CASE> fCases()
    {
        std::vector<uint8_t> clip = fEncodeClip(CLIP{});
        std::vector<uint8_t> garbage(20000);
        for (size_t i = 0; i < garbage.size(); ++i)
            garbage[i] = static_cast<uint8_t>(i * 13 + 7);
        // The frame-size arguments count 16-pixel units, as the resized case below shows (4 and 2
        // give 64 by 32), so 8208 / 16 gives a side of 8208 pixels.
        return {
            {"empty", {}},
            {"cut_in_first_page", std::vector<uint8_t>(clip.begin(), clip.begin() + 30)},
            {"cut_in_headers", std::vector<uint8_t>(clip.begin(), clip.begin() + 200)},
            {"vorbis", SOUND_FIXTURES::fEncodeTone(SOUND_FIXTURES::TONE{})},
            {"garbage", garbage},
            // Frame sizes a damaged header can claim: too large a buffer to make.
            {"frame_too_wide", fWithFrameSize(clip, 8208 / 16, 2)},
            {"frame_too_tall", fWithFrameSize(clip, 2, 8208 / 16)},
            {"frame_of_a_trillion_pixels", fWithFrameSize(clip, 65535, 65535)},
        };
    }
};

TEST_P(UNPLAYABLE_VIDEO_TEST, OpensWithoutDataAndEndsAtOnce)
{
    UNPLAYABLE_CASE c = fCases()[GetParam()];
    SCOPED_TRACE(c.m_name);
    // Looping is on, and the player still ends at once; calling fClose twice on a player that
    // never opened is part of the check.
    KC_VIDEO video(fWriteFile(c.m_name, c.m_bytes).c_str(), true, 30);
    EXPECT_FALSE(video.fIsOpen());
    EXPECT_EQ(video.m_frame, nullptr);
    EXPECT_EQ(video.m_texture, nullptr);
    video.m_playing = true;
    EXPECT_EQ(video.fUpdate(), KC_RESULT_UNAVAILABLE);
    video.fClose();
    video.fClose();
}

// The range has to match the eight cases that fCases() returns.
INSTANTIATE_TEST_SUITE_P(Files, UNPLAYABLE_VIDEO_TEST, testing::Range(0, 8));

TEST_F(VIDEO_TEST, RewrittenFrameSizeWithinBoundsStillOpens)
{
    // The rewriting the oversized cases rely on leaves a file the player reads.
    KC_VIDEO video(fWriteFile("frame_resized", fWithFrameSize(fEncodeClip(CLIP{}), 4, 2)).c_str(), false, 30);
    EXPECT_TRUE(video.fIsOpen());
    EXPECT_EQ(video.fGetWidth(), 64);
    EXPECT_EQ(video.fGetHeight(), 32);
}

TEST_F(VIDEO_TEST, MissingFileGivesAPlayerWithoutData)
{
    // No file is opened, so m_file stays null and a playing update reports the end at once.
    KC_VIDEO video("/nonexistent/folder/clip.ogv", false, 30);
    EXPECT_FALSE(video.fIsOpen());
    EXPECT_EQ(video.m_file, nullptr);
    video.m_playing = true;
    EXPECT_EQ(video.fUpdate(), KC_RESULT_UNAVAILABLE);
}
} // namespace
