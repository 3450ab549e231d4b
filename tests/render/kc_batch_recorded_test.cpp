// The batch's contracts on the recording backend, without a display: one
// draw per run of equal state and texture, a flush at every texture change,
// state change, full buffer and frame end, the state word applied only
// where it differs, and the counters of each frame.
#include <new>
#include <utility>
#include <vector>

#include "engine/render/kc_texture.h"
#include "recorded_device.h"

using namespace KEL;
using namespace RENDER_TEST;

namespace
{
constexpr uint32_t kQuadState = KC_RENDER_STATE::kAlphaBlend | KC_RENDER_STATE::kTextured |
                                (KC_RENDER_STATE::kTriangles << 12) | KC_RENDER_STATE::kScreenSpace;
// Two triangles over the four corners, sharing corners 0 and 2; six indices and four vertices per
// quad are what the expected counts below are built from, such as 18 indices and 12 vertices for
// three quads.
const uint16_t kQuadIndices[6] = {0, 1, 2, 2, 3, 0};

// A particle in the shape fDrawParticles walks: a point vertex, then a link to the next particle,
// with a null link ending the list.
struct TEST_PARTICLE
{
    KC_POINT_VERTEX m_point;
    TEST_PARTICLE* m_next = nullptr;
};

// The fixture sits on the recording device, where m_gl keeps every backend call and draw that
// m_renderer makes. Its members are public so that the plain functions in the flush rules' table
// can reach them.
class RecordedBatchTest : public RECORDED_DEVICE
{
  public: // the flush rules' table reaches them from plain functions
    void SetUp() override
    {
        RECORDED_DEVICE::SetUp();
        // Two textures, so that a case can change texture between quads.
        m_first = m_renderer->fCreateTexture(8, 8);
        m_second = m_renderer->fCreateTexture(8, 8);
        ASSERT_NE(m_first, nullptr);
        ASSERT_NE(m_second, nullptr);
        // The corners land at (0,0), (10,0), (0,10) and (10,10): i % 2 gives x and i / 2 gives y.
        // Vertex 3 at (10,10) is the corner the matrix test reads.
        for (int i = 0; i < 4; ++i)
            m_quad[i].fSetPosition(float(i % 2) * 10.0f, float(i / 2) * 10.0f, 0.0f);
        // Creating the textures made backend calls; clearing the record here leaves each test with
        // only its own calls.
        m_gl->fClearRecord();
    }

    // Sends the shared quad to the batch under a word built from state. With the default state the
    // word stays equal from one call to the next, so only the texture decides whether two quads
    // share a draw.
    void fQuad(KC_TEXTURE* texture, uint32_t state = kQuadState)
    {
        const KC_RENDER_STATE word(state);
        m_renderer->fDraw(m_quad, texture, &word, 4, kQuadIndices, 6);
    }

    // The index counts of the draws recorded so far, in order.
    std::vector<int32_t> fDrawnIndices() const
    {
        std::vector<int32_t> counts;
        for (const CALL::KC_DRAW& draw : m_gl->fGetDraws())
            counts.push_back(draw.m_count);
        return counts;
    }

    KC_TEXTURE* m_first = nullptr;
    KC_TEXTURE* m_second = nullptr;
    KC_VERTEX m_quad[4];
};

TEST_F(RecordedBatchTest, QuadsOfOneStateAndTextureAreOneDraw)
{
    // Three quads on one texture and one state make a single draw: 3 × 6 = 18 indices over 3 × 4 =
    // 12 vertices.
    fQuad(m_first);
    fQuad(m_first);
    fQuad(m_first);
    EXPECT_TRUE(m_gl->fGetDraws().empty()) << "nothing is drawn before a flush";
    m_renderer->fFlush();
    ASSERT_EQ(m_gl->fGetDraws().size(), 1u);
    const CALL::KC_DRAW& draw = m_gl->fGetDraws()[0];
    EXPECT_EQ(draw.m_mode, KC_GL_BACKEND::kModeTriangles);
    EXPECT_EQ(draw.m_count, 18);
    EXPECT_EQ(draw.m_vertices, 12);
    EXPECT_EQ(draw.m_texture, m_first->m_texture);
    EXPECT_TRUE(draw.m_textured);
    // Each mesh's indices point at its own vertices in the shared buffer.
    EXPECT_EQ(draw.m_index_data,
              (std::vector<uint16_t>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4, 8, 9, 10, 10, 11, 8}));
    // The whole batch is uploaded once per flush, not once per quad.
    EXPECT_EQ(m_gl->fCount(CALL::kUploadVertices), 1);
    EXPECT_EQ(m_gl->fCount(CALL::kUploadIndices), 1);
    // A second flush with nothing batched must not add a draw.
    m_renderer->fFlush();
    EXPECT_EQ(m_gl->fGetDraws().size(), 1u) << "an empty batch draws nothing";
}

