#pragma once
// How the game reads the XML files a player or a level author can break
// (constants, effect timings, the music list, levels, balance, tile sets): a
// document that did not parse to its end, or nests deeper than any of them
// does, is reported and refused, never read in part.
#include <cstddef>

#include <pugixml.hpp>

class GAME_XML
{
  public:
    // The deepest nesting of the game's own files is a few levels.
    static constexpr size_t MAX_DEPTH = 16;

    // The document of that resource through the game service's loader (one
    // reference more, as KC_GAME::fLoadXmlDoc gives it), or null when there
    // is none or it is damaged. A missing resource is reported by the loader
    // with its box, a syntax error by the loader when it parses; a document
    // nested too deeply is told here, by the loader's box, once a session.
    static const pugi::xml_document* fLoadWhole(const char* name);
};
