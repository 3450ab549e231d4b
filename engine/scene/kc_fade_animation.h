#pragma once
// A sprite that plays a numbered range of cells of a sprite sheet (cells are
// numbered from 1, row by row) forward or backward, once, in a loop with an
// optional pause at the end of each turn, or back and forth, and can draw the
// change from one cell to the next as a cross-fade.
#include <cstdint>

#include "engine/render/kc_sprite.h"
#include "engine/render/kc_texture.h"

namespace KEL
{
class KC_FADE_ANIMATION : public KC_SPRITE
{
  public:
    KC_FADE_ANIMATION(KC_TEXTURE* texture, KS_TRANSFORM3* transform, uint32_t columns, uint32_t rows,
                      uint32_t last, float framesPerSecond, bool forward, bool loop, bool pingPong,
                      bool mirror);
    KC_FADE_ANIMATION(KC_TEXTURE* texture, KS_TRANSFORM3* transform, uint32_t columns, uint32_t rows,
                      uint32_t first, uint32_t last, float framesPerSecond, bool forward, bool loop,
                      bool pingPong, bool mirror);
    // The animation itself is set up later by fSetup or by_str.
    explicit KC_FADE_ANIMATION(KC_TEXTURE* texture, KS_TRANSFORM3* transform = nullptr);

    // Rewinds and stops. Zero columns or rows count as one, cell 0 as cell 1,
    // a last cell below the first as the first; a rate of 0 or below never
    // advances.
    KC_FADE_ANIMATION& fSetup(uint32_t columns, uint32_t rows, uint32_t first, uint32_t last,
                              float framesPerSecond, bool forward, bool loop, bool pingPong, bool mirror);
    void fRewind();
    bool fInRange(uint32_t cell) const { return m_first <= cell && cell <= m_last; }
    // The cell after the given one; may reverse the step or stop the animation.
    uint32_t fNextFrame(uint32_t cell);
    // -105 when the cells advanced in this call, else 0.
    int fUpdate();
    void fShowFrame(uint32_t cell);
    // Through the mesh's own transform, or (with the flags) through the sprite.
    void fDraw();
    void fDraw(bool a, bool b, bool c);
    float fGetFps() const { return 1.0f / m_period; }

    void fPlay() { m_playing = true; }
    void fSetCrossFade(bool on) { m_cross_fade = on; }
    void fSetMirrorVertically(bool on) { m_mirror_vertically = on; }
    void fSetLoopPause(float seconds) { m_loop_pause = seconds; }
    bool fIsPlaying() const { return m_playing; }
    uint32_t fGetCurrent() const { return m_current; }
    uint32_t fGetNext() const { return m_next; }
    // Alpha of the cell being left while cross-fading: 255 just after a
    // change, falling toward 0; never wraps.
    int fCrossFadeAlpha() const;

    // "forward ping-pong loop mirror columns rows last fps" in one buffer that
    // every call overwrites.
    const char* to_str() const;
    // The text form; a text with fewer than 8 tokens shows a message and
    // changes nothing (answer false).
    bool by_str(const char* text);

    bool m_loop = false;
    bool m_ping_pong = false;
    bool m_mirror_horizontally = false;
    bool m_mirror_vertically = false;
    bool m_cross_fade = false;
    bool m_playing = false;
    uint32_t m_columns = 1;
    uint32_t m_rows = 1;
    uint32_t m_first = 1;
    uint32_t m_last = 1;
    uint32_t m_start = 1;
    int8_t m_direction = 1;
    uint32_t m_current = 1;
    uint32_t m_next = 1;
    int8_t m_step = 1;
    float m_period = 1.0f;
    float m_time_left = 1.0f;
    float m_loop_pause = 0.0f;
    float m_pause_left = 0.0f;

  private:
    template <typename DRAW> void fDrawCells(DRAW draw);
};
} // namespace KEL
