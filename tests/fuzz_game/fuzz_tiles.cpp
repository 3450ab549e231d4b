// The tile sets "tiles.xml": the metrics every tile shares, the choice of a
// set's picture by name, and the board origin and level positions the
// metrics give, as the board computes them.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "game/board/tile_set.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ::fScratch(); // silences the reports
    pugi::xml_document document;
    FUZZ::fParse(document, data, size);
    TILE_SET metrics;
    metrics.fRead(&document);
    TILE_SET::fFindPicture(&document, "");
    TILE_SET::fPictureOrFirst(&document, "classic");
    const KEL::KC_VECTOR2 origin = metrics.fOrigin(1024, 768);
    // Level positions in half cells, as level files give them.
    for (double position : {-3.0, 0.0, 0.5, 7.0, 40.0})
        metrics.fToScreen(origin, position, -position);
    metrics.fBodyWidth();
    metrics.fBodyHeight();
    return 0;
}
