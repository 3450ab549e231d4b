// Inputs the fuzzers (tests/fuzz_game, tests/fuzz) found to overflow the
// arithmetic of the board, the fonts and the particles (undefined behaviour,
// caught by UBSan): each value is now held within bounds where it is read or
// computed, and the board reports what it changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include <pugixml.hpp>

#include "engine/render/kc_font.h"
#include "engine/render/kc_particle_system.h"
#include "engine/render/kc_texture.h"
#include "game/board/balance.h"
#include "game/board/board_report.h"
#include "game/board/level_file.h"
#include "game/board/tile_set.h"

namespace
{
pugi::xml_document fParsed(const std::string& text)
{
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(text.c_str()));
    return document;
}
} // namespace

TEST(READER_LIMITS, TheMultiplierTimesTenStaysWithin32Bits)
{
    struct CASE
    {
        const char* value;
        int32_t kept;
    } const cases[] = {
        {"2", 20},
        {"2147483647", INT32_MAX},
        {"214748365", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"99999999999999999999", INT32_MAX},
    };
    for (const CASE& c : cases)
    {
        const std::string value = c.value;
        pugi::xml_document document = fParsed("<multiplier multi_bonus='" + value + "' multi_pair='" + value +
                                              "' multi_incr_ap='" + value + "'/>");
        BALANCE balance;
        balance.fRead(&document, 1);
        EXPECT_EQ(balance.multi_bonus, c.kept) << value;
        EXPECT_EQ(balance.multi_pair, c.kept) << value;
        EXPECT_EQ(balance.multi_incr_ap, c.kept) << value;
    }
}

TEST(READER_LIMITS, TileMetricsOutsideTheirBoundsAreHeldAtThemAndReported)
{
    const int before = BOARD_REPORT::fCount();
    pugi::xml_document document =
        fParsed("<tiles layer_offsetX='2147483647' layer_offsetY='-2147483648' shadow_offsetX='5'"
                " sizeX='100000' sizeY='60'/><layout rows='-3' columns='2147483647'/>");
    TILE_SET metrics;
    metrics.fRead(&document);
    EXPECT_EQ(metrics.layer_offsetX, 4096);
    EXPECT_EQ(metrics.layer_offsetY, -4096);
    EXPECT_EQ(metrics.shadow_offsetX, 5);
    EXPECT_EQ(metrics.sizeX, TILE_SET::DEFAULT_SIZE_X);
    EXPECT_EQ(metrics.sizeY, 60);
    EXPECT_EQ(metrics.rows, 0);
    EXPECT_EQ(metrics.columns, 1000);
    EXPECT_EQ(metrics.fBodyWidth(), 2 * 4096 + TILE_SET::DEFAULT_SIZE_X);
    EXPECT_EQ(BOARD_REPORT::fCount() - before, 5) << "each value out of bounds is reported";
    metrics.fOrigin(1024, 768);

    // The shipped values pass untouched and unreported.
    const int shipped = BOARD_REPORT::fCount();
    pugi::xml_document sound =
        fParsed("<tiles layer_offsetX='5' layer_offsetY='5' shadow_offsetX='3' "
                "shadow_offsetY='4' sizeX='46' sizeY='60'/><layout rows='10' columns='18'/>");
    metrics.fRead(&sound);
    EXPECT_EQ(metrics.fBodyWidth(), 56);
    EXPECT_EQ(metrics.columns, 18);
    EXPECT_EQ(BOARD_REPORT::fCount(), shipped);
}

TEST(READER_LIMITS, LevelPositionsAreHeldWithinTheBoardsReach)
{
    struct CASE
    {
        const char* text;
        double kept;
    } const cases[] = {
        {"7.5", 7.5},       {"-12", -12.0},
        {"1e400", 10000.0}, {"-6666666666666666666666666666666666666666", -10000.0},
        {"nan", 0.0},       {"inf", 10000.0},
    };
    for (const CASE& c : cases)
    {
        const std::string text = c.text;
        pugi::xml_document document =
            fParsed("<tiles><tile posx='" + text + "' posy='" + text + "'/></tiles>");
        const LEVEL_FILE::CONTENT content = LEVEL_FILE::fRead(document);
        ASSERT_EQ(content.tiles.size(), 1u);
        EXPECT_EQ(content.tiles[0].posx, c.kept) << text;
        EXPECT_EQ(content.tiles[0].posy, c.kept) << text;
    }
}

TEST(READER_LIMITS, AGlyphWhoseCornerAndSizePassThe32BitRangeIsRefusedWithItsFont)
{
    KEL::KC_TEXTURE page;
    page.m_width = 256;
    page.m_height = 256;
    pugi::xml_document document =
        fParsed("<font><common lineHeight='20' base='16' scaleW='256' scaleH='256'/>"
                "<chars><char id='65' x='2147483647' y='2147483600' width='100' height='100'/></chars>"
                "</font>");
    KEL::KC_FONT font(document.child("font"), &page, 16);
    // No corner lies past the largest page a texture can have, so no span is ever computed from one.
    EXPECT_EQ(font.fFindGlyph(65), nullptr);
    EXPECT_EQ(font.fGetRefusal(), "char x=\"2147483647\" is outside 0 to 16384");
}

TEST(READER_LIMITS, AParticleAreaBeyondTheIntRangeEmitsWithinIt)
{
    KEL::KC_PARTICLE_SYSTEM system(static_cast<KEL::KC_TEXTURE*>(nullptr), nullptr);
    system.fStart(); // a stopped system emits nothing, and nothing would be placed
    const float edges[][4] = {{-5.2e9f, 0.0f, 1.0e12f, 10.0f}, {0.0f, -1.0e30f, 10.0f, 1.0e30f}};
    // The area edges as whole pixels: the int range's own ends where an edge passes them.
    const auto kept = [](float edge) { return std::clamp(edge, float(INT_MIN), float(INT_MAX)); };
    for (const auto& edge : edges)
    {
        system.fFreeLive();
        system.m_area = {edge[0], edge[1], edge[2], edge[3], 0.0f};
        system.fEmitCount(4); // without UBSan, the conversions are seen in where the particles land
        int placed = 0;
        for (const KEL::KC_PARTICLE* particle = system.fGetLive(); particle; particle = particle->m_next)
        {
            EXPECT_GE(particle->m_point.x, kept(edge[0])) << edge[0];
            EXPECT_LE(particle->m_point.x, kept(edge[2])) << edge[2];
            EXPECT_GE(particle->m_point.y, kept(edge[1])) << edge[1];
            EXPECT_LE(particle->m_point.y, kept(edge[3])) << edge[3];
            ++placed;
        }
        EXPECT_EQ(placed, 4);
    }
}
