// A demo scene under the virtual display: sprites driven by every family of
// behaviours (tweens, curves, joints, values, colours, animations) for three
// seconds at a fixed frame time. The last frame is read back, checked where
// the behaviours must have left their sprites, and saved as a screenshot
// (scene_demo.png in the build folder).
#include <gtest/gtest.h>

#include "support/test_display.h"
#include "support/test_support.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/kc_random.h"
#include "engine/core/kc_timer.h"
#include "engine/render/kc_render_device.h"
#include "engine/render/kc_sprite.h"
#include "engine/scene/kc_bot_blink_pulse.h"
#include "engine/scene/kc_bot_blob.h"
#include "engine/scene/kc_bot_color.h"
#include "engine/scene/kc_bot_follow.h"
#include "engine/scene/kc_bot_lazy_blinker.h"
#include "engine/scene/kc_bot_makers.h"
#include "engine/scene/kc_bot_move.h"
#include "engine/scene/kc_bot_move_loop.h"
#include "engine/scene/kc_bot_move_quadbezier.h"
#include "engine/scene/kc_bot_rigid_joint.h"
#include "engine/scene/kc_bot_rotate_on.h"
#include "engine/scene/kc_bot_scale.h"
#include "engine/scene/kc_bot_swing.h"
#include "engine/scene/kc_fade_animation.h"
#include "engine/scene/kc_frame_animation.h"
#include "support/test_renderer.h"

using namespace KEL;

namespace
{
constexpr int kcWIDTH = 1024;
constexpr int kcHEIGHT = 768;

KC_RENDER_DEVICE* fDemoRenderer()
{
    static KC_RENDER_DEVICE* renderer = nullptr;
    static bool tried = false;
    if (tried)
        return renderer;
    tried = true;
    KC_RENDER_DEVICE* device = TEST_SUPPORT::fMakeOffscreenRenderer(kcWIDTH, kcHEIGHT);
    if (!device)
        return nullptr;
    device->fSetMode(kcWIDTH, kcHEIGHT, false, false);
    return renderer = device;
}

// A texture of one colour, or of four vertical bands (a 4 x 1 sprite sheet).
KC_TEXTURE* fTexture(KC_RENDER_DEVICE* renderer, const std::vector<uint32_t>& bands, int width, int height)
{
    KC_TEXTURE* texture = renderer->fCreateTexture(width, height);
    std::vector<uint32_t> pixels(static_cast<size_t>(width * height));
    const int bandWidth = width / static_cast<int>(bands.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y * width + x)] = bands[static_cast<size_t>(x / bandWidth)];
    texture->fWritePixels(pixels.data());
    return texture;
}

struct DEMO_SPRITE
{
    KS_TRANSFORM3 m_transform;
    KC_SPRITE m_sprite;
    DEMO_SPRITE(KC_TEXTURE* texture, float x, float y) : m_sprite(texture, &m_transform)
    {
        m_sprite.fSetHotSpot(KC_SPRITE::kCentre, 0, 0);
        m_transform.fSetPosition(x, y, 0);
    }
};

// Brighter than the dark background: a sprite covers the pixel.
bool fIsColoured(uint32_t pixel)
{
    const uint32_t brightest = std::max({(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF});
    return brightest > 0x40;
}
} // namespace

