#include "game/board/tile_set.h"

#include <vector>

#include "engine/render/kc_render_device.h"
#include "engine/render/kc_texture.h"
#include "engine/service/kc_game.h"
#include "game/board/board_report.h"
#include "game/board/face_code.h"
#include "game/data/player_profile.h"
#include "game/data/xml_values.h"

TILE_SET& TILE_SET::fMetrics()
{
    static TILE_SET metrics;
    return metrics;
}

namespace
{
// No atlas cell is larger than the largest texture; offsets and the layout
// grid beyond these bounds are no tile set this game draws, and would
// overflow the board's arithmetic.
constexpr int32_t kLargestCell = 4096;
constexpr int32_t kLargestGrid = 1000;

int32_t fCellSize(const pugi::xml_node& tiles, const char* name, int32_t fallback)
{
    const int32_t size = XML_VALUES::fInt(tiles.attribute(name));
    if (size > 0 && size <= kLargestCell)
        return size;
    BOARD_REPORT::fWarn(std::string("tiles.xml: ") + name + " must be above 0 and at most " +
                        std::to_string(kLargestCell) + "; " + std::to_string(fallback) + " is used");
    return fallback;
}

// The value, held within the bounds (reported when it was not).
int32_t fBounded(const pugi::xml_node& node, const char* name, int32_t lowest, int32_t highest)
{
    const int32_t value = XML_VALUES::fInt(node.attribute(name));
    if (value >= lowest && value <= highest)
        return value;
    const int32_t bounded = value < lowest ? lowest : highest;
    BOARD_REPORT::fWarn(std::string("tiles.xml: ") + name + " must lie from " + std::to_string(lowest) +
                        " to " + std::to_string(highest) + "; " + std::to_string(bounded) + " is used");
    return bounded;
}

// The player told of a tile picture too small for its set by the loader, as of a resource it cannot
// give, and as that once a session: the tile set is looked for at every level's start. The outcome
// says what the tiles show instead.
void fTellTooSmall(const std::string& picture, const KEL::KC_POINT& least, const KEL::KC_POINT& size,
                   const std::string& outcome)
{
    if (size.x <= 0 || size.y <= 0)
        return; // a picture the loader could not give is told by the loader
    KEL::KC_GAME::fTellUnusable(picture, "The tile picture is " + std::to_string(size.x) + " x " +
                                             std::to_string(size.y) + " pixels; a tile set needs " +
                                             std::to_string(least.x) + " x " + std::to_string(least.y) +
                                             " at least" + outcome);
}
} // namespace

void TILE_SET::fRead(const pugi::xml_document* document)
{
    pugi::xml_node tiles = document ? document->child("tiles") : pugi::xml_node();
    pugi::xml_node layout = document ? document->child("layout") : pugi::xml_node();
    layer_offsetX = fBounded(tiles, "layer_offsetX", -kLargestCell, kLargestCell);
    layer_offsetY = fBounded(tiles, "layer_offsetY", -kLargestCell, kLargestCell);
    shadow_offsetX = fBounded(tiles, "shadow_offsetX", -kLargestCell, kLargestCell);
    shadow_offsetY = fBounded(tiles, "shadow_offsetY", -kLargestCell, kLargestCell);
    sizeX = fCellSize(tiles, "sizeX", DEFAULT_SIZE_X);
    sizeY = fCellSize(tiles, "sizeY", DEFAULT_SIZE_Y);
    rows = fBounded(layout, "rows", 0, kLargestGrid);
    columns = fBounded(layout, "columns", 0, kLargestGrid);
}

pugi::xml_node TILE_SET::fFindSet(const pugi::xml_document* document, const std::string& set_name)
{
    if (document)
        for (pugi::xml_node set = document->child("tiles").child("set"); set; set = set.next_sibling("set"))
            if (set_name == set.attribute("name").as_string())
                return set;
    return pugi::xml_node();
}

std::string TILE_SET::fFindPicture(const pugi::xml_document* document, const std::string& set_name)
{
    return fFindSet(document, set_name).attribute("pic").as_string();
}

