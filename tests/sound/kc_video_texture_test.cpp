// The video's frames written into a renderer texture (OpenGL under Xvfb with Mesa).
#include <gtest/gtest.h>

#include "support/test_display.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/kc_result.h"
#include "engine/core/kc_timer.h"
#include "engine/render/kc_render_device.h"
#include "engine/render/kc_texture.h"
#include "engine/sound/kc_video.h"
#include "support/test_renderer.h"
#include "video_fixtures.h"

using namespace KEL;
using namespace VIDEO_FIXTURES;

namespace
{
// One renderer for the test program, on a hidden window of its own.
KC_RENDER_DEVICE* fRenderer()
{
    static KC_RENDER_DEVICE* renderer = TEST_SUPPORT::fMakeOffscreenRenderer(64, 64);
    return renderer;
}

class VIDEO_TEXTURE_TEST : public testing::Test
{
  protected:
    KC_RENDER_DEVICE* m_renderer = nullptr;

    void SetUp() override
    {
        KC_SKIP_WITHOUT_DISPLAY();
        m_renderer = fRenderer();
        ASSERT_NE(m_renderer, nullptr) << "OpenGL 3.3 on a hidden window is needed";
        kcRENDERER = m_renderer; // another test's renderer may have come and gone since
        KC_VIDEO::sm_countdown = 0.0f;
        kcFRAME_TIME = 1.0f / 30.0f;
    }

    // The texture's pixels as packed colours, rows from the top.
    std::vector<uint32_t> fTexels(KC_TEXTURE* texture)
    {
        std::vector<uint32_t> texels(static_cast<size_t>(texture->fGetWidth()) * texture->fGetHeight());
        KC_LOCKED_RECT locked = m_renderer->fLockTexture(texture);
        if (locked.m_bits)
            std::memcpy(texels.data(), locked.m_bits, texels.size() * 4);
        m_renderer->fUnlockTexture(texture);
        return texels;
    }

    static bool fAll(const std::vector<uint32_t>& texels, uint32_t colour)
    {
        for (uint32_t texel : texels)
            if (texel != colour)
                return false;
        return !texels.empty();
    }
};

TEST_F(VIDEO_TEXTURE_TEST, OpeningShowsBlackAndEachFrameReachesTheTexture)
{
    KC_VIDEO video(fWriteFile("texture.ogv", fEncodeClip(CLIP{})).c_str(), false, 30);
    ASSERT_NE(video.m_texture, nullptr);
    EXPECT_EQ(video.m_texture->fGetWidth(), 32);
    EXPECT_EQ(video.m_texture->fGetHeight(), 32);
    // Not the red fill nor whatever memory held: opaque black until a frame is decoded.
    EXPECT_TRUE(fAll(fTexels(video.m_texture), 0xFF000000u));

    video.m_playing = true;
    ASSERT_EQ(video.fUpdate(), KC_RESULT_OK);
    EXPECT_TRUE(fAll(fTexels(video.m_texture), 0xFF808080u));
}

TEST_F(VIDEO_TEXTURE_TEST, StoppedVideoLeavesItsTextureAlone)
{
    CLIP clip;
    clip.m_first_luma = 200;
    KC_VIDEO video(fWriteFile("still.ogv", fEncodeClip(clip)).c_str(), false, 30);
    ASSERT_NE(video.m_texture, nullptr);
    for (int i = 0; i < 10; ++i)
        video.fUpdate();
    EXPECT_TRUE(fAll(fTexels(video.m_texture), 0xFF000000u));
}

TEST_F(VIDEO_TEXTURE_TEST, ClosingGivesTheTextureBack)
{
    int before = m_renderer->fGetTextureCount();
    {
        KC_VIDEO video(fWriteFile("closed.ogv", fEncodeClip(CLIP{})).c_str(), false, 30);
        EXPECT_EQ(m_renderer->fGetTextureCount(), before + 1);
        video.fClose();
        EXPECT_EQ(video.m_texture, nullptr);
        EXPECT_EQ(m_renderer->fGetTextureCount(), before);
    }
    // A file that is no video makes no texture.
    KC_VIDEO broken(fWriteFile("broken.ogv", std::vector<uint8_t>(100, 1)).c_str(), false, 30);
    EXPECT_EQ(broken.m_texture, nullptr);
    EXPECT_EQ(m_renderer->fGetTextureCount(), before);
}
} // namespace