TEST_F(RecordedBatchTest, VerticesArePlacedByTheBatchMatrixOnTheProcessor)
{
    // The first quad is moved by (100,50), so its corner 3 goes from (10,10) to (110,60). The
    // second quad, drawn under the identity, keeps (10,10) at index 4 + 3 = 7.
    KC_MATRIX move;
    move.fTranslation(KC_VECTOR3(100.0f, 50.0f, 0.0f));
    m_renderer->fSetBatchMatrix(move);
    fQuad(m_first);
    m_renderer->fSetBatchMatrix(KC_MATRIX());
    fQuad(m_first);
    m_renderer->fFlush();
    // Vertices are transformed when fDraw takes them, so a matrix change does not split the run.
    ASSERT_EQ(m_gl->fGetDraws().size(), 1u) << "the batch matrix needs no flush";
    const std::vector<KC_VERTEX>& uploaded = m_gl->fGetDraws()[0].m_vertex_data;
    ASSERT_EQ(uploaded.size(), 8u);
    EXPECT_EQ(uploaded[3].x, 110.0f);
    EXPECT_EQ(uploaded[3].y, 60.0f);
    EXPECT_EQ(uploaded[7].x, 10.0f);
    EXPECT_EQ(uploaded[7].y, 10.0f);
}

TEST_F(RecordedBatchTest, EachFlushRuleStartsANewDraw)
{
    struct CASE
    {
        const char* m_rule;
        void (*m_between)(RecordedBatchTest& test); // what comes between two quads
        std::vector<int32_t> m_draws;               // indices per draw once flushed
    };
    // Same texture merges all three quads into {18}. A change of texture or state on the middle
    // quad splits it from both neighbours, giving three draws of 6. A flush, a clear or a mask
    // draws nothing in between, so only the two quads are drawn, separately.
    const CASE cases[] = {
        {"same texture and state", [](RecordedBatchTest& t) { t.fQuad(t.m_first); }, {18}},
        {"texture change", [](RecordedBatchTest& t) { t.fQuad(t.m_second); }, {6, 6, 6}},
        {"state change",
         [](RecordedBatchTest& t) { t.fQuad(t.m_first, kQuadState | KC_RENDER_STATE::kAdditive); },
         {6, 6, 6}},
        {"an explicit flush", [](RecordedBatchTest& t) { t.m_renderer->fFlush(); }, {6, 6}},
        {"a clear", [](RecordedBatchTest& t) { t.m_renderer->fClear(); }, {6, 6}},
        {"a mask", [](RecordedBatchTest& t) { t.m_renderer->fBeginMask(); }, {6, 6}},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.m_rule);
        m_gl->fClearRecord();
        fQuad(m_first);
        c.m_between(*this);
        fQuad(m_first);
        m_renderer->fFlush();
        EXPECT_EQ(fDrawnIndices(), c.m_draws);
        // Called after every case, including the cases that opened no mask.
        m_renderer->fEndMask();
    }
}

// 2048 quads × 4 = 8192 vertices, so the 2049th quad flushes before it is added. The first draw
// therefore exists before any explicit flush.
TEST_F(RecordedBatchTest, FullVertexBufferFlushesBeforeTheQuadThatWouldNotFit)
{
    // 2048 quads fill the 8192 vertices exactly; the 2049th starts a second draw.
    for (int i = 0; i < 2049; ++i)
        fQuad(m_first);
    ASSERT_EQ(m_gl->fGetDraws().size(), 1u);
    EXPECT_EQ(m_gl->fGetDraws()[0].m_vertices, KC_RENDER_DEVICE::kBatchVertices);
    m_renderer->fFlush();
    EXPECT_EQ(fDrawnIndices(), (std::vector<int32_t>{2048 * 6, 6}));
    // The frame counter adds the vertices of both draws: 2049 × 4 = 8196.
    EXPECT_EQ(m_renderer->fGetFrameStats().m_vertices, 2049 * 4);
}

