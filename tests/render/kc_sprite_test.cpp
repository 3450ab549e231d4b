// Sprite frames, hot spots and mesh transforms as values (no drawing), the
// render-state word, and the display-mode filter.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/ks_transform3.h"
#include "engine/render/kc_render_device.h"
#include "engine/render/kc_sprite.h"

using namespace KEL;

namespace
{
// Only the size is set, with no device texture behind it. That is enough for the geometry tests
// here, which never draw.
KC_TEXTURE fTexture(int width, int height)
{
    KC_TEXTURE texture;
    texture.m_width = width;
    texture.m_height = height;
    return texture;
}

// (u0, v0) is the top-left texture coordinate and (u1, v1) the bottom-right one.
struct UV_RECT
{
    float u0, v0, u1, v1;
};

// Checks that the quad's texture area is an axis-aligned rectangle: vertices 0 and 1 share the top
// v, 2 and 3 the bottom v, 1 and 2 the right u, and 0 and 3 the left u. It then returns corners 0
// and 2.
UV_RECT fUV(const KC_SPRITE& sprite)
{
    const KC_VERTEX* v = sprite.m_vertices;
    EXPECT_EQ(v[1].u, v[2].u);
    EXPECT_EQ(v[0].u, v[3].u);
    EXPECT_EQ(v[0].v, v[1].v);
    EXPECT_EQ(v[2].v, v[3].v);
    return {v[0].u, v[0].v, v[2].u, v[2].v};
}

TEST(SpriteTest, NewSpriteIsAWhiteQuadAtTheTextureSizeCentredOnItsPosition)
{
    KC_TEXTURE texture = fTexture(64, 32);
    KC_SPRITE sprite(&texture, nullptr);
    ASSERT_EQ(sprite.fGetVertexCount(), 4);
    ASSERT_EQ(sprite.fGetIndexCount(), 6);
    // The vertices run from the top-left around clockwise, matching the two triangles 0-1-2 and
    // 0-2-3 below.
    const float positions[4][2] = {{0, 0}, {64, 0}, {64, 32}, {0, 32}};
    const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(sprite.m_vertices[i].x, positions[i][0]);
        EXPECT_EQ(sprite.m_vertices[i].y, positions[i][1]);
        EXPECT_EQ(sprite.m_vertices[i].u, uvs[i][0]);
        EXPECT_EQ(sprite.m_vertices[i].v, uvs[i][1]);
        EXPECT_EQ(sprite.fGetColor(i), 0xFFFFFFFFu);
    }
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(sprite.m_indices[i], indices[i]);
    EXPECT_EQ(sprite.m_render_state.m_value, 0x2432u) << "alpha blending, filter 3, textured triangles";
    // With a null transform the sprite makes its own and centres the pivot at half the texture
    // size, 64 x 32 giving (32, 16).
    EXPECT_EQ(sprite.m_transform->m_pivot, KC_VECTOR3(32.0f, 16.0f, 0.0f));

    KS_TRANSFORM3 shared;
    KC_SPRITE placed(&texture, &shared);
    EXPECT_EQ(placed.m_transform, &shared);
    EXPECT_EQ(shared.m_pivot, KC_VECTOR3(0.0f, 0.0f, 0.0f)) << "a given transform is used as it is";
}

// Cells count row by row. Index 5 in a 4 x 2 sheet is column 5 % 4 = 1 and row 5 / 4 = 1, so u
// runs 0.25 to 0.5 and v 0.5 to 1. Index 42 in 9 x 6 is column 6 and row 4.
TEST(SpriteTest, SheetCells)
{
    struct CASE
    {
        int columns, rows, index;
        UV_RECT uv;
    } cases[] = {
        {4, 2, 5, {0.25f, 0.5f, 0.5f, 1.0f}},
        {4, 2, 0, {0.0f, 0.0f, 0.25f, 0.5f}},
        {9, 6, 45, {0.0f, 5.0f / 6.0f, 1.0f / 9.0f, 1.0f}},
        {9, 6, 42, {6.0f / 9.0f, 4.0f / 6.0f, 7.0f / 9.0f, 5.0f / 6.0f}},
        {5, 1, 4, {0.8f, 0.0f, 1.0f, 1.0f}},
        {1, 1, 0, {0.0f, 0.0f, 1.0f, 1.0f}},
    };
    KC_TEXTURE texture = fTexture(90, 60);
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows << " cell " << c.index);
        KC_SPRITE sprite(&texture, nullptr);
        // The size is set first, so the check below shows that choosing a cell leaves it alone.
        sprite.fSetSize(10, 10);
        sprite.fSetFrame(c.columns, c.rows, c.index);
        UV_RECT uv = fUV(sprite);
        EXPECT_NEAR(uv.u0, c.uv.u0, 1e-6f);
        EXPECT_NEAR(uv.v0, c.uv.v0, 1e-6f);
        EXPECT_NEAR(uv.u1, c.uv.u1, 1e-6f);
        EXPECT_NEAR(uv.v1, c.uv.v1, 1e-6f);
        EXPECT_EQ(sprite.fGetWidth(), 10.0f) << "the size is not changed";
    }
    KC_SPRITE sprite(&texture, nullptr);
    // Zero columns is not a sheet, so the full texture width stays.
    sprite.fSetFrame(0, 2, 3); // no sheet: nothing changes
    UV_RECT uv = fUV(sprite);
    EXPECT_EQ(uv.u1, 1.0f);
}

