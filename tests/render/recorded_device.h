#pragma once
// A renderer on the recording backend: no window, no display, no GPU. Every
// call it makes to the graphics API is in m_gl's record. A frame is open when
// a test begins, and the record holds only what the test itself caused.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/kc_gl_backend_recorder.h"
#include "engine/render/kc_render_device.h"

namespace RENDER_TEST
{
class RECORDED_DEVICE : public ::testing::Test
{
  protected:
    using CALL = KEL::KC_GL_BACKEND_RECORDER;

    void SetUp() override
    {
        m_shared = kcRENDERER;
        auto backend = std::make_unique<KEL::KC_GL_BACKEND_RECORDER>();
        m_gl = backend.get();
        m_renderer = std::make_unique<KEL::KC_RENDER_DEVICE>(std::move(backend));
        ASSERT_EQ(m_renderer->fInit(nullptr, 0.1f, 0.0f), 1);
        ASSERT_EQ(m_renderer->fBeginFrame(), 1);
        m_gl->fClearRecord();
    }

    void TearDown() override
    {
        m_renderer.reset();
        kcRENDERER = m_shared;
    }

  public:
    KEL::KC_GL_BACKEND_RECORDER* m_gl = nullptr;
    std::unique_ptr<KEL::KC_RENDER_DEVICE> m_renderer;

  private:
    KEL::KC_RENDER_DEVICE* m_shared = nullptr;
};
} // namespace RENDER_TEST
