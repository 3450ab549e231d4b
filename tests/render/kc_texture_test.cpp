// Textures from PNG and JPEG bytes and files, the default texture on every
// failure, writing and locking, render targets and stencil masks.
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/core/ks_transform3.h"
#include "engine/render/kc_sprite.h"
#include "render_fixture.h"
#include "support/test_support.h"

using namespace KEL;
using namespace RENDER_TEST;

namespace
{
// A 3 x 2 RGBA picture: red, green, blue over white, black, half-transparent grey.
std::vector<uint8_t> fPicture()
{
    // Bytes run row-major with four per pixel (red, green, blue, alpha), so a row is 12 bytes.
    return {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
            255, 255, 255, 255, 0, 0,   0, 255, 128, 128, 128, 128};
}

std::vector<uint8_t> fPngBytes()
{
    const std::vector<uint8_t> picture = fPicture();
    return TEST_SUPPORT::fEncodePng(picture.data(), 3, 2, 4);
}

class TextureTest : public RENDER_FIXTURE
{
  protected:
    void SetUp() override
    {
        RENDER_FIXTURE::SetUp();
        // The message boxes are cleared so each test counts only the ones it causes.
        TEST_SUPPORT::fClearMessageBoxes();
    }

    // Draws the texture one texel per pixel at (x, y) with point sampling.
    void fShow(KC_TEXTURE* texture, float x, float y)
    {
        // A given transform keeps its zero pivot, so the texture's top-left lands at (x, y). Point
        // sampling keeps each texel exact.
        KS_TRANSFORM3 place;
        place.fSetPosition(x, y, 0.0f);
        KC_SPRITE sprite(texture, &place);
        sprite.fSetFilter(KC_RENDER_STATE::kFilterPoint);
        sprite.fDraw();
    }
};

TEST_F(TextureTest, PngFromMemoryKeepsItsPixelsAndAlpha)
{
    std::vector<uint8_t> png = fPngBytes();
    KC_TEXTURE* texture = m_renderer->fLoadTextureFromMemory(png.data(), png.size(), "picture.png");
    ASSERT_NE(texture, m_renderer->fGetDefaultTexture());
    EXPECT_EQ(texture->fGetSize(), KC_POINT(3, 2));
    KC_LOCKED_RECT locked = m_renderer->fLockTexture(texture);
    ASSERT_NE(locked.m_bits, nullptr);
    // A pitch of 12 is 3 pixels times 4 bytes, with no row padding.
    EXPECT_EQ(locked.m_pitch, 12);
    const uint32_t* row0 = static_cast<const uint32_t*>(locked.m_bits);
    const uint32_t* row1 = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.m_bits) + 12);
    EXPECT_EQ(row0[0], 0xFFFF0000u);
    EXPECT_EQ(row0[1], 0xFF00FF00u);
    EXPECT_EQ(row0[2], 0xFF0000FFu);
    EXPECT_EQ(row1[0], 0xFFFFFFFFu);
    EXPECT_EQ(row1[1], 0xFF000000u);
    // The pixels read as alpha, red, green, blue, so the four 128 bytes give 0x80808080.
    EXPECT_EQ(row1[2], 0x80808080u);
    EXPECT_TRUE(m_renderer->fUnlockTexture(texture));
    // A second unlock fails because the texture is no longer locked.
    EXPECT_FALSE(m_renderer->fUnlockTexture(texture)) << "not locked any more";

    fBeginFrame(kBlack);
    fShow(texture, 50.0f, 60.0f);
    EXPECT_EQ(fPixel(50, 60), 0xFFFF0000u);
    EXPECT_EQ(fPixel(52, 60), 0xFF0000FFu);
    EXPECT_EQ(fPixel(50, 61), 0xFFFFFFFFu);
    EXPECT_TRUE(TEST_SUPPORT::fMessageBoxes().empty());
    m_renderer->fEndFrame();
    m_renderer->fFreeTexture(texture);
}

