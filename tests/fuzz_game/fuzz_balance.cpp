// The balance "balance.xml": the multiplier's values and every pack's scores,
// read for each pack the game has and for packs it has not.
#include <cstdint>

#include "fuzz_support.h"
#include "game/board/balance.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ::fScratch(); // silences the reports
    pugi::xml_document document;
    FUZZ::fParse(document, data, size);
    for (int32_t pack = -1; pack <= 7; ++pack)
    {
        BALANCE balance;
        balance.fRead(&document, pack);
        balance.fHasMultiplierSteps();
    }
    return 0;
}
