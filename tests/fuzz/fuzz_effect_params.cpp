// The effect timings "fx_params.xml": every key the constants read, and the
// lookups the board and the screens make through EFFECT_PARAMS.
#include <cstdint>

#include "fuzz_support.h"
#include "game/data/effect_params.h"
#include "game/data/vavadid_consts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document fx;
    FUZZ::fParse(fx, data, size);
    pugi::xml_document consts_document;
    consts_document.load_string("<consts/>");
    VAVADID_CONSTS consts;
    consts.fRead(&consts_document, &fx, FUZZ::fScratch());

    EFFECT_PARAMS params(&fx);
    if (params.fHasEffects())
    {
        // Whatever names the document uses, each read must be safe.
        for (pugi::xml_node effect = fx.first_child().first_child(); effect; effect = effect.next_sibling())
        {
            const char* name = effect.name();
            params.fHasEffect(name);
            params.fFloat(name);
            params.fInt(name);
            params.fTruncatedInt(name);
            params.fColor(name, "color");
            for (pugi::xml_attribute attribute : effect.attributes())
                params.fFloat(name, attribute.name());
        }
    }
    return 0;
}