// The table gives the anchors' places: 0 is the centre, 1 to 4 the top-left, top-right,
// bottom-left and bottom-right corners, 5 and 6 the top and bottom middles, and 7 and 8 the left
// and right middles. fSetHotSpot halves the size as a float, 15 / 2 + 1 = 8.5, while
// fSetHotSpotTex halves the texture size in whole pixels, 15 / 2 = 7, plus 1 gives 8.
TEST(SpriteTest, HotSpotsOfTheNineAnchors)
{
    struct CASE
    {
        unsigned anchor;
        float x, y;       // with the current size 15 x 15, offset (1, 2)
        float texX, texY; // with the texture size 15 x 15 halved in whole pixels, offset (1, 2)
    } cases[] = {
        {0, 8.5f, 9.5f, 8.0f, 9.0f},   {1, 1.0f, 2.0f, 1.0f, 2.0f},     {2, 16.0f, 2.0f, 16.0f, 2.0f},
        {3, 1.0f, 17.0f, 1.0f, 17.0f}, {4, 16.0f, 17.0f, 16.0f, 17.0f}, {5, 8.5f, 2.0f, 8.0f, 2.0f},
        {6, 8.5f, 17.0f, 8.0f, 17.0f}, {7, 1.0f, 9.5f, 1.0f, 9.0f},     {8, 16.0f, 9.5f, 16.0f, 9.0f},
    };
    KC_TEXTURE texture = fTexture(15, 15);
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "anchor " << c.anchor);
        KC_SPRITE sprite(&texture, nullptr);
        sprite.fSetHotSpot(c.anchor, 1.0f, 2.0f);
        EXPECT_EQ(sprite.m_transform->m_pivot.x, c.x);
        EXPECT_EQ(sprite.m_transform->m_pivot.y, c.y);
        sprite.fSetHotSpotTex(c.anchor, 1.0f, 2.0f);
        EXPECT_EQ(sprite.m_transform->m_pivot.x, c.texX);
        EXPECT_EQ(sprite.m_transform->m_pivot.y, c.texY);
    }
    KC_SPRITE sprite(&texture, nullptr);
    // The pivot is set to (0, 0) first, so an out-of-range anchor that changed anything would
    // show.
    sprite.fSetHotSpot(1, 0.0f, 0.0f);
    sprite.fSetHotSpot(9, 5.0f, 5.0f);
    EXPECT_EQ(sprite.m_transform->m_pivot, KC_VECTOR3(0.0f, 0.0f, 0.0f)) << "anchor 9 changes nothing";
}

TEST(SpriteTest, SizeFitAndPixelRectangles)
{
    KC_TEXTURE texture = fTexture(40, 20);
    KC_SPRITE sprite(&texture, nullptr);
    sprite.fSetSize(10, 20);
    EXPECT_EQ(sprite.fGetWidth(), 10.0f);
    EXPECT_EQ(sprite.fGetHeight(), 20.0f);
    // The texture area is fitted to the size over the texture: 10 / 40 = 0.25 across and 20 / 20 =
    // 1 down.
    sprite.fFitUV();
    UV_RECT uv = fUV(sprite);
    EXPECT_FLOAT_EQ(uv.u1, 0.25f);
    EXPECT_FLOAT_EQ(uv.v1, 1.0f);
    // The edges are given as pixel coordinates of the left, top, right and bottom: 4 / 40, 2 / 20,
    // 8 / 40 and 10 / 20.
    sprite.fSetUVPixels(4, 2, 8, 10);
    uv = fUV(sprite);
    EXPECT_FLOAT_EQ(uv.u0, 0.1f);
    EXPECT_FLOAT_EQ(uv.v0, 0.1f);
    EXPECT_FLOAT_EQ(uv.u1, 0.2f);
    EXPECT_FLOAT_EQ(uv.v1, 0.5f);
    KC_TEXTURE bigger = fTexture(50, 70);
    // A new texture resets both the size and the texture area to the whole new picture.
    sprite.fSetTexture(&bigger);
    EXPECT_EQ(sprite.fGetWidth(), 50.0f);
    EXPECT_EQ(sprite.fGetHeight(), 70.0f);
    EXPECT_EQ(sprite.m_width, 50);
    EXPECT_EQ(fUV(sprite).u1, 1.0f);
}

