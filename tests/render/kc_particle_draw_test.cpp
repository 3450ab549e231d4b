/*
 * Draws particle systems through the render fixture and checks the pixels and the draw-call count
 * they leave. Set-up gives a white 8 x 8 sprite, so each point sprite shows its particle's own
 * colour, and a fresh frame whose statistics start at zero.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/kc_random.h"
#include "engine/core/kc_timer.h"
#include "engine/render/kc_particle_system_ex.h"
#include "engine/render/kc_texture.h"
#include "render_fixture.h"

using namespace KEL;
using RENDER_TEST::kBlack;

namespace
{
class KC_PARTICLE_DRAW_TEST : public RENDER_TEST::RENDER_FIXTURE
{
  protected:
    void SetUp() override
    {
        RENDER_FIXTURE::SetUp();
        // A skipped or failed base set-up leaves no renderer to make a texture with.
        if (HasFatalFailure() || IsSkipped())
            return;
        m_sprite = m_renderer->fCreateTexture(8, 8);
        const std::vector<uint32_t> white(8 * 8, 0xFFFFFFFFu);
        ASSERT_TRUE(m_renderer->fWriteTexture(m_sprite, white.data()));
        m_previous_random = kcRANDOM;
        fBeginFrame();
        // Reset after fBeginFrame so that only the test's own draws are counted.
        m_renderer->fResetFrameStats();
    }

    void TearDown() override
    {
        RENDER_FIXTURE::TearDown();
        kcRANDOM = m_previous_random;
        if (m_renderer != nullptr)
            m_renderer->fFreeTexture(m_sprite);
    }

    KC_TEXTURE* m_sprite = nullptr;
    KC_RANDOM* m_previous_random = nullptr;
};
} // namespace

TEST_F(KC_PARTICLE_DRAW_TEST, TheLiveListIsDrawnAsPointSpritesOfTheirOwnSizeAndColour)
{
    KC_RANDOM random(0);
    KC_PARTICLE_SYSTEM_EX system(m_sprite, nullptr);
    system.fSetMultiply(false);
    system.fSetStartColor(KC_COLORF(0xFF00FF00u));
    system.fSetStartSize(12.0f);
    system.fSetAreaPoint(200.0f, 150.0f, 0.0f);
    system.fStart();
    system.fBurstAt(1, 600, 400);
    system.fDraw();
    EXPECT_EQ(fPixel(200, 150), 0xFF00FF00u);
    // The sprite is 12 pixels wide and centred on (200, 150), so (205, 155) falls inside it and
    // (220, 150) falls outside.
    EXPECT_EQ(fPixel(205, 155), 0xFF00FF00u);
    EXPECT_EQ(fPixel(600, 400), 0xFF00FF00u);
    EXPECT_EQ(fPixel(220, 150), kBlack);
    EXPECT_EQ(fPixel(400, 300), kBlack);
}

TEST_F(KC_PARTICLE_DRAW_TEST, AnEmptySystemDrawsNothing)
{
    KC_PARTICLE_SYSTEM_EX system(m_sprite, nullptr);
    system.fDraw();
    // Without fStart no particle is live, and an empty list issues no draw call.
    EXPECT_EQ(m_renderer->fGetFrameStats().m_draw_calls, 0);
}