TEST_F(TextureTest, JpegFromMemoryDecodes)
{
    const std::vector<uint8_t> grey(16 * 16 * 3, 200);
    const std::vector<uint8_t> jpeg = TEST_SUPPORT::fEncodeJpeg(grey.data(), 16, 16, 3, 95);
    KC_TEXTURE* texture = m_renderer->fLoadTextureFromMemory(jpeg.data(), jpeg.size(), "grey.jpg");
    ASSERT_NE(texture, m_renderer->fGetDefaultTexture());
    EXPECT_EQ(texture->fGetSize(), KC_POINT(16, 16));
    fBeginFrame(kBlack);
    fShow(texture, 0.0f, 0.0f);
    // JPEG is lossy, so the grey 200 (0xC8) is compared with a tolerance of 3.
    EXPECT_TRUE(fNearColour(fPixel(8, 8), 0xFFC8C8C8u, 3));
    m_renderer->fEndFrame();
    m_renderer->fFreeTexture(texture);
}

TEST_F(TextureTest, UndecodableBytesGiveTheDefaultTextureAfterOneMessage)
{
    const char garbage[] = "this is not an image";
    // A failed load shows one message with the given name as its caption and returns the default
    // texture.
    KC_TEXTURE* texture = m_renderer->fLoadTextureFromMemory(garbage, sizeof(garbage), "broken.png");
    EXPECT_EQ(texture, m_renderer->fGetDefaultTexture());
    ASSERT_EQ(TEST_SUPPORT::fMessageBoxes().size(), 1u);
    EXPECT_EQ(TEST_SUPPORT::fMessageBoxes()[0].m_text, "Texture load from memory failed");
    EXPECT_EQ(TEST_SUPPORT::fMessageBoxes()[0].m_caption, "broken.png");

    std::vector<uint8_t> png = fPngBytes();
    png.resize(png.size() / 2); // cut short
    EXPECT_EQ(m_renderer->fLoadTextureFromMemory(png.data(), png.size(), "cut.png"),
              m_renderer->fGetDefaultTexture());
    EXPECT_EQ(m_renderer->fLoadTextureFromMemory(nullptr, 0, "empty"), m_renderer->fGetDefaultTexture());
    // The garbage, the cut PNG and the null buffer each added one message, making three.
    EXPECT_EQ(TEST_SUPPORT::fMessageBoxes().size(), 3u);
}

TEST_F(TextureTest, FilesLoadTwiceAsTwoTexturesAndMissingFilesGiveTheDefaultSilently)
{
    std::string folder = TEST_SUPPORT::fMakeTempFolder("textures");
    std::string path = folder + "/picture.png";
    std::vector<uint8_t> png = fPngBytes();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    int before = m_renderer->fGetTextureCount();
    const int64_t bytesBefore = m_renderer->fGetTextureBytes();
    // Loading the same path twice gives two separate textures. The totals grow by 2 * 3 * 2 * 4 =
    // 48 bytes, and freeing one leaves the other drawable.
    KC_TEXTURE* first = m_renderer->fLoadTexture(path.c_str());
    KC_TEXTURE* second = m_renderer->fLoadTexture(path.c_str());
    ASSERT_NE(first, m_renderer->fGetDefaultTexture());
    ASSERT_NE(first, second);
    EXPECT_NE(first->m_texture, second->m_texture);
    EXPECT_EQ(m_renderer->fGetTextureCount(), before + 2);
    EXPECT_EQ(m_renderer->fGetTextureBytes(), bytesBefore + 2 * 3 * 2 * 4) << "two 3 x 2 pictures";
    m_renderer->fFreeTexture(first);
    fBeginFrame(kBlack);
    fShow(second, 0.0f, 0.0f);
    EXPECT_EQ(fPixel(1, 0), 0xFF00FF00u) << "the other copy still draws";
    m_renderer->fEndFrame();
    m_renderer->fFreeTexture(second);
    EXPECT_EQ(m_renderer->fGetTextureCount(), before);
    EXPECT_EQ(m_renderer->fGetTextureBytes(), bytesBefore);

    // Unlike failures from memory, a missing file or a null path returns the default without any
    // message. A sprite built from such a path ends up on the default too.
    EXPECT_EQ(m_renderer->fLoadTexture((folder + "/missing.png").c_str()), m_renderer->fGetDefaultTexture());
    EXPECT_EQ(m_renderer->fLoadTexture(nullptr), m_renderer->fGetDefaultTexture());
    EXPECT_TRUE(TEST_SUPPORT::fMessageBoxes().empty());
    KC_SPRITE fromMissingFile((folder + "/missing.png").c_str(), nullptr);
    EXPECT_EQ(fromMissingFile.fGetTexture(), m_renderer->fGetDefaultTexture());
}

