// Images through the loader on a real renderer (a hidden GL window under Xvfb).
#include <gtest/gtest.h>

#include "support/test_display.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/kc_callback.h"
#include "engine/core/kc_result.h"
#include "engine/render/kc_render_device.h"
#include "engine/resources/kc_resource_loader.h"
#include "engine/resources/ks_resource.h"
#include "engine/service/kc_game.h"
#include "resources_fixture.h"
#include "support/test_renderer.h"
#include "support/test_support.h"

using namespace KEL;
using namespace RESOURCES_TEST;
using TEST_SUPPORT::fMessageBoxes;

namespace
{
// One renderer for the test program, on a hidden window of its own.
KC_RENDER_DEVICE* fRenderer()
{
    // A function-local static, so the hidden window and renderer are made once and shared by every
    // test in the program. It may be null when no GL context can be made, which SetUp checks.
    static KC_RENDER_DEVICE* renderer = TEST_SUPPORT::fMakeOffscreenRenderer(64, 64);
    return renderer;
}

// A PNG of the given size in one colour (RGBA bytes).
std::string fPng(int width, int height, uint32_t rgba)
{
    // Each pixel is written as four bytes, most significant first. For 0xFF0000FF that gives FF,
    // 00, 00, FF, so a 4 by 2 image is 32 bytes before encoding.
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * height; ++i)
        for (int shift = 24; shift >= 0; shift -= 8)
            pixels.push_back(static_cast<uint8_t>((rgba >> shift) & 0xFF));
    const std::vector<uint8_t> png = TEST_SUPPORT::fEncodePng(pixels.data(), width, height, 4);
    return std::string(png.begin(), png.end());
}

class LOADER_IMAGES : public RESOURCES_FIXTURE
{
  protected:
    KC_RENDER_DEVICE* m_renderer = nullptr;
    std::unique_ptr<KC_RESOURCE_LOADER> m_loader;
    KC_TEXTURE* m_default = nullptr;

    void SetUp() override
    {
        RESOURCES_FIXTURE::SetUp();
        // Skips the test when there is no display, before the renderer is ever asked for.
        KC_SKIP_WITHOUT_DISPLAY();
        m_renderer = fRenderer();
        ASSERT_NE(m_renderer, nullptr) << "OpenGL 3.3 on a hidden window is needed";
        // The loader returns this default texture for any image it cannot find or decode, so the
        // tests compare against this pointer.
        m_default = m_renderer->fGetDefaultTexture();
        ASSERT_NE(m_default, nullptr);
        m_loader = std::make_unique<KC_RESOURCE_LOADER>();
        fWrite("logo.png", fPng(4, 2, 0xFF0000FF));
        fWrite("ui/logo.png", fPng(8, 8, 0x00FF00FF));
        fWrite("ui/button.png", fPng(2, 2, 0x0000FFFF));
        fWrite("ui/notes.png", "this is text, not an image");
        // The empty name registers the main repository, and "ui" is registered with a password.
        // logo.png exists in both, with different sizes, so the lookup forms below can tell them
        // apart.
        ASSERT_EQ(m_loader->fAddRepository("", ""), KC_RESULT_OK);
        ASSERT_EQ(m_loader->fAddRepository("ui", "pw"), KC_RESULT_OK);
    }

    void TearDown() override
    {
        // The loader and the textures it holds are destroyed before the base fixture's tear-down
        // runs.
        m_loader.reset();
        RESOURCES_FIXTURE::TearDown();
    }

    KS_RESOURCE* fRecord(const char* name) { return m_loader->fResolveName(name); }
};

