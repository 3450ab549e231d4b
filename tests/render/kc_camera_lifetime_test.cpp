// A camera made by the renderer lets go of it when destroyed, whichever of the
// two goes first.
#include "engine/render/kc_camera.h"
#include "engine/render/kc_sprite.h"
#include "render_fixture.h"

using namespace KEL;
using namespace RENDER_TEST;

namespace
{
class CameraLifetimeTest : public RENDER_FIXTURE
{
};

TEST_F(CameraLifetimeTest, DestroyingTheActiveCameraLeavesNoCamera)
{
    const KC_RENDER_STATE world(KC_SPRITE::kDefaultState);
    const KC_RENDER_STATE screen(KC_SPRITE::kDefaultState | KC_RENDER_STATE::kScreenSpace);
    for (bool worldSpace : {false, true})
    {
        if (worldSpace)
            m_renderer->fApplyState(&world);
        KC_CAMERA* camera = m_renderer->fCreateCamera(0, 0);
        m_renderer->fSetCamera(camera);
        camera->fMove(0.0f, 100.0f, 0.0f);
        delete camera;
        EXPECT_EQ(m_renderer->fGetCamera(), nullptr) << "world space: " << worldSpace;
        // Switching to world drawing asks for the active camera's view: there is none.
        m_renderer->fApplyState(&screen);
        m_renderer->fApplyState(&world);
    }
    KC_CAMERA* other = m_renderer->fCreateCamera(0, 0);
    KC_CAMERA* active = m_renderer->fCreateCamera(0, 0);
    m_renderer->fSetCamera(active);
    delete other;
    EXPECT_EQ(m_renderer->fGetCamera(), active) << "another camera going changes nothing";
    delete active;
    EXPECT_EQ(m_renderer->fGetCamera(), nullptr);
}

TEST_F(CameraLifetimeTest, CameraMayOutliveItsRenderer)
{
    KC_RENDER_DEVICE* shared = kcRENDERER;
    auto* renderer = new KC_RENDER_DEVICE; // no context: only the camera bookkeeping
    KC_CAMERA* camera = renderer->fCreateCamera(640, 480);
    renderer->fSetCamera(camera);
    delete renderer;
    camera->fMove(1.0f, 0.0f, 0.0f); // tells no one
    delete camera;
    kcRENDERER = shared;
    SUCCEED();
}
} // namespace
