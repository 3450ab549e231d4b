#pragma once
// The options panel's rules that need no screen: how a slider's position
// becomes a volume heard and a volume stored, where the slider shows a stored
// volume, which tile set a stored setting names, and which bars fill the
// desktop around the game's picture in full screen.
#include <cstdint>
#include <string>

#include "engine/core/kc_point.h"

class OPTIONS_RULES
{
  public:
    // A volume below this is silence: the slider's far left is hard to hit exactly.
    static constexpr float SILENT_BELOW = 0.15f;
    // Stored volumes at most this low are silence, at least this high are full.
    static constexpr float STORED_SILENT_AT_MOST = 0.08f;
    static constexpr float STORED_FULL_AT_LEAST = 0.9f;
    // A slider shows a stored volume within these, so its knob never hides under the bar's ends.
    static constexpr float SHOWN_MIN = 0.08f;
    static constexpr float SHOWN_MAX = 0.9f;

    // The volume heard while trying a slider: its ratio, silent below 0.15.
    static float fPreviewVolume(float ratio);
    // The volume stored when the panel closes: the preview rule, then at most
    // 0.08 becomes 0 and at least 0.9 becomes 1.
    static float fStoredVolume(float ratio);
    // The percent a slider shows for a stored volume: 8 to 90.
    static float fShownPercent(float volume);

    // The index (0 to count - 1) of the tile set a profile names by its
    // number 1 to count. Anything else (another number, no number, text after
    // the digits) names the first set; -1 when there is no set at all.
    static int32_t fTileSetIndex(const std::string& stored, int32_t count);
    // The profile's name of the set at an index.
    static std::string fTileSetName(int32_t index) { return std::to_string(index + 1); }

    // Which bars fill a desktop around the game's picture in full screen: none
    // when the desktop has the picture's shape exactly (4:3 for the game's
    // 1024 x 768), bars above and below when the desktop is relatively taller
    // than the picture, else bars at the sides.
    struct BARS
    {
        bool side = false;
        bool top_bottom = false;
    };
    static BARS fLetterboxBars(KEL::KC_POINT desktop, KEL::KC_POINT game);
};