TEST(SpriteTest, ColoursAlphaAndBlendSwitches)
{
    KC_TEXTURE texture = fTexture(8, 8);
    KC_SPRITE sprite(&texture, nullptr);
    sprite.fSetColors(KC_COLOR(1u), KC_COLOR(2u), KC_COLOR(3u), KC_COLOR(4u));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(sprite.fGetColor(i), uint32_t(i + 1));
    // Corner 4 is past the quad's four corners and reads as 0.
    EXPECT_EQ(sprite.fGetColor(4), 0u);
    sprite.fMakeTransparent();
    // Making it transparent clears only the alpha byte of the white corners.
    EXPECT_EQ(sprite.fGetColor(2), 0x00FFFFFFu);
    sprite.fSetColor(KC_COLOR(0x80102030u));
    EXPECT_EQ(sprite.fGetColor(3), 0x80102030u);
    sprite.fSetAdditiveOn();
    // Turning additive on and then off returns exactly to the default word.
    EXPECT_EQ(sprite.m_render_state.m_value, 0x2436u);
    sprite.fSetAdditiveOff();
    EXPECT_EQ(sprite.m_render_state.m_value, 0x2432u);
    sprite.fSetFilter(1);
    EXPECT_EQ(sprite.m_render_state.m_value, 0x2412u);
}

// A copy gets its own vertices and, when the original owned its transform, a copy of that
// transform with its position and tag. Moving the copy therefore leaves the original in place. A
// transform given from outside is shared by the copy.
TEST(SpriteTest, CopiesOwnTheirQuadAndCopyAnOwnedTransform)
{
    KC_TEXTURE texture = fTexture(8, 8);
    KC_SPRITE original(&texture, nullptr);
    original.fSetXY(5.0f, 6.0f);
    original.m_transform->m_tag = 7;
    original.fSetAdditiveOn();
    KC_SPRITE copy(original);
    EXPECT_NE(copy.m_vertices, original.m_vertices);
    EXPECT_NE(copy.m_transform, original.m_transform);
    EXPECT_EQ(copy.fGetPosition(), KC_VECTOR2(5.0f, 6.0f));
    EXPECT_EQ(copy.m_transform->m_tag, 7);
    EXPECT_EQ(copy.m_render_state, original.m_render_state);
    copy.fSetXY(1.0f, 1.0f);
    EXPECT_EQ(original.fGetPosition(), KC_VECTOR2(5.0f, 6.0f));

    KS_TRANSFORM3 shared;
    KC_SPRITE user(&texture, &shared);
    KC_SPRITE userCopy(user);
    EXPECT_EQ(userCopy.m_transform, &shared);
}