TEST_F(RecordedBatchTest, FullIndexBufferFlushesToo)
{
    // Few vertices, many 16-bit indices: the index buffer fills first.
    std::vector<uint16_t> indices(24);
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = kQuadIndices[i % 6];
    const KC_RENDER_STATE word(kQuadState);
    // One mesh more than the index buffer holds in whole 24-index meshes, so the last mesh starts
    // a second draw.
    const int meshes = KC_RENDER_DEVICE::kBatchIndices / 24 + 1;
    for (int i = 0; i < meshes; ++i)
        m_renderer->fDraw(m_quad, m_first, &word, 4, indices.data(), 24);
    m_renderer->fFlush();
    EXPECT_EQ(fDrawnIndices(), (std::vector<int32_t>{(meshes - 1) * 24, 24}));
    ASSERT_EQ(m_gl->fGetDraws().size(), 2u);
    // The first draw holds (meshes − 1) × 4 vertices, while its index count reached the limit.
    EXPECT_EQ(m_gl->fGetDraws()[0].m_vertices, (meshes - 1) * 4) << "still far from the vertex limit";
}

TEST_F(RecordedBatchTest, EndOfFrameDrawsWhatIsBatchedThenPresents)
{
    fQuad(m_first);
    // fEndFrame flushes the batched quad, then presents, so present is the last recorded call.
    ASSERT_EQ(m_renderer->fEndFrame(), 0);
    const std::vector<CALL::KC_RECORD>& calls = m_gl->fGetCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().m_call, CALL::kPresent);
    ASSERT_EQ(m_gl->fGetDraws().size(), 1u);
    EXPECT_EQ(m_renderer->fGetLastFrameStats().m_draw_calls, 1);
}

TEST_F(RecordedBatchTest, StateWordTouchesOnlyWhatDiffers)
{
    const KC_RENDER_STATE start(kQuadState);
    m_renderer->fApplyState(&start);
    m_gl->fClearRecord();
    // An equal word returns false and makes no backend call.
    EXPECT_FALSE(m_renderer->fApplyState(&start));
    EXPECT_TRUE(m_gl->fGetCalls().empty()) << "the current state touches nothing";

    struct CASE
    {
        const char* m_change;
        uint32_t m_state;
        CALL::KC_CALL m_call; // the one switch expected
    };
    const CASE cases[] = {
        {"additive", kQuadState | KC_RENDER_STATE::kAdditive, CALL::kAdditive},
        {"depth test", kQuadState | KC_RENDER_STATE::kDepthTest, CALL::kDepthTest},
        {"linear filter", kQuadState | (KC_RENDER_STATE::kFilterLinear << 4), CALL::kLinearFilter},
        {"blending off", (kQuadState & ~KC_RENDER_STATE::kAlphaBlend) | KC_RENDER_STATE::kBlendOff,
         CALL::kBlending},
    };
    // For each case, all four switches are checked: the one named by the case is called exactly
    // once, and the others not at all.
    const CALL::KC_CALL switches[] = {CALL::kBlending, CALL::kAdditive, CALL::kDepthTest,
                                      CALL::kLinearFilter};
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.m_change);
        // Returning to start before each case makes every case differ from the current word in one
        // setting only.
        m_renderer->fApplyState(&start);
        // Resetting the frame stats here means m_state_changes counts only this one application.
        m_renderer->fResetFrameStats();
        m_gl->fClearRecord();
        const KC_RENDER_STATE next(c.m_state);
        EXPECT_TRUE(m_renderer->fApplyState(&next));
        for (CALL::KC_CALL call : switches)
            EXPECT_EQ(m_gl->fCount(call), call == c.m_call ? 1 : 0) << "switch " << int(call);
        EXPECT_EQ(m_renderer->fGetFrameStats().m_state_changes, 1);
    }
}

TEST_F(RecordedBatchTest, CountersAreKeptPerFrame)
{
    fQuad(m_first);
    fQuad(m_second);
    fQuad(m_second, kQuadState | KC_RENDER_STATE::kAdditive);
    // The line is drawn with no texture, under a word of its own, so it ends the run of the quads.
    m_renderer->fDrawLine(0, 0, 5, 5, KC_COLOR(0xFFFFFFFFu));
    ASSERT_EQ(m_renderer->fEndFrame(), 0);
    const KC_RENDER_STATS& last = m_renderer->fGetLastFrameStats();
    EXPECT_EQ(last.m_draw_calls, 4);
    // Three quads of 4 vertices plus the line's 2 give 14.
    EXPECT_EQ(last.m_vertices, 3 * 4 + 2);
    EXPECT_EQ(last.m_texture_binds, 4)
        << "first, second, second again under its new state, none for the line";
    EXPECT_EQ(last.m_state_changes, 3) << "the quads' word, additive on, the line's word";
    EXPECT_EQ(int64_t(m_gl->fGetDraws().size()), last.m_draw_calls);

    // Beginning a frame zeroes the current counters, while the last frame's counters stay as
    // fEndFrame left them.
    ASSERT_EQ(m_renderer->fBeginFrame(), 1);
    EXPECT_EQ(m_renderer->fGetFrameStats().m_draw_calls, 0) << "a new frame counts afresh";
    EXPECT_EQ(m_renderer->fGetLastFrameStats().m_draw_calls, 4);
}

