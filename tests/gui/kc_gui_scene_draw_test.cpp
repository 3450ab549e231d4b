// A small widget scene drawn on a real GL window (Xvfb with Mesa), driven by
// scripted clicks and read back from the screen; the last frame is also saved
// as gui_scene.ppm in the build folder.
#include <gtest/gtest.h>

#include "support/test_display.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/gui/kc_gui_animation_bar.h"
#include "engine/gui/kc_gui_button5.h"
#include "engine/gui/kc_gui_checkbox5.h"
#include "engine/gui/kc_gui_container.h"
#include "engine/gui/kc_gui_linebox.h"
#include "engine/gui/kc_gui_panel.h"
#include "engine/gui/kc_gui_progress_bar.h"
#include "engine/platform/kc_platform_gl.h"
#include "engine/render/kc_render_device.h"
#include "engine/render/kc_texture.h"
#include "gui_fixture.h"
#include "gui_test_font.h"
#include "gui_test_support.h"

using namespace KEL;

namespace
{
// Colours are 0xAARRGGBB with full alpha; fSave writes bits 16, 8 and 0 as red, green and blue.
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kGrey = 0xFF808080u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kYellow = 0xFFFFFF00u;
constexpr uint32_t kMagenta = 0xFFFF00FFu;
constexpr uint32_t kCyan = 0xFF00FFFFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Built once, on the first call, by a static lambda. It stays null when no offscreen window can be
// made or fInit does not return 1, and every later call then returns that null without trying
// again.
KC_RENDER_DEVICE* fRenderer()
{
    static KC_RENDER_DEVICE* renderer = []
    {
        std::string error;
        void* window = PLATFORM::fCreateOffscreenGlWindow(1024, 768, &error);
        if (window == nullptr)
            return static_cast<KC_RENDER_DEVICE*>(nullptr);
        auto* device = new KC_RENDER_DEVICE;
        if (device->fInit(window, 0.1f, 0.0f) != 1)
            return static_cast<KC_RENDER_DEVICE*>(nullptr);
        if (device->fBeginFrame() == 1)
            device->fEndFrame();
        device->fSetMode(1024, 768, false, false);
        return device;
    }();
    return renderer;
}

// A strip of equal frames side by side, each of one colour.
KC_TEXTURE* fStrip(const std::vector<uint32_t>& colours, int frameWidth, int height)
{
    // Frames sit side by side: a pixel at x takes colour x / frameWidth, so with frames 40 wide, x
    // = 85 takes the third colour.
    const int width = frameWidth * int(colours.size());
    KC_TEXTURE* texture = fRenderer()->fCreateTexture(width, height);
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[size_t(y) * size_t(width) + size_t(x)] = colours[size_t(x / frameWidth)];
    EXPECT_TRUE(texture->fWritePixels(pixels.data()));
    return texture;
}

class SCENE : public testing::Test
{
  protected:
    void SetUp() override
    {
        // Skips the test where no display is present, before the renderer is asked for.
        KC_SKIP_WITHOUT_DISPLAY();
        m_renderer = fRenderer();
        ASSERT_NE(m_renderer, nullptr) << "OpenGL 3.3 on a hidden window is needed";
        // The container hands textures back through the hook; these belong to the test.
        m_kept_hook = kcON_RELEASE_IMAGE;
        // TearDown puts the saved hook back.
        kcON_RELEASE_IMAGE = nullptr;

        // Positions are centres: the 200 x 120 panel at (200, 150) covers x 100 to 300 and y 90 to
        // 210, and its button at (40, 30) lands at (240, 180).
        m_panel = new KC_GUI_PANEL(1, fStrip({kGrey}, 200, 120));
        m_container.fAddObject(m_panel);
        m_panel->fSetPosition(200, 150, 0);
        auto* button = new KC_GUI_BUTTON5(2, fStrip({kBlue, kCyan, kWhite, kYellow, kMagenta}, 40, 20));
        m_panel->fAddChild(button);
        button->fSetPosition(40, 30, 0);
        // The bar's strip has a red and a green frame of 100 x 20 at x 150 to 250; at 50 percent
        // the test sees green on the left half and red on the right.
        m_bar = new KC_GUI_PROGRESS_BAR(3, fStrip({kRed, kGreen}, 100, 20));
        m_container.fAddObject(m_bar);
        m_bar->fSetPosition(200, 300, 0);
        m_animation = new KC_GUI_ANIMATION_BAR(4, fStrip({kBlue, kYellow, kMagenta}, 20, 20), 3, 1, 3);
        m_container.fAddObject(m_animation);
        m_animation->fSetPosition(400, 300, 0);
        m_check = new KC_GUI_CHECKBOX5(5, fStrip({kBlue, kCyan, kWhite, kRed, kMagenta}, 20, 20));
        m_container.fAddObject(m_check);
        m_check->fSetPosition(500, 300, 0);
        // Glyphs from a page without a GL texture draw as white blocks.
        m_line = new KC_GUI_LINEBOX(6, fStrip({kBlue}, 160, 40), m_font.fGet());
        m_container.fAddObject(m_line);
        m_line->fSetPosition(700, 150, 0);
    }
    void TearDown() override
    {
        m_container.fClear();
        kcON_RELEASE_IMAGE = m_kept_hook;
    }
    void fTick()
    {
        // Same pass order as the loader test's tick, without reading events.
        m_container.fUpdate();
        m_container.fPress();
        m_container.fRelease();
        m_container.fHover();
        m_script.m_input.fUpdate();
    }
    std::vector<uint32_t> fDraw()
    {
        // The frame is read back before it ends, against the black background the expectations
        // compare with.
        m_renderer->fSetClearColor(KC_COLOR(kBlack));
        EXPECT_EQ(m_renderer->fBeginFrame(), 1);
        m_container.fDraw();
        std::vector<uint32_t> pixels;
        m_renderer->fReadPixels(0, 0, 1024, 768, pixels);
        m_renderer->fEndFrame();
        return pixels;
    }
    static uint32_t fAt(const std::vector<uint32_t>& pixels, int x, int y)
    {
        // Rows are 1024 pixels; alpha is forced to full so the comparison ignores whatever alpha
        // the read-back holds.
        return pixels[size_t(y) * 1024 + size_t(x)] | 0xFF000000u;
    }
    static void fSave(const std::vector<uint32_t>& pixels, const char* name)
    {
        const std::string path = std::string(VAVADID_TEST_BUILD_DIR) + "/" + name;
        FILE* file = std::fopen(path.c_str(), "wb");
        // A file that cannot be opened is skipped silently; no check depends on it.
        if (file == nullptr)
            return;
        // A binary PPM: a header with the 1024 x 768 size and a maximum of 255, then three bytes
        // per pixel in the order read back.
        std::fprintf(file, "P6\n1024 768\n255\n");
        for (uint32_t p : pixels)
        {
            const unsigned char rgb[3] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
            std::fwrite(rgb, 1, 3, file);
        }
        std::fclose(file);
    }

