/*
 * Builds the list of particle systems and runs it. fLoad reads the configured section through the
 * given sources, and fAddEffect turns each element child into a started system that draws with the
 * loader's texture. fTell reports each effect that is dropped. fUpdate and fDraw then walk the
 * systems in file order, and fGameSources connects the sources to the engine's game service and
 * renderer.
 */
#include "game/screens/screen_particles.h"

#include "engine/render/kc_particle_reader.h"
#include "engine/render/kc_render_device.h"
#include "engine/service/kc_game.h"

void SCREEN_PARTICLES::fLoad(const char* section, const SOURCES& sources)
{
    // Cleared first, so loading again replaces the earlier list even when the file is missing and
    // the list stays empty.
    m_systems.clear();
    const pugi::xml_document* file = sources.load_xml ? sources.load_xml(FILE_NAME) : nullptr;
    if (!file)
        return;
    // A missing section gives an empty range of children, so nothing is added; comments, text and
    // other nodes that are not elements fail the type test and are skipped.
    for (pugi::xml_node effect : file->child(section).children())
        if (effect.type() == pugi::node_element)
            fAddEffect(effect, section, sources);
}

void SCREEN_PARTICLES::fTell(const SOURCES& sources, const std::string& name, const std::string& why)
{
    if (sources.tell_unusable)
        sources.tell_unusable(name, why);
}

KEL::KC_TEXTURE* SCREEN_PARTICLES::fTextureOf(const char* file, const pugi::xml_node& particles,
                                              const SOURCES& sources)
{
    // pugixml's as_string gives an empty string for a missing attribute, and also when the
    // particles node itself is missing, so this one test covers both cases.
    const char* texture = particles.attribute("texture").as_string();
    if (!*texture)
    {
        // Asked for by no name, the loader could only say that nothing has no name.
        fTell(sources, file,
              particles ? "It names no texture: its effect is left out."
                        : "It has no particles element: its effect is left out.");
        return nullptr;
    }
    KEL::KC_TEXTURE* image = sources.load_image ? sources.load_image(texture) : nullptr;
    // The loader has told of a picture it could not give; its stand-in would fly about as squares.
    return image == sources.default_texture ? nullptr : image;
}

void SCREEN_PARTICLES::fAddEffect(const pugi::xml_node& effect, const char* section, const SOURCES& sources)
{
    const char* file = effect.attribute("file").as_string();
    if (!*file)
    {
        fTell(sources, FILE_NAME,
              std::string("An effect of ") + section + " names no particle description: it is left out.");
        return;
    }
    const pugi::xml_document* description = sources.load_xml(file);
    if (!description)
        return; // told by the loader
    pugi::xml_node particles = description->child("particles");
    KEL::KC_TEXTURE* texture = fTextureOf(file, particles, sources);
    if (!texture)
        return;
    auto system = std::make_unique<KC_PARTICLE_SYSTEM_EX>(sources.default_texture, nullptr);
    KEL::fLoadParticleSystem(system.get(), particles);
    // An x or y attribute that is missing places the emitter at 0 on that axis.
    float y = effect.attribute("y").as_float(0.0f);
    float x = effect.attribute("x").as_float(0.0f);
    system->fMoveArea(x, y);
    system->fStart();
    system->fSetTexture(texture);
    // The system is made only after the texture check passes, so an effect that is dropped leaves
    // nothing behind; from here m_systems owns the new system.
    m_systems.push_back(std::move(system));
}

void SCREEN_PARTICLES::fUpdate()
{
    for (auto& system : m_systems)
        system->fUpdate();
}

void SCREEN_PARTICLES::fDraw()
{
    for (auto& system : m_systems)
        system->fDraw();
}

SCREEN_PARTICLES::SOURCES SCREEN_PARTICLES::fGameSources()
{
    SOURCES sources;
    sources.load_xml = [](const char* name) -> const pugi::xml_document*
    { return kcGAME->fLoadXmlDoc(name); };
    sources.load_image = [](const char* name) { return kcGAME->fLoadImage(name); };
    sources.tell_unusable = &KEL::KC_GAME::fTellUnusable;
    // Without a renderer the default texture is null, so fTextureOf then keeps any image that is
    // not null.
    sources.default_texture = kcGAME_RENDERER ? kcGAME_RENDERER->fGetDefaultTexture() : nullptr;
    return sources;
}
