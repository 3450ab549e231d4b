/*
 * Plays a sprite sheet on a sprite, with frames counted from 0. The constructors pass the grid and
 * play options to fConfigure, which sets the grid, clamps the frame count, stops, and shows the
 * first frame of the direction. fUpdate adds speed × frame time and, once the total passes 1,
 * shows the stored index, moves the index by the step, and lets fPastTheEnd or fBeforeTheStart
 * wrap it, reverse it or stop. fShowFrame also clears the added time, so each shown frame starts a
 * new count.
 */
#include "engine/scene/kc_frame_animation.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/kc_text_utils.h"
#include "engine/core/kc_timer.h"

namespace KEL
{
KC_FRAME_ANIMATION::KC_FRAME_ANIMATION(const std::string& file, int rows, int columns, int frameCount,
                                       float framesPerSecond, bool forward, bool loop, bool pingPong,
                                       bool mirror)
    : KC_SPRITE(file.c_str(), nullptr), m_forward(0), m_ping_pong(0), m_loop(0), m_mirror(0)
{
    fConfigure(columns, rows, frameCount, framesPerSecond, forward, loop, pingPong, mirror);
}

KC_FRAME_ANIMATION::KC_FRAME_ANIMATION(const std::string& file, KS_TRANSFORM3* transform, int rows,
                                       int columns, int frameCount, float framesPerSecond)
    : KC_SPRITE(file.c_str(), transform), m_forward(0), m_ping_pong(0), m_loop(0), m_mirror(0)
{
    fConfigure(columns, rows, frameCount, framesPerSecond, true, false, false, false);
}

KC_FRAME_ANIMATION::KC_FRAME_ANIMATION(KC_TEXTURE* texture, KS_TRANSFORM3* transform, int columns, int rows,
                                       int frameCount, float framesPerSecond, bool forward, bool loop,
                                       bool pingPong, bool mirror)
    : KC_SPRITE(texture, transform), m_forward(0), m_ping_pong(0), m_loop(0), m_mirror(0)
{
    fConfigure(columns, rows, frameCount, framesPerSecond, forward, loop, pingPong, mirror);
}

void KC_FRAME_ANIMATION::fConfigure(int columns, int rows, int frameCount, float framesPerSecond,
                                    bool forward, bool loop, bool pingPong, bool mirror)
{
    fSetGrid(columns, rows);
    m_frame_count = std::max(frameCount, 1);
    m_speed = framesPerSecond;
    m_forward = forward;
    m_loop = loop;
    m_ping_pong = pingPong;
    m_mirror = mirror;
    m_elapsed = 0.0f;
    m_playing = 0;
    fRestart();
}

void KC_FRAME_ANIMATION::fRestart()
{
    m_step = m_forward ? 1 : -1;
    // Backward play starts on the last frame, frame count - 1.
    fShowFrame(m_forward ? 0 : m_frame_count - 1);
}

void KC_FRAME_ANIMATION::fSetGrid(int columns, int rows)
{
    m_columns = std::max(columns, 1);
    m_rows = std::max(rows, 1);
    m_cell_width = 1.0f / static_cast<float>(m_columns);
    m_cell_height = 1.0f / static_cast<float>(m_rows);
    KC_TEXTURE* texture = fGetTexture();
    if (texture)
        fSetSize(texture->fGetWidth() / m_columns, texture->fGetHeight() / m_rows);
    fSetHotSpot(0, 0.0f, 0.0f);
}

void KC_FRAME_ANIMATION::fShowFrame(int index)
{
    m_frame_index = index;
    m_elapsed = 0.0f;
    // Row by row: index 5 on 4 columns is column 1, row 1.
    const int column = index % m_columns;
    const int row = index / m_columns;
    float u0 = m_cell_width * static_cast<float>(column);
    float v0 = m_cell_height * static_cast<float>(row);
    float u1 = u0 + m_cell_width;
    float v1 = v0 + m_cell_height;
    if (m_mirror)
        std::swap(u0, u1);
    fSetUV(u0, v0, u1, v1);
}

void KC_FRAME_ANIMATION::fStop()
{
    m_playing = 0;
    fShowFrame(0);
}

void KC_FRAME_ANIMATION::fPlay(bool restart)
{
    if (restart)
        fRestart();
    m_playing = 1;
}

int KC_FRAME_ANIMATION::fUpdate()
{
    if (!m_playing || kcFRAME_TIME == 0.0f)
        return 0;
    // m_elapsed counts frames. At 10 fps and 0.05 s per tick it gains 0.5 a tick, so it steps on
    // every third tick, because it must pass 1 and fShowFrame resets it.
    m_elapsed += m_speed * kcFRAME_TIME;
    if (m_elapsed <= 1.0f)
        return 0;
    // The part above 1.0 is dropped: at most one step per call.
    fShowFrame(m_frame_index);
    m_frame_index += m_step;
    if (std::abs(m_frame_index) > m_frame_count - 1)
        fPastTheEnd();
    if (m_frame_index < 0)
        fBeforeTheStart();
    return 1;
}

void KC_FRAME_ANIMATION::fPastTheEnd()
{
    if (m_loop && m_ping_pong)
    {
        m_step = -m_step;
        // A looping ping-pong turns around and steps back two: with 4 frames, index 4 becomes 2,
        // just after 3 is shown.
        m_frame_index += 2 * m_step;
    }
    else if (m_loop)
    {
        // A plain loop wraps forward play back to frame 0.
        if (m_forward)
            m_frame_index = 0;
    }
    else if (m_ping_pong)
    {
        // A run started forward turns back at the end; a run started backward ends there.
        if (m_forward)
        {
            m_step = -m_step;
            m_frame_index += 2 * m_step;
        }
        else
            fStop();
    }
    else if (m_forward)
        fStop();
}

void KC_FRAME_ANIMATION::fBeforeTheStart()
{
    if (m_loop && m_ping_pong)
    {
        m_step = -m_step;
        // A looping ping-pong turns forward again from below 0 and resumes at index 1.
        m_frame_index = 1;
    }
    else if (m_loop)
    {
        // A plain loop wraps backward play to the last frame.
        if (!m_forward)
            m_frame_index = m_frame_count - 1;
    }
    else if (m_ping_pong)
    {
        // A run started backward turns back at the start; a run started forward ends once it comes
        // back below 0.
        if (!m_forward)
        {
            m_step = -m_step;
            m_frame_index += 2 * m_step;
        }
        else if (m_step == -1)
            fStop();
    }
    else if (!m_forward)
        fStop();
}

bool KC_FRAME_ANIMATION::by_str(const char* text)
{
    std::string copy = text ? text : "";
    std::vector<std::string> tokens = fSplit(copy, ' ', true);
    if (tokens.size() < 8)
        return false;
    auto integer = [&tokens](size_t i) { return std::atoi(tokens[i].c_str()); };
    m_forward = integer(0) != 0;
    m_ping_pong = integer(1) != 0;
    m_loop = integer(2) != 0;
    m_mirror = integer(3) != 0;
    m_frame_count = std::max(integer(6), 1);
    m_speed = static_cast<float>(std::atof(tokens[7].c_str()));
    // The grid comes from tokens 4 and 5 (columns, rows) and is set last, after the flags and
    // counts.
    fSetGrid(integer(4), integer(5));
    return true;
}
} // namespace KEL
