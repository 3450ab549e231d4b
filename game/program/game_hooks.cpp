/*
 * Connects the engine's ten hooks to the game's functions. fGameEntry installs the hooks,
 * registers closing of the sound device at exit, ends with a message when the resource tree is
 * absent, and starts the engine, whose init runs fGameInit. fGameInit applies file bounds, reads
 * the constants, registers the repositories and localisation, and creates the sound table, music
 * player, manager and splash. Each tick fGameUpdate and fGameDraw first run loading behind the
 * splash until g_loading_done, then drive the manager; activation restores the profile volumes and
 * deactivation mutes them.
 */
#include "game/program/game_hooks.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <pugixml.hpp>

#include "engine/core/kc_callback.h"
#include "engine/platform/kc_platform.h"
#include "engine/resources/kc_file_system.h"
#include "engine/service/kc_game.h"
#include "game/data/file_bounds.h"
#include "game/data/game_globals.h"
#include "game/data/music_player.h"
#include "game/data/player_profile.h"
#include "game/data/sound_table.h"
#include "game/data/vavadid_consts.h"
#include "game/program/game_trace.h"
#include "game/screens/splash_screen.h"
#include "game/screens/vavadid_game_manager.h"

namespace
{
// Passed to the engine's fInit as written.
constexpr const char* kcGAME_NAME = "11";
constexpr const char* kcLOCALIZATION_ROOT = "data/localization/";
constexpr const char* kcLOCALIZATION_PASSWORD = "PebbleFromOrchid";
// Registered in this order and without a password.
constexpr const char* kcPLAIN_REPOSITORIES[] = {"", "data", "data/fonts", "data/surfaces"};
// The first file the game reads from the top of its resource tree.
constexpr const char* kcRESOURCE_TREE_MARK = "game.xml";

// Each hook ignores the engine's argument except the key hooks, which narrow it to int.
void fUpdateHook(intptr_t)
{
    fGameUpdate();
}
void fDrawHook(intptr_t)
{
    fGameDraw();
}
void fInitHook(intptr_t)
{
    fGameInit();
}
void fActivateHook(intptr_t)
{
    fGameActivate();
}
void fDeactivateHook(intptr_t)
{
    fGameDeactivate();
}
void fCloseHook(intptr_t)
{
    fGameClose();
}
void fKeyDownHook(intptr_t key)
{
    fGameKeyDown(static_cast<int>(key));
}
void fKeyUpHook(intptr_t key)
{
    fGameKeyUp(static_cast<int>(key));
}
void fMouseMoveHook(intptr_t)
{
    fGameMouseMove();
}
void fUnusedHook(intptr_t)
{
    fGameUnusedHook();
}

// Without the resource tree (a folder never generated, or emptied) every file the start reads
// would get a box of its own: one message says where the game looked and how to make the tree.
void fEndWithoutResourceTree()
{
    // kcFILE_SYSTEM may still be null this early, so a fixed folder name stands in for the
    // message.
    const std::string folder = kcFILE_SYSTEM ? kcFILE_SYSTEM->fGetResourcesFolder() : "Resources/";
    // Only a result of exactly 1 counts as found; any other result shows the message.
    if (kcFILE_SYSTEM && kcFILE_SYSTEM->fExists(folder + kcRESOURCE_TREE_MARK) == 1)
        return;
    KEL::fMessageBox(fMissingResourcesText(folder).c_str(), "Vavadid");
    // exit runs the atexit handlers, so fCloseSoundAtExit closes the sound device here too.
    std::exit(-1);
}

// Without its localisation the game cannot show a word: say where it looked, and end.
[[noreturn]] void fFailWithoutLocalization()
{
    std::string folder = kcFILE_SYSTEM ? kcFILE_SYSTEM->fGetResourcesFolder() : "Resources/";
    std::string text = "The game's resources were not found: no usable \"game.xml\" and localisation in " +
                       folder + " (start the game from the folder that holds Resources/).";
    KEL::fMessageBox(text.c_str(), "Vavadid");
    std::exit(-1);
}

// Sets both volumes; the trace shows them for automated runs.
void fSetVolumes(float sound, float music)
{
    const VAVADID_CONSTS* consts = VAVADID_CONSTS::fGetConsts();
    // Music volume is set only when the MUSIC switch is on and a player exists; the sound table
    // may be absent before init.
    if (g_music_player && consts->MUSIC)
        g_music_player->fSetVolume(music);
    if (g_sound_table)
        g_sound_table->fSetVolume(sound);
    if (GAME_TRACE::fIsOn())
    {
        // snprintf truncates to the buffer, so an overlong line cannot overflow it.
        char line[96];
        std::snprintf(line, sizeof line, "volume sound %.2f music %.2f", sound, music);
        GAME_TRACE::fLine(line);
    }
}
} // namespace

