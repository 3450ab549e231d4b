// Particle descriptions: the reader fills an extended particle system from a
// "particles" element (with no game service, the texture is left empty),
// then the system runs a few ticks as the game would.
#include <cstdint>

#include "engine/core/kc_timer.h"
#include "engine/render/kc_particle_reader.h"
#include "engine/render/kc_particle_system_ex.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    FUZZ::fParse(document, data, size);
    KC_PARTICLE_SYSTEM_EX system(nullptr, nullptr);
    KEL::fLoadParticleSystem(&system, document.child("particles"));
    KEL::fLoadParticleSystem(&system, document.first_child());
    kcFRAME_TIME = 1.0f / 60.0f;
    system.fStart();
    for (int tick = 0; tick < 8; ++tick)
        system.fUpdate();
    return 0;
}
