#pragma once
// Where the options panel shows the pictures of the tile sets: the selected
// set at full size between the two arrows, its neighbours (one on each side,
// two with five sets or more) smaller beside it, and the set selected before
// moved far off the screen. Only the previous selection is moved away, so a
// picture that stops being a neighbour keeps its place until it is needed
// again; the screen draws the pictures in list order over one another.
#include <cstddef>
#include <cstdint>
#include <vector>

class TILESET_CAROUSEL
{
  public:
    struct PLACE
    {
        float x = 0.0f;
        float y = 0.0f;
        float scale = 0.0f;
    };

    static constexpr float NEIGHBOUR_SCALE = 0.8f;
    static constexpr float SELECTED_SCALE = 1.0f;
    static constexpr float NEIGHBOUR_STEP = 70.0f;
    static constexpr float OFF_SCREEN = -9000.0f;
    static constexpr float START_Y = 9000.0f;
    // From this many sets on, two neighbours show on each side.
    static constexpr int32_t TWO_NEIGHBOURS_FROM = 5;

    // Every picture off the screen at neighbour size, nothing selected.
    explicit TILESET_CAROUSEL(size_t count = 0);

    int32_t fCount() const { return static_cast<int32_t>(m_places.size()); }
    bool fIsEmpty() const { return m_places.empty(); }
    // The selected set, -1 while none is (always so without sets).
    int32_t fIndex() const { return m_index; }
    const PLACE& fPlace(int32_t index) const { return m_places[static_cast<size_t>(index)]; }

    // Selects the set (wrapped into the list: below 0 the last, past the end
    // the first) and lays the pictures out around the centre point. Nothing
    // happens without sets.
    void fSelect(int32_t index, float centre_x, float centre_y);
    // Moves every picture, as the panel slides.
    void fMoveBy(float dy);

    // index wrapped once into 0 .. count - 1.
    static int32_t fWrap(int32_t index, int32_t count);

  private:
    void fPlaceAt(int32_t index, float x, float y);

    std::vector<PLACE> m_places;
    int32_t m_index = -1;
};