TEST_F(RecordedBatchTest, TexturesAreToldApartByIdNotByAddressOrName)
{
    // A record freed and another made in its place, for the same GL texture:
    // equal address, equal name, another record all the same.
    alignas(KC_TEXTURE) unsigned char place[sizeof(KC_TEXTURE)];
    // A record built in the same storage as one destroyed has the same address and the same GL
    // name. Only fGetId tells the two records apart.
    auto* before = new (place) KC_TEXTURE;
    before->m_texture = m_first->m_texture;
    const uint64_t beforeId = before->fGetId();
    fQuad(before);
    // The storage is a plain array, so each record is destroyed explicitly and never deleted.
    before->~KC_TEXTURE();
    auto* after = new (place) KC_TEXTURE;
    after->m_texture = m_first->m_texture;
    EXPECT_NE(after->fGetId(), beforeId);
    fQuad(after);
    // A record given another GL texture in place shows another picture.
    after->m_texture = m_second->m_texture;
    fQuad(after);
    fQuad(after);
    m_renderer->fFlush();
    // The quads on before and after split (6, 6) despite the equal GL texture. The change of GL
    // texture splits again, and the last two quads on the same record merge into 12, for 3 binds.
    ASSERT_EQ(fDrawnIndices(), (std::vector<int32_t>{6, 6, 12}));
    EXPECT_EQ(m_gl->fGetDraws()[2].m_texture, m_second->m_texture);
    EXPECT_EQ(m_renderer->fGetFrameStats().m_texture_binds, 3);
    after->~KC_TEXTURE();
    // A copy of m_first gets an id of its own, so it would not merge with m_first.
    KC_TEXTURE copy = *m_first;
    EXPECT_NE(copy.fGetId(), m_first->fGetId()) << "a copy has an id of its own";
}

TEST_F(RecordedBatchTest, ParticlesDrawInChunksOf512)
{
    std::vector<TEST_PARTICLE> particles(1000);
    // The links chain all 1000 particles; the last keeps its null link and ends the list.
    for (size_t i = 0; i + 1 < particles.size(); ++i)
        particles[i].m_next = &particles[i + 1];
    const KC_RENDER_STATE sprites(KC_RENDER_STATE::kAdditive | KC_RENDER_STATE::kTextured |
                                  (KC_RENDER_STATE::kPointSprites << 12));
    const int32_t offset = m_renderer->fGetPointOffset();
    m_renderer->fDrawParticles(particles.data(), m_first, &sprites);
    ASSERT_EQ(m_gl->fGetDraws().size(), 2u);
    EXPECT_TRUE(m_gl->fGetDraws()[0].m_points);
    // 1000 points go out as a chunk of 512 and then the 488 that remain.
    EXPECT_EQ(fDrawnIndices(), (std::vector<int32_t>{512, 488}));
    // The ring offset moves 1024, two whole chunks of 512, even though the second chunk holds 488.
    // Adding kPointCapacity before the modulo keeps the difference right when the offset wrapped.
    EXPECT_EQ((m_renderer->fGetPointOffset() - offset + KC_RENDER_DEVICE::kPointCapacity) %
                  KC_RENDER_DEVICE::kPointCapacity,
              1024);
}

