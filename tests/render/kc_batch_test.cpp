// The batch's contracts read from the renderer's counters: one draw call per
// run of equal state and texture, flushes when the buffers would overflow,
// state words applied only where they differ, point-sprite chunks.
#include "engine/core/ks_transform3.h"
#include "engine/render/kc_sprite.h"
#include "render_fixture.h"

using namespace KEL;
using namespace RENDER_TEST;

namespace
{
struct TEST_PARTICLE
{
    KC_POINT_VERTEX m_point;
    TEST_PARTICLE* m_next = nullptr;
};

// The fixture reads the renderer's counters and the pixels of a real frame, instead of recorded
// calls.
class BatchTest : public RENDER_FIXTURE
{
  protected:
    void SetUp() override
    {
        RENDER_FIXTURE::SetUp();
        // When the fixture skips the test, no texture is taken and no frame is begun.
        if (IsSkipped())
            return;
        m_texture = m_renderer->fGetDefaultTexture();
        // Every test starts inside a frame cleared to black, so fPixel sees only that test's
        // drawing.
        fBeginFrame(kBlack);
    }

    // The flush comes first, so the counters include whatever is still batched. Calling fStats
    // again flushes an empty batch and leaves the counts unchanged.
    const KC_RENDER_STATS& fStats()
    {
        m_renderer->fFlush();
        return m_renderer->fGetFrameStats();
    }

    KC_TEXTURE* m_texture = nullptr;
};

TEST_F(BatchTest, TwoSpritesOnOneTextureDrawInOneCall)
{
    KC_SPRITE first(m_texture, nullptr), second(m_texture, nullptr);
    first.fSetXY(100.0f, 100.0f);
    second.fSetXY(300.0f, 100.0f);
    first.fDraw();
    second.fDraw();
    EXPECT_EQ(fStats().m_draw_calls, 1);
    EXPECT_EQ(fStats().m_vertices, 8);
    EXPECT_EQ(fPixel(92, 92), 0xFFFF2400u);
    // Two sprites drawn in one call, each at its own place.
    EXPECT_EQ(fPixel(307, 107), 0xFF3C57A9u) << "each placed by its own transform";
}

TEST_F(BatchTest, SpriteLineSpriteDrawInThreeCalls)
{
    KC_SPRITE sprite(m_texture, nullptr);
    sprite.fDraw();
    // The line needs another state, so it ends the sprites' run, and the second sprite starts a
    // third run.
    m_renderer->fDrawLine(0, 0, 10, 10, KC_COLOR(kWhite));
    sprite.fDraw();
    EXPECT_EQ(fStats().m_draw_calls, 3);
}

TEST_F(BatchTest, QuadsBeyondTheVertexBufferStartASecondCall)
{
    KC_SPRITE sprite(m_texture, nullptr);
    for (int i = 0; i < 2048; ++i)
        sprite.fDraw();
    // Counters grow only when a draw is issued, so they read 0 while the quads wait in the batch.
    EXPECT_EQ(m_renderer->fGetFrameStats().m_draw_calls, 0) << "8192 vertices still fit";
    sprite.fDraw();
    EXPECT_EQ(m_renderer->fGetFrameStats().m_draw_calls, 1) << "the 2049th quad overflows";
    EXPECT_EQ(fStats().m_draw_calls, 2);
    EXPECT_EQ(fStats().m_vertices, 2049 * 4);
}

TEST_F(BatchTest, IndexBufferOverflowFlushesBeforeTheVertexBufferIsFull)
{
    // Four vertices with 30 indices each: the indices run out first.
    KC_VERTEX vertices[4];
    uint16_t indices[30];
    for (int i = 0; i < 30; ++i)
        indices[i] = uint16_t(i % 4);
    KC_RENDER_STATE state(KC_RENDER_STATE::kScreenSpace | (KC_RENDER_STATE::kTriangles << 12));
    const int perCall = KC_RENDER_DEVICE::kBatchIndices / 30; // 819 meshes fit
    // Each mesh adds 30 indices but only 4 vertices, so the index buffer fills first.
    for (int i = 0; i < perCall; ++i)
        m_renderer->fDraw(vertices, nullptr, &state, 4, indices, 30);
    EXPECT_EQ(m_renderer->fGetFrameStats().m_draw_calls, 0);
    m_renderer->fDraw(vertices, nullptr, &state, 4, indices, 30);
    EXPECT_EQ(m_renderer->fGetFrameStats().m_draw_calls, 1);
    // All perCall + 1 meshes count, 4 vertices each, across the two draws.
    EXPECT_EQ(fStats().m_vertices, (perCall + 1) * 4);
}

TEST_F(BatchTest, MeshLargerThanTheBatchIsSplitOrRefused)
{
    std::vector<KC_VERTEX> vertices(KC_RENDER_DEVICE::kBatchVertices * 2 + 3);
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        vertices[i].fSetPosition(float(i % 3 == 1 ? 1 : 0), float(i % 3 == 2 ? 1 : 0), 0.0f);
        vertices[i].fSetColor(KC_COLOR(kWhite));
    }
    KC_RENDER_STATE state(KC_RENDER_STATE::kScreenSpace | (KC_RENDER_STATE::kTriangles << 12));
    // An unindexed mesh of more than twice the batch is split across three draws.
    m_renderer->fDraw(vertices.data(), nullptr, &state, int32_t(vertices.size()), nullptr, 0);
    EXPECT_EQ(fStats().m_vertices, int64_t(vertices.size())) << "drawn in whole triangles";
    EXPECT_EQ(fStats().m_draw_calls, 3);

