#pragma once
// Reads a particle description (by convention a "particles" element) into an
// extended particle system. Attributes set the emitter; child elements set the
// particles' lifetime, motion, sizes and colours. A value that is missing
// leaves the system's own; an element without "texture" is ignored entirely.
#include <pugixml.hpp>

class KC_PARTICLE_SYSTEM_EX;

namespace KEL
{
void fLoadParticleSystem(KC_PARTICLE_SYSTEM_EX* system, const pugi::xml_node& element);
} // namespace KEL
