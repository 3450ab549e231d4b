/*
 * Tests KC_SPRITE_FACE, which turns a horizontal strip texture into a sprite that shows one frame
 * at a time, plus a hit shape, both placed by a transform it is given. The cases check several
 * things: the frame width is cut to whole pixels while the hit shape keeps the fraction; resizing
 * with an anchor moves the transform's pivot and the shape follows; hit tests use the world
 * placement, including a parent; showing a frame moves the texture's left edge; and releasing the
 * image calls the global release hook only for a face that has a texture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/kc_callback.h"
#include "engine/core/ks_transform3.h"
#include "engine/render/kc_sprite_face.h"
#include "kc_sprite_button_support.h"

using namespace KEL;
using namespace SPRITE_BUTTON_SUPPORT;

namespace
{
// One strip and what the face must build from it. For example, 203 pixels in 5 frames is 40.6 per
// frame: the sprite is 40 wide and the rectangle keeps 40.6. For a circle, 200 in 5 gives 40, so
// the shape's width is the radius 20.
struct STRIP_CASE
{
    int m_width;
    int m_frames;
    int32_t m_kind;
    float m_sprite_width; // whole pixels
    float m_shape_width;  // the fraction kept; a circle's radius
};

// The sizes every button and widget built for itself before the face.
const STRIP_CASE kStrips[] = {
    {200, 5, KC_HIT_SHAPE::KIND_RECTANGLE, 40.0f, 40.0f},
    {203, 5, KC_HIT_SHAPE::KIND_RECTANGLE, 40.0f, 203.0f * 0.2f},
    {101, 2, KC_HIT_SHAPE::KIND_RECTANGLE, 50.0f, 50.5f},
    {64, 1, KC_HIT_SHAPE::KIND_RECTANGLE, 64.0f, 64.0f},
    {200, 5, KC_HIT_SHAPE::KIND_CIRCLE, 40.0f, 20.0f},
    {60, 0, KC_HIT_SHAPE::KIND_RECTANGLE, 60.0f, 60.0f}, // no frames count as one
};

// The texture rectangle's left edge, in frames of the strip.
float fShownCell(const KC_SPRITE_FACE& face)
{
    // Vertex 0 carries the left u of the shown cell, so multiplying by the frame count gives the
    // cell index. For example, u 0.25 in a 12-frame strip is cell 3.
    return face.fGetSprite()->fGetVertex(0)->u * float(face.fGetFrames());
}

// A function-local static gives the captureless hook lambda somewhere to record. It outlives each
// test, so callers clear it first.
std::vector<intptr_t>& fReleased()
{
    static std::vector<intptr_t> released;
    return released;
}
} // namespace

TEST(KC_SPRITE_FACE_TEST, AStripGivesOneFrameInWholePixelsAndAHitShapeWithTheFractionKept)
{
    for (const STRIP_CASE& c : kStrips)
    {
        auto texture = fMakeStripTexture(c.m_width, 30);
        KS_TRANSFORM3 transform;
        KC_SPRITE_FACE face(texture.get(), &transform, c.m_frames, c.m_kind);
        SCOPED_TRACE(testing::Message() << c.m_width << " wide in " << c.m_frames);
        EXPECT_EQ(face.fGetWidth(), c.m_sprite_width);
        EXPECT_EQ(face.fGetHeight(), 30.0f);
        EXPECT_EQ(face.fGetShape()->m_type, c.m_kind);
        EXPECT_EQ(face.fGetShape()->fGetWidth(), c.m_shape_width);
        EXPECT_EQ(face.fGetShape()->fGetHeight(), 30.0f);
        // The pivot sits at half the whole-pixel width, so 203 wide gives 40 / 2 = 20, not 20.3.
        EXPECT_EQ(transform.m_pivot.x, c.m_sprite_width / 2.0f); // hot spot at the centre
        // A new face starts on frame 0.
        EXPECT_EQ(fShownCell(face), 0.0f);
    }
}

TEST(KC_SPRITE_FACE_TEST, ResizingMovesTheHotSpotAndTheHitShapeFollows)
{
    auto texture = fMakeStripTexture(200, 40);
    KS_TRANSFORM3 transform;
    transform.fSetPosition(100.0f, 100.0f, 0.0f);
    KC_SPRITE_FACE face(texture.get(), &transform, 5, KC_HIT_SHAPE::KIND_CIRCLE);
    // The size 60.5 is cut to 60 for the sprite, while the circle's radius keeps 60.5 / 2 = 30.25.
    // The top-left anchor puts the pivot at (0, 0).
    face.fSetSize(60.5f, 30.0f, KC_SPRITE::kTopLeft);
    EXPECT_EQ(face.fGetWidth(), 60.0f);
    EXPECT_EQ(face.fGetShape()->fGetRadius(), 30.25f);
    EXPECT_EQ(transform.m_pivot.x, 0.0f);
    EXPECT_EQ(transform.m_pivot.y, 0.0f);
    // The two probes lie 20 and 31 to the right of the position, on either side of the 30.25
    // radius.
    EXPECT_TRUE(face.fContains(120.0f, 100.0f));
    EXPECT_FALSE(face.fContains(131.0f, 100.0f));
}

TEST(KC_SPRITE_FACE_TEST, TheHitTestFollowsTheTransformsWorldPlacement)
{
    auto texture = fMakeStripTexture(200, 40);
    KS_TRANSFORM3 parent;
    parent.fSetPosition(300.0f, 0.0f, 0.0f);
    KS_TRANSFORM3 transform;
    transform.fSetParent(&parent);
    transform.fSetPosition(100.0f, 100.0f, 0.0f);
    KC_SPRITE_FACE face(texture.get(), &transform, 5);
    // The parent's 300 plus the local 100 places the face about x 400. A probe near the local
    // position alone, at 110, must miss.
    EXPECT_TRUE(face.fContains(410.0f, 110.0f));
    EXPECT_FALSE(face.fContains(110.0f, 110.0f));
}

TEST(KC_SPRITE_FACE_TEST, ShowingAFrameCutsThatCellOfTheStrip)
{
    auto texture = fMakeStripTexture(240, 20);
    KS_TRANSFORM3 transform;
    KC_SPRITE_FACE face(texture.get(), &transform, 12);
    // The frames are visited out of order, including the last one, so each cut is set absolutely
    // and not stepped from the previous frame.
    for (int frame : {11, 3, 0})
    {
        face.fShowFrame(frame);
        EXPECT_FLOAT_EQ(fShownCell(face), float(frame));
    }
}

TEST(KC_SPRITE_FACE_TEST, ReleasingTheImageHandsItToTheReleaseHookOnlyWhenThereIsOne)
{
    KC_CALLBACK hook([](intptr_t texture) { fReleased().push_back(texture); });
    KC_CALLBACK* const previous = kcON_RELEASE_IMAGE;
    // The hook is swapped into the global and the earlier one is put back before the check, so
    // other tests see the hook they had.
    kcON_RELEASE_IMAGE = &hook;
    fReleased().clear();
    auto texture = fMakeStripTexture(200, 40);
    KS_TRANSFORM3 transform;
    KC_SPRITE_FACE face(texture.get(), &transform, 5);
    KC_SPRITE_FACE blank(nullptr, &transform, 5);
    face.fReleaseImage();
    blank.fReleaseImage();
    kcON_RELEASE_IMAGE = previous;
    // Exactly one entry is expected: the face built with a null texture must not reach the hook at
    // all.
    EXPECT_EQ(fReleased(), std::vector<intptr_t>{reinterpret_cast<intptr_t>(texture.get())});
}
