#pragma once
// A sprite that plays a sprite sheet: a grid of equal cells read row by row,
// one cell shown at a time, stepping at a number of frames per second of the
// frame time. It plays forward or backward, once, in a loop or back and forth,
// and can show its cells mirrored. Cells are numbered from 0.
#include <cstdint>
#include <string>

#include "engine/render/kc_sprite.h"
#include "engine/render/kc_texture.h"

namespace KEL
{
class KC_FRAME_ANIMATION : public KC_SPRITE
{
  public:
    KC_FRAME_ANIMATION(const std::string& file, int rows, int columns, int frameCount, float framesPerSecond,
                       bool forward, bool loop, bool pingPong, bool mirror);
    // Forward, no loop, no ping-pong, no mirror.
    KC_FRAME_ANIMATION(const std::string& file, KS_TRANSFORM3* transform, int rows, int columns,
                       int frameCount, float framesPerSecond);
    KC_FRAME_ANIMATION(KC_TEXTURE* texture, KS_TRANSFORM3* transform, int columns, int rows, int frameCount,
                       float framesPerSecond, bool forward, bool loop, bool pingPong, bool mirror);

    // Zero columns or rows count as one.
    void fSetGrid(int columns, int rows);
    void fShowFrame(int index);
    // 1 when a frame step happened in this call, else 0.
    int fUpdate();
    // Stops and shows cell 0.
    void fStop();
    // Starts advancing; with restart, from the first cell of the direction.
    void fPlay(bool restart = false);
    bool fIsPlaying() const { return m_playing != 0; }
    int fGetFrameIndex() const { return m_frame_index; }
    // Eight blank-separated tokens: forward, ping-pong, loop, mirror (non-zero
    // = on), columns, rows, frame count, frames per second. Keeps the frame,
    // step and playing state. A text with fewer tokens changes nothing and
    // answers false.
    bool by_str(const char* text);

    uint8_t m_forward : 1;
    uint8_t m_ping_pong : 1;
    uint8_t m_loop : 1;
    uint8_t m_mirror : 1;
    int m_columns = 1;
    int m_rows = 1;
    int m_frame_index = 0;
    int m_frame_count = 1;
    int m_step = 1;
    float m_speed = 0.0f; // frames per second
    float m_elapsed = 0.0f;
    uint8_t m_playing = 0;
    float m_cell_width = 1.0f;
    float m_cell_height = 1.0f;

  private:
    void fConfigure(int columns, int rows, int frameCount, float framesPerSecond, bool forward, bool loop,
                    bool pingPong, bool mirror);
    void fRestart();
    void fPastTheEnd();
    void fBeforeTheStart();
};
} // namespace KEL
