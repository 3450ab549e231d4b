// The screen camera's planes, mode changes, the letterbox matrix, free
// cameras and world-space drawing.
#include <cmath>

#include "engine/core/ks_transform3.h"
#include "engine/render/kc_camera.h"
#include "engine/render/kc_sprite.h"
#include "render_fixture.h"

using namespace KEL;
using namespace RENDER_TEST;

namespace
{
// Exercises the renderer's cameras on the live drawing fixture. It covers the planes fixed at the
// start mode, which mode changes rebuild the device, the letterbox matrix taken at frame start,
// and how the active camera moves world-space drawing while screen-space drawing stays one to one.
// Each test drives the renderer through fSetMode, fBeginFrame, fFlush and fEndFrame and reads
// pixels back with fPixel, so batched sprites must be flushed before they are checked.
class CameraRenderTest : public RENDER_FIXTURE
{
};

TEST_F(CameraRenderTest, AutomaticFarPlaneIsTwiceTheStartModesEyeDistanceAndStays)
{
    // The start mode is 1024 x 768: eye distance 384 / tan(pi/8).
    const float expected = float(2.0 * 384.0 / std::tan(3.14159265358979 / 8.0));
    // The expected value is 2 x 384 / tan(pi/8) = 2 x 927.05, about 1854.1, and the near plane is
    // a fixed 0.1.
    EXPECT_NEAR(m_renderer->fGetFarPlane(), expected, 0.01f);
    EXPECT_FLOAT_EQ(m_renderer->fGetNearPlane(), 0.1f);
    fResizeWindow(800, 600);
    m_renderer->fSetMode(800, 600, false, false);
    // It stays about 1854.1, not the 2 x 300 / tan(pi/8) of about 1448.5 that the 800 x 600 mode
    // would give, so a mode change does not recompute the automatic far plane.
    EXPECT_NEAR(m_renderer->fGetFarPlane(), expected, 0.01f);
}

TEST_F(CameraRenderTest, UnchangedModeLeavesTheDeviceAlone)
{
    KC_RENDER_STATE sprite(KC_SPRITE::kDefaultState);
    m_renderer->fApplyState(&sprite);
    // Same size and windowed as the start mode, so the sprite state applied just before survives.
    m_renderer->fSetMode(1024, 768, false, false);
    EXPECT_EQ(m_renderer->fGetCurrentState(), sprite) << "nothing rebuilt";
    m_renderer->fSetMode(1024, 768, false, true);
    EXPECT_EQ(m_renderer->fGetCurrentState(), sprite)
        << "the letterbox flag alone does not count as a change";
    // Going fullscreen counts as a change: the device is rebuilt and its state is replaced by the
    // rebuilt default, compared here by raw value.
    m_renderer->fSetMode(1024, 768, true, false);
    EXPECT_EQ(m_renderer->fGetCurrentState().m_value, 0x8002u) << "rebuilt: alpha blending, screen space";
    EXPECT_TRUE(m_renderer->fIsFullscreen());
    m_renderer->fSetMode(1024, 768, false, false);
    EXPECT_FALSE(m_renderer->fIsFullscreen());
}

TEST_F(CameraRenderTest, LetterboxMatrixKeepsThePicturesShape)
{
    fResizeWindow(1920, 1080);
    m_renderer->fSetMode(1024, 768, true, true);
    fBeginFrame(kBlack); // takes the drawable's size
    const KC_MATRIX& letterbox = m_renderer->fGetLetterboxMatrix();
    // The 1920 x 1080 window is wider than the 4:3 picture, so only the width is squeezed: (4/3) /
    // (16/9) = 0.75, while the height keeps 1.0.
    EXPECT_FLOAT_EQ(letterbox.m[0][0], 0.75f);
    EXPECT_FLOAT_EQ(letterbox.m[1][1], 1.0f);
    m_renderer->fEndFrame();
    fResizeWindow(1024, 768);
    m_renderer->fSetMode(1024, 768, false, true);
    fBeginFrame(kBlack);
    EXPECT_FLOAT_EQ(m_renderer->fGetLetterboxMatrix().m[0][0], 1.0f)
        << "a window of the logical size needs none";
}

TEST_F(CameraRenderTest, ActiveCameraMovesWorldSpaceDrawing)
{
    KC_TEXTURE* texture = m_renderer->fCreateTexture(40, 40);
    std::vector<uint32_t> white(40 * 40, kWhite);
    texture->fWritePixels(white.data());
    KS_TRANSFORM3 place;
    place.fSetPosition(500.0f, 300.0f, 0.0f);
    KC_SPRITE sprite(texture, &place);

    KC_CAMERA* camera = m_renderer->fCreateCamera(0, 0);
    EXPECT_NEAR(camera->fGetPosition().x, 512.5f, 1e-3f);
    fBeginFrame(kBlack);
    m_renderer->fDrawRect(600, 600, KC_COLOR(kWhite), 4.0f); // screen space is in force...
    m_renderer->fSetCamera(camera);
    camera->fMove(0.0f, 100.0f, 0.0f); // ...when the camera steps 100 pixels to the right
    m_renderer->fDrawRect(700, 600, KC_COLOR(kWhite), 4.0f);
    EXPECT_EQ(fPixel(601, 601), kWhite) << "screen drawing ignores the camera";
    EXPECT_EQ(fPixel(701, 601), kWhite);
    sprite.fDraw();
    // Sprites are batched, so the flush is needed before their pixels can be read.
    m_renderer->fFlush();
    EXPECT_EQ(fPixel(420, 320), kWhite) << "the sprite moved left by the camera's step";
    EXPECT_EQ(fPixel(520, 320), kBlack);
    m_renderer->fEndFrame();

    m_renderer->fSetCamera(nullptr);
    fBeginFrame(kBlack);
    sprite.fDraw();
    m_renderer->fFlush();
    EXPECT_EQ(fPixel(520, 320), kWhite) << "back on the screen camera";
    m_renderer->fEndFrame();
    delete camera;
    m_renderer->fFreeTexture(texture);
}

TEST_F(CameraRenderTest, WorldSpaceLineGoesThroughTheWorldMatrices)
{
    fBeginFrame(kBlack);
    // A line at y 20.5 lights only pixel row 20, showing that the screen camera's world matrices
    // map world pixels one to one with no half-pixel spread.
    m_renderer->fDrawLine3D(10.0f, 20.5f, 0.0f, 60.0f, 20.5f, 0.0f, KC_COLOR(kWhite));
    EXPECT_EQ(fPixel(30, 20), kWhite);
    EXPECT_EQ(fPixel(30, 21), kBlack);
    EXPECT_EQ(fPixel(30, 19), kBlack);
}

TEST_F(CameraRenderTest, ScreenDrawingAfterATargetPassIgnoresTheActiveCamera)
{
    KC_CAMERA* camera = m_renderer->fCreateCamera(0, 0);
    m_renderer->fSetCamera(camera);
    camera->fMove(0.0f, 100.0f, 0.0f);
    KC_RENDER_TARGET* target = m_renderer->fCreateRenderTarget(16, 16);
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(m_renderer->fGetCurrentState().fIsScreenSpace());
    ASSERT_EQ(m_renderer->fBeginRenderTarget(target), 1);
    ASSERT_EQ(m_renderer->fEndRenderTarget(), 0);
    fBeginFrame(kBlack);
    // Had the moved camera been applied, this rectangle would land 100 pixels to the left, at 500.
    m_renderer->fDrawRect(600, 600, KC_COLOR(kWhite), 4.0f);
    EXPECT_EQ(fPixel(601, 601), kWhite) << "screen space stays one to one after the pass";
    EXPECT_EQ(fPixel(501, 601), kBlack);
    m_renderer->fEndFrame();
    m_renderer->fFreeRenderTarget(target);
    m_renderer->fSetCamera(nullptr);
    delete camera;
}
} // namespace