TEST(KC_SCENE_DEMO, EveryBehaviourFamilyMovesSprites)
{
    KC_SKIP_WITHOUT_DISPLAY();
    KC_RENDER_DEVICE* renderer = fDemoRenderer();
    ASSERT_NE(renderer, nullptr) << "OpenGL 3.3 on a hidden window is needed";
    KC_RANDOM random(0);
    const uint32_t white = 0xFFFFFFFFu, red = 0xFFE04040u, green = 0xFF40C040u, blue = 0xFF4060E0u,
                   yellow = 0xFFE0D040u;
    KC_TEXTURE* plain = fTexture(renderer, {white}, 48, 48);
    KC_TEXTURE* sheet = fTexture(renderer, {red, green, blue, yellow}, 256, 64);

    // Tweens and curves.
    DEMO_SPRITE moving(plain, 80, 80), looping(plain, 80, 200), turning(plain, 500, 80),
        growing(plain, 650, 80), blob(plain, 800, 80), curving(plain, 80, 420);
    // Joints: a leader moves right, one sprite is bound to it, another follows it.
    DEMO_SPRITE leader(plain, 300, 560), bound(plain, 300, 620), follower(plain, 100, 700);
    // Colours and values.
    DEMO_SPRITE fading(plain, 500, 300), pulsing(plain, 650, 300), blinking(plain, 800, 300),
        swinging(plain, 950, 300);
    fading.m_sprite.fSetColor(KC_COLOR(0xFF0000FFu));

    KC_BOT_LIST bots;
    bots.push_back(fCreateBotMove(&moving.m_transform, 2, 0, 400, 80, 0, 0));
    bots.push_back(fCreateBotMoveLoop(&looping.m_transform, 0.5f, 0, 80, 200, 0, 380, 200, 0, 0));
    bots.push_back(fCreateBotRotateOn(&turning.m_transform, 2, 0, 0, 0, 0.785398f, 0));
    bots.push_back(fCreateBotScale(&growing.m_transform, 1, 0, 2, 2, 1, 0));
    bots.push_back(fCreateBotBlob(&blob.m_transform, 1, 0.3f, 2, 1, 0.5f, 1.5f, 0.2f, true));
    KC_VECTOR3 control(250, 250, 0), end(420, 420, 0);
    bots.push_back(fCreateBotMoveQuadBezier(&curving.m_transform, &control, &end, 2, 0, 0));
    bots.push_back(fCreateBotMove(&leader.m_transform, 2, 0, 600, 560, 0, 0));
    bots.push_back(fCreateBotRigidJoint(&bound.m_transform, &leader.m_transform, 0, 0));
    bots.push_back(fCreateBotFollow(&follower.m_transform, &leader.m_transform, 2, 0, false, 0));
    bots.push_back(fCreateBotColor(&fading.m_sprite, 2, KC_COLOR(0xFFFF8000u), 0));
    bots.push_back(fCreateBotBlinkPulse(&pulsing.m_sprite, 60, 255, 0.2f, 0.4f, 0, 0, true, 0, 0));
    KC_BOT_LAZY_BLINKER* lazy = fCreateBotLazyBlinker(&blinking.m_sprite, 1, 0.5f, 0.25f);
    lazy->fStart(0, 0);
    bots.push_back(lazy);
    bots.push_back(fCreateBotSwing(&swinging.m_transform.m_position.y, 40, 0, 0.3f, 0));

    // Animations: a four-cell sheet in a loop and a cross-fading range.
    KS_TRANSFORM3 frameAt, fadeAt;
    frameAt.fSetPosition(300, 760 - 48, 0);
    fadeAt.fSetPosition(800, 560, 0);
    KC_FRAME_ANIMATION frames(sheet, &frameAt, 4, 1, 4, 6, true, true, false, false);
    KC_FADE_ANIMATION fades(sheet, &fadeAt, 4, 1, 4, 2, true, true, true, false);
    fades.fSetCrossFade(true);
    frames.fPlay();
    fades.fPlay();

    std::vector<DEMO_SPRITE*> sprites = {&moving, &looping,  &turning, &growing, &blob,     &curving, &leader,
                                         &bound,  &follower, &fading,  &pulsing, &blinking, &swinging};
    std::vector<uint32_t> screen;
    const int ticks = 180; // three seconds at 60 updates per second
    for (int tick = 0; tick < ticks; ++tick)
    {
        kcFRAME_TIME = 1.0f / 60.0f;
        fUpdateBots(&bots);
        frames.fUpdate();
        fades.fUpdate();
        renderer->fSetClearColor(KC_COLOR(0xFF101018u));
        ASSERT_EQ(renderer->fBeginFrame(), 1);
        for (DEMO_SPRITE* sprite : sprites)
            sprite->m_sprite.fDraw();
        frames.fDraw();
        fades.fDraw(false, false, false);
        renderer->fFlush();
        if (tick == ticks - 1)
        {
            ASSERT_TRUE(renderer->fReadPixels(0, 0, kcWIDTH, kcHEIGHT, screen));
        }
        renderer->fEndFrame();
    }
    for (KC_BASE* bot : bots)
        delete bot;

    // The straight move and the quadratic curve ended on their targets.
    EXPECT_TRUE(fIsColoured(screen[80 * kcWIDTH + 400]));
    EXPECT_FALSE(fIsColoured(screen[80 * kcWIDTH + 80]));
    EXPECT_TRUE(fIsColoured(screen[420 * kcWIDTH + 420]));
    // The bound sprite kept its place under the leader, which reached 600.
    EXPECT_TRUE(fIsColoured(screen[620 * kcWIDTH + 600]));
    EXPECT_FALSE(fIsColoured(screen[620 * kcWIDTH + 300]));
    // The colour fade reached orange.
    const uint32_t faded = screen[300 * kcWIDTH + 500];
    EXPECT_GT((faded >> 16) & 0xFF, 0xF0u);
    EXPECT_LT(faded & 0xFF, 0x10u);

    EXPECT_TRUE(TEST_SUPPORT::fWritePng(std::string(VAVADID_TEST_BUILD_DIR) + "/scene_demo.png", screen,
                                        kcWIDTH, kcHEIGHT));
}
