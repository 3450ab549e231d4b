#pragma once
// The face of a tile: 0 to 41 in seven suits, -1 before the deal. The faces
// are also the first 42 cells of a tile set's 9 x 6 atlas; cells 42 to 45
// hold the three tile bodies and the shade.
#include <array>
#include <cstdint>

class FACE_CODE
{
  public:
    static constexpr int32_t NONE = -1;
    static constexpr int32_t COUNT = 42;

    // Cells of the atlas that are not faces.
    static constexpr int32_t CELL_BODY = 42;
    static constexpr int32_t CELL_BONUS_BODY = 43;
    static constexpr int32_t CELL_SPECIAL_BODY = 44;
    static constexpr int32_t CELL_SHADE = 45;
    static constexpr int32_t ATLAS_COLUMNS = 9;
    static constexpr int32_t ATLAS_ROWS = 6;

    enum SUIT : int32_t
    {
        DIGITS = 0,
        DOTS,
        BAMBOO,
        DRAGONS,
        WINDS,
        FLOWERS,
        SEASONS,
        SUIT_COUNT
    };

    struct SUIT_INFO
    {
        const char* key;    // the attribute name in a level file's `suits`
        int32_t first_face; // first code of the suit
        int32_t last_face;  // last code, inclusive
        int32_t full_set;   // tiles of the suit in a full set of 144
    };

    // In the order the level writer names them.
    static constexpr std::array<SUIT_INFO, SUIT_COUNT> SUITS = {{
        {"digits", 0, 8, 36},
        {"dots", 9, 17, 36},
        {"bamboo", 18, 26, 36},
        {"dragons", 27, 29, 12},
        {"winds", 30, 33, 16},
        {"flowers", 34, 37, 4},
        {"seasons", 38, 41, 4},
    }};

    static constexpr bool fIsFlower(int32_t face) { return face >= 34 && face <= 37; }
    static constexpr bool fIsSeason(int32_t face) { return face >= 38 && face <= 41; }
    static constexpr bool fIsFace(int32_t face) { return face >= 0 && face < COUNT; }

    // The suit of a face; SUIT_COUNT for a code that is no face.
    static constexpr SUIT fSuitOf(int32_t face)
    {
        for (int32_t suit = 0; suit < SUIT_COUNT; ++suit)
            if (face >= SUITS[suit].first_face && face <= SUITS[suit].last_face)
                return SUIT(suit);
        return SUIT_COUNT;
    }

    // Equal faces match; any flower matches any flower and any season any season.
    static constexpr bool fFacesMatch(int32_t a, int32_t b)
    {
        return a == b || (fIsSeason(a) && fIsSeason(b)) || (fIsFlower(a) && fIsFlower(b));
    }
};
