/*
 * Fills an extended particle system from one XML element: the texture first, then the emitter's
 * attributes, then the particle values from child elements, each through the system's own setters.
 * Images and the screen size come through gResources, a pair of function pointers.
 * fSetParticleResources points gResources at given hooks or back at gDefaultResources.
 * fSetDefaultParticleResources replaces that default.
 */
#include "engine/render/kc_particle_reader.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/kc_text_utils.h"
#include "engine/core/kc_vector2.h"
#include "engine/render/kc_particle_system_ex.h"

namespace KEL
{
namespace
{
KC_TEXTURE* fNoImage(const char*)
{
    return nullptr;
}
KC_POINT fDefaultScreenSize()
{
    return KC_POINT(1024, 768);
}

// The built-in hooks load no image and report a 1024 x 768 screen; both pointers start here.
const KC_PARTICLE_RESOURCES kcNO_RESOURCES = {&fNoImage, &fDefaultScreenSize};
const KC_PARTICLE_RESOURCES* gDefaultResources = &kcNO_RESOURCES;
const KC_PARTICLE_RESOURCES* gResources = &kcNO_RESOURCES;

// Attributes read their numbers as strtod does, elements as atof does: both
// stop at the first character that cannot continue a number.
float fAttributeNumber(const pugi::xml_attribute& attribute)
{
    return static_cast<float>(std::strtod(attribute.value(), nullptr));
}

float fElementNumber(const pugi::xml_node& element)
{
    return static_cast<float>(std::atof(element.child_value()));
}

KC_VECTOR2 fPair(const char* text, const KC_VECTOR2& current)
{
    // The pair starts as the current value, so whatever fFromString leaves unset keeps the
    // system's value.
    KC_VECTOR2 pair = current;
    pair.fFromString(text);
    return pair;
}

KC_COLORF fHexColor(const pugi::xml_node& element)
{
    return KC_COLORF(static_cast<uint32_t>(fStringToInt(element.child_value())));
}

// True when the first character is 1, t, T, y or Y.
bool fFlag(const pugi::xml_attribute& attribute)
{
    // Only the first character counts: "yes" and "True" give true, "false", "no" and "0" give
    // false.
    const char first = attribute.value()[0];
    return first == '1' || first == 't' || first == 'T' || first == 'y' || first == 'Y';
}

KC_POINT fScreenCentre()
{
    // The size is asked for on every read, so the centre follows the hooks installed at load time.
    const KC_POINT resolution = gResources->m_screenSize();
    return KC_POINT(resolution.x / 2, resolution.y / 2);
}

// One number is a disc of that radius, two a rectangle of that size, both
// centred on the screen. An empty area has no number and changes nothing.
void fReadArea(KC_PARTICLE_SYSTEM_EX& system, const pugi::xml_attribute& attribute)
{
    std::string text = attribute.value();
    const std::vector<std::string> parts = fSplit(text, ' ', true);
    if (parts.empty())
        return;
    const KC_POINT centre = fScreenCentre();
    // A part that is not a number reads as 0, so "x" gives a point at the centre.
    const float first = static_cast<float>(std::strtod(parts[0].c_str(), nullptr));
    // Parts after the second are ignored. With the default screen, "300 200" makes a rectangle
    // from (362, 284) to (662, 484).
    if (parts.size() == 1)
    {
        system.fSetAreaPoint(float(centre.x), float(centre.y), first);
        return;
    }
    const float second = static_cast<float>(std::strtod(parts[1].c_str(), nullptr));
    system.fSetAreaRect(float(centre.x), float(centre.y), first, second);
}

void fReadTexture(KC_PARTICLE_SYSTEM_EX& system, const char* name)
{
    // When the hook returns null, the system keeps the texture it already had.
    KC_TEXTURE* texture = gResources->m_loadImage(name);
    if (texture != nullptr)
        system.fSetTexture(texture);
}

void fReadAttributes(KC_PARTICLE_SYSTEM_EX& system, const pugi::xml_node& element)
{
    if (pugi::xml_attribute multiply = element.attribute("multiply"))
        system.fSetMultiply(fFlag(multiply));
    if (pugi::xml_attribute maxCount = element.attribute("maxCount"))
        system.fSetMaxCount(std::atoi(maxCount.value()));
    if (pugi::xml_attribute spread = element.attribute("spreadAngle"))
        system.fSetSpreadAngle(fAttributeNumber(spread));
    if (pugi::xml_attribute frequency = element.attribute("frequency"))
        system.fSetFrequency(fAttributeNumber(frequency));
    if (pugi::xml_attribute gravity = element.attribute("gravity"))
    {
        // The current gravity is passed as the fallback for the parts the text leaves out.
        const KC_VECTOR2 g = fPair(gravity.value(), KC_VECTOR2(system.m_gravity.x, system.m_gravity.y));
        system.fSetGravity(g.x, g.y);
    }
    if (pugi::xml_attribute area = element.attribute("area"))
        fReadArea(system, area);
}

void fReadElements(KC_PARTICLE_SYSTEM_EX& system, const pugi::xml_node& element)
{
    if (pugi::xml_node lifetime = element.child("lifetime"))
        system.fGetTemplate().fSetLifetime(fElementNumber(lifetime));
    if (pugi::xml_node velocity = element.child("velocity"))
    {
        const KC_VECTOR2 v =
            fPair(velocity.child_value(), KC_VECTOR2(system.m_velocity.x, system.m_velocity.y));
        system.fSetVelocity(v.x, v.y);
    }
    using NUMBER_SETTER = void (KC_PARTICLE_SYSTEM_EX::*)(float);
    // Each name is paired with a setter of the extended class; every child that is present is read
    // and applied through the member pointer.
    static const std::pair<const char*, NUMBER_SETTER> numbers[] = {
        {"tangent", &KC_PARTICLE_SYSTEM_EX::fSetTangent},
        {"radial", &KC_PARTICLE_SYSTEM_EX::fSetRadial},
        {"startSize", &KC_PARTICLE_SYSTEM_EX::fSetStartSize},
        {"endSize", &KC_PARTICLE_SYSTEM_EX::fSetEndSize},
    };
    for (const auto& [name, setter] : numbers)
        if (pugi::xml_node child = element.child(name))
            (system.*setter)(fElementNumber(child));
    using COLOR_SETTER = void (KC_PARTICLE_SYSTEM::*)(const KC_COLORF&);
    // These setters belong to the base class; a pointer to a base member is applied to the derived
    // object as it stands.
    static const std::pair<const char*, COLOR_SETTER> colors[] = {
        {"startColor", &KC_PARTICLE_SYSTEM::fSetStartColor},
        {"averColor", &KC_PARTICLE_SYSTEM::fSetAverColor},
        {"endColor", &KC_PARTICLE_SYSTEM::fSetEndColor},
    };
    for (const auto& [name, setter] : colors)
        if (pugi::xml_node child = element.child(name))
            (system.*setter)(fHexColor(child));
}
} // namespace

void fLoadParticleSystem(KC_PARTICLE_SYSTEM_EX* system, const pugi::xml_node& element)
{
    if (system == nullptr)
        return;
    pugi::xml_attribute texture = element.attribute("texture");
    if (!texture)
        return;
    fReadTexture(*system, texture.value());
    fReadAttributes(*system, element);
    fReadElements(*system, element);
}

void fSetParticleResources(const KC_PARTICLE_RESOURCES* resources)
{
    // Null falls back to the current default, not to the built-in hooks.
    gResources = resources ? resources : gDefaultResources;
}

void fSetDefaultParticleResources(const KC_PARTICLE_RESOURCES* resources)
{
    // The check runs before the default changes. Hooks installed through fSetParticleResources
    // stay in force, while a reader still on the old default follows the new one.
    const bool usingDefault = gResources == gDefaultResources;
    gDefaultResources = resources ? resources : &kcNO_RESOURCES;
    if (usingDefault)
        gResources = gDefaultResources;
}
} // namespace KEL