std::string TILE_SET::fPictureOrFirst(const pugi::xml_document* document, const std::string& set_name)
{
    std::string picture = fFindPicture(document, set_name);
    if (!picture.empty() || !document)
        return picture;
    // A players file may name a set this build does not have, and a set may name no picture: the first
    // set with a picture stands in, instead of an empty name that every image load would report.
    for (pugi::xml_node set = document->child("tiles").child("set"); set && picture.empty();
         set = set.next_sibling("set"))
        picture = set.attribute("pic").as_string();
    if (picture.empty())
        return picture;
    if (!fFindSet(document, set_name))
    {
        BOARD_REPORT::fWarn("tiles.xml has no tile set \"" + set_name + "\"; the first set is used");
        return picture;
    }
    // The file's own set without its picture: the player chose a look the file cannot give.
    BOARD_REPORT::fWarn("tiles.xml: the tile set \"" + set_name + "\" names no picture; " + picture +
                        " is used instead");
    KEL::KC_GAME::fTellUnusable(FILE_NAME, "Its tile set \"" + set_name +
                                               "\" names no picture (pic): the tiles are drawn from " +
                                               picture + " instead.");
    return picture;
}

KEL::KC_POINT TILE_SET::fLeastPictureSize() const
{
    return KEL::KC_POINT(FACE_CODE::ATLAS_COLUMNS * fBodyWidth(), FACE_CODE::ATLAS_ROWS * fBodyHeight());
}

std::string TILE_SET::fUsablePicture(const pugi::xml_document* document, const std::string& set_name,
                                     const PICTURE_SIZE& size_of) const
{
    if (!document)
        return std::string();
    const KEL::KC_POINT least = fLeastPictureSize();
    auto holds_atlas = [&least](const KEL::KC_POINT& size) { return size.x >= least.x && size.y >= least.y; };
    const std::string chosen = fPictureOrFirst(document, set_name);
    if (chosen.empty())
    {
        BOARD_REPORT::fWarn("tiles.xml names no tile set picture: the tiles have no pictures");
        KEL::KC_GAME::fTellUnusable(FILE_NAME,
                                    "It names no tile set with a picture (a set with a pic): the tiles "
                                    "cannot be drawn.");
        return chosen;
    }
    const KEL::KC_POINT size = size_of(chosen);
    if (holds_atlas(size))
        return chosen;
    std::string report = "tiles.xml: the tile picture " + chosen + " is " + std::to_string(size.x) + " x " +
                         std::to_string(size.y) + " pixels; a tile set needs " + std::to_string(least.x) +
                         " x " + std::to_string(least.y) + " at least";
    std::vector<std::string> stand_ins = {fFindPicture(document, PLAYER_PROFILE::DEFAULT_TILESET)};
    for (pugi::xml_node set = document->child("tiles").child("set"); set; set = set.next_sibling("set"))
        stand_ins.push_back(set.attribute("pic").as_string());
    for (const std::string& stand_in : stand_ins)
        if (!stand_in.empty() && stand_in != chosen && holds_atlas(size_of(stand_in)))
        {
            BOARD_REPORT::fWarn(report + "; " + stand_in + " is used instead");
            fTellTooSmall(chosen, least, size, "; the tiles are drawn from " + stand_in + " instead.");
            return stand_in;
        }
    BOARD_REPORT::fWarn(report + ", and no other set is that large");
    fTellTooSmall(chosen, least, size, ", and no other set is that large.");
    return std::string();
}

KEL::KC_TEXTURE* TILE_SET::fLoadAtlas(const std::string& set_name)
{
    const pugi::xml_document* tiles = kcGAME->fLoadXmlDoc(FILE_NAME);
    TILE_SET& metrics = fMetrics();
    if (!tiles)
    {
        // Said once, by its name: no picture can be chosen, and the metrics are the defaults.
        BOARD_REPORT::fWarn("tiles.xml could not be read: the default tile metrics are used, and the tiles "
                            "have no pictures");
        metrics = TILE_SET();
        return kcRENDERER ? kcRENDERER->fGetDefaultTexture() : nullptr;
    }
    metrics.fRead(tiles);
    // Without a renderer no picture loads, and none can be measured.
    if (!kcRENDERER)
        return nullptr;
    const std::string picture =
        metrics.fUsablePicture(tiles, set_name,
                               [](const std::string& name)
                               {
                                   // A picture the loader cannot give (it has told the player) measures as
                                   // nothing, and so is refused like a small one.
                                   const KEL::KC_TEXTURE* texture = kcGAME->fLoadImage(name.c_str());
                                   return texture && texture != kcRENDERER->fGetDefaultTexture()
                                              ? texture->fGetSize()
                                              : KEL::KC_POINT(0, 0);
                               });
    if (picture.empty())
        return kcRENDERER->fGetDefaultTexture();
    return kcGAME->fLoadImage(picture.c_str());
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
