// The engine's settings file config.xml in the documents folder, read by the
// game service at start. HOME points into the scratch folder, so the
// documents folder is a private one; the names the service starts with are
// put back before every input (a read may change them).
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#if __has_include("engine/service/kc_game.h")
#include "engine/service/kc_game.h"
#else
#include "engine/service/kc_game.h"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool home_set =
        setenv("HOME", FUZZ::fScratch().c_str(), 1) == 0 && unsetenv("XDG_CONFIG_HOME") == 0;
    (void)home_set;
    const std::string folder = FUZZ::fFreshFolder("Documents/Company/Game");
    FUZZ::fWriteFile(folder + "/config.xml", data, size);
    static KEL::KC_GAME* game = new KEL::KC_GAME;
    game->m_company_name = "Company";
    game->m_game_name = "Game";
    game->fLoadConfig();
    return 0;
}