TEST_F(LOADER_IMAGES, ReferencesThroughLoadReleaseAndFree)
{
    int texturesBefore = m_renderer->fGetTextureCount();
    // Both names reach one record: "ui button.png" through the repository, and "button.png"
    // through the plain search. So only one texture is made, and the record counts two references.
    KC_TEXTURE* first = m_loader->fLoadImage("ui button.png");
    KC_TEXTURE* second = m_loader->fLoadImage("button.png");
    ASSERT_NE(first, m_default);
    EXPECT_EQ(first, second) << "the texture is made once";
    EXPECT_EQ(first->fGetSize(), KC_POINT(2, 2));
    EXPECT_EQ(m_renderer->fGetTextureCount(), texturesBefore + 1);
    KS_RESOURCE* record = fRecord("ui button.png");
    EXPECT_EQ(record->m_references, 2);
    EXPECT_EQ(record->m_type, KC_RESOURCE_IMAGE);

    // fReleaseImage drops one reference. fFreeImage returns 0 while a user remains and 1 once the
    // count is zero, and that unloads the record and returns the texture to the renderer.
    EXPECT_TRUE(m_loader->fReleaseImage(first));
    EXPECT_EQ(m_loader->fFreeImage(first), 0) << "one user is left";
    EXPECT_TRUE(m_loader->fReleaseImage(first));
    EXPECT_EQ(record->m_references, 0);
    EXPECT_EQ(m_loader->fFreeImage(first), 1);
    EXPECT_FALSE(record->m_loaded);
    EXPECT_EQ(m_renderer->fGetTextureCount(), texturesBefore);

    // The freed texture is found no more, even if its memory is handed out again.
    EXPECT_FALSE(m_loader->fReleaseImage(first));
    // Freeing it again finds no record, returns 0, and leaves the count at zero instead of making
    // it negative.
    EXPECT_EQ(m_loader->fFreeImage(first), 0);
    EXPECT_EQ(record->m_references, 0);

    // Loading the name again makes a new texture with one reference, and no message box has
    // appeared in the whole run.
    KC_TEXTURE* again = m_loader->fLoadImage("button.png");
    EXPECT_NE(again, m_default);
    EXPECT_EQ(record->m_references, 1);
    EXPECT_TRUE(fMessageBoxes().empty());
}

TEST_F(LOADER_IMAGES, LookupForms)
{
    KC_TEXTURE* main = m_loader->fLoadImage("logo.png");
    KC_TEXTURE* ui = m_loader->fLoadImage("ui logo.png");
    EXPECT_EQ(main->fGetSize(), KC_POINT(4, 2));
    EXPECT_EQ(ui->fGetSize(), KC_POINT(8, 8));
    EXPECT_EQ(m_loader->fGetLoadedImage("ui logo.png"), ui);
    EXPECT_EQ(m_loader->fGetLoadedImage("button.png"), m_default) << "not loaded yet";
    EXPECT_EQ(m_loader->fGetLoadedImage(nullptr), m_default);

    // An unknown repository prefix or a second blank gives the default texture without a box. A
    // missing plain name shows "No resource"; a missing name inside a known repository shows "Not
    // find".
    EXPECT_EQ(m_loader->fLoadImage("zz logo.png"), m_default);
    EXPECT_EQ(m_loader->fLoadImage("ui logo.png x"), m_default);
    EXPECT_TRUE(fMessageBoxes().empty()) << "unknown repositories and two blanks are silent";
    EXPECT_EQ(m_loader->fLoadImage("missing.png"), m_default);
    EXPECT_EQ(m_loader->fLoadImage("ui missing.png"), m_default);
    ASSERT_EQ(fMessageBoxes().size(), 2u);
    EXPECT_EQ(fMessageBoxes()[0].m_caption, "No resource");
    EXPECT_EQ(fMessageBoxes()[0].m_text, "missing.png");
    EXPECT_EQ(fMessageBoxes()[1].m_caption, "Not find");
    EXPECT_EQ(fMessageBoxes()[1].m_text, "missing.png");
}

