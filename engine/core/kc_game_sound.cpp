// The game service's wiring of the sound device and the sound thread.
// Placeholder until the sound device is in place: no device, no thread.
#include "engine/core/kc_game.h"

namespace KEL
{
void KC_GAME::fCreateSoundDevice() {}

void KC_GAME::fStartSoundThread() {}

void KC_GAME::fStopSoundThread() {}

void KC_GAME::fSoundThread(intptr_t) {}

KC_SOUND* KC_GAME::fCreateSound(const char*, int, bool) { return nullptr; }
} // namespace KEL
