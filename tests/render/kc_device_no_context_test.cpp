// A renderer whose context was never made touches no GL: calls on it must not
// reach whatever context happens to be current (here the shared renderer's).
#include <epoxy/gl.h>

#include "render_fixture.h"

using namespace KEL;
using namespace RENDER_TEST;

namespace
{
class DeviceNoContextTest : public RENDER_FIXTURE
{
  protected:
    void SetUp() override
    {
        RENDER_FIXTURE::SetUp();
        m_shared = kcRENDERER;
        m_bare = new KC_RENDER_DEVICE; // never initialised
    }
    void TearDown() override
    {
        delete m_bare;
        kcRENDERER = m_shared;
        RENDER_FIXTURE::TearDown();
    }

    KC_RENDER_DEVICE* m_shared = nullptr;
    KC_RENDER_DEVICE* m_bare = nullptr;
};

TEST_F(DeviceNoContextTest, RenderTargetsAndMasksDoNothing)
{
    EXPECT_EQ(m_bare->fCreateRenderTarget(16, 16), nullptr);
    m_bare->fBeginMask();
    EXPECT_EQ(m_bare->fGetMaskLevel(), 0);
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST)) << "the current context's stencil test left alone";
    m_bare->fUseMask();
    EXPECT_EQ(m_bare->fGetMaskLevel(), 0);
    m_bare->fEndMask();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
} // namespace
