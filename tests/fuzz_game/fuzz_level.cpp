// A level file "pk<pack>lv<level>.xml" as the board takes it: the document is
// checked whole and read; a level the reader accepts is laid out on the board
// with the shipped tile metrics and dealt (the solvable deal, then a shuffle);
// the editor's writer then writes the tiles back and the written level is
// read again.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/kc_random.h"
#include "fuzz_support.h"
#include "game/board/level_file.h"
#include "game/board/tile_deal.h"
#include "game/board/tile_set.h"
#include "game/board/vavadid_chip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ::fScratch(); // silences the reports
    LEVEL_FILE::fIsWellFormed(data, size);
    pugi::xml_document document;
    FUZZ::fParse(document, data, size);
    const LEVEL_FILE::CONTENT content = LEVEL_FILE::fRead(document);
    // The board deals every level its reader accepts, and only those: the
    // reader's limits and the deal's budget of work keep that bounded.
    if (!LEVEL_FILE::fRefusal(content).empty())
        return 0;

    const TILE_SET metrics;
    const KEL::KC_VECTOR2 origin = metrics.fOrigin(1024, 768);
    std::vector<std::unique_ptr<VAVADID_CHIP>> owned;
    TILE_DEAL::TILES tiles;
    for (const LEVEL_FILE::TILE& record : content.tiles)
    {
        owned.push_back(std::make_unique<VAVADID_CHIP>(nullptr,
                                                       metrics.fToScreen(origin, record.posx, record.posy),
                                                       record.level, record.bonus, record.special));
        owned.back()->m_face = record.type;
        owned.back()->m_fixed = record.fixed;
        tiles.push_back(owned.back().get());
    }
    KEL::KC_RANDOM generator{static_cast<uint32_t>(size)};
    TILE_DEAL deal(generator);
    TILE_DEAL::BOARD_VALUES values;
    if (content.has_suits)
        values.suits = content.suits;
    values.specials = content.specsTotal;
    values.pair_distance = content.tilesDistance;
    deal.fDeal(tiles, values, false);
    deal.fDeal(tiles, values, true);

    LEVEL_FILE::EDITOR_FIELDS fields;
    fields.suits = values.suits;
    std::vector<LEVEL_FILE::TILE> written(content.tiles.begin(), content.tiles.end());
    pugi::xml_document again;
    LEVEL_FILE::fWrite(again, fields, written);
    LEVEL_FILE::fRead(again);
    return 0;
}
