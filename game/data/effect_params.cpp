/*
 * Reads effect values from the `effects` element of a parsed document. The constructor keeps that
 * node, and each getter finds the named child and its attribute, then converts the value through
 * XML_VALUES, so every getter shares the lookup in fAttribute.
 */
#include "game/data/effect_params.h"

#include "game/data/xml_values.h"

// With a null document m_effects stays empty, and every lookup gives an empty attribute.
EFFECT_PARAMS::EFFECT_PARAMS(const pugi::xml_document* document)
{
    if (document)
        m_effects = document->child("effects");
}

pugi::xml_attribute EFFECT_PARAMS::fAttribute(const char* effect, const char* attribute) const
{
    return m_effects.child(effect).attribute(attribute);
}

bool EFFECT_PARAMS::fHasEffect(const char* effect) const
{
    return bool(m_effects.child(effect));
}

float EFFECT_PARAMS::fFloat(const char* effect, const char* attribute) const
{
    return XML_VALUES::fFloat(fAttribute(effect, attribute));
}

int32_t EFFECT_PARAMS::fInt(const char* effect, const char* attribute) const
{
    return XML_VALUES::fInt(fAttribute(effect, attribute));
}

int32_t EFFECT_PARAMS::fTruncatedInt(const char* effect, const char* attribute) const
{
    return XML_VALUES::fTruncatedInt(fAttribute(effect, attribute));
}

uint32_t EFFECT_PARAMS::fColor(const char* effect, const char* attribute) const
{
    // The attribute's text is converted as a hex colour.
    return XML_VALUES::fHexColor(fAttribute(effect, attribute));
}
