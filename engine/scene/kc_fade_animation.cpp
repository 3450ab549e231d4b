/*
 * Plays a range of sprite-sheet cells on a sprite. fSetup clamps the grid, range and rate, then
 * rewinds. While playing, fUpdate counts down any loop pause and then the period by the global
 * frame time. When the period runs out, it moves the current and next cells on through fNextFrame,
 * which stops, wraps or reverses at the range ends. fShowFrame maps a cell number to UV
 * coordinates. Drawing shows either the current cell alone or, when cross-fading, the next cell
 * and the current one with alphas that add up to 255.
 */
#include "engine/scene/kc_fade_animation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/kc_result.h"
#include "engine/core/kc_text_utils.h"
#include "engine/core/kc_timer.h"
#include "engine/platform/kc_platform.h"

namespace KEL
{
KC_FADE_ANIMATION::KC_FADE_ANIMATION(KC_TEXTURE* texture, KS_TRANSFORM3* transform, uint32_t columns,
                                     uint32_t rows, uint32_t last, float framesPerSecond, bool forward,
                                     bool loop, bool pingPong, bool mirror)
    : KC_SPRITE(texture, transform)
{
    // This form has no first cell, so the range starts at cell 1.
    fSetup(columns, rows, 1, last, framesPerSecond, forward, loop, pingPong, mirror);
}

KC_FADE_ANIMATION::KC_FADE_ANIMATION(KC_TEXTURE* texture, KS_TRANSFORM3* transform, uint32_t columns,
                                     uint32_t rows, uint32_t first, uint32_t last, float framesPerSecond,
                                     bool forward, bool loop, bool pingPong, bool mirror)
    : KC_SPRITE(texture, transform)
{
    fSetup(columns, rows, first, last, framesPerSecond, forward, loop, pingPong, mirror);
}

KC_FADE_ANIMATION::KC_FADE_ANIMATION(KC_TEXTURE* texture, KS_TRANSFORM3* transform)
    : KC_SPRITE(texture, transform)
{
}

KC_FADE_ANIMATION& KC_FADE_ANIMATION::fSetup(uint32_t columns, uint32_t rows, uint32_t first, uint32_t last,
                                             float framesPerSecond, bool forward, bool loop, bool pingPong,
                                             bool mirror)
{
    m_loop = loop;
    m_ping_pong = pingPong;
    m_mirror_horizontally = mirror;
    m_mirror_vertically = false;
    m_cross_fade = false;
    m_playing = false;
    m_columns = std::max(columns, 1u);
    m_rows = std::max(rows, 1u);
    m_first = std::max(first, 1u);
    m_last = std::max(last, m_first);
    m_direction = forward ? 1 : -1;
    // The start cell is where rewinding and plain loops return: the first cell going forward, the
    // last going backward.
    m_start = forward ? m_first : m_last;
    // With an infinite period, the time left stays infinite after each subtraction, so the cells
    // never advance.
    m_period = framesPerSecond > 0.0f ? 1.0f / framesPerSecond : std::numeric_limits<float>::infinity();
    m_time_left = m_period;
    m_loop_pause = 0.0f;
    m_pause_left = 0.0f;
    // The cell size is the texture size divided by the grid, in whole pixels; without a texture
    // the size is left as it is.
    if (KC_TEXTURE* texture = fGetTexture())
        fSetSize(static_cast<int>(static_cast<uint32_t>(texture->fGetWidth()) / m_columns),
                 static_cast<int>(static_cast<uint32_t>(texture->fGetHeight()) / m_rows));
    fSetHotSpot(0, 0.0f, 0.0f);
    fRewind();
    return *this;
}

void KC_FADE_ANIMATION::fRewind()
{
    m_current = m_start;
    m_step = m_direction;
    // The next cell is computed ahead so that a cross-fade can draw it before the change happens.
    m_next = fNextFrame(m_current);
    m_playing = false;
}

uint32_t KC_FADE_ANIMATION::fNextFrame(uint32_t cell)
{
    // The signed step is added with unsigned wraparound: cell 1 with step -1 gives 0, which fails
    // the range test.
    const uint32_t candidate = cell + static_cast<uint32_t>(static_cast<int32_t>(m_step));
    if (fInRange(candidate))
        return candidate;
    if (!m_ping_pong && !m_loop)
    {
        m_playing = false;
        return cell;
    }
    if (m_ping_pong)
    {
        // The reversed step is kept for all later calls, so the run carries on in the new
        // direction.
        m_step = static_cast<int8_t>(-m_step);
        // A single run there and back ends on the start cell.
        if (!m_loop && m_current == m_start)
        {
            m_playing = false;
            return cell;
        }
        return cell + static_cast<uint32_t>(static_cast<int32_t>(m_step));
    }
    // A plain loop wraps to the start cell: going forward over cells 3 to 6, cell 6 is followed by
    // 3.
    return m_start;
}

int KC_FADE_ANIMATION::fUpdate()
{
    if (!m_playing)
        return 0;
    // The loop pause is counted first; the period countdown resumes only after it.
    if (m_pause_left > 0.0f)
    {
        m_pause_left -= kcFRAME_TIME;
        return 0;
    }
    if (m_time_left > 0.0f)
    {
        m_time_left -= kcFRAME_TIME;
        return 0;
    }
    // One change, plus one for each whole period the last subtraction overshot.
    const int changes = 1 - static_cast<int>(std::ceil(m_time_left / m_period));
    // A full period starts again, and the fraction of the overshoot is dropped.
    m_time_left = m_period;
    for (int i = 0; i < changes; ++i)
    {
        m_current = m_next;
        m_next = fNextFrame(m_current);
    }
    if (m_loop)
    {
        // Ping-pong ends a turn on coming back to the start cell; a plain loop ends it on reaching
        // the first or last cell, unless that cell is the start.
        const bool turnEnds = m_ping_pong
                                  ? m_current == m_start
                                  : (m_current == m_first || m_current == m_last) && m_current != m_start;
        if (turnEnds)
            m_pause_left = m_loop_pause;
    }
    return KC_RESULT_CHANGED;
}

void KC_FADE_ANIMATION::fShowFrame(uint32_t cell)
{
    // Cells count from 1 and row by row: cell 6 on 4 columns is index 5, which is column 1, row 1.
    const uint32_t index = cell > 0 ? cell - 1 : 0;
    const float column = static_cast<float>(index % m_columns);
    const float row = static_cast<float>(index / m_columns);
    const float w = 1.0f / static_cast<float>(m_columns);
    const float h = 1.0f / static_cast<float>(m_rows);
    float u0 = w * column, u1 = w + w * column;
    float v0 = h * row, v1 = h + h * row;
    // Mirroring swaps the edges of the UV rectangle, so the cell is drawn flipped in place.
    if (m_mirror_horizontally)
        std::swap(u0, u1);
    if (m_mirror_vertically)
        std::swap(v0, v1);
    fSetUV(u0, v0, u1, v1);
}

int KC_FADE_ANIMATION::fCrossFadeAlpha() const
{
    // Between updates the remaining time can be below 0 (or the period
    // infinite); the share is kept within [0, 1] so the alpha cannot wrap.
    float share = m_time_left / m_period;
    // Written as a negated test so that a NaN share, from infinite time left over an infinite
    // period, also becomes 0.
    if (!(share > 0.0f))
        share = 0.0f;
    share = std::min(share, 1.0f);
    return static_cast<int>(share * 255.0f);
}

template <typename DRAW> void KC_FADE_ANIMATION::fDrawCells(DRAW draw)
{
    if (!m_cross_fade)
    {
        fShowFrame(m_current);
        draw();
        return;
    }
    // The next cell is drawn first with the complementary alpha, then the current cell on top with
    // the leaving alpha, so the current cell shows fully just after a change.
    const int leaving = fCrossFadeAlpha();
    fShowFrame(m_next);
    fSetColor(KC_COLOR(255 - leaving, 255, 255, 255));
    draw();
    fShowFrame(m_current);
    fSetColor(KC_COLOR(leaving, 255, 255, 255));
    draw();
}

void KC_FADE_ANIMATION::fDraw()
{
    fDrawCells([this] { KC_MESH::fDraw(); });
}

void KC_FADE_ANIMATION::fDraw(bool a, bool b, bool c)
{
    fDrawCells([this, a, b, c] { KC_SPRITE::fDraw(a, b, c); });
}

const char* KC_FADE_ANIMATION::to_str() const
{
    static char buffer[256];
    // The fields are in the order by_str reads them; fps is written as 1 / period, so a
    // non-positive rate comes out as 0.
    std::snprintf(buffer, sizeof buffer, "%i %i %i %i %i %i %i %f", m_direction == 1 ? 1 : 0,
                  m_ping_pong ? 1 : 0, m_loop ? 1 : 0, m_mirror_horizontally ? 1 : 0,
                  static_cast<int>(m_columns), static_cast<int>(m_rows), static_cast<int>(m_last),
                  static_cast<double>(1.0f / m_period));
    return buffer;
}

bool KC_FADE_ANIMATION::by_str(const char* text)
{
    // A null text counts as empty and so fails the token count.
    std::string copy = text ? text : "";
    std::vector<std::string> tokens = fSplit(copy, ' ', true);
    if (tokens.size() < 8)
    {
        fMessageBox("Error in KC_FADE_ANIMATION::by_str: Count params must be 8", "");
        return false;
    }
    auto integer = [&tokens](size_t i) { return std::atoi(tokens[i].c_str()); };
    // Negative counts become 0, which fSetup then raises to 1.
    auto count = [&integer](size_t i) { return static_cast<uint32_t>(std::max(integer(i), 0)); };
    // The first cell is fixed at 1. Token 1 (ping-pong) and token 2 (loop) are swapped here to
    // match fSetup's loop, pingPong argument order.
    fSetup(count(4), count(5), 1, count(6), static_cast<float>(std::atof(tokens[7].c_str())), integer(0) != 0,
           integer(2) != 0, integer(1) != 0, integer(3) != 0);
    return true;
}
} // namespace KEL