TEST(SpriteTest, ReplacedTransformLeavesTheOwnedOneToTheSprite)
{
    KC_TEXTURE texture = fTexture(8, 8);
    KS_TRANSFORM3 outside;
    {
        KC_SPRITE sprite(&texture, nullptr);
        // Setting a transform returns the one now in use. For null, the return is null, yet the
        // old transform stays in place.
        EXPECT_EQ(sprite.fSetTransform(&outside), &outside);
        EXPECT_EQ(sprite.fSetTransform(nullptr), nullptr);
        EXPECT_EQ(sprite.fGetTransform(), &outside) << "null keeps the old transform";
    } // the sprite deletes its own transform, not the one it was given
    // The outside transform must still be usable after the sprite is gone.
    outside.fSetPosition(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(outside.m_position.z, 3.0f);
}

TEST(MeshTest, ScalePositionAndDrawAtRestore)
{
    KS_TRANSFORM3 transform;
    KC_VERTEX vertices[3];
    KC_MESH mesh(vertices, 3, nullptr, &transform, nullptr, 0);
    // A y scale of 0 takes the x scale, so (2, 0) gives (2, 2).
    mesh.fSetScale(2.0f, 0.0f, 1.0f);
    EXPECT_EQ(transform.m_scale, KC_VECTOR3(2.0f, 2.0f, 1.0f));
    mesh.fSetScale(2.0f, 3.0f, 1.0f);
    EXPECT_EQ(transform.m_scale, KC_VECTOR3(2.0f, 3.0f, 1.0f));
    mesh.fSetPosition(10.0f, 20.0f, 5.0f);
    mesh.fSetAngle(0.5f);
    // After drawing at another place, the position, angle and scale are restored. The z set to 5
    // above comes back as 0.
    mesh.fDrawAt(100.0f, 200.0f, 1.0f, 4.0f, 0.0f); // no renderer needed to keep the contract
    EXPECT_EQ(transform.m_position, KC_VECTOR3(10.0f, 20.0f, 0.0f)) << "z comes back as 0";
    EXPECT_EQ(transform.m_rotation.z, 0.5f);
    EXPECT_EQ(transform.m_scale, KC_VECTOR3(2.0f, 3.0f, 1.0f));
    mesh.fSetVertexColor(KC_COLOR(0xFF123456u), 2);
    mesh.fSetVertexColor(KC_COLOR(0xFF000000u), 3); // past the end: nothing
    EXPECT_EQ(vertices[2].colour.fGetValue(), 0xFF123456u);
    KS_TRANSFORM3 other;
    // Swapping returns the transform that was in use. Swapping in null leaves the mesh with none,
    // where setting a position does nothing and the position reads as (0, 0).
    EXPECT_EQ(mesh.fSwapTransform(&other), &transform);
    EXPECT_EQ(mesh.fSwapTransform(nullptr), &other);
    mesh.fSetPosition(1.0f, 1.0f, 1.0f); // without a transform: nothing
    EXPECT_EQ(mesh.fGetPosition(), KC_VECTOR2(0.0f, 0.0f));
}

TEST(MeshTest, CopiedTransformIsTheMeshsOwn)
{
    KS_TRANSFORM3 source;
    source.fSetPosition(3.0f, 4.0f, 0.0f);
    source.fSetPivot(1.0f, 1.0f, 0.0f);
    source.m_tag = 9;
    KS_TRANSFORM3 parent;
    source.fSetParent(&parent);
    KC_MESH mesh;
    // The copy belongs to the mesh. It takes the position, pivot and tag, but not the parent, and
    // later changes to the source do not reach it.
    mesh.fCopyTransform(source);
    ASSERT_NE(mesh.fGetTransform(), nullptr);
    ASSERT_NE(mesh.fGetTransform(), &source);
    EXPECT_EQ(mesh.fGetPosition(), KC_VECTOR2(3.0f, 4.0f));
    EXPECT_EQ(mesh.fGetTransform()->m_pivot, KC_VECTOR3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(mesh.fGetTransform()->m_tag, 9);
    EXPECT_EQ(mesh.fGetTransform()->m_parent, nullptr) << "the parent link is not copied";
    source.fSetPosition(50.0f, 50.0f, 0.0f);
    EXPECT_EQ(mesh.fGetPosition(), KC_VECTOR2(3.0f, 4.0f));
}

TEST(RenderStateTest, FlagBytesAndFields)
{
    // The first byte becomes the low byte of the word: 0x16 and 0x34 give 0x3416.
    KC_RENDER_STATE state = KC_RENDER_STATE::fFromBytes(0x16, 0x34);
    EXPECT_EQ(state.m_value, 0x3416u);
    EXPECT_EQ(state.fGetByte(0), 0x16);
    EXPECT_EQ(state.fGetByte(1), 0x34);
    EXPECT_EQ(state.fGetFilter(), 1);
    EXPECT_EQ(state.fGetPrimitive(), KC_RENDER_STATE::kPointSprites);
    EXPECT_TRUE(state.fIsTextured());
    EXPECT_FALSE(state.fIsScreenSpace());
    EXPECT_TRUE(state.fHas(KC_RENDER_STATE::kAdditive));
    state.fSetPrimitive(KC_RENDER_STATE::kLines);
    state.fSet(KC_RENDER_STATE::kScreenSpace, true);
    EXPECT_EQ(state.fGetByte(1), 0x94);
    state.fClear();
    EXPECT_EQ(state, KC_RENDER_STATE());
}

// Traced cases: the 144 Hz and 75 Hz modes, the 1080 x 1920 portrait mode and the 16-bit mode are
// dropped. The second 1920 x 1080 at 32 bits repeats a size and is dropped. The 0 Hz and 59 Hz
// modes are kept. The list's earlier content is replaced, not added to.
TEST(DisplayModeTest, SixtyHertzLandscapeTrueColourModesEachOnce)
{
    std::vector<PLATFORM::KC_DISPLAY_MODE> all = {
        {1920, 1080, 60, 24}, {1920, 1080, 144, 24}, {1920, 1080, 60, 32}, {1080, 1920, 60, 24},
        {1280, 1024, 0, 24},  {1024, 768, 59, 24},   {800, 600, 60, 16},   {640, 480, 75, 24},
    };
    std::vector<KC_POINT> modes = {KC_POINT(1, 1)};
    KC_RENDER_DEVICE::fFilterDisplayModes(all, modes);
    std::vector<KC_POINT> expected = {KC_POINT(1920, 1080), KC_POINT(1280, 1024), KC_POINT(1024, 768)};
    EXPECT_EQ(modes, expected);
}
} // namespace
