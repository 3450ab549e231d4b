#pragma once
// The seam between the engine and the game: the ten hook functions the game
// installs, the one-time initialisation, and the two phases of each tick
// (loading behind the splash, then running the manager). The program's entry
// object runs fGameEntry; the scripted-run harness of the tests installs the
// same hooks and drives the loop itself.

#include <string>

// Sets the game's globals to null and installs the ten hooks.
void fInstallGameHooks();
// The whole life of the game: hooks, the engine's init (which runs fGameInit) and its loop.
// Without the resource tree it shows one message (fMissingResourcesText) and ends with -1.
int fGameEntry();
// What a player is told when the resources folder holds no resource tree.
std::string fMissingResourcesText(const std::string& folder);

int fGameInit();
int fGameUpdate();
int fGameDraw();
int fGameActivate();
int fGameDeactivate();
int fGameClose();
int fGameKeyDown(int key);
int fGameKeyUp(int key);
int fGameMouseMove();
int fGameUnusedHook();
// Registers the localisation repository named by "game.xml"; false when it cannot.
bool fLoadLocalization();
