// The game service's wiring of the file system and the resource loader, and
// the forwarders that reach them. Placeholder until the file system and the
// loader are in place: every forwarder answers failure or nothing.
#include "engine/core/kc_game.h"

#include "engine/core/kc_result.h"

namespace KEL
{
void KC_GAME::fCreateFileSystem() {}

void KC_GAME::fCreateResourceServices() {}

void KC_GAME::fReleaseImageHook(intptr_t) {}

void KC_GAME::fSetResourcesFolder(const char*) {}

int KC_GAME::fAddRepository(const char*, const char*) { return KC_RESULT_FAIL; }

int KC_GAME::fAddPlainRepository(const char* name) { return fAddRepository(name, ""); }

KC_TEXTURE* KC_GAME::fLoadImage(const char*) { return nullptr; }

bool KC_GAME::fReleaseImage(KC_TEXTURE*) { return true; }

pugi::xml_document* KC_GAME::fLoadXmlDoc(const char*) { return nullptr; }

bool KC_GAME::fXmlDocFree(pugi::xml_document*) { return false; }

int KC_GAME::fLoadByteBuffer(const char*) { return KC_RESULT_FAIL; }

int KC_GAME::fFileExists(const char*) { return 0; }

void KC_GAME::fSaveConfig() {}

void KC_GAME::fLoadConfig() {}
} // namespace KEL
