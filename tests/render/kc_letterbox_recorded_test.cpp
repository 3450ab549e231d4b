// The renderer's letterbox is the window's: both come from KC_LETTERBOX::fFit,
// so a game pixel drawn through the projection and the pointer over it agree.
// On the recording backend: no display.
#include "engine/core/kc_letterbox.h"
#include "recorded_device.h"

using namespace KEL;
using namespace RENDER_TEST;

namespace
{
class LetterboxRecordedTest : public RECORDED_DEVICE
{
};

// Where the logical point (x, y) at z = 0 lands on the back buffer, in pixels from the top-left.
KC_POINT fOnBackBuffer(const KC_RENDER_DEVICE& renderer, const KC_MATRIX& worldViewProjection, float x,
                       float y)
{
    const KC_MATRIX& m = worldViewProjection;
    float clipX = x * m.m[0][0] + y * m.m[1][0] + m.m[3][0];
    float clipY = x * m.m[0][1] + y * m.m[1][1] + m.m[3][1];
    float w = x * m.m[0][3] + y * m.m[1][3] + m.m[3][3];
    KC_POINT size = renderer.fGetBackBufferSize();
    return KC_POINT(int((clipX / w + 1.0f) / 2.0f * float(size.x)),
                    int((1.0f - clipY / w) / 2.0f * float(size.y)));
}

TEST_F(LetterboxRecordedTest, PictureAndPointerUseOneMapping)
{
    struct CASE
    {
        int m_desktop_w, m_desktop_h;
    };
    for (CASE c : {CASE{1280, 1024}, CASE{1920, 1080}})
    {
        SCOPED_TRACE(testing::Message() << c.m_desktop_w << "x" << c.m_desktop_h);
        m_gl->m_desktop_width = c.m_desktop_w;
        m_gl->m_desktop_height = c.m_desktop_h;
        m_renderer->fEndFrame();
        m_renderer->fSetMode(800, 600, false, false); // another mode first, so the next one applies
        m_renderer->fSetMode(1024, 768, true, true);
        const KC_LETTERBOX expected = KC_LETTERBOX::fFit(c.m_desktop_w, c.m_desktop_h, 1024, 768);
        const KC_LETTERBOX& fit = m_renderer->fGetLetterbox();
        EXPECT_EQ(fit.m_scale.x, expected.m_scale.x);
        EXPECT_EQ(fit.m_offset.x, expected.m_offset.x);
        EXPECT_EQ(fit.m_offset.y, expected.m_offset.y);
        EXPECT_EQ(m_renderer->fGetLetterboxMatrix().m[0][0], expected.m_extent.x);
        EXPECT_EQ(m_renderer->fGetLetterboxMatrix().m[1][1], expected.m_extent.y);

        // A quad drawn at logical pixel (512, 384) lands where the pointer maps back to it.
        ASSERT_EQ(m_renderer->fBeginFrame(), 1);
        KC_VERTEX quad[3];
        quad[0].fSetPosition(512.5f, 384.5f, 0.0f);
        quad[1].fSetPosition(513.0f, 384.5f, 0.0f);
        quad[2].fSetPosition(512.5f, 385.0f, 0.0f);
        const KC_RENDER_STATE screen(KC_RENDER_STATE::kScreenSpace | (KC_RENDER_STATE::kTriangles << 12));
        m_renderer->fDraw(quad, nullptr, &screen, 3, nullptr, 0);
        m_renderer->fFlush();
        KC_POINT onScreen = fOnBackBuffer(*m_renderer, m_gl->fGetMatrix(), 512.5f, 384.5f);
        EXPECT_EQ(fit.fToGame(onScreen), KC_POINT(512, 384));
    }
}
} // namespace