void fInstallGameHooks()
{
    // Cleared so that checks against these pointers see nothing before fGameInit creates the
    // objects.
    g_music_player = nullptr;
    g_sound_table = nullptr;
    g_game_manager = nullptr;
    kcGAME = KEL::KC_GAME::fGetGame();
    kcON_UPDATE = KEL::KC_CALLBACK::fCreate(&fUpdateHook);
    kcON_DRAW = KEL::KC_CALLBACK::fCreate(&fDrawHook);
    kcON_INIT = KEL::KC_CALLBACK::fCreate(&fInitHook);
    kcON_ACTIVATE = KEL::KC_CALLBACK::fCreate(&fActivateHook);
    kcON_DEACTIVATE = KEL::KC_CALLBACK::fCreate(&fDeactivateHook);
    kcON_CLOSE = KEL::KC_CALLBACK::fCreate(&fCloseHook);
    kcON_KEY_DOWN = KEL::KC_CALLBACK::fCreate(&fKeyDownHook);
    kcON_KEY_UP = KEL::KC_CALLBACK::fCreate(&fKeyUpHook);
    kcON_MOUSE_MOVE = KEL::KC_CALLBACK::fCreate(&fMouseMoveHook);
    kcON_OTHER = KEL::KC_CALLBACK::fCreate(&fUnusedHook);
}

std::string fMissingResourcesText(const std::string& folder)
{
    return "The game's resources are missing: the folder " + folder + " holds no \"" + kcRESOURCE_TREE_MARK +
           "\". Make them with scripts/play, or with \"cmake --build build --target resources\" in the "
           "source folder, and start the game from the folder that holds Resources/.";
}

namespace
{
// The sound device is closed before the process ends, however it ends (the usual end
// after the main loop, or a message that ends the start), so that OpenAL finds none open.
void fCloseSoundAtExit()
{
    if (kcGAME)
        kcGAME->fCloseSound();
}
} // namespace

int fGameEntry()
{
    fInstallGameHooks();
    // Registered before the resource check so that its exit(-1) also closes the sound device.
    std::atexit(&fCloseSoundAtExit);
    // Before the window: with no display either, the message is the one line that matters.
    fEndWithoutResourceTree();
    // The engine's init runs fGameInit through the init hook; fRun returns only when the loop
    // stops.
    kcGAME->fInit(kcGAME_NAME);
    kcGAME->fRun();
    return -100500;
}

bool fLoadLocalization()
{
    std::string path = kcLOCALIZATION_ROOT;
    // The lang element is looked for under the first child of "game.xml"; its value is appended to
    // the root, so "xx/" gives "data/localization/xx/".
    pugi::xml_document* document = kcGAME->fLoadXmlDoc("game.xml");
    if (!document)
        return false;
    pugi::xml_node lang = document->first_child().child("lang");
    if (!lang)
    {
        kcGAME->fXmlDocFree(document);
        return false;
    }
    path += lang.attribute("value").as_string(); // appended as written: no separator added or removed
    // A result of 0 means missing; any other result goes on to register the repository.
    if (kcFILE_SYSTEM->fExists(path) == 0)
        return false;
    kcGAME->fAddRepository(path.c_str(), kcLOCALIZATION_PASSWORD);
    return true;
}

