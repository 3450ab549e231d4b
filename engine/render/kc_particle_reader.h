#pragma once
// Reads a particle description (by convention a "particles" element) into an
// extended particle system. Attributes set the emitter; child elements set the
// particles' lifetime, motion, sizes and colours. A value that is missing
// leaves the system's own; an element without "texture" is ignored entirely.
#include <pugixml.hpp>

#include "engine/core/kc_point.h"

class KC_PARTICLE_SYSTEM_EX;

namespace KEL
{
class KC_TEXTURE;

// Where the reader takes its images and the screen size (areas are centred on
// the screen) from. The game service installs its own; until then no image is
// loaded and the screen is 1024 x 768.
struct KC_PARTICLE_RESOURCES
{
    KC_TEXTURE* (*m_loadImage)(const char* name); // null when the image cannot be had
    KC_POINT (*m_screenSize)();
};

void fLoadParticleSystem(KC_PARTICLE_SYSTEM_EX* system, const pugi::xml_node& element);

// Replaces where the reader takes resources from; null puts back the default.
void fSetParticleResources(const KC_PARTICLE_RESOURCES* resources);
// Replaces the default itself (the game service installs the game's resource
// loader here); null restores loading nothing.
void fSetDefaultParticleResources(const KC_PARTICLE_RESOURCES* resources);
} // namespace KEL
