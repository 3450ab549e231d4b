/*
 * Keeps one screen place and scale per tile-set picture and lays them out around a centre when a
 * set is selected. fSelect parks the previously selected picture off the screen, centres the new
 * one at full scale, and places one or two neighbours on each side through wrapped indices;
 * fMoveBy shifts every place together.
 */
#include "game/screens/tileset_carousel.h"

TILESET_CAROUSEL::TILESET_CAROUSEL(size_t count)
    : m_places(count, PLACE{OFF_SCREEN, START_Y, NEIGHBOUR_SCALE})
{
}

int32_t TILESET_CAROUSEL::fWrap(int32_t index, int32_t count)
{
    if (index < 0)
        return count - 1;
    if (index >= count)
        return 0;
    return index;
}

void TILESET_CAROUSEL::fPlaceAt(int32_t index, float x, float y)
{
    PLACE& place = m_places[static_cast<size_t>(fWrap(index, fCount()))];
    place.x = x;
    place.y = y;
}

void TILESET_CAROUSEL::fSelect(int32_t index, float centre_x, float centre_y)
{
    const int32_t count = fCount();
    if (count == 0)
        return;
    index = fWrap(index, count);
    if (m_index >= 0 && m_index < count)
        m_places[static_cast<size_t>(m_index)] = PLACE{OFF_SCREEN, OFF_SCREEN, NEIGHBOUR_SCALE};
    m_index = index;
    m_places[static_cast<size_t>(index)] = PLACE{centre_x, centre_y, SELECTED_SCALE};
    // With one or two sets the same picture is placed on both sides in turn:
    // the right-hand place, made last, is where it stays.
    fPlaceAt(index - 1, centre_x - NEIGHBOUR_STEP, centre_y);
    if (count >= TWO_NEIGHBOURS_FROM)
        fPlaceAt(fWrap(index - 1, count) - 1, centre_x - 2.0f * NEIGHBOUR_STEP, centre_y);
    fPlaceAt(index + 1, centre_x + NEIGHBOUR_STEP, centre_y);
    if (count >= TWO_NEIGHBOURS_FROM)
        fPlaceAt(fWrap(index + 1, count) + 1, centre_x + 2.0f * NEIGHBOUR_STEP, centre_y);
}

void TILESET_CAROUSEL::fMoveBy(float dy)
{
    for (PLACE& place : m_places)
        place.y += dy;
}
