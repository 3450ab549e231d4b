// Bitmap fonts: each description's page holds every glyph it lists, and every font covers every
// character of both languages of strings.xml.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "resource_tree.h"

using namespace RESOURCE_TREE;

namespace
{
// A glyph's rectangle on its page, in pixels, as the description's char element gives it.
struct GLYPH
{
    int x, y, width, height;
};

// lineHeight comes from the common element, page is the file named by the first page entry, and
// count is the number the chars element declares. glyphs is keyed by character id.
struct FONT
{
    int lineHeight = 0;
    std::string page;
    int count = 0;
    std::map<std::uint32_t, GLYPH> glyphs;
};

// A parse failure is recorded with EXPECT rather than ASSERT, so the function still returns a font
// with zero and empty fields. Callers then fail on their own checks.
FONT fReadFont(const std::string& name)
{
    FONT font;
    pugi::xml_document document;
    EXPECT_TRUE(fLoadXml(document, fFilesOf("data/fonts") + "/" + name)) << name;
    pugi::xml_node root = document.child("font");
    font.lineHeight = root.child("common").attribute("lineHeight").as_int();
    font.page = root.child("pages").first_child().attribute("file").as_string();
    font.count = root.child("chars").attribute("count").as_int();
    // The first child is taken whatever its name, and after it only char siblings are visited.
    for (pugi::xml_node c = root.child("chars").first_child(); c; c = c.next_sibling("char"))
    {
        std::uint32_t id = c.attribute("id").as_uint();
        EXPECT_FALSE(font.glyphs.count(id)) << name << ": glyph " << id << " listed twice";
        // A duplicated id is reported, and the later entry replaces the earlier one.
        font.glyphs[id] = {c.attribute("x").as_int(), c.attribute("y").as_int(),
                           c.attribute("width").as_int(), c.attribute("height").as_int()};
    }
    return font;
}

// Index 1 is the first language column of the row. A missing key gives an empty string, which then
// fails as a file name.
std::string fValueOf(const std::string& key)
{
    auto rows = fStringRows();
    return rows.count(key) ? rows[key][1] : "";
}

// Every font the game loads: the board's and the four named through strings.xml, with their pages.
std::vector<std::pair<std::string, std::string>> fFonts()
{
    // The bold description appears twice, once with its normal page and once with its stroke page.
    // This way the stroke page is checked against the bold glyph rectangles too.
    return {{"TrebuchetMSREGULAR.fnt", "TrebuchetMSREGULAR_0.png"},
            {fValueOf("regular_font_fnt"), fValueOf("regular_font_png")},
            {fValueOf("bold_font_fnt"), fValueOf("bold_font_png")},
            {fValueOf("bold_font_fnt"), fValueOf("bold_font_stroke_png")},
            {fValueOf("big_font_fnt"), fValueOf("big_font_png")}};
}
} // namespace

// For each description and page pair, the declared count must equal the glyphs listed and the page
// the description names must exist. The page named through strings.xml must then hold every
// rectangle, and every glyph except the space must draw at least one pixel.
TEST(Fonts, EveryPageHoldsEveryGlyphItsDescriptionLists)
{
    for (const auto& [description, pageName] : fFonts())
    {
        SCOPED_TRACE(description + " / " + pageName);
        FONT font = fReadFont(description);
        EXPECT_GT(font.lineHeight, 10);
        EXPECT_EQ(font.count, static_cast<int>(font.glyphs.size()));
        EXPECT_TRUE(std::filesystem::is_regular_file(fFilesOf("data/fonts") + "/" + font.page));
        IMAGE page;
        ASSERT_TRUE(fDecodeImage(fFilesOf("data/fonts") + "/" + pageName, page));
        for (const auto& [id, g] : font.glyphs)
        {
            // Ids above 0xFFFF could not be reached by 16-bit wide characters.
            EXPECT_LE(id, 0xFFFFu) << "wide text is 16-bit";
            ASSERT_TRUE(g.x >= 0 && g.y >= 0 && g.width > 0 && g.height > 0 &&
                        g.x + g.width <= page.m_width && g.y + g.height <= page.m_height)
                << "glyph " << id << " lies on the page";
            if (id == ' ')
                continue;
            // Any pixel with non-zero alpha counts as ink.
            int ink = 0;
            for (int y = g.y; y < g.y + g.height; ++y)
                for (int x = g.x; x < g.x + g.width; ++x)
                    ink += page.fAlpha(x, y) > 0;
            EXPECT_GT(ink, 0) << "glyph " << id << " is drawn";
        }
    }
}

