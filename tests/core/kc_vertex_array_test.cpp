/*
 * Checks the byte layout of KC_VERTEX and the behaviour of KC_VERTEX_ARRAY, which holds vertices
 * and an optional 16-bit index list. Buffers passed to the constructor or to fSetVertices stay the
 * caller's and are only let go. Storage from fAllocate or from copying is the array's own, apart
 * from any source. The position and UV edits run over every vertex. With null buffers the counts
 * read 0, and every edit can still be called.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

#include "engine/core/kc_vertex_array.h"
#include "engine/core/ks_transform3.h"

using namespace KEL;

namespace
{
constexpr float kcPI = 3.1415927f;

// Positions are compared within 1e-5, because the rotations use sin and cos of float pi.
void fExpectPosition(const KC_VERTEX& v, float x, float y, float z)
{
    EXPECT_NEAR(v.x, x, 1e-5);
    EXPECT_NEAR(v.y, y, 1e-5);
    EXPECT_NEAR(v.z, z, 1e-5);
}
} // namespace

TEST(KC_VERTEX, LayoutIsThirtySixBytes)
{
    // The layout is read byte by byte below, so a change in field order or size shows here.
    EXPECT_EQ(sizeof(KC_VERTEX), 36u);
    EXPECT_EQ(offsetof(KC_VERTEX, colour), 24u);
    KC_VERTEX v;
    v.fSetPosition(1, 2, 3);
    v.fSetColor(KC_COLOR(0xFF102030));
    v.fSetUV(0.5f, 0.25f);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&v);
    EXPECT_EQ(bytes[24], 0x30); // blue in the low byte: read as BGRA
    // Alpha, 0xFF, lands in the highest colour byte, 27.
    EXPECT_EQ(bytes[27], 0xFF);
    EXPECT_EQ(v.u, 0.5f);
}

TEST(KC_VERTEX_ARRAY, VertexAccessIsBounded)
{
    KC_VERTEX_ARRAY array;
    // An array with no storage returns null for any index.
    EXPECT_EQ(array.fGetVertex(0), nullptr);
    array.fAllocate(3);
    EXPECT_EQ(array.fGetVertexCount(), 3);
    // Valid indices run from 0 to count - 1; index 3 and index -1 both give null.
    EXPECT_EQ(array.fGetVertex(2), array.m_vertices + 2);
    EXPECT_EQ(array.fGetVertex(3), nullptr);
    EXPECT_EQ(array.fGetVertex(-1), nullptr);
    // fSetColor writes every vertex and also keeps the colour for fGetColor; a fresh array reports
    // 0.
    array.fSetColor(KC_COLOR(0x80FFFFFF));
    EXPECT_EQ(array.fGetColor(), KC_COLOR(0x80FFFFFF));
    EXPECT_EQ(array.m_vertices[2].colour, KC_COLOR(0x80FFFFFF));
    EXPECT_EQ(KC_VERTEX_ARRAY().fGetColor(), KC_COLOR(0));
}

TEST(KC_VERTEX_ARRAY, CallerStorageIsNeverFreed)
{
    // Storage handed in stays the caller's: allocating, freeing and destroying
    // the array only let go of it (the sanitiser build catches a bad delete).
    KC_VERTEX own[2];
    uint16_t indices[3] = {0, 1, 0};
    own[0].fSetPosition(7, 7, 7);
    {
        KC_VERTEX_ARRAY array(own, 2, indices, 3);
        // fAllocate swaps the borrowed vertices for four new ones of its own without deleting own,
        // and leaves the index pointer as it was given.
        array.fAllocate(4);
        EXPECT_NE(array.m_vertices, own);
        EXPECT_EQ(array.fGetVertexCount(), 4);
        EXPECT_EQ(array.m_indices, indices); // indices untouched
        array.fSetVertices(own, 2);
        // fFree sets the vertex pointer to null. Borrowing own again means the destructor at the
        // end of the scope meets it too.
        array.fFree();
        EXPECT_EQ(array.m_vertices, nullptr);
        array.fSetVertices(own, 2);
    }
    // The caller's vertices and indices are unchanged after all of that.
    EXPECT_EQ(own[0].x, 7);
    EXPECT_EQ(indices[2], 0);
}

TEST(KC_VERTEX_ARRAY, CopiesOwnTheirStorage)
{
    KC_VERTEX vertices[4];
    uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    for (int i = 0; i < 4; ++i)
        vertices[i].fSetPosition(float(i), 0, 0);
    KC_VERTEX_ARRAY source(vertices, 4, indices, 6);

    // Copy construction makes new vertex and index buffers with the same contents.
    KC_VERTEX_ARRAY copy(source);
    EXPECT_EQ(copy.fGetVertexCount(), 4);
    EXPECT_EQ(copy.fGetIndexCount(), 6);
    EXPECT_NE(copy.m_vertices, vertices);
    EXPECT_NE(copy.m_indices, indices);
    EXPECT_EQ(copy.m_indices[5], 3);
    // Edits through the copy stay in the copy: the source keeps x = 3 and index 0, while the
    // copy's vertex 3 moves from 3 to 13.
    copy.fTranslate(10, 0, 0);
    copy.m_indices[0] = 9;
    EXPECT_EQ(vertices[3].x, 3);
    EXPECT_EQ(indices[0], 0);
    EXPECT_EQ(copy.m_vertices[3].x, 13);

    KC_VERTEX_ARRAY assigned;
    assigned.fAllocate(1);
    // Assignment drops the one allocated vertex and takes its own copy of the four vertices.
    assigned = copy;
    EXPECT_EQ(assigned.m_vertices[3].x, 13);
    EXPECT_NE(assigned.m_vertices, copy.m_vertices);

    KC_VERTEX_ARRAY noIndices;
    noIndices.fAllocate(2);
    // Copying an array with no indices leaves the copy's index pointer null and its count 0.
    KC_VERTEX_ARRAY copyWithoutIndices(noIndices);
    EXPECT_EQ(copyWithoutIndices.m_indices, nullptr);
    EXPECT_EQ(copyWithoutIndices.fGetIndexCount(), 0);
}

TEST(KC_VERTEX_ARRAY, RotationPassesTurnZThenXThenY)
{
    struct CASE
    {
        float ax, ay, az;
        float x, y, z;    // start
        float ex, ey, ez; // expected
    } cases[] = {
        {0, 0, kcPI / 2, 1, 0, 0, 0, 1, 0},
        {kcPI / 2, 0, 0, 0, 1, 0, 0, 0, -1},
        {0, kcPI / 2, 0, 1, 0, 0, 0, 0, 1},
        {0, 0, 0, 3, 4, 5, 3, 4, 5},
        // z first takes (1,0,0) to (0,1,0); x then takes it to (0,0,-1).
        {kcPI / 2, 0, kcPI / 2, 1, 0, 0, 0, 0, -1},
    };
    // A quarter turn about x takes +y to -z, one about y takes +x to +z, and one about z takes +x
    // to +y. A zero turn leaves the point where it is.
    for (const CASE& c : cases)
    {
        KC_VERTEX_ARRAY array;
        array.fAllocate(1);
        array.m_vertices[0].fSetPosition(c.x, c.y, c.z);
        array.fRotate(c.ax, c.ay, c.az);
        SCOPED_TRACE(testing::Message() << c.ax << " " << c.ay << " " << c.az);
        fExpectPosition(array.m_vertices[0], c.ex, c.ey, c.ez);
    }
}

TEST(KC_VERTEX_ARRAY, ScaleTransformAndTextureEdits)
{
    KC_VERTEX_ARRAY array;
    array.fAllocate(3);
    for (int i = 0; i < 3; ++i)
    {
        array.m_vertices[i].fSetPosition(float(i), float(i), 0);
        array.m_vertices[i].fSetUV(float(i), 0);
    }
    // fScale takes a centre (1,1,0) and then factors (2,3,4). Vertex 0 at the origin becomes (1 +
    // 2·(0-1), 1 + 3·(0-1), 0) = (-1,-2,0), and vertex 2 becomes (3,4,0). z stays at 0 because it
    // equals the centre's z.
    array.fScale(1, 1, 0, 2, 3, 4);
    fExpectPosition(array.m_vertices[0], -1, -2, 0);
    fExpectPosition(array.m_vertices[2], 3, 4, 0);

    // fCloseLoop gives the last vertex the first vertex's position.
    array.fCloseLoop();
    fExpectPosition(array.m_vertices[2], -1, -2, 0);

    // UV offsets add: vertex 1 goes from (1,0) to (1.5, 0.25).
    array.fOffsetUV(0.5f, 0.25f);
    EXPECT_FLOAT_EQ(array.m_vertices[1].u, 1.5f);
    EXPECT_FLOAT_EQ(array.m_vertices[1].v, 0.25f);
    // fScaleUV takes a centre (0.5, 0) and factors (2,4): u = 0.5 + 2·(1.5 - 0.5) = 2.5 and v = 0
    // + 4·0.25 = 1.
    array.fScaleUV(0.5f, 0, 2, 4);
    EXPECT_FLOAT_EQ(array.m_vertices[1].u, 2.5f);
    EXPECT_FLOAT_EQ(array.m_vertices[1].v, 1.0f);
    // A zero angle leaves the UVs unchanged whatever the centre.
    array.fRotateUV(0, 9, 9);
    EXPECT_FLOAT_EQ(array.m_vertices[1].u, 2.5f);
    // A half turn about (0.5, 0): u = 0.5 - (2.5 - 0.5) = -1.5 and v = -1.
    array.fRotateUV(kcPI, 0.5f, 0);
    EXPECT_NEAR(array.m_vertices[1].u, -1.5f, 1e-5);
    EXPECT_NEAR(array.m_vertices[1].v, -1.0f, 1e-5);

    KC_VERTEX_ARRAY one;
    one.fAllocate(1);
    one.m_vertices[0].fSetPosition(1, 0, 0);
    KS_TRANSFORM3 t;
    t.fSetPosition(1, 0, 0);
    t.fSetAngle(kcPI / 2);
    t.fSetScale(3, 3, 1);
    t.fSetPivot(0, 1, 0);
    one.fApplyTransform(t); // (2,0,0) -> turned (0,2,0) -> scaled about (0,1,0): (0,4,0)
    fExpectPosition(one.m_vertices[0], 0, 4, 0);
}

TEST(KC_VERTEX_ARRAY, NoStorageMeansNoCount)
{
    // Runs every count read and every edit on an array whose buffers are null; none of them may
    // touch memory.
    auto expectEmptyAndSafe = [](KC_VERTEX_ARRAY& array)
    {
        EXPECT_EQ(array.fGetVertexCount(), 0);
        EXPECT_EQ(array.fGetIndexCount(), 0);
        array.fSetColor(KC_COLOR(0xFFFFFFFF));
        array.fTranslate(1, 2, 3);
        array.fScale(0, 0, 0, 2, 2, 2);
        array.fOffsetUV(0.5f, 0.5f);
        array.fRotateUV(1, 0.5f, 0.5f);
        array.fScaleUV(0.5f, 0.5f, 2, 2);
    };
    // Non-zero counts with null pointers must still read as 0.
    KC_VERTEX_ARRAY given(nullptr, 4, nullptr, 6);
    expectEmptyAndSafe(given);

    KC_VERTEX_ARRAY set;
    set.fSetVertices(nullptr, 4);
    set.fSetIndices(nullptr, 6);
    expectEmptyAndSafe(set);

    // Counts left behind by a caller that dropped the storage are not copied.
    KC_VERTEX_ARRAY stale;
    stale.m_vertex_count = 4;
    stale.m_index_count = 6;
    KC_VERTEX_ARRAY copy(stale);
    expectEmptyAndSafe(copy);
    KC_VERTEX_ARRAY assigned;
    assigned.fAllocate(2);
    // Assignment must also give up the two vertices the target had allocated.
    assigned = stale;
    expectEmptyAndSafe(assigned);
}