TEST_F(RecordedBatchTest, MaskAndTargetPassesAskTheBackendInOrder)
{
    m_renderer->fBeginMask();
    m_renderer->fUseMask();
    m_renderer->fUseMask();
    m_renderer->fEndMask();
    // Only the stencil calls are kept, each as its pair of arguments, so they can be compared in
    // order with the expected pairs.
    std::vector<std::pair<int64_t, int64_t>> stencil;
    for (const CALL::KC_RECORD& call : m_gl->fGetCalls())
        if (call.m_call == CALL::kStencil)
            stencil.emplace_back(call.m_first, call.m_second);
    const std::vector<std::pair<int64_t, int64_t>> expected = {{KC_GL_BACKEND::kStencilWrite, 255},
                                                               {KC_GL_BACKEND::kStencilInside, 254},
                                                               {KC_GL_BACKEND::kStencilInside, 252},
                                                               {KC_GL_BACKEND::kStencilOff, 0}};
    EXPECT_EQ(stencil, expected);

    // The mask frame is ended before the render target pass starts.
    ASSERT_EQ(m_renderer->fEndFrame(), 0);
    KC_RENDER_TARGET* target = m_renderer->fCreateRenderTarget(32, 16);
    ASSERT_NE(target, nullptr);
    m_gl->fClearRecord();
    // The target's framebuffer is bound first. fEndRenderTarget draws the batched quad before
    // binding 0, the window, again.
    ASSERT_EQ(m_renderer->fBeginRenderTarget(target), 1);
    fQuad(m_first);
    ASSERT_EQ(m_renderer->fEndRenderTarget(), 0);
    std::vector<int64_t> framebuffers;
    for (const CALL::KC_RECORD& call : m_gl->fGetCalls())
        if (call.m_call == CALL::kBindFramebuffer)
            framebuffers.push_back(call.m_first);
    EXPECT_EQ(framebuffers, (std::vector<int64_t>{int64_t(target->m_framebuffer), 0}));
    EXPECT_EQ(m_gl->fGetDraws().size(), 1u) << "the pass's quad is drawn before the window is bound again";
    EXPECT_EQ(m_gl->fGetClearColour().a, 0.0f) << "a pass starts transparent";
    m_renderer->fFreeRenderTarget(target);
    EXPECT_EQ(m_gl->fCount(CALL::kDeleteTarget), 1);
}

TEST_F(RecordedBatchTest, QuadBufferIsKeptAndFreedWithTheRenderer)
{
    // A call before any buffer exists returns 0 and leaves a buffer of 4 vertices; 144 bytes makes
    // each vertex 36 bytes.
    EXPECT_EQ(m_renderer->fCreateQuadBuffer(), 0);
    const uint32_t first = m_renderer->fGetQuadBuffer();
    ASSERT_NE(first, 0u);
    EXPECT_EQ(m_gl->fGetVertexBufferSize(first), 4 * sizeof(KC_VERTEX));
    EXPECT_EQ(sizeof(KC_VERTEX) * 4, 144u);
    EXPECT_EQ(m_renderer->fCreateQuadBuffer(), 0);
    EXPECT_EQ(m_gl->fGetLiveVertexBuffers(), 1) << "a second call replaces the first, nothing leaks";
    const uint32_t second = m_renderer->fGetQuadBuffer();
    // A shared handle on the record, so the calls can still be read after m_renderer is reset on
    // the next line.
    auto calls = m_gl->fShareCalls();
    m_renderer.reset();
    int freed = 0;
    for (const CALL::KC_RECORD& call : *calls)
        freed += call.m_call == CALL::kDeleteVertexBuffer && call.m_first == int64_t(second);
    EXPECT_EQ(freed, 1);

    // A device that was never opened refuses to make a quad buffer: it returns -1, and its buffer
    // reads 0.
    KC_RENDER_DEVICE bare(std::make_unique<KC_GL_BACKEND_RECORDER>()); // never opened
    EXPECT_EQ(bare.fCreateQuadBuffer(), -1);
    EXPECT_EQ(bare.fGetQuadBuffer(), 0u);
}
} // namespace

namespace
{
TEST(RecordedBareDevice, ADeviceThatNeverOpenedMakesNoCall)
{
    // kcRENDERER is saved here and put back at the end, so whatever building or destroying bare
    // does to it does not reach later tests.
    KC_RENDER_DEVICE* shared = kcRENDERER;
    auto backend = std::make_unique<KC_GL_BACKEND_RECORDER>();
    // The raw pointer is taken before the backend moves into the device, so the record can still
    // be read inside the block where bare lives.
    KC_GL_BACKEND_RECORDER* gl = backend.get();
    {
        KC_RENDER_DEVICE bare(std::move(backend));
        const KC_RENDER_STATE additive(kQuadState | KC_RENDER_STATE::kAdditive);
        // Even unopened, the device keeps the word and reports the change.
        EXPECT_TRUE(bare.fApplyState(&additive)) << "the word is kept";
        KC_VERTEX quad[4];
        bare.fDraw(quad, nullptr, &additive, 4, kQuadIndices, 6);
        bare.fFlush();
        bare.fBeginMask();
        bare.fEndMask();
        EXPECT_EQ(bare.fCreateTexture(4, 4), nullptr);
        EXPECT_EQ(bare.fBeginFrame(), -1);
        // None of the calls above reached the backend.
        EXPECT_TRUE(gl->fGetCalls().empty());
    }
    kcRENDERER = shared;
}
} // namespace
