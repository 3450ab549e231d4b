// The 120 level layouts obey the board's rules and rise in difficulty from pack to pack.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <tuple>

#include "resource_tree.h"

using namespace RESOURCE_TREE;

namespace
{
// x and y are in half cells; face is the type attribute.
struct TILE
{
    double x, y;
    int layer;
    // These flags are set by the attribute's mere presence, since a pugixml attribute converts to
    // true whenever it exists. isspecial="0" therefore still counts as special.
    bool special, bonus, fixed;
    int face;
};

// layers is one more than the highest layer seen, so a level without tiles has 0. tasks holds
// between zero and two entries. suits lists only the attributes whose value reads as true.
struct LEVEL
{
    std::vector<TILE> tiles;
    int specsTotal = 0;
    int layers = 0;
    std::vector<std::pair<std::string, std::string>> tasks;
    bool hasSuits = false;
    std::vector<std::string> suits; // the suits the deal draws from, by name
};

LEVEL fReadLevel(int pack, int level)
{
    LEVEL result;
    pugi::xml_document document;
    // Levels are found by pack and number, e.g. pack 2 level 7 is pk2lv7.xml.
    std::string path =
        fFilesOf("XML/levels") + "/pk" + std::to_string(pack) + "lv" + std::to_string(level) + ".xml";
    EXPECT_TRUE(fLoadXml(document, path)) << path;
    pugi::xml_node tiles = document.child("tiles");
    result.specsTotal = tiles.attribute("specsTotal").as_int();
    for (pugi::xml_node tile = tiles.first_child(); tile; tile = tile.next_sibling())
    {
        TILE t{tile.attribute("posx").as_double(),
               tile.attribute("posy").as_double(),
               tile.attribute("level").as_int(),
               static_cast<bool>(tile.attribute("isspecial")),
               static_cast<bool>(tile.attribute("isbonus")),
               static_cast<bool>(tile.attribute("fixed")),
               tile.attribute("type").as_int()};
        result.tiles.push_back(t);
        result.layers = std::max(result.layers, t.layer + 1);
    }
    for (const char* name : {"extratask1", "extratask2"})
        if (pugi::xml_node task = document.child(name))
            result.tasks.emplace_back(task.attribute("type").as_string(), task.attribute("val").as_string());
    result.hasSuits = static_cast<bool>(document.child("suits"));
    // A missing suits element gives an empty attribute range, leaving suits empty.
    for (pugi::xml_attribute suit : document.child("suits").attributes())
        if (suit.as_bool())
            result.suits.emplace_back(suit.name());
    return result;
}

// A tile at (5, 3) covers half cells x 4 and 5 by y 2 and 3. Exact double comparison works because
// the coordinates are checked to be whole numbers.
bool fCovers(const TILE& below, double hx, double hy)
{
    // A tile at (x, y) covers the half cells x-1..x and y-1..y.
    return (hx == below.x - 1 || hx == below.x) && (hy == below.y - 1 || hy == below.y);
}

// The level file's "time" value as the board reads it: minutes and hundredths as seconds.
int fTimeSeconds(const std::string& text)
{
    // The text is read as a float, as the board does. The integer part is minutes and the fraction
    // times 100 is seconds, truncated by the cast. "2.50" is exact and gives 120 + 50 = 170.
    // "1.30" is stored just below 1.3 and gives 60 + 29.99… = 89, which the time check then
    // rejects.
    float value = std::strtof(text.c_str(), nullptr);
    double wide = value;
    double whole = std::floor(wide);
    return static_cast<int>(whole * 60 + (wide - whole) * 100);
}
} // namespace

// Each of the 120 levels must have a non-empty, even tile count and at least one special tile.
// specsTotal must be at least 1 and at most the number of special tiles, and there must be at
// least two layers.
TEST(Levels, EveryLayoutObeysTheBoardRules)
{
    for (int pack = 1; pack <= 6; ++pack)
        for (int level = 1; level <= 20; ++level)
        {
            SCOPED_TRACE("pk" + std::to_string(pack) + "lv" + std::to_string(level));
            LEVEL l = fReadLevel(pack, level);
            ASSERT_FALSE(l.tiles.empty());
            EXPECT_EQ(l.tiles.size() % 2, 0u) << "an even number of tiles";
            int specials = 0;
            for (const TILE& t : l.tiles)
                specials += t.special;
            EXPECT_GE(specials, 1);
            EXPECT_GE(l.specsTotal, 1);
            EXPECT_LE(l.specsTotal, specials) << "a larger target would leave the level undealt";
            EXPECT_GE(l.layers, 2) << "several layers";
            for (size_t i = 0; i < l.tiles.size(); ++i)
            {
                const TILE& t = l.tiles[i];
                EXPECT_EQ(t.x, std::floor(t.x));
                EXPECT_EQ(t.y, std::floor(t.y));
                // Coordinates run from 1 to 35 across and 1 to 19 down. Fixed faces must lie
                // within the atlas's 42 faces (0 to 41).
                EXPECT_TRUE(t.x >= 1 && t.x <= 35 && t.y >= 1 && t.y <= 19) << "inside the 18 x 10 grid";
                if (t.fixed)
                {
                    EXPECT_TRUE(t.face >= 0 && t.face <= 41);
                }
                // Each pair is checked once, with j starting after i.
                for (size_t j = i + 1; j < l.tiles.size(); ++j)
                {
                    const TILE& o = l.tiles[j];
                    if (o.layer == t.layer)
                    {
                        // A tile spans two half cells on each axis, so a distance of 2 or more on
                        // either axis keeps two tiles of the same layer apart.
                        EXPECT_TRUE(std::abs(o.x - t.x) >= 2 || std::abs(o.y - t.y) >= 2)
                            << "tiles of a layer never overlap";
                    }
                }
                if (t.layer == 0)
                    continue;
                // Each of the four half cells under a raised tile must be covered by some tile
                // exactly one layer below.
                for (double hx : {t.x - 1, t.x})
                    for (double hy : {t.y - 1, t.y})
                    {
                        bool rests = false;
                        for (const TILE& b : l.tiles)
                            rests = rests || (b.layer == t.layer - 1 && fCovers(b, hx, hy));
                        EXPECT_TRUE(rests)
                            << "tile at " << t.x << "," << t.y << " layer " << t.layer << " rests on tiles";
                    }
            }
        }
}

