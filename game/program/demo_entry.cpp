// Placeholder program until the engine's entry demo lands.
#include "engine/core/kc_callback.h"

namespace
{
void fDemoEntry(intptr_t) {}
KEL::KC_ENTRY_POINT gEntry(&fDemoEntry);
} // namespace
