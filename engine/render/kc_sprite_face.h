#pragma once
// What a button or a widget shows and where it can be hit: one sprite over an
// image that holds N equal frames side by side, and a hit shape on the same
// transform, one frame in size. The owner keeps its own press and release
// rules and only asks the face to show a frame, to resize and to hit-test.
#include <cstdint>

#include "engine/render/kc_hit_shape.h"
#include "engine/render/kc_sprite.h"

namespace KEL
{
class KC_TEXTURE;
class KS_TRANSFORM3;

class KC_SPRITE_FACE
{
  public:
    // The sprite on `transform` (not owned) shows frame 0, its hot spot at the
    // centre. One frame is the image's width times 1/frames wide (a frame
    // count below 1 counts as 1): the sprite takes it in whole pixels, the hit
    // shape with the fraction kept. A circle's radius is half the frame's width.
    KC_SPRITE_FACE(KC_TEXTURE* texture, KS_TRANSFORM3* transform, int32_t frames,
                   int32_t shapeKind = KC_HIT_SHAPE::KIND_RECTANGLE);
    KC_SPRITE_FACE(const KC_SPRITE_FACE&) = delete;
    KC_SPRITE_FACE& operator=(const KC_SPRITE_FACE&) = delete;

    // The sprite in whole pixels (truncated) with its hot spot at the anchor;
    // the hit shape with the fraction kept (a circle's radius is half the width).
    void fSetSize(float width, float height, unsigned anchor = KC_SPRITE::kCentre);
    // Screen pixels, tested against the transform's world placement.
    bool fContains(float x, float y) const { return m_shape.fContains(x, y); }
    // Frame `frame` of the strip, counted from the left.
    void fShowFrame(int32_t frame);
    void fDraw() { m_sprite.fDraw(); }
    // Hands the image back through kcON_RELEASE_IMAGE; the sprite keeps
    // pointing at it, so an owner calls this only on its way out or before
    // showing another image.
    void fReleaseImage() const;

    int32_t fGetFrames() const { return m_frames; }
    // One frame of the image, the fraction kept; the sprite's size may differ
    // after fSetSize. Multiplied by the share, not divided: a strip of five
    // is cut by the single-precision 0.2, as the buttons always measured it.
    float fGetFrameWidth() const { return float(m_sprite.m_width) * (1.0f / float(m_frames)); }
    float fGetFrameHeight() const { return float(m_sprite.m_height); }
    float fGetWidth() const { return m_sprite.fGetWidth(); }
    float fGetHeight() const { return m_sprite.fGetHeight(); }
    KC_TEXTURE* fGetTexture() const { return m_sprite.fGetTexture(); }
    KC_SPRITE* fGetSprite() { return &m_sprite; }
    const KC_SPRITE* fGetSprite() const { return &m_sprite; }
    KC_HIT_SHAPE* fGetShape() { return &m_shape; }
    const KC_HIT_SHAPE* fGetShape() const { return &m_shape; }

  private:
    int32_t m_frames;
    KC_SPRITE m_sprite;
    KC_HIT_SHAPE m_shape;
};
} // namespace KEL
