#include "game/screens/screen_particles.h"

#include "engine/render/kc_particle_reader.h"
#include "engine/render/kc_render_device.h"
#include "engine/service/kc_game.h"

void SCREEN_PARTICLES::fLoad(const char* section, const SOURCES& sources)
{
    m_systems.clear();
    const pugi::xml_document* file = sources.load_xml ? sources.load_xml(FILE_NAME) : nullptr;
    if (!file)
        return;
    for (pugi::xml_node effect : file->child(section).children())
        if (effect.type() == pugi::node_element)
            fAddEffect(effect, sources);
}

void SCREEN_PARTICLES::fAddEffect(const pugi::xml_node& effect, const SOURCES& sources)
{
    const pugi::xml_document* description = sources.load_xml(effect.attribute("file").as_string());
    if (!description)
        return;
    pugi::xml_node particles = description->child("particles");
    auto system = std::make_unique<KC_PARTICLE_SYSTEM_EX>(sources.default_texture, nullptr);
    KEL::fLoadParticleSystem(system.get(), particles);
    float y = effect.attribute("y").as_float(0.0f);
    float x = effect.attribute("x").as_float(0.0f);
    system->fMoveArea(x, y);
    system->fStart();
    if (sources.load_image)
        system->fSetTexture(sources.load_image(particles.attribute("texture").as_string()));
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
    sources.default_texture = kcGAME_RENDERER ? kcGAME_RENDERER->fGetDefaultTexture() : nullptr;
    return sources;
}