// Every level has exactly two tasks of different types. A moves target must be between 1 and half
// the tile count, since a move removes a pair. A time target must be at least 60 seconds. Anything
// else must be a positive money target.
TEST(Levels, ExtraTasksAreKnownAndWithinReach)
{
    for (int pack = 1; pack <= 6; ++pack)
        for (int level = 1; level <= 20; ++level)
        {
            SCOPED_TRACE("pk" + std::to_string(pack) + "lv" + std::to_string(level));
            LEVEL l = fReadLevel(pack, level);
            ASSERT_EQ(l.tasks.size(), 2u);
            EXPECT_NE(l.tasks[0].first, l.tasks[1].first) << "two different tasks";
            for (const auto& [type, value] : l.tasks)
            {
                if (type == "moves")
                {
                    int moves = std::atoi(value.c_str());
                    EXPECT_GT(moves, 0);
                    EXPECT_LE(moves, static_cast<int>(l.tiles.size() / 2));
                }
                else if (type == "time")
                {
                    int seconds = fTimeSeconds(value);
                    EXPECT_GE(seconds, 60);
                    size_t point = value.find('.');
                    ASSERT_NE(point, std::string::npos);
                    // The written value is rebuilt from the digits, so "1.45" becomes 60 + 45 =
                    // 105. The float reading must agree with it, and the part after the point must
                    // be below 60.
                    int written = std::atoi(value.substr(0, point).c_str()) * 60 +
                                  std::atoi(value.substr(point + 1).c_str());
                    EXPECT_EQ(seconds, written) << "the single-precision reading keeps the written seconds";
                    EXPECT_LT(std::atoi(value.substr(point + 1).c_str()), 60);
                }
                else
                {
                    EXPECT_EQ(type, "money");
                    EXPECT_GT(std::atoi(value.c_str()), 0);
                }
            }
        }
}

// Level 1 of pack 1 must be no larger than any other level (ties allowed) and hold at most 30
// tiles.
TEST(Levels, TheTutorialLevelIsSmallAndTeachesEveryTileKind)
{
    LEVEL first = fReadLevel(1, 1);
    size_t smallest = first.tiles.size();
    for (int pack = 1; pack <= 6; ++pack)
        for (int level = 1; level <= 20; ++level)
            smallest = std::min(smallest, fReadLevel(pack, level).tiles.size());
    EXPECT_EQ(first.tiles.size(), smallest);
    EXPECT_LE(first.tiles.size(), 30u);
    // The seasons may be dealt: the level's only suit then makes every dealt tile a season.
    const bool dealsSeasons = first.suits == std::vector<std::string>{"seasons"};
    int seasons = 0, flowers = 0, bonus = 0, special = 0;
    for (const TILE& t : first.tiles)
    {
        // A fixed tile is a season when its face is 38 or above. An unfixed tile counts as a
        // season only when the level deals from seasons alone.
        seasons += t.fixed ? t.face >= 38 : dealsSeasons;
        // Flowers are counted only among fixed tiles, with faces 34 to 37.
        flowers += t.fixed && t.face >= 34 && t.face <= 37;
        bonus += t.bonus;
        special += t.special;
    }
    EXPECT_GE(seasons, 2) << "the tutorial shows two seasons that match";
    EXPECT_GE(flowers, 2) << "and two flowers";
    EXPECT_GE(bonus, 2) << "and a bonus tile";
    EXPECT_GE(special, 2) << "and a special tile that is not the level's last";
}

// Per pack, the average tile count must rise strictly over the pack before it, and the average
// layer count must not fall. All 20 layouts of a pack must differ.
TEST(Levels, DifficultyRisesFromPackToPackAndShapesVary)
{
    double previousTiles = 0, previousLayers = 0;
    for (int pack = 1; pack <= 6; ++pack)
    {
        double tiles = 0, layers = 0;
        std::set<std::vector<std::tuple<double, double, int>>> shapes;
        for (int level = 1; level <= 20; ++level)
        {
            LEVEL l = fReadLevel(pack, level);
            tiles += l.tiles.size();
            layers += l.layers;
            // A shape is the sorted list of (x, y, layer), so tile order in the file, faces and
            // flags do not make two layouts differ.
            std::vector<std::tuple<double, double, int>> shape;
            for (const TILE& t : l.tiles)
                shape.emplace_back(t.x, t.y, t.layer);
            std::sort(shape.begin(), shape.end());
            shapes.insert(shape);
        }
        EXPECT_GT(tiles / 20, previousTiles) << "pack " << pack << " holds more tiles on average";
        EXPECT_GE(layers / 20, previousLayers) << "pack " << pack;
        EXPECT_EQ(shapes.size(), 20u) << "every level of pack " << pack << " has its own layout";
        previousTiles = tiles / 20;
        previousLayers = layers / 20;
    }
}
