#pragma once
// One list of decorative particle effects of the menu screens or of the end
// comics, configured by a section of "particles.xml": each child of the
// section names a particle description and where its emitter sits. The list
// owns its systems; loading again replaces them. An effect that cannot be
// drawn as described (no description, no texture, a texture the loader could
// not give) is left out, and what it lacks is told as a resource that cannot
// be used: the file that lacks it is named.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/render/kc_particle_system_ex.h"

namespace KEL
{
class KC_TEXTURE;
}

class SCREEN_PARTICLES
{
  public:
    static constexpr const char* FILE_NAME = "particles.xml";
    static constexpr const char* TITLE_SECTION = "TITLE_PARTICLES";
    static constexpr const char* END_COMICS_SECTION = "END_COMICS_PARTICLES";

    // Where documents and images come from: the game's loader, or a test's.
    struct SOURCES
    {
        std::function<const pugi::xml_document*(const char* name)> load_xml;
        std::function<KEL::KC_TEXTURE*(const char* name)> load_image;
        // What the loader gives for a picture it cannot give.
        KEL::KC_TEXTURE* default_texture = nullptr;
        // Tells of a resource that cannot be used: its name, and why.
        std::function<void(const std::string& name, const std::string& why)> tell_unusable;
    };

    std::vector<std::unique_ptr<KC_PARTICLE_SYSTEM_EX>> m_systems; // in file order

    // Rebuilds the list from the section; a missing file, section or
    // description, or a description without a usable texture, leaves those
    // effects out.
    void fLoad(const char* section, const SOURCES& sources);
    void fUpdate();
    void fDraw();
    void fClear() { m_systems.clear(); }

    // The game's loader through the engine's game service.
    static SOURCES fGameSources();

  private:
    void fAddEffect(const pugi::xml_node& effect, const char* section, const SOURCES& sources);
    // The picture the description's particles are drawn with, or null (told) when there is none.
    static KEL::KC_TEXTURE* fTextureOf(const char* file, const pugi::xml_node& particles,
                                       const SOURCES& sources);
    static void fTell(const SOURCES& sources, const std::string& name, const std::string& why);
};
