// The layout's entrance and exit: at a level start the tiles drop in from
// above the screen one layer after another; for the shuffle (and when the
// screens hide the board) they fall out below it, are dealt anew when a
// re-deal is pending, and drop in again.
#include <algorithm>

#include "engine/core/kc_timer.h"
#include "game/board/game_field.h"
#include "game/data/game_globals.h"

// This is static, so it is shared by every board. A click sets it negative, which shortens the
// next layers' drop; it is reset to 0 once the last layer lands.
float GAME_FIELD::s_fly_in_speed_up = 0.0f;

namespace
{
constexpr int kLeftButton = 1;
} // namespace

void GAME_FIELD::fStartFlyIn()
{
    m_layer_timer = 0.0f;
    m_fly_out.fStop();
    if (m_tiles.empty())
        return;
    // Tiles at or above the screen's height are lifted one screen height and tiles lower down are
    // lifted two, so every tile starts out of view.
    const float height = float(fScreen().y);
    // The landing point is read before the lift, so the tween runs from the first tile's lifted y
    // back to where it was.
    const float landing_y = m_tiles.front()->m_position.y;
    for (VAVADID_CHIP* tile : m_tiles)
    {
        const KEL::KC_VECTOR2 at = tile->m_position;
        tile->fSetPosition(at.x, at.y <= height ? at.y - height : at.y - 2.0f * height);
    }
    m_landing_layer = 0;
    m_leading_tile = 0;
    m_fly_in.fStart(m_tiles.front()->m_position.y, landing_y, g_show_level_time);
}

void GAME_FIELD::fUpdateFlyIn()
{
    if (!m_fly_in.fIsRunning() || m_tiles.empty())
        return;
    const float dt = kcFRAME_TIME;
    if (fReleased(kLeftButton))
        s_fly_in_speed_up = -m_show_level_speed_up * g_show_level_time;
    // Each layer waits m_show_layers_delay before it moves.
    if (m_layer_timer < m_show_layers_delay)
    {
        m_layer_timer += dt;
        return;
    }
    // The leading index is reset to 0 when it is past the list's end.
    if (m_leading_tile >= m_tiles.size())
        m_leading_tile = 0;
    const float leading_y = m_tiles[m_leading_tile]->m_position.y;
    const float value = m_fly_in.fUpdate(dt);
    // Each tile on the landing layer moves by the tween's step relative to the leading tile,
    // capped at its m_start_point.y so that none falls past its place.
    for (VAVADID_CHIP* tile : m_tiles)
        if (tile->m_layer == m_landing_layer)
            tile->fSetPosition(tile->m_position.x,
                               std::min(tile->m_position.y + (value - leading_y), tile->m_start_point.y));
    if (m_fly_in.fIsRunning())
        return;
    if (m_landing_layer < m_highest_layer_landing)
    {
        ++m_landing_layer;
        float next_y = 0.0f;
        // The next layer is led by its first selectable tile; if it has none, next_y stays 0.
        for (size_t n = 0; n < m_tiles.size(); ++n)
            if (m_tiles[n]->m_layer == m_landing_layer && m_tiles[n]->fIsSelectable())
            {
                m_leading_tile = n;
                next_y = m_tiles[n]->m_position.y;
                break;
            }
        m_fly_in.fStart(next_y, next_y + float(fScreen().y), g_show_level_time + s_fly_in_speed_up);
        m_layer_timer = 0.0f;
        return;
    }
    s_fly_in_speed_up = 0.0f;
    // Snapping to the start points puts every tile exactly in place once the last layer has
    // landed.
    fLandTiles();
}

void GAME_FIELD::fLandTiles()
{
    for (VAVADID_CHIP* tile : m_tiles)
        tile->fSetPosition(tile->m_start_point);
}

void GAME_FIELD::fStartFlyOut()
{
    if (m_tiles.empty())
        return;
    const float y = m_tiles.front()->m_position.y;
    m_fly_out.fStart(y, y + float(fScreen().y), g_hide_level_time);
}

// Returns false while the tiles are still falling and true once the fall is over, after a pending
// re-deal has been started.
bool GAME_FIELD::fUpdateFlyOut()
{
    if (m_fly_out.fIsRunning() && !m_tiles.empty())
    {
        const float first_y = m_tiles.front()->m_position.y;
        const float value = m_fly_out.fUpdate(kcFRAME_TIME);
        for (VAVADID_CHIP* tile : m_tiles)
            tile->fSetPosition(tile->m_position.x, tile->m_position.y + (value - first_y));
        return false;
    }
    m_fly_out.fStop();
    if (!m_redeal_pending)
        return true;
    m_redeal_pending = false;
    const float height = float(fScreen().y);
    if (m_tiles.empty())
        return true;
    // A front tile below the screen means the tiles fell two heights, so they are lifted two
    // heights; otherwise one.
    const float lift = m_tiles.front()->m_position.y > height ? 2.0f * height : height;
    for (VAVADID_CHIP* tile : m_tiles)
        tile->fSetPosition(tile->m_position.x, tile->m_position.y - lift);
    // The deal happens after the lift, while the tiles are out of view, and the fly-in then
    // restarts from the first layer.
    fDealChips(true);
    fUpdateFreeTiles();
    fCountAvailablePairs();
    m_landing_layer = 0;
    m_leading_tile = 0;
    m_layer_timer = 0.0f;
    const float y = m_tiles.front()->m_position.y;
    m_fly_in.fStart(y, y + height, g_show_level_time);
    return true;
}