    std::vector<uint16_t> indices(vertices.size(), 0);
    m_renderer->fResetFrameStats();
    // The same mesh with indices is not split: it is refused whole.
    m_renderer->fDraw(vertices.data(), nullptr, &state, int32_t(vertices.size()), indices.data(),
                      int32_t(indices.size()));
    EXPECT_EQ(fStats().m_vertices, 0) << "an indexed mesh that cannot fit is refused";

    // Index 7 lies past the three vertices given.
    uint16_t pastTheEnd[3] = {0, 1, 7};
    m_renderer->fDraw(vertices.data(), nullptr, &state, 3, pastTheEnd, 3);
    EXPECT_EQ(fStats().m_vertices, 0) << "an index past the mesh's vertices is refused";
}

TEST_F(BatchTest, EqualStateWordIssuesNoGlCall)
{
    KC_RENDER_STATE state(KC_SPRITE::kDefaultState);
    m_renderer->fApplyState(&state);
    KC_RENDER_STATS before = m_renderer->fGetFrameStats();
    EXPECT_FALSE(m_renderer->fApplyState(&state));
    KC_RENDER_STATE copy = state;
    // Words are compared by value, so an equal copy changes nothing either.
    EXPECT_FALSE(m_renderer->fApplyState(&copy));
    EXPECT_EQ(m_renderer->fGetFrameStats().m_gl_state_calls, before.m_gl_state_calls);
    EXPECT_EQ(m_renderer->fGetFrameStats().m_state_changes, before.m_state_changes);
    // A null word is no change.
    EXPECT_FALSE(m_renderer->fApplyState(nullptr));

    KC_RENDER_STATE additive = state;
    additive.fSet(KC_RENDER_STATE::kAdditive, true);
    EXPECT_TRUE(m_renderer->fApplyState(&additive));
    // Setting additive on costs one GL call, for the blend.
    EXPECT_EQ(m_renderer->fGetFrameStats().m_gl_state_calls, before.m_gl_state_calls + 1) << "only the blend";
    EXPECT_EQ(m_renderer->fGetCurrentState(), additive);
}

TEST_F(BatchTest, StateChangesAndTextureBindsAreCounted)
{
    KC_TEXTURE* other = m_renderer->fCreateTexture(16, 16);
    KC_SPRITE a(m_texture, nullptr), b(other, nullptr);
    m_renderer->fResetFrameStats();
    // Sprites on two textures in turn split every draw, so each sprite is a draw and a bind: 6 of
    // each.
    for (int i = 0; i < 3; ++i)
    {
        a.fDraw();
        b.fDraw();
    }
    EXPECT_EQ(fStats().m_draw_calls, 6);
    EXPECT_EQ(fStats().m_texture_binds, 6);
    // Both sprites share one state word, so it changes at most once, when the first sprite is
    // drawn.
    EXPECT_LE(fStats().m_state_changes, 1) << "the state word stays the sprites' own";
    m_renderer->fFreeTexture(other);
}

TEST_F(BatchTest, NullStateOrNothingToDrawDrawsNothing)
{
    KC_VERTEX vertices[3];
    // A null state, a null vertex pointer and a count of 0 are each dropped without drawing.
    m_renderer->fDraw(vertices, nullptr, nullptr, 3, nullptr, 0);
    KC_RENDER_STATE state(KC_RENDER_STATE::kTriangles << 12);
    m_renderer->fDraw(nullptr, nullptr, &state, 3, nullptr, 0);
    m_renderer->fDraw(vertices, nullptr, &state, 0, nullptr, 0);
    EXPECT_EQ(fStats().m_vertices, 0);
}