    GUI_TEST::INPUT_SCRIPT m_script;
    KC_RENDER_DEVICE* m_renderer = nullptr;
    KC_CALLBACK* m_kept_hook = nullptr;
    KC_GUI_CONTAINER m_container;
    KC_GUI_PANEL* m_panel = nullptr;
    KC_GUI_PROGRESS_BAR* m_bar = nullptr;
    KC_GUI_ANIMATION_BAR* m_animation = nullptr;
    KC_GUI_CHECKBOX5* m_check = nullptr;
    GUI_TEST::TEST_FONT m_font;
    KC_GUI_LINEBOX* m_line = nullptr;
};

// Whether any pixel of the row between x0 and x1 has the colour.
bool fAnyInRow(const std::vector<uint32_t>& pixels, int x0, int x1, int y, uint32_t colour)
{
    // x0 is included and x1 excluded; alpha is forced as in fAt.
    for (int x = x0; x < x1; ++x)
        if ((pixels[size_t(y) * 1024 + size_t(x)] | 0xFF000000u) == colour)
            return true;
    return false;
}
} // namespace

TEST_F(SCENE, BarsShowTheirFramesAndClicksMoveThePanel)
{
    m_bar->fSetPercent(50);
    m_animation->fSetPercent(50);
    std::vector<uint32_t> pixels = fDraw();
    EXPECT_EQ(fAt(pixels, 155, 300), kGreen) << "the fill covers the left half";
    EXPECT_EQ(fAt(pixels, 245, 300), kRed) << "the background shows on the right";
    EXPECT_EQ(fAt(pixels, 400, 300), kYellow) << "the middle frame of three";
    EXPECT_EQ(fAt(pixels, 120, 120), kGrey);
    EXPECT_EQ(fAt(pixels, 240, 180), kBlue) << "the button over its panel";
    EXPECT_EQ(fAt(pixels, 500, 300), kBlue);

    // Hover the button, then drag the panel by 50 pixels from a point beside it.
    m_script.fMove(240, 180);
    fTick();
    fTick();
    pixels = fDraw();
    EXPECT_EQ(fAt(pixels, 240, 180), kCyan) << "the hover frame";
    // (150, 150) is inside the panel but left of its button, so the press grabs the panel. Five
    // moves of 10 then drag it 50 to the right, taking its left edge from 100 to 150.
    m_script.fMove(150, 150);
    for (int i = 0; i < 3; ++i)
        fTick();
    m_script.fClick();
    fTick();
    for (int x = 160; x <= 200; x += 10)
    {
        m_script.fMove(x, 150);
        fTick();
    }
    m_script.fRelease();
    fTick();
    // Check the box.
    m_script.fMove(500, 300);
    fTick();
    fTick();
    m_script.fClick();
    fTick();
    m_script.fRelease();
    fTick();
    // Type into the line box after a click into it.
    EXPECT_FALSE(fAnyInRow(fDraw(), 625, 775, 150, kWhite));
    m_script.fMove(660, 150);
    fTick();
    m_script.fClick();
    fTick();
    m_script.fRelease();
    fTick();
    // A, B and C, each down and up in separate ticks, type "abc".
    for (int key : {0x41, 0x42, 0x43})
    {
        m_script.fDown(key);
        fTick();
        m_script.fUp(key);
        fTick();
    }
    EXPECT_EQ(m_line->fGetText(), L"abc");
    m_bar->fSetPercent(100);
    m_animation->fSetPercent(100);

    pixels = fDraw();
    EXPECT_TRUE(fAnyInRow(pixels, 625, 700, 150, kWhite)) << "the typed text shows";
    fSave(pixels, "gui_scene.ppm");
    // 120 is now left of the moved panel's edge at 150 while 170 is inside it, and the button has
    // moved from 240 to 290.
    EXPECT_EQ(fAt(pixels, 120, 120), kBlack) << "the panel has left";
    EXPECT_EQ(fAt(pixels, 170, 120), kGrey);
    EXPECT_EQ(fAt(pixels, 290, 180), kBlue) << "the button came along";
    EXPECT_EQ(fAt(pixels, 245, 300), kGreen) << "a full bar";
    EXPECT_EQ(fAt(pixels, 400, 300), kMagenta) << "the last frame";
    EXPECT_EQ(fAt(pixels, 500, 300), kRed) << "checked: frame 3 over the base frame";
}

