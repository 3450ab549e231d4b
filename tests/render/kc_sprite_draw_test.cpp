// Sprites, textures and blending read back from the screen.
#include <cstring>

#include "engine/core/ks_transform3.h"
#include "engine/render/kc_sprite.h"
#include "render_fixture.h"
#include "support/test_support.h"

using namespace KEL;
using namespace RENDER_TEST;

namespace
{
class SpriteDrawTest : public RENDER_FIXTURE
{
  protected:
    // A texture of one colour.
    KC_TEXTURE* fSolidTexture(int width, int height, uint32_t colour)
    {
        KC_TEXTURE* texture = m_renderer->fCreateTexture(width, height);
        std::vector<uint32_t> pixels(size_t(width) * height, colour);
        EXPECT_TRUE(texture && texture->fWritePixels(pixels.data()));
        return texture;
    }
};

TEST_F(SpriteDrawTest, SpriteCoversExactlyItsPixelsAroundTheHotSpot)
{
    // With no transform given, the pivot sits at the texture's centre (32, 16). At (100, 100) the
    // sprite therefore covers x 68..131 and y 84..115.
    KC_TEXTURE* texture = fSolidTexture(64, 32, kWhite);
    KC_SPRITE sprite(texture, nullptr);
    EXPECT_FLOAT_EQ(sprite.fGetWidth(), 64.0f);
    EXPECT_FLOAT_EQ(sprite.fGetHeight(), 32.0f);
    EXPECT_FLOAT_EQ(sprite.m_transform->m_pivot.x, 32.0f);
    EXPECT_FLOAT_EQ(sprite.m_transform->m_pivot.y, 16.0f);
    sprite.fSetXY(100.0f, 100.0f);
    fBeginFrame(kBlack);
    sprite.fDraw();
    // The 80 x 48 block from (60, 76) leaves an 8-pixel margin on every side. It is indexed row by
    // row as (y - 76) * 80 + (x - 60), and ASSERT stops at the first wrong pixel.
    std::vector<uint32_t> area = fPixels(60, 76, 80, 48);
    for (int y = 76; y < 124; ++y)
        for (int x = 60; x < 140; ++x)
        {
            bool inside = x >= 68 && x <= 131 && y >= 84 && y <= 115;
            ASSERT_EQ(area[size_t(y - 76) * 80 + (x - 60)], inside ? kWhite : kBlack)
                << "pixel " << x << ", " << y;
        }
    m_renderer->fEndFrame();
    m_renderer->fFreeTexture(texture);
}

TEST_F(SpriteDrawTest, DefaultTextureShowsItsFourQuadrants)
{
    KC_TEXTURE* texture = m_renderer->fGetDefaultTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->fGetSize(), KC_POINT(16, 16));
    KS_TRANSFORM3 place;
    place.fSetPosition(10.0f, 10.0f, 0.0f);
    KC_SPRITE sprite(texture, &place);
    fBeginFrame(kBlack);
    sprite.fDraw();
    EXPECT_EQ(fPixel(10, 10), 0xFFFF2400u);
    EXPECT_EQ(fPixel(25, 10), 0xFF3CAA3Cu);
    EXPECT_EQ(fPixel(10, 25), 0xFFFDE910u);
    EXPECT_EQ(fPixel(25, 25), 0xFF3C57A9u);
    // The quadrants are 8 pixels each. (17, 17) is the last pixel of the top-left quadrant and
    // (18, 18) the first of the bottom-right one.
    EXPECT_EQ(fPixel(17, 17), 0xFFFF2400u);
    EXPECT_EQ(fPixel(18, 18), 0xFF3C57A9u);
}

TEST_F(SpriteDrawTest, DefaultTextureIsNeverFreed)
{
    KC_TEXTURE* texture = m_renderer->fGetDefaultTexture();
    // Freeing the default texture twice changes nothing: the same pointer comes back, and it still
    // draws.
    m_renderer->fFreeTexture(texture);
    m_renderer->fFreeTexture(texture);
    EXPECT_EQ(m_renderer->fGetDefaultTexture(), texture);
    KC_SPRITE sprite(texture, nullptr);
    sprite.fSetHotSpot(KC_SPRITE::kTopLeft, 0.0f, 0.0f);
    fBeginFrame(kBlack);
    sprite.fDraw();
    EXPECT_EQ(fPixel(0, 0), 0xFFFF2400u);
}

TEST_F(SpriteDrawTest, AlphaBlendingMixesOverTheBackground)
{
    KC_TEXTURE* texture = fSolidTexture(8, 8, kWhite);
    KC_SPRITE sprite(texture, nullptr);
    sprite.fSetHotSpot(KC_SPRITE::kTopLeft, 0.0f, 0.0f);
    sprite.fSetColor(KC_COLOR(0x80FF0000u)); // half-transparent red
    fBeginFrame(0xFF0000FFu);                // over blue
    sprite.fDraw();
    // Alpha 0x80 is about one half, so red and blue each end near 0x80. OR-ing in 0xFF000000 keeps
    // the destination alpha out of the comparison.
    EXPECT_TRUE(fNearColour(fPixel(4, 4) | 0xFF000000u, 0xFF80007Fu));
    m_renderer->fEndFrame();
    m_renderer->fFreeTexture(texture);
}

