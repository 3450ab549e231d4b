// The renderer against records and GL state it does not own: texture records
// that die while the batch still draws with them, render targets freed while
// their picture is bound, and errors other code left behind in GL.
#include <epoxy/gl.h>

#include <memory>

#include "engine/core/ks_transform3.h"
#include "engine/render/kc_sprite.h"
#include "render_fixture.h"

using namespace KEL;
using namespace RENDER_TEST;

namespace
{
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;

class DeviceRecordsTest : public RENDER_FIXTURE
{
  protected:
    KC_TEXTURE* fFilledTexture(int side, uint32_t colour)
    {
        KC_TEXTURE* texture = m_renderer->fCreateTexture(side, side);
        EXPECT_NE(texture, nullptr);
        std::vector<uint32_t> pixels(size_t(side) * side, colour);
        if (texture)
            texture->fWritePixels(pixels.data());
        return texture;
    }

    // Batches a sprite of the record at (x, y) with point sampling, without flushing.
    void fBatch(KC_TEXTURE* record, float x, float y)
    {
        KS_TRANSFORM3 place;
        place.fSetPosition(x, y, 0.0f);
        KC_SPRITE sprite(record, &place);
        sprite.fSetFilter(KC_RENDER_STATE::kFilterPoint);
        sprite.fDraw();
    }

    // A caller's own record around a GL texture, as one wraps a render target's picture.
    static std::unique_ptr<KC_TEXTURE> fRecordFor(uint32_t name, int width, int height)
    {
        auto record = std::make_unique<KC_TEXTURE>();
        record->m_texture = name;
        record->m_width = width;
        record->m_height = height;
        return record;
    }
};

TEST_F(DeviceRecordsTest, BatchDrawsTheTextureItWasGivenAfterTheCallersRecordIsGone)
{
    KC_TEXTURE* red = fFilledTexture(8, kRed);
    fBeginFrame(kBlue);
    {
        auto record = fRecordFor(red->m_texture, 8, 8);
        fBatch(record.get(), 10.0f, 10.0f);
        *record = KC_TEXTURE(); // what a dead record's memory may hold by the flush
    }
    m_renderer->fFlush();
    EXPECT_EQ(fPixel(12, 12), kRed) << "drawn with the texture bound, not untextured";
    // A texture made meanwhile puts back the batch's binding without the record.
    KC_TEXTURE* other = fFilledTexture(4, kBlue);
    EXPECT_EQ(fPixel(12, 12), kRed);
    m_renderer->fEndFrame();
    m_renderer->fFreeTexture(other);
    m_renderer->fFreeTexture(red);
}

TEST_F(DeviceRecordsTest, NewRecordAtTheSameAddressIsBoundAfresh)
{
    KC_TEXTURE* red = fFilledTexture(8, kRed);
    KC_TEXTURE* blue = fFilledTexture(8, kBlue);
    fBeginFrame(kBlack);
    auto record = fRecordFor(red->m_texture, 8, 8);
    fBatch(record.get(), 10.0f, 10.0f);
    m_renderer->fFlush();
    record->m_texture = blue->m_texture; // the record's place reused for another texture
    fBatch(record.get(), 30.0f, 10.0f);
    m_renderer->fFlush();
    EXPECT_EQ(fPixel(12, 12), kRed);
    EXPECT_EQ(fPixel(32, 12), kBlue);
    m_renderer->fEndFrame();
    m_renderer->fFreeTexture(red);
    m_renderer->fFreeTexture(blue);
}

TEST_F(DeviceRecordsTest, ChecksAreNotFooledByErrorsOthersLeftInGl)
{
    struct CASE
    {
        const char* m_name;
        bool (*m_check)(KC_RENDER_DEVICE* renderer, KC_TEXTURE* texture);
    };
    const CASE cases[] = {
        {"create",
         [](KC_RENDER_DEVICE* renderer, KC_TEXTURE*)
         {
             KC_TEXTURE* made = renderer->fCreateTexture(4, 4);
             renderer->fFreeTexture(made);
             return made != nullptr;
         }},
        {"write",
         [](KC_RENDER_DEVICE* renderer, KC_TEXTURE* texture)
         {
             std::vector<uint32_t> pixels(16, kRed);
             return renderer->fWriteTexture(texture, pixels.data());
         }},
        {"read back",
         [](KC_RENDER_DEVICE* renderer, KC_TEXTURE*)
         {
             std::vector<uint32_t> pixels;
             return renderer->fReadPixels(0, 0, 2, 2, pixels);
         }},
    };
    KC_TEXTURE* texture = fFilledTexture(4, kBlue);
    for (const CASE& check : cases)
    {
        glBindTexture(GL_TEXTURE_2D, 0x7FFFFFF0u); // never made: an error left pending
        EXPECT_TRUE(check.m_check(m_renderer, texture)) << check.m_name;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << check.m_name;
    }
    m_renderer->fFreeTexture(texture);
}

TEST_F(DeviceRecordsTest, FreeingTheTargetWhosePictureIsBoundLeavesNoStaleBinding)
{
    KC_RENDER_TARGET* target = m_renderer->fCreateRenderTarget(16, 16);
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(m_renderer->fBeginRenderTarget(target), 1);
    m_renderer->fDrawRect(0, 0, KC_COLOR(kRed), 16.0f);
    ASSERT_EQ(m_renderer->fEndRenderTarget(), 0);
    fBeginFrame(kBlue);
    auto picture = fRecordFor(target->m_texture, 16, 16);
    fBatch(picture.get(), 40.0f, 40.0f);
    m_renderer->fFreeRenderTarget(target);
    EXPECT_EQ(fPixel(42, 42), kRed) << "what was batched is drawn before the picture goes";
    EXPECT_EQ(m_renderer->fGetCurrentTexture(), nullptr);
    KC_TEXTURE* texture = fFilledTexture(4, kBlue); // binds and puts back the batch's binding
    ASSERT_NE(texture, nullptr);
    std::vector<uint32_t> pixels(16, kRed);
    EXPECT_TRUE(m_renderer->fWriteTexture(texture, pixels.data()));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "no deleted name was bound again";
    m_renderer->fEndFrame();
    m_renderer->fFreeTexture(texture);
}
} // namespace
