#pragma once
// The tile-set metrics every tile, the board and the help panel share (one
// copy for the program, from "tiles.xml"), the choice of a set's atlas by
// name, and the board origin from which level coordinates are measured.
#include <cstdint>
#include <functional>
#include <string>

#include <pugixml.hpp>

#include "engine/core/kc_point.h"
#include "engine/core/kc_vector2.h"

namespace KEL
{
class KC_TEXTURE;
}

class TILE_SET
{
  public:
    static constexpr const char* FILE_NAME = "tiles.xml";
    static constexpr int32_t DEFAULT_SIZE_X = 48;
    static constexpr int32_t DEFAULT_SIZE_Y = 64;

    int32_t sizeX = DEFAULT_SIZE_X;
    int32_t sizeY = DEFAULT_SIZE_Y;
    int32_t layer_offsetX = 0;
    int32_t layer_offsetY = 0;
    int32_t shadow_offsetX = 0; // read and kept; nothing draws shadows
    int32_t shadow_offsetY = 0;
    int32_t rows = 0; // the layout grid the board centres
    int32_t columns = 0;

    // The program's one copy.
    static TILE_SET& fMetrics();

    // Reads the metrics and the layout from a parsed "tiles.xml" (null reads
    // as a file of zeros). A cell size of 0 or less would divide by zero in
    // the origin and the level reader: it is refused, the default 48 x 64
    // stays for that axis and the fault is reported.
    void fRead(const pugi::xml_document* document);
    // The first `set` carrying the name; empty when none does.
    static pugi::xml_node fFindSet(const pugi::xml_document* document, const std::string& set_name);
    // The `pic` of the first `set` carrying the name; empty when none does.
    static std::string fFindPicture(const pugi::xml_document* document, const std::string& set_name);
    // The same, with the picture of the first set that has one (reported) when
    // none carries the name; a set of that name without a picture is told to
    // the player as a fault of the file.
    static std::string fPictureOrFirst(const pugi::xml_document* document, const std::string& set_name);

    // The size in pixels of a picture, by its name.
    using PICTURE_SIZE = std::function<KEL::KC_POINT(const std::string& picture)>;
    // The picture of the named set (as fPictureOrFirst) when it holds every
    // atlas cell at the body size of these metrics; a smaller one would draw
    // every tile as a plain block, so it is refused (told to the player as a
    // resource that cannot be loaded, with the size it needs) and the default
    // set's picture, or else the first large enough, stands in. When none
    // does, or the file names no picture at all (told as well), the answer is
    // empty, as it is without a document: the tiles get no picture.
    std::string fUsablePicture(const pugi::xml_document* document, const std::string& set_name,
                               const PICTURE_SIZE& size_of) const;
    // The least size of a set's picture: its atlas cells at the body size.
    KEL::KC_POINT fLeastPictureSize() const;
    // Reads "tiles.xml" into the program's metrics and loads the named set's
    // usable picture (fUsablePicture); the renderer's default texture when
    // there is none. A missing "tiles.xml" is reported by its name, and gives
    // the default metrics.
    static KEL::KC_TEXTURE* fLoadAtlas(const std::string& set_name);

    // The centre of the layout grid's first cell for a W x H screen, in whole
    // pixels: integer divisions throughout, nudged 6 right and 13 up.
    KEL::KC_VECTOR2 fOrigin(int32_t width, int32_t height) const;

    // A level position in half cells from the origin as screen pixels (the
    // half cell in whole pixels).
    KEL::KC_VECTOR2 fToScreen(const KEL::KC_VECTOR2& origin, double posx, double posy) const;

    // Body, shade and selection sizes: one cell plus a layer offset each side.
    int32_t fBodyWidth() const { return 2 * layer_offsetX + sizeX; }
    int32_t fBodyHeight() const { return 2 * layer_offsetY + sizeY; }
};
