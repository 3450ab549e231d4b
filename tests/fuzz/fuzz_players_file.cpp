// The players file "player.xml", which the game rewrites on every save: read
// as the screens read it (nothing moved), the last player read as at start,
// saved back (the path every save takes), and the saved file read again. A
// damaged file is kept aside by the start's reader; a saved file always reads.
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "game/data/player_profile.h"
#include "game/data/players_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FUZZ::fFreshFolder("players") + "/" + PLAYERS_FILE::FILE_NAME;
    FUZZ::fWriteFile(path, data, size);
    pugi::xml_document shown;
    PLAYERS_FILE::fRead(path, shown);
    PLAYER_PROFILE player(path, L"");
    player.fGetPackScore(0);
    const int saved = player.fSavePlayer(path);
    // What a save writes the next start reads: it is never kept aside.
    pugi::xml_document next;
    if (saved == 1 && !PLAYERS_FILE::fRead(path, next))
        std::abort();
    PLAYER_PROFILE again(path, player.name);
    return 0;
}