TEST_F(TextureTest, WrittenBlockShowsWhateverTheRowLength)
{
    // 641 pixels a row: no driver alignment lines up with it.
    const int width = 641, height = 480;
    KC_TEXTURE* texture = m_renderer->fCreateTexture(width, height);
    ASSERT_NE(texture, nullptr);
    std::vector<uint32_t> pixels(size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[size_t(y) * width + x] = 0xFF000000u | uint32_t((x & 0xFF) << 16) | uint32_t(y & 0xFF);
    ASSERT_TRUE(texture->fWritePixels(pixels.data()));
    fBeginFrame(kBlack);
    fShow(texture, 0.0f, 0.0f);
    for (const KC_POINT& p : {KC_POINT(0, 0), KC_POINT(640, 0), KC_POINT(300, 200), KC_POINT(640, 479)})
        EXPECT_EQ(fPixel(p.x, p.y), pixels[size_t(p.y) * width + p.x]) << p.x << ", " << p.y;
    m_renderer->fEndFrame();
    m_renderer->fFreeTexture(texture);
}

TEST_F(TextureTest, ImpossibleTexturesAreRefused)
{
    // Zero width, negative height and a width of 1 << 20 are all refused with null.
    EXPECT_EQ(m_renderer->fCreateTexture(0, 16), nullptr);
    EXPECT_EQ(m_renderer->fCreateTexture(16, -1), nullptr);
    EXPECT_EQ(m_renderer->fCreateTexture(1 << 20, 1), nullptr);
    EXPECT_FALSE(m_renderer->fWriteTexture(nullptr, nullptr));
    EXPECT_EQ(m_renderer->fLockTexture(nullptr).m_bits, nullptr);
    KC_TEXTURE notTheRenderers;
    m_renderer->fFreeTexture(&notTheRenderers); // left alone: it is not the renderer's
    m_renderer->fFreeRenderTarget(nullptr);
}

TEST_F(TextureTest, FreeingTheBatchedTextureDrawsWhatWasBatchedFirst)
{
    KC_TEXTURE* texture = m_renderer->fCreateTexture(4, 4);
    std::vector<uint32_t> white(16, kWhite);
    texture->fWritePixels(white.data());
    KS_TRANSFORM3 place;
    KC_SPRITE sprite(texture, &place);
    fBeginFrame(kBlack);
    sprite.fDraw();
    // Freeing the texture the batch is using draws the batch first and clears the current texture,
    // so the white quad is already on screen.
    m_renderer->fFreeTexture(texture);
    EXPECT_EQ(m_renderer->fGetCurrentTexture(), nullptr);
    EXPECT_EQ(fPixel(1, 1), kWhite);
}

TEST_F(TextureTest, FailedLoadsBeforeTheDefaultTextureShareOneStandIn)
{
    // The global renderer is saved here and put back after the bare device's scope, so the rest of
    // the fixture uses the shared renderer again.
    KC_RENDER_DEVICE* shared = kcRENDERER;
    {
        KC_RENDER_DEVICE bare; // never initialised: it has no default texture
        const char broken[] = "not an image";
        // A device with no default texture hands every failed load, whether from memory, a missing
        // file or a null path, the same record with a zero handle. Freeing that record is ignored,
        // and it is not counted as a texture.
        KC_TEXTURE* first = bare.fLoadTextureFromMemory(broken, sizeof broken, "a.png");
        KC_TEXTURE* second = bare.fLoadTexture("no such file.png");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(second, first) << "one record for every failure, not a new one each time";
        EXPECT_EQ(first->m_texture, 0u);
        bare.fFreeTexture(first); // left alone: the renderer frees it with itself
        EXPECT_EQ(bare.fLoadTexture(nullptr), first);
        EXPECT_EQ(bare.fGetTextureCount(), 0);
    }
    kcRENDERER = shared;
    EXPECT_FALSE(TEST_SUPPORT::fMessageBoxes().empty());
}
} // namespace
