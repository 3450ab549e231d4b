// The game's constants "consts.xml", read as the game reads them (with no
// effects document), whatever the document holds.
#include <cstdint>

#include "fuzz_support.h"
#include "game/data/vavadid_consts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    FUZZ::fParse(document, data, size);
    VAVADID_CONSTS consts;
    consts.fRead(&document, nullptr, FUZZ::fScratch());
    return 0;
}