TEST_F(BatchTest, FrameCountersAreKeptWhenTheFrameEnds)
{
    m_renderer->fDrawRect(0, 0, KC_COLOR(kWhite), 2.0f);
    // Ending the frame flushes the rectangle's 4 vertices in one draw and keeps the counters as
    // the last frame's.
    m_renderer->fEndFrame();
    EXPECT_EQ(m_renderer->fGetLastFrameStats().m_draw_calls, 1);
    EXPECT_EQ(m_renderer->fGetLastFrameStats().m_vertices, 4);
    fBeginFrame(kBlack);
    EXPECT_EQ(m_renderer->fGetFrameStats().m_draw_calls, 0);
}

TEST_F(BatchTest, ParticlesDrawInChunksOf512AndMoveTheRing)
{
    std::vector<TEST_PARTICLE> particles(1000);
    for (size_t i = 0; i < particles.size(); ++i)
    {
        particles[i].m_point.x = 500.0f;
        particles[i].m_point.y = 300.0f;
        particles[i].m_point.fSetSize(8.0f);
        particles[i].m_point.m_colour = KC_COLOR(kWhite);
        particles[i].m_next = i + 1 < particles.size() ? &particles[i + 1] : nullptr;
    }
    KC_RENDER_STATE state =
        KC_RENDER_STATE::fFromBytes(0x12, 0xB4); // alpha, point filter; textured point sprites, screen
    // The offset before drawing, taken within the ring.
    int offset = m_renderer->fGetPointOffset() % KC_RENDER_DEVICE::kPointCapacity;
    m_renderer->fResetFrameStats();
    m_renderer->fDrawParticles(particles.data(), m_texture, &state);
    EXPECT_EQ(m_renderer->fGetFrameStats().m_draw_calls, 2);
    EXPECT_EQ(m_renderer->fGetFrameStats().m_vertices, 1000);
    // 1000 points move the ring by two chunks of 512.
    EXPECT_EQ((m_renderer->fGetPointOffset() - offset + 4096) % 4096, 1024) << "two chunks of the ring";
    // An 8-pixel sprite of the default texture centred on the point.
    EXPECT_EQ(fPixel(497, 297), 0xFFFF2400u);
    EXPECT_EQ(fPixel(502, 302), 0xFF3C57A9u);
    EXPECT_EQ(fPixel(505, 305), kBlack);
    // A null list draws nothing and leaves the draw count at 2.
    m_renderer->fDrawParticles<TEST_PARTICLE>(nullptr, m_texture, &state);
    EXPECT_EQ(m_renderer->fGetFrameStats().m_draw_calls, 2) << "an empty list draws nothing";
}
} // namespace

namespace
{
TEST_F(BatchTest, MeshesWithoutIndicesKeepTheirTrianglesApart)
{
    // Four vertices (one triangle and a stray vertex), then a triangle of its own.
    KC_VERTEX first[4], second[3];
    // The fourth vertex lies far from the first triangle. If the batch joined vertices across
    // meshes, a triangle would run from it to the second mesh.
    const float firstPlace[4][2] = {{10, 10}, {30, 10}, {10, 30}, {500, 500}};
    const float secondPlace[3][2] = {{100, 10}, {120, 10}, {100, 30}};
    for (int i = 0; i < 4; ++i)
    {
        first[i].fSetPosition(firstPlace[i][0], firstPlace[i][1], 0.0f);
        first[i].fSetColor(KC_COLOR(kWhite));
    }
    for (int i = 0; i < 3; ++i)
    {
        second[i].fSetPosition(secondPlace[i][0], secondPlace[i][1], 0.0f);
        second[i].fSetColor(KC_COLOR(kWhite));
    }
    KC_RENDER_STATE state(KC_RENDER_STATE::kScreenSpace | (KC_RENDER_STATE::kTriangles << 12));
    m_renderer->fSetBatchMatrix(KC_MATRIX());
    m_renderer->fDraw(first, nullptr, &state, 4, nullptr, 0);
    m_renderer->fDraw(second, nullptr, &state, 3, nullptr, 0);
    // The two meshes share one draw, yet each is drawn as its own triangles.
    EXPECT_EQ(fStats().m_draw_calls, 1);
    EXPECT_EQ(fPixel(12, 12), kWhite);
    EXPECT_EQ(fPixel(102, 12), kWhite);
    // A triangle from (500,500) through the second mesh's first two corners would cover this
    // pixel.
    EXPECT_EQ(fPixel(340, 300), kBlack) << "no triangle joins the stray vertex to the next mesh";
}
} // namespace