// The used set gathers every code point of every language column except the newline, plus the
// editor's hard-coded labels. Every font must carry a glyph for each of them.
TEST(Fonts, EveryFontCoversEveryCharacterOfBothLanguages)
{
    std::set<std::uint32_t> used;
    for (const auto& [key, row] : fStringRows())
        for (size_t column = 1; column < row.size(); ++column)
            for (std::uint32_t point : fCodePoints(row[column]))
                if (point != '\n')
                    used.insert(point);
    // The level editor's labels are drawn with the board's font.
    for (std::uint32_t point :
         fCodePoints("-digitsцифры-dotsточки-bambooбамбуки-dragonsдраконы-windsветра-flowersцветы"
                     "-seasonsсезоныtask 1 условие 1BgndЗадникSpecsКоличествоспецфишек0123456789"))
        used.insert(point);
    EXPECT_GT(used.size(), 100u);
    for (const auto& [description, pageName] : fFonts())
    {
        FONT font = fReadFont(description);
        for (std::uint32_t point : used)
            EXPECT_TRUE(font.glyphs.count(point)) << description << " lacks U+" << std::hex << point;
    }
}

// The stroke page must have the bold page's size, and every pixel it draws must fall inside some
// bold glyph rectangle.
TEST(Fonts, StrokePageSharesTheBoldRectangles)
{
    IMAGE bold, stroke;
    ASSERT_TRUE(fDecodeImage(fFilesOf("data/fonts") + "/" + fValueOf("bold_font_png"), bold));
    ASSERT_TRUE(fDecodeImage(fFilesOf("data/fonts") + "/" + fValueOf("bold_font_stroke_png"), stroke));
    EXPECT_EQ(bold.m_width, stroke.m_width);
    EXPECT_EQ(bold.m_height, stroke.m_height);
    // The outline stays inside each rectangle: nothing is drawn between the glyphs.
    FONT font = fReadFont(fValueOf("bold_font_fnt"));
    // The mask is indexed as y * width + x. It relies on the rectangles fitting the page, which
    // the first test checks for this pair.
    std::vector<bool> inside(static_cast<size_t>(stroke.m_width) * stroke.m_height, false);
    for (const auto& [id, g] : font.glyphs)
        for (int y = g.y; y < g.y + g.height; ++y)
            for (int x = g.x; x < g.x + g.width; ++x)
                inside[static_cast<size_t>(y) * stroke.m_width + x] = true;
    int outside = 0;
    for (int y = 0; y < stroke.m_height; ++y)
        for (int x = 0; x < stroke.m_width; ++x)
            outside += !inside[static_cast<size_t>(y) * stroke.m_width + x] && stroke.fAlpha(x, y) > 0;
    EXPECT_EQ(outside, 0);
}

// The headings' font is printed centred with the engine's own raise (a quarter of its line
// height): the capitals of a heading must sit on the point it is printed at, or the heading
// hangs below the band of the panel it names.
TEST(Fonts, TheHeadingsFontCentresItsCapitalsOnThePrintedPoint)
{
    // Worked example: with lineHeight 40 the raise is int(40 / 4) = 10. A capital with yoffset 2,
    // padding 0 and height 16 gives top 2 and bottom 18, so middle = -10 + 10 = 0, which passes.
    pugi::xml_document document;
    ASSERT_TRUE(fLoadXml(document, fFilesOf("data/fonts") + "/" + fValueOf("big_font_fnt")));
    pugi::xml_node root = document.child("font");
    const int lineHeight = root.child("common").attribute("lineHeight").as_int();
    // The padding attribute is a comma-separated list, and atoi reads only its first number.
    const int padding = std::atoi(root.child("info").attribute("padding").as_string());
    constexpr float kcENGINE_DIVISOR = 4.0f;
    for (char capital : {'H', 'E', 'T'})
    {
        pugi::xml_node glyph =
            root.child("chars").find_child_by_attribute("char", "id", std::to_string(capital).c_str());
        ASSERT_TRUE(glyph) << capital;
        const float top = glyph.attribute("yoffset").as_float() + static_cast<float>(padding);
        // Padding is added once to the top and taken off both edges, so the band measured is the
        // glyph's drawn height without its padding.
        const float bottom = top + glyph.attribute("height").as_float() - 2.0f * static_cast<float>(padding);
        // The raise is truncated to an integer before it is subtracted, as the engine does.
        const float middle = -static_cast<float>(int(static_cast<float>(lineHeight) / kcENGINE_DIVISOR)) +
                             (top + bottom) / 2.0f;
        EXPECT_NEAR(middle, 0.0f, 2.0f) << capital << " stands this far below the printed point";
    }
}
