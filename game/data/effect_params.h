#pragma once
// The effect timings of "fx_params.xml": a top-level `effects` element with
// one child per effect, looked up by name (the first child of that name
// counts), its values in attributes. Whatever is missing (the document, the
// `effects` element, an effect or an attribute) reads as empty text, so every
// conversion gives 0. The constants, the manager and the board each read
// their own keys through this class.
#include <cstdint>

#include <pugixml.hpp>

class EFFECT_PARAMS
{
  public:
    // The document may be null (a missing or unparsable file).
    explicit EFFECT_PARAMS(const pugi::xml_document* document);

    bool fHasEffects() const { return bool(m_effects); }
    pugi::xml_attribute fAttribute(const char* effect, const char* attribute) const;

    float fFloat(const char* effect, const char* attribute = "val") const;
    int32_t fInt(const char* effect, const char* attribute = "val") const;
    int32_t fTruncatedInt(const char* effect, const char* attribute = "val") const;
    uint32_t fColor(const char* effect, const char* attribute) const;
    bool fHasEffect(const char* effect) const;

  private:
    pugi::xml_node m_effects;
};