int fGameInit()
{
    // Before the first of the game's files is read (the constants).
    if (kcGAME_RESOURCE_LOADER)
        FILE_BOUNDS::fApply(*kcGAME_RESOURCE_LOADER);
    VAVADID_CONSTS* consts = VAVADID_CONSTS::fGetConsts();
    kcGAME->fSetCaption(consts->window_header.c_str());
    kcGAME->m_ups_limit = consts->UPS_LIMIT;
    kcGAME->m_fps_limit = consts->FPS_LIMIT;
    for (const char* repository : kcPLAIN_REPOSITORIES)
        kcGAME->fAddPlainRepository(repository);
    // fFailWithoutLocalization never returns, so nothing below runs without localisation.
    if (!fLoadLocalization())
        fFailWithoutLocalization();
    // The sound table is always created and takes the SOUND switch; a music player exists only
    // with MUSIC on.
    g_sound_table = new SOUND_TABLE(consts->SOUND);
    if (consts->MUSIC)
        g_music_player = new MUSIC_PLAYER("music.xml");
    g_game_manager = new VAVADID_GAME_MANAGER;
    // The splash takes the manager's string table, so the manager has to be created first.
    g_splash_screen = new SPLASH_SCREEN(g_game_manager->m_string_table.get());
    kcGAME->fSetClearColor(KEL::KC_COLOR(0xFF000000u));
    return 1;
}

int fGameUpdate()
{
    // Traced before any work; -1 stands for the state while no manager exists.
    GAME_TRACE::fTick(g_loading_progress, g_loading_done, g_game_manager ? g_game_manager->m_state : -1);
    if (!g_loading_done)
    {
        g_game_manager->fLoadStep(g_loading_progress);
        if (g_splash_screen)
            g_splash_screen->fUpdate();
        // Loading ends only when the splash is done and progress is above 99; either one alone
        // keeps the splash running.
        if (g_splash_screen && g_splash_screen->fIsDone() && g_loading_progress > 99)
        {
            g_loading_done = true;
            // Deleted and nulled so that draw and later ticks skip the splash.
            delete g_splash_screen;
            g_splash_screen = nullptr;
            GAME_TRACE::fLine("loading done");
        }
        return 0;
    }
    if (VAVADID_CONSTS::fGetConsts()->MUSIC && g_music_player)
        g_music_player->fUpdate();
    // A manager asking to quit stops the engine's loop through fGameClose.
    if (g_game_manager->fUpdate() == VAVADID_GAME_MANAGER::UPDATE_QUIT)
        fGameClose();
    return 1;
}

int fGameDraw()
{
    // The static flag makes "first frame" appear once per process.
    static bool firstFrameTraced = false;
    if (!firstFrameTraced)
    {
        GAME_TRACE::fLine("first frame");
        firstFrameTraced = true;
    }
    // While loading, only the splash is drawn, with the current progress.
    if (!g_loading_done)
    {
        if (g_splash_screen)
            g_splash_screen->fDraw(g_loading_progress);
        return 0;
    }
    g_game_manager->fDraw();
    g_game_manager->fDrawOverlays();
    return 1;
}

int fGameActivate()
{
    if (!g_loading_done)
        return 0;
    // Activation restores the profile's volumes; without a profile the volumes are left as they
    // were.
    PLAYER_PROFILE* profile = g_game_manager ? g_game_manager->m_profile.get() : nullptr;
    if (profile)
        fSetVolumes(profile->sound_volume, profile->music_volume);
    if (g_game_manager)
        g_game_manager->fOnActivate();
    return 1;
}

int fGameDeactivate()
{
    if (!g_loading_done)
        return 0;
    // Deactivation mutes both; fGameActivate restores them from the profile.
    fSetVolumes(0.0f, 0.0f);
    if (g_game_manager)
        g_game_manager->fOnDeactivate();
    return 1;
}

int fGameClose()
{
    kcGAME->fStop();
    return 1;
}

int fGameKeyDown(int key)
{
    if (g_game_manager)
        g_game_manager->fOnKeyDown(key);
    return 0;
}

int fGameKeyUp(int key)
{
    if (g_game_manager)
        g_game_manager->fOnKeyUp(key);
    return 0;
}

int fGameMouseMove()
{
    if (g_game_manager)
        g_game_manager->fOnMouseMove();
    return 0;
}

int fGameUnusedHook()
{
    // The unused hook does nothing and answers 0.
    return 0;
}