namespace
{
// Solid textures in turn of a few colours, so that neighbouring widgets differ.
KC_TEXTURE* fColouredTexture(int width, int height)
{
    // The counter is static and never reset, so it goes on across tests; consecutive textures
    // always differ in colour.
    static const uint32_t colours[] = {kGrey, kBlue, kRed, kGreen, kYellow, kMagenta};
    static size_t next = 0;
    return fStrip({colours[next++ % 6]}, width, height);
}
} // namespace

TEST_F(SCENE, FixtureScreenShowsEveryWidgetKind)
{
    m_container.fClear();
    // The fixture's resources make their textures with fColouredTexture.
    GUI_TEST::FIXTURE_RESOURCES resources(&fColouredTexture);
    pugi::xml_document document;
    document.load_string(GUI_TEST::kcGUI_FIXTURE);
    KC_GUI_LOADER::fLoadScreen(&m_container, document.child("gui"), "main");
    // The same fourteen root widgets the loader test lists.
    ASSERT_EQ(m_container.fGetRoot()->fGetChildren().size(), 14u);
    const std::vector<uint32_t> pixels = fDraw();
    fSave(pixels, "gui_fixture.ppm");
    EXPECT_NE(fAt(pixels, 230, 270), kBlack) << "the panel";
    // The button's colour must differ from the panel's, which shows that it is drawn over the
    // panel.
    EXPECT_NE(fAt(pixels, 350, 300), fAt(pixels, 230, 270)) << "its button over it";
    EXPECT_NE(fAt(pixels, 100, 100), kBlack) << "the check box";
    EXPECT_NE(fAt(pixels, 545, 100), kBlack) << "the line box";
    EXPECT_NE(fAt(pixels, 250, 500), kBlack) << "the list box";
    EXPECT_NE(fAt(pixels, 250, 700), kBlack) << "the twelve-frame slider's track";
    EXPECT_NE(fAt(pixels, 600, 600), kBlack) << "the image";
    m_container.fClear();
}
