#pragma once
// How the game tells the player of a resource it was given but cannot use
// (a document that names no picture it needs, a file nested too deeply, a
// sound no decoder takes): through the loader's box, which names the resource
// and gives the reason on a line of its own, once a session for each resource
// together with the loader's own failures of it. A resource the game reads
// again and again (the tile sets at every level's start, the menus' effects
// at every visit to the title) is told of at the first refusal only.
#include <string>

class RESOURCE_REFUSAL
{
  public:
    // Tells the player, unless that resource was told of before; without the
    // game's loader (a test of the reader alone) nothing is told.
    static void fTell(const std::string& name, const std::string& why);
};
