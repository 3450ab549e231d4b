#include "game/board/tile_set.h"

#include "game/board/board_report.h"
#include "game/data/xml_values.h"

TILE_SET& TILE_SET::fMetrics()
{
    static TILE_SET metrics;
    return metrics;
}

namespace
{
int32_t fCellSize(const pugi::xml_node& tiles, const char* name, int32_t fallback)
{
    const int32_t size = XML_VALUES::fInt(tiles.attribute(name));
    if (size > 0)
        return size;
    BOARD_REPORT::fWarn(std::string("tiles.xml: ") + name + " must be above 0; " + std::to_string(fallback) +
                        " is used");
    return fallback;
}
} // namespace

void TILE_SET::fRead(const pugi::xml_document* document)
{
    pugi::xml_node tiles = document ? document->child("tiles") : pugi::xml_node();
    pugi::xml_node layout = document ? document->child("layout") : pugi::xml_node();
    layer_offsetX = XML_VALUES::fInt(tiles.attribute("layer_offsetX"));
    layer_offsetY = XML_VALUES::fInt(tiles.attribute("layer_offsetY"));
    shadow_offsetX = XML_VALUES::fInt(tiles.attribute("shadow_offsetX"));
    shadow_offsetY = XML_VALUES::fInt(tiles.attribute("shadow_offsetY"));
    sizeX = fCellSize(tiles, "sizeX", DEFAULT_SIZE_X);
    sizeY = fCellSize(tiles, "sizeY", DEFAULT_SIZE_Y);
    rows = XML_VALUES::fInt(layout.attribute("rows"));
    columns = XML_VALUES::fInt(layout.attribute("columns"));
}

std::string TILE_SET::fFindPicture(const pugi::xml_document* document, const std::string& set_name)
{
    if (!document)
        return std::string();
    for (pugi::xml_node set = document->child("tiles").child("set"); set; set = set.next_sibling("set"))
        if (set_name == set.attribute("name").as_string())
            return set.attribute("pic").as_string();
    return std::string();
}

std::string TILE_SET::fPictureOrFirst(const pugi::xml_document* document, const std::string& set_name)
{
    std::string picture = fFindPicture(document, set_name);
    if (!picture.empty() || !document)
        return picture;
    // A players file may name a set this build does not have: the first set
    // stands in, instead of an empty name that every image load would report.
    picture = document->child("tiles").child("set").attribute("pic").as_string();
    if (!picture.empty())
        BOARD_REPORT::fWarn("tiles.xml has no tile set \"" + set_name + "\"; the first set is used");
    return picture;
}

KEL::KC_VECTOR2 TILE_SET::fOrigin(int32_t width, int32_t height) const
{
    const int32_t x = ((width / sizeX) / 2 - columns / 2) * sizeX + sizeX / 2 + 6;
    const int32_t y = ((height / sizeY) / 2 - rows / 2) * sizeY + sizeY / 2 - 13;
    return KEL::KC_VECTOR2(float(x), float(y));
}

KEL::KC_VECTOR2 TILE_SET::fToScreen(const KEL::KC_VECTOR2& origin, double posx, double posy) const
{
    return KEL::KC_VECTOR2(float(posx * double(sizeX / 2) + double(origin.x)),
                           float(posy * double(sizeY / 2) + double(origin.y)));
}
