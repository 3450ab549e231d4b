// The music list "music.xml": the track names the music player would open.
#include <cstdint>

#include "fuzz_support.h"
#include "game/data/music_player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    FUZZ::fParse(document, data, size);
    std::vector<std::string> names = MUSIC_PLAYER::fReadTrackNames(&document);
    // The shuffle runs over one played flag per track.
    std::vector<int> played(names.size(), 0);
    int current = -1;
    for (size_t i = 0; i < names.size() * 2 && i < 64; ++i)
        current = MUSIC_PLAYER::fShuffle(played, current);
    return 0;
}