TEST_F(LOADER_IMAGES, UndecodableImagesCacheTheDefaultTexture)
{
    // The first test decodes, fails with KC_RESULT_BAD_DATA, and shows one box whose caption is
    // the image name. The record then caches the default texture, so the second test returns 0,
    // and a load returns the default texture without decoding again.
    EXPECT_EQ(m_loader->fTestImage("notes.png"), KC_RESULT_BAD_DATA);
    ASSERT_EQ(fMessageBoxes().size(), 1u);
    EXPECT_EQ(fMessageBoxes()[0].m_text, "Texture load from memory failed");
    EXPECT_EQ(fMessageBoxes()[0].m_caption, "notes.png") << "the message names the image";
    EXPECT_EQ(m_loader->fTestImage("notes.png"), 0);
    EXPECT_EQ(m_loader->fLoadImage("notes.png"), m_default);
    EXPECT_EQ(fMessageBoxes().size(), 1u) << "decoded once";
    // A good image gives 1: fTestImage loaded it but added no reference.
    EXPECT_EQ(m_loader->fTestImage("logo.png"), 1);
    EXPECT_EQ(fRecord("logo.png")->m_references, 0) << "a test adds no reference";
    EXPECT_EQ(m_loader->fTestImage("nothing.png"), KC_RESULT_FAIL);
    EXPECT_EQ(m_loader->fTestImage(nullptr), KC_RESULT_FAIL);
}

TEST_F(LOADER_IMAGES, FreeUnreferencedGivesTexturesBack)
{
    int texturesBefore = m_renderer->fGetTextureCount();
    KC_TEXTURE* ui = m_loader->fLoadImage("ui logo.png");
    KC_TEXTURE* main = m_loader->fLoadImage("logo.png");
    m_loader->fReleaseImage(ui);
    m_loader->fReleaseImage(main);
    EXPECT_EQ(m_renderer->fGetTextureCount(), texturesBefore + 2);
    // fFreeUnreferenced returns 2. It frees the released ui image and counts the released
    // main-repository image while keeping it loaded, so only one texture goes back to the
    // renderer.
    EXPECT_EQ(m_loader->fFreeUnreferenced(), 2) << "one released, one counted";
    EXPECT_EQ(m_renderer->fGetTextureCount(), texturesBefore + 1);
    EXPECT_TRUE(fRecord("logo.png")->m_loaded);
}

TEST_F(LOADER_IMAGES, ReleaseHookDropsImageReferencesOnly)
{
    // Saved and restored, because the static hook finds textures through this global.
    KC_RESOURCE_LOADER* saved = kcGAME_RESOURCE_LOADER;
    kcGAME_RESOURCE_LOADER = m_loader.get();
    KC_TEXTURE* logo = m_loader->fLoadImage("ui logo.png");
    m_loader->fLoadImage("notes.png"); // caches the default texture
    KS_RESOURCE* notes = fRecord("notes.png");
    ASSERT_EQ(notes->m_object, m_default);

    KC_GAME::fReleaseImageHook(reinterpret_cast<intptr_t>(logo));
    EXPECT_EQ(fRecord("ui logo.png")->m_references, 0);
    // Several records may cache the shared default texture, so the hook leaves the notes record's
    // reference alone.
    KC_GAME::fReleaseImageHook(reinterpret_cast<intptr_t>(m_default));
    EXPECT_EQ(notes->m_references, 1) << "the shared default texture belongs to no one record";
    // A texture the loader never made goes through the hook with no effect, and the test frees it
    // itself.
    KC_TEXTURE* unknown = m_renderer->fCreateTexture(2, 2);
    KC_GAME::fReleaseImageHook(reinterpret_cast<intptr_t>(unknown));
    m_renderer->fFreeTexture(unknown);
    kcGAME_RESOURCE_LOADER = saved;
}

TEST_F(LOADER_IMAGES, ReleasingTheDefaultTextureNeverFreesIt)
{
    m_loader->fLoadImage("notes.png");
    KS_RESOURCE* notes = fRecord("notes.png");
    // The one reference is dropped by hand, so freeing through the default texture's pointer
    // unloads the record and returns 1. The renderer still keeps its default texture and that
    // texture's GL name.
    KS_RESOURCE::fDropReference(notes);
    EXPECT_EQ(m_loader->fFreeImage(m_default), 1);
    EXPECT_FALSE(notes->m_loaded);
    EXPECT_EQ(m_renderer->fGetDefaultTexture(), m_default);
    EXPECT_NE(m_default->m_texture, 0u);
}
} // namespace