TEST_F(SpriteDrawTest, AdditiveBlendingAddsToTheBackground)
{
    KC_TEXTURE* texture = fSolidTexture(8, 8, kWhite);
    KC_SPRITE sprite(texture, nullptr);
    sprite.fSetHotSpot(KC_SPRITE::kTopLeft, 0.0f, 0.0f);
    sprite.fSetAdditiveOn();
    // Scaled by alpha one half, each 0x40 channel adds about 0x20, so 0x204060 becomes 0x406080.
    sprite.fSetColor(KC_COLOR(0x80404040u)); // half of a dark grey, added
    fBeginFrame(0xFF204060u);
    sprite.fDraw();
    EXPECT_TRUE(fNearColour(fPixel(4, 4) | 0xFF000000u, 0xFF406080u));
    sprite.fSetAdditiveOff();
    sprite.fSetXY(20.0f, 0.0f);
    sprite.fDraw();
    // With alpha blending, each channel is half the background plus half of 0x40: (0x20 + 0x40) /
    // 2 = 0x30, then 0x40 and 0x50.
    EXPECT_TRUE(fNearColour(fPixel(24, 4) | 0xFF000000u, 0xFF304050u)) << "back to alpha blending";
    m_renderer->fEndFrame();
    m_renderer->fFreeTexture(texture);
}

TEST_F(SpriteDrawTest, TextureTimesVertexColour)
{
    KC_TEXTURE* texture = fSolidTexture(8, 8, 0xFF80FF40u);
    KC_SPRITE sprite(texture, nullptr);
    sprite.fSetHotSpot(KC_SPRITE::kTopLeft, 0.0f, 0.0f);
    sprite.fSetColor(KC_COLOR(0xFF8080FFu));
    fBeginFrame(kBlack);
    sprite.fDraw();
    // Each channel is multiplied: 0x80 x 0x80 / 255 ≈ 0x40, 0xFF x 0x80 ≈ 0x80, and 0x40 x 0xFF ≈
    // 0x40.
    EXPECT_TRUE(fNearColour(fPixel(3, 3), 0xFF408040u));
    m_renderer->fEndFrame();
    m_renderer->fFreeTexture(texture);
}

TEST_F(SpriteDrawTest, SheetCellAndMirroredRectangleShowTheirTexels)
{
    // Four columns of colours; the sprite shows one cell at a time.
    const uint32_t colours[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u};
    KC_TEXTURE* texture = m_renderer->fCreateTexture(4, 1);
    ASSERT_TRUE(texture->fWritePixels(colours));
    KC_SPRITE sprite(texture, nullptr);
    sprite.fSetFilter(KC_RENDER_STATE::kFilterPoint);
    sprite.fSetSize(8, 8);
    sprite.fSetHotSpot(KC_SPRITE::kTopLeft, 0.0f, 0.0f);
    fBeginFrame(kBlack);
    for (int cell = 0; cell < 4; ++cell)
    {
        // fSetFrame(4, 1, cell) picks one of the four columns. The cell is drawn 8 x 8 at x = cell
        // * 10, and its middle pixel cell * 10 + 4 is checked.
        sprite.fSetFrame(4, 1, cell);
        sprite.fDrawAt(float(cell * 10), 0.0f, 0.0f, 1.0f, 0.0f);
        EXPECT_EQ(fPixel(cell * 10 + 4, 4), colours[cell]) << "cell " << cell;
    }
    // With u running from 1 down to 0 and a size of 4 x 1, each texel lands on one pixel in
    // reverse order.
    sprite.fSetUV(1.0f, 0.0f, 0.0f, 1.0f); // mirrored: the last column comes first
    sprite.fSetSize(4, 1);
    sprite.fDrawAt(0.0f, 20.0f, 0.0f, 1.0f, 0.0f);
    EXPECT_EQ(fPixel(0, 20), colours[3]);
    EXPECT_EQ(fPixel(3, 20), colours[0]);
    m_renderer->fEndFrame();
    m_renderer->fFreeTexture(texture);
}

TEST_F(SpriteDrawTest, ChildSpriteFollowsItsParentTransform)
{
    KC_TEXTURE* texture = fSolidTexture(4, 4, kWhite);
    KS_TRANSFORM3 parent;
    parent.fSetPosition(200.0f, 100.0f, 0.0f);
    parent.fSetScale(2.0f, 2.0f, 1.0f);
    KC_SPRITE sprite(texture, nullptr);
    sprite.fSetHotSpot(KC_SPRITE::kTopLeft, 0.0f, 0.0f);
    sprite.fSetXY(10.0f, 5.0f);
    sprite.m_transform->fSetParent(&parent);
    fBeginFrame(kBlack);
    sprite.fDraw(); // at (200 + 2 x 10, 100 + 2 x 5), twice as large
    EXPECT_EQ(fPixel(220, 110), kWhite);
    // The 4 x 4 texture scaled by 2 covers 220..227 and 110..117. Pixels 228 and 219 are the first
    // ones outside it.
    EXPECT_EQ(fPixel(227, 117), kWhite);
    EXPECT_EQ(fPixel(228, 117), kBlack);
    EXPECT_EQ(fPixel(219, 110), kBlack);
    m_renderer->fEndFrame();
    m_renderer->fFreeTexture(texture);
}
} // namespace
