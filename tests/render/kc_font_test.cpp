/*
 * Checks the bitmap-font loader and its layout without a display. Each description is parsed by
 * pugixml against a page record that has a size but no image, so texture coordinates, widths and
 * positions can be checked while nothing is drawn. Layout is observed through fWalkText and
 * fWalkWideText, whose visitor gets each code with its position and returns the advance; the
 * fixture's recorder keeps only codes the font has a width for. Loading limits, the refusal
 * teller, measuring, alignment and the bounded formatting buffers are covered, with narrow and
 * wide paths compared side by side because they differ in scale, missing glyphs and vertical
 * centring.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/ks_transform3.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_texture.h"
#include "support/test_support.h"

using namespace KEL;

namespace
{
// A small font: line height 30; ' ' 5 wide, 'A' 10, 'B' 12, 'C' 8, '%' 6
// (drawn 2 pixels low), 'd' 7, and the wide-only code U+1F000 of 16.
const char* const kcTEST_FONT = R"(<font>
  <info face="Test" size="24"/>
  <common lineHeight="30" base="24" scaleW="128" scaleH="64" pages="1"/>
  <pages><page id="0" file="test_0.png"/></pages>
  <chars count="7">
    <char id="65" x="0" y="0" width="10" height="20" xoffset="1" yoffset="0"/>
    <char id="66" x="10" y="0" width="12" height="20" xoffset="0" yoffset="0"/>
    <char id="67" x="22" y="0" width="8" height="20" xoffset="0" yoffset="0"/>
    <char id="32" x="30" y="0" width="5" height="4" xoffset="0" yoffset="0"/>
    <char id="37" x="35" y="0" width="6" height="20" xoffset="0" yoffset="2"/>
    <char id="100" x="41" y="0" width="7" height="20" xoffset="0" yoffset="0"/>
    <char id="126976" x="48" y="0" width="16" height="20" xoffset="0" yoffset="0"/>
  </chars>
</font>)";

// A page record of 128 x 64 pixels with no image behind it: enough to load and measure.
KC_TEXTURE* fTestPage()
{
    // Built once on first call and shared by every font here; only its 128 x 64 size is set, which
    // is all the texture-coordinate division needs.
    static KC_TEXTURE page = []
    {
        KC_TEXTURE t;
        t.m_width = 128;
        t.m_height = 64;
        return t;
    }();
    return &page;
}

// One glyph as a walk reported it; the equality and stream operators let gtest compare whole
// vectors and print mismatches.
struct PLACED_GLYPH
{
    int32_t m_code;
    int m_x;
    int m_y;
    bool operator==(const PLACED_GLYPH& o) const
    {
        return m_code == o.m_code && m_x == o.m_x && m_y == o.m_y;
    }
};

std::ostream& operator<<(std::ostream& out, const PLACED_GLYPH& g)
{
    return out << "{" << g.m_code << " at " << g.m_x << ", " << g.m_y << "}";
}

class KC_FONT_TEST : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_document.load_string(kcTEST_FONT));
        // The last argument bounds the formatting buffers: FormattedTextIsBoundedByTheBuffer shows
        // a font built with 10 cutting its text.
        m_font = std::make_unique<KC_FONT>(m_document.child("font"), fTestPage(), 600);
    }

    // A visit for the walks that records every glyph the font has and answers its width.
    auto fRecorder(std::vector<PLACED_GLYPH>& placed) const
    {
        return [this, &placed](int32_t code, int gx, int gy)
        {
            // The returned width is the advance the walk uses, so a code without a glyph returns 0
            // and is not recorded.
            const int width = m_font->fGlyphWidth(code);
            if (width != 0)
                placed.push_back({code, gx, gy});
            return width;
        };
    }

    // The glyphs the text would draw, where it would draw them.
    std::vector<PLACED_GLYPH> fPlace(int x, int y, const char* text) const
    {
        std::vector<PLACED_GLYPH> placed;
        m_font->fWalkText(x, y, text, fRecorder(placed));
        return placed;
    }

    std::vector<PLACED_GLYPH> fPlaceWide(int x, int y, const wchar_t* text) const
    {
        std::vector<PLACED_GLYPH> placed;
        m_font->fWalkWideText(x, y, text, fRecorder(placed));
        return placed;
    }

    pugi::xml_document m_document;
    std::unique_ptr<KC_FONT> m_font;
};
} // namespace

TEST_F(KC_FONT_TEST, LoadingReadsEveryGlyphAndSetsTheDefaults)
{
    EXPECT_EQ(m_font->fGetGlyphCount(), 7);
    EXPECT_EQ(m_font->fGetLineHeight(), 30);
    EXPECT_EQ(m_font->fGetDefaultAdvance(), 20);
    EXPECT_EQ(m_font->fGetAlign(), KC_FONT::ALIGN_TOP_LEFT);
    EXPECT_EQ(m_font->fGetSpacing(), 0);
    EXPECT_EQ(m_font->fGetVerticalDivisor(), 4.0f);
    const KC_GLYPH* b = m_font->fFindGlyph('B');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_width, 12);
    EXPECT_EQ(b->m_height, 20);
    // The rectangle (10, 0)-(22, 20) on the 128 x 64 page.
    EXPECT_FLOAT_EQ(b->m_u0, 10.0f / 128.0f);
    EXPECT_FLOAT_EQ(b->m_v0, 0.0f);
    EXPECT_FLOAT_EQ(b->m_u1, 22.0f / 128.0f);
    // v counts down the 64-pixel page: 20 / 64 = 0.3125, and u1 = 22 / 128 = 0.171875.
    EXPECT_FLOAT_EQ(b->m_v1, 20.0f / 64.0f);
    EXPECT_EQ(m_font->fFindGlyph('%')->m_y_offset, 2);
    EXPECT_EQ(m_font->fFindGlyph('A')->m_x_offset, 1);
    EXPECT_EQ(m_font->fFindGlyph('Z'), nullptr);
    // The page is drawn about half the size of the lowest-id glyph (the blank, 5 x 4).
    EXPECT_EQ(m_font->fGetPage()->fGetTransform()->m_pivot.x, 2.0f);
    // These are integer halves of 5 x 4: 5 / 2 gives 2 and 4 / 2 gives 2.
    EXPECT_EQ(m_font->fGetPage()->fGetTransform()->m_pivot.y, 2.0f);
}

TEST(KC_FONT_LOAD_TEST, DescriptionsWithoutGlyphsAndRepeatedIds)
{
    pugi::xml_document empty;
    ASSERT_TRUE(empty.load_string(R"(<font><common lineHeight="12"/><chars count="0"/></font>)"));
    KC_FONT font(empty.child("font"), fTestPage(), 600);
    // fLoad answers -1 when it refuses a description and 1 when it loads one, as the later cases
    // show.
    EXPECT_EQ(font.fLoad(empty.child("font"), fTestPage()), -1);
    EXPECT_EQ(font.fTextWidth("abc"), 0);
    EXPECT_EQ(font.fWideTextWidth(L"abc"), 0);
    EXPECT_EQ(font.fEstimateWideWidth(L"abc"), 0);
    // A font without glyphs measures every text as 0, and drawing or formatting with it still
    // returns normally.
    EXPECT_EQ(font.fDrawGlyph('a', 0, 0), 0);
    font.fDrawText(0, 0, "abc");
    font.fPrintWide(0, 0, L"%d", 5);

    pugi::xml_document repeated;
    ASSERT_TRUE(repeated.load_string(R"(<font><common lineHeight="12"/><chars count="2">
        <char id="65" width="10" height="8"/><char id="65" width="14" height="8"/></chars></font>)"));
    // The same object can load again after a refusal; of the two entries for id 65, the later one,
    // 14 wide, is the one found.
    EXPECT_EQ(font.fLoad(repeated.child("font"), fTestPage()), 1);
    EXPECT_EQ(font.fGlyphWidth('A'), 14);
    EXPECT_EQ(font.fGetGlyphCount(), 2) << "every char element counts";

    // fClear drops the glyphs, so even the estimate, which counts characters rather than glyphs,
    // falls back to 0.
    font.fClear();
    EXPECT_EQ(font.fFindGlyph('A'), nullptr);
    EXPECT_EQ(font.fEstimateWideWidth(L"abc"), 0);
}

TEST(KC_FONT_LOAD_TEST, ADescriptionWithOneNumberOutOfBoundsIsRefused)
{
    // Each description is the small font above with one number replaced; the first ones are the
    // bounds themselves, which load.
    struct CASE
    {
        const char* was;
        const char* now;
        bool refused;
    };
    // The cases that load mark the limits: a line height up to 1024 and no less than the tallest
    // glyph's 20, page coordinates up to 16384, offsets down to -1024 and ids up to 1114111. Any
    // of the following is refused: stepping one past a limit, leaving out the line height, a glyph
    // taller than the line, a negative coordinate, size or id, or a kerning entry with an
    // out-of-range amount or id.
    const CASE cases[] = {
        {"lineHeight=\"30\"", "lineHeight=\"1024\"", false},
        {"x=\"48\"", "x=\"16384\"", false},
        {"yoffset=\"2\"", "yoffset=\"-1024\"", false},
        {"id=\"126976\"", "id=\"1114111\"", false},
        {"lineHeight=\"30\"", "lineHeight=\"20\"", false}, // the tallest glyph's height
        {"lineHeight=\"30\"", "lineHeight=\"19\"", true},
        {"lineHeight=\"30\"", "lineHeight=\"0\"", true},
        {"lineHeight=\"30\"", "", true},
        {"width=\"8\" height=\"20\"", "width=\"8\" height=\"31\"", true},
        {"lineHeight=\"30\"", "lineHeight=\"1500000000\"", true},
        {"lineHeight=\"30\"", "lineHeight=\"-2147483648\"", true},
        {"lineHeight=\"30\"", "lineHeight=\"1025\"", true},
        {"lineHeight=\"30\"", "lineHeight=\"-1\"", true},
        {"lineHeight=\"30\"", "lineHeight=\"99999999999999999999\"", true},
        {"base=\"24\"", "base=\"2000000\"", true},
        {"scaleW=\"128\"", "scaleW=\"16385\"", true},
        {"scaleH=\"64\"", "scaleH=\"-64\"", true},
        {"x=\"48\"", "x=\"2147483647\"", true},
        {"y=\"0\" width=\"6\"", "y=\"-1\" width=\"6\"", true},
        {"width=\"12\"", "width=\"1025\"", true},
        {"height=\"4\"", "height=\"-4\"", true},
        {"xoffset=\"1\"", "xoffset=\"-1025\"", true},
        {"yoffset=\"2\"", "yoffset=\"1500000000\"", true},
        {"id=\"126976\"", "id=\"1114112\"", true},
        {"id=\"65\"", "id=\"-65\"", true},
        {"<char id=\"67\"", "<char xadvance=\"-2147483648\" id=\"67\"", true},
        {"</chars>", "</chars><kernings><kerning first=\"65\" second=\"66\" amount=\"99999\"/></kernings>",
         true},
        {"</chars>", "</chars><kernings><kerning first=\"-1\" second=\"66\" amount=\"-2\"/></kernings>",
         true},
    };
    for (const CASE& c : cases)
    {
        std::string text = kcTEST_FONT;
        const size_t at = text.find(c.was);
        // Guards each search text, so a case whose text is not found fails instead of testing the
        // unchanged font.
        ASSERT_NE(at, std::string::npos) << c.was;
        text.replace(at, std::string(c.was).size(), c.now);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(text.c_str())) << c.now;
        KC_FONT font(document.child("font"), fTestPage(), 600);
        // Reloading the same description into a constructed font must reach the same verdict as
        // the constructor did.
        EXPECT_EQ(font.fLoad(document.child("font"), fTestPage()), c.refused ? -1 : 1) << c.now;
        EXPECT_EQ(font.fGetRefusal().empty(), !c.refused) << c.now << ": " << font.fGetRefusal();
        if (!c.refused)
            continue;
        // Refused like a description without glyphs: nothing is measured, placed or drawn.
        EXPECT_EQ(font.fGetGlyphCount(), 0) << c.now;
        EXPECT_EQ(font.fGetLineHeight(), 0) << c.now;
        EXPECT_EQ(font.fWideTextWidth(L"AB"), 0) << c.now;
        // Centring would otherwise raise three wide lines; a refused font has no line height, so
        // the offset stays 0.
        font.fSetAlign(KC_FONT::ALIGN_CENTRE);
        EXPECT_EQ(font.fAlignWideY(L"A\nB\nC"), 0) << c.now;
    }
}

TEST(KC_FONT_LOAD_TEST, TheBoldFontWithALineHeightOfOneAndAHalfBillionIsRefused)
{
    const std::string bytes = TEST_SUPPORT::fReadFile(
        std::string(VAVADID_TEST_SOURCE_DIR) + "/tests/fuzz/regressions/font/line_height_1500000000.fnt");
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(bytes.c_str()));
    KC_FONT font(document.child("font"), fTestPage(), 600);
    EXPECT_EQ(font.fGetGlyphCount(), 0);
    // The refusal names the attribute and the allowed range as they appear in the description.
    EXPECT_EQ(font.fGetRefusal(), "common lineHeight=\"1500000000\" is outside 0 to 1024");
    // Every alignment from ALIGN_CENTRE to ALIGN_RIGHT_CENTRE is tried, so no vertical offset is
    // derived from the huge line height.
    for (int align = KC_FONT::ALIGN_CENTRE; align <= KC_FONT::ALIGN_RIGHT_CENTRE; ++align)
    {
        font.fSetAlign(align);
        EXPECT_EQ(font.fAlignY("a\nb\nc"), 0);
        EXPECT_EQ(font.fAlignWideY(L"a\nb\nc"), 0);
    }
}

// Each line is drawn one line height below the one before: a line height below the tallest glyph's
// height would draw two lines over each other (with 0, "Welcome,\nAnn" reads "WelcAnn,").
TEST(KC_FONT_LOAD_TEST, ALineHeightThatCannotHoldItsTallestGlyphIsRefused)
{
    // Ids 66 and 67 tie at height 24, and the message names 66, the first. A missing line height
    // shows as empty quotes, and a glyph with no height is still held to a height of 1.
    struct CASE
    {
        const char* m_description;
        const char* m_refusal;
    } cases[] = {
        {R"(<font><common lineHeight="0"/><chars><char id="65" width="10" height="16"/>
            <char id="66" width="10" height="24"/><char id="67" width="10" height="24"/></chars></font>)",
         "common lineHeight=\"0\" is less than 24, the height of its tallest glyph (id 66)"},
        {R"(<font><chars><char id="65" width="10" height="16"/></chars></font>)",
         "common lineHeight=\"\" is less than 16, the height of its tallest glyph (id 65)"},
        {R"(<font><common lineHeight="0"/><chars><char id="65" width="10"/></chars></font>)",
         "common lineHeight=\"0\" is less than 1"},
        {R"(<font><common lineHeight="1"/><chars><char id="65" width="10" height="1"/></chars></font>)", ""},
    };
    for (const CASE& c : cases)
    {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(c.m_description));
        KC_FONT font(document.child("font"), fTestPage(), 600);
        // An empty expected refusal means the font loads; only refused fonts are checked for
        // having no glyphs.
        EXPECT_EQ(font.fGetRefusal(), c.m_refusal);
        if (*c.m_refusal != 0)
        {
            EXPECT_EQ(font.fGetGlyphCount(), 0) << c.m_refusal;
        }
    }

    // The game's bold font with a line height of 0, as an outside run gave it.
    std::string bytes = TEST_SUPPORT::fReadFile(std::string(VAVADID_TEST_SOURCE_DIR) +
                                                "/tests/fuzz/regressions/font/line_height_1500000000.fnt");
    const std::string was = "lineHeight=\"1500000000\"";
    ASSERT_NE(bytes.find(was), std::string::npos);
    // The swap is made in the file's text, so the rest of the real font stays as it is; the assert
    // before it makes sure the attribute is there.
    bytes.replace(bytes.find(was), was.size(), "lineHeight=\"0\"");
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(bytes.c_str()));
    KC_FONT font(document.child("font"), fTestPage(), 600);
    EXPECT_EQ(font.fGetGlyphCount(), 0);
    EXPECT_EQ(font.fGetLineHeight(), 0);
    // rfind at position 0 is a prefix test, because the tallest height and id that follow come
    // from the file.
    EXPECT_EQ(font.fGetRefusal().rfind("common lineHeight=\"0\" is less than ", 0), 0u) << font.fGetRefusal();
}

// A description none of whose glyphs has both a width and a height would draw nothing at all, as a
// refused one does, but say nothing: it is refused, and its teller hears why, once for each font
// built from it.
TEST(KC_FONT_LOAD_TEST, ADescriptionThatWouldDrawNothingIsRefusedAndItsTellerHearsWhy)
{
    // Static so the teller lambda can reach it without capturing anything.
    static std::vector<std::string> told;
    told.clear();
    // The setter hands back the previous teller, which is put back at the end so later tests keep
    // it.
    const KC_FONT::KC_REFUSAL_TELLER kept =
        KC_FONT::fSetRefusalTeller([](const pugi::xml_node& description, const std::string& text)
                                   { told.push_back(std::string(description.name()) + ": " + text); });
    // The first two cases have no glyph that is both wide and tall. The last loads, because one 1
    // x 1 glyph is enough even beside a blank without a size.
    const struct
    {
        const char* m_description;
        const char* m_refusal; // empty: loads
    } cases[] = {
        {R"(<font><info face="Flat"/><common lineHeight="20"/><chars><char id="65" width="10"/>
            <char id="66" width="12" height="0"/></chars></font>)",
         "every glyph has a width or a height of 0, so it would draw nothing"},
        {R"(<font><common lineHeight="20"/><chars><char id="65" height="16"/></chars></font>)",
         "every glyph has a width or a height of 0, so it would draw nothing"},
        {R"(<font><common lineHeight="20"/><chars count="0"/></font>)", "it describes no glyph"},
        {R"(<font><common lineHeight="20"/></font>)", "it describes no glyph"},
        {R"(<font><common lineHeight="20"/><chars><char id="32"/><char id="65" width="1" height="1"/>
            </chars></font>)",
         ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_description);
        told.clear();
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(c.m_description));
        KC_FONT font(document.child("font"), fTestPage(), 600);
        EXPECT_EQ(font.fGetRefusal(), c.m_refusal);
        if (*c.m_refusal == 0)
        {
            EXPECT_TRUE(told.empty());
            continue;
        }
        EXPECT_EQ(font.fGetGlyphCount(), 0);
        // Reloading refuses again and tells again, so each case hears the same text twice.
        EXPECT_EQ(font.fLoad(document.child("font"), fTestPage()), -1);
        // The message names the face from the info element, or says the font has none.
        const std::string face = document.child("font").child("info") ? "Flat" : "without a face name";
        const std::string text = "font: The font " + face + " is refused: " + c.m_refusal;
        EXPECT_EQ(told, (std::vector<std::string>{text, text}));
    }
    // No description at all is not the font's to tell: whoever could not give one has.
    told.clear();
    // A null node builds an empty font without telling anyone.
    KC_FONT none(pugi::xml_node(), fTestPage(), 600);
    EXPECT_EQ(none.fGetGlyphCount(), 0);
    EXPECT_TRUE(told.empty());
    KC_FONT::fSetRefusalTeller(kept);
}

TEST(KC_FONT_LOAD_TEST, TheDefaultConstructorReportsMisuse)
{
    TEST_SUPPORT::fClearMessageBoxes();
    // Default construction shows one message box; the font then measures 0 and formats nothing
    // into its buffer.
    KC_FONT font;
    ASSERT_EQ(TEST_SUPPORT::fMessageBoxes().size(), 1u);
    EXPECT_EQ(TEST_SUPPORT::fMessageBoxes()[0].m_text, "Bad way creation font");
    EXPECT_EQ(TEST_SUPPORT::fMessageBoxes()[0].m_caption, "framework/PRIMITIVES/KC_FONT");
    EXPECT_EQ(font.fTextWidth("A"), 0);
    font.fPrint(0, 0, "%d", 12);
    font.fDrawText(0, 0, "A");
    EXPECT_STREQ(font.fGetTextBuffer(), "");
}

TEST_F(KC_FONT_TEST, MeasuringTable)
{
    struct CASE
    {
        const char* m_text;
        int m_spacing;
        int m_width;
    };
    // Narrow widths measure the first line only, so "AB" over "CCCC" is 22, and a text starting
    // with a newline is 0. Spacing is added after every character, found or not: "AB" with 2 is 10
    // + 2 + 12 + 2 = 26, "AxB" adds 2 more for the x, and "A B" with 1 is 11 + 6 + 13 = 30.
    const std::vector<CASE> cases = {
        {"", 0, 0},     {"A", 0, 10},  {"AB", 0, 22},  {"AB\nCCCC", 0, 22}, {"\nAB", 0, 0},
        {"AxB", 0, 22}, {"AB", 2, 26}, {"AxB", 2, 28}, {"A B", 1, 30},      {"\xC3\xA9", 0, 0},
    };
    for (const CASE& c : cases)
    {
        m_font->fSetSpacing(c.m_spacing);
        EXPECT_EQ(m_font->fTextWidth(c.m_text), c.m_width) << '"' << c.m_text << "\" spacing " << c.m_spacing;
    }

    struct WIDE_CASE
    {
        const wchar_t* m_text;
        int m_spacing;
        float m_scale;
        int m_width;
    };
    // Each wide glyph adds its scaled width, cut to a whole number, plus spacing: "AB" at 1.5 with
    // 1 is 15 + 1 + 18 + 1 = 35, and the code U+1F000 adds its 16.
    const std::vector<WIDE_CASE> wideCases = {
        {L"AB", 0, 1.0f, 22},
        {L"AB\nC", 0, 1.0f, 22},
        {L"AxB", 2, 1.0f, 26}, // a missing glyph adds nothing
        {L"AB", 0, 2.0f, 44},
        {L"AB", 1, 1.5f, 35},
        {L"A\U0001F000", 0, 1.0f, 26},
        {L"ABC", 0, 0.5f, 15},  // 0.5 x 10 = 5, then 0.5 x 12 + 5 = 11, then 0.5 x 8 + 11 = 15
        {L"AAA", 0, 0.75f, 21}, // truncated after every glyph: 7, 14, 21 (not 22.5)
    };
    for (const WIDE_CASE& c : wideCases)
    {
        m_font->fSetSpacing(c.m_spacing);
        m_font->fSetScale(c.m_scale);
        EXPECT_EQ(m_font->fWideTextWidth(c.m_text), c.m_width)
            << "spacing " << c.m_spacing << " scale " << c.m_scale;
    }
    m_font->fSetScale(1.0f);
    m_font->fSetSpacing(0);

    // The estimate ignores glyphs: each character, a newline included, costs the default advance
    // of 20 plus spacing. So ten digits make 200, "ab", newline, "cd" make five characters and
    // 100, and ten digits with spacing 3 make 230.
    EXPECT_EQ(m_font->fEstimateWideWidth(L"0123456789"), 200);
    EXPECT_EQ(m_font->fEstimateWideWidth(L"ab\ncd"), 100);
    m_font->fSetSpacing(3);
    EXPECT_EQ(m_font->fEstimateWideWidth(L"0123456789"), 230);

    EXPECT_EQ(m_font->fCountLines(""), 1);
    // Lines are newlines plus one, so a trailing newline counts an empty third line; fLineLength
    // counts up to the first newline.
    EXPECT_EQ(m_font->fCountLines("a\nb\n"), 3);
    EXPECT_EQ(m_font->fCountWideLines(L"a\nb\n"), 3);
    EXPECT_EQ(m_font->fLineLength("abc\ndefg"), 3);
    EXPECT_EQ(m_font->fLineLength(""), 0);
}

TEST_F(KC_FONT_TEST, TheNarrowWidthIgnoresThePageScaleButTheWideAdvanceDoublesWithIt)
{
    m_font->fSetScale(2.0f);
    // Narrow measuring ignores the scale (22) while wide doubles it (44), and the wide walk
    // advances 20 after A against the narrow walk's 10.
    EXPECT_EQ(m_font->fTextWidth("AB"), 22);
    EXPECT_EQ(m_font->fWideTextWidth(L"AB"), 44);
    const std::vector<PLACED_GLYPH> wide = fPlaceWide(0, 0, L"AB");
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(wide[1].m_x - wide[0].m_x, 20);
    const std::vector<PLACED_GLYPH> narrow = fPlace(0, 0, "AB");
    EXPECT_EQ(narrow[1].m_x - narrow[0].m_x, 10);
}

TEST_F(KC_FONT_TEST, AlignmentTable)
{
    // First line "AB" 22 wide, two lines of height 30.
    struct CASE
    {
        int m_align;
        int m_x;
        int m_y_two_lines;
        int m_wide_y_two_lines;
        int m_y_one_line;
        int m_wide_y_one_line;
    };
    // x is -11 (half of 22) for types 0, 5 and 6, -22 for types 2, 4 and 8, and 0 otherwise. Types
    // 0, 7 and 8 lift two narrow lines by 60 / 4 = 15 and one by 30 / 4 = 7 after truncation,
    // while two wide lines rise by half, 30. Type 5 instead lowers the text by half its height, 30
    // or 15.
    const std::vector<CASE> cases = {
        {0, -11, -15, -30, -7, -7}, {1, 0, 0, 0, 0, 0},       {2, -22, 0, 0, 0, 0},
        {3, 0, 0, 0, 0, 0},         {4, -22, 0, 0, 0, 0},     {5, -11, 30, 30, 15, 15},
        {6, -11, 0, 0, 0, 0},       {7, 0, -15, -30, -7, -7}, {8, -22, -15, -30, -7, -7},
    };
    for (const CASE& c : cases)
    {
        m_font->fSetAlign(c.m_align);
        EXPECT_EQ(m_font->fAlignX("AB\nC"), c.m_x) << "type " << c.m_align;
        EXPECT_EQ(m_font->fAlignWideX(L"AB\nC"), c.m_x) << "type " << c.m_align;
        EXPECT_EQ(m_font->fAlignY("AB\nC"), c.m_y_two_lines) << "type " << c.m_align;
        EXPECT_EQ(m_font->fAlignWideY(L"AB\nC"), c.m_wide_y_two_lines) << "type " << c.m_align;
        EXPECT_EQ(m_font->fAlignY("AB"), c.m_y_one_line) << "type " << c.m_align;
        EXPECT_EQ(m_font->fAlignWideY(L"AB"), c.m_wide_y_one_line) << "type " << c.m_align;
    }
}

TEST_F(KC_FONT_TEST, TheVerticalDivisorIsASetting)
{
    m_font->fSetAlign(KC_FONT::ALIGN_CENTRE);
    m_font->fSetVerticalDivisor(2.0f);
    // With a divisor of 2, two narrow lines rise 60 / 2 = 30 and one line rises 15 in both paths,
    // so the wide single line uses the divisor too.
    EXPECT_EQ(m_font->fAlignY("AB\nC"), -30);
    EXPECT_EQ(m_font->fAlignY("AB"), -15);
    EXPECT_EQ(m_font->fAlignWideY(L"AB"), -15);
    EXPECT_EQ(m_font->fAlignWideY(L"AB\nC"), -30) << "several wide lines are always raised by half";
}

TEST_F(KC_FONT_TEST, LinesStartAgainAtXOneLineHeightLower)
{
    using V = std::vector<PLACED_GLYPH>;
    // Each new line restarts at x and drops one line height, 30.
    EXPECT_EQ(fPlace(100, 50, "AB\nC"), (V{{'A', 100, 50}, {'B', 110, 50}, {'C', 100, 80}}));
    EXPECT_EQ(fPlaceWide(100, 50, L"AB\nC"), (V{{'A', 100, 50}, {'B', 110, 50}, {'C', 100, 80}}));
}

TEST_F(KC_FONT_TEST, RightAlignedLinesEndAtX)
{
    using V = std::vector<PLACED_GLYPH>;
    m_font->fSetAlign(KC_FONT::ALIGN_TOP_RIGHT);
    // Each line ends at x: "AB" (22) starts at 78 and "C" (8) at 92. At scale 2 the wide widths
    // double to 44 and 16, giving 56 and 84, with A advancing 20.
    EXPECT_EQ(fPlace(100, 50, "AB\nC"), (V{{'A', 78, 50}, {'B', 88, 50}, {'C', 92, 80}}));
    EXPECT_EQ(fPlaceWide(100, 50, L"AB\nC"), (V{{'A', 78, 50}, {'B', 88, 50}, {'C', 92, 80}}));
    m_font->fSetScale(2.0f);
    EXPECT_EQ(fPlaceWide(100, 50, L"AB\nC"), (V{{'A', 56, 50}, {'B', 76, 50}, {'C', 84, 80}}));
}

TEST_F(KC_FONT_TEST, CentredTextIsRaisedByAQuarterNarrowAndByHalfWide)
{
    m_font->fSetAlign(KC_FONT::ALIGN_CENTRE);
    const std::vector<PLACED_GLYPH> narrow = fPlace(200, 100, "AB\nC");
    const std::vector<PLACED_GLYPH> wide = fPlaceWide(200, 100, L"AB\nC");
    // x is 200 - 22 / 2 = 189 for the first line and 200 - 8 / 2 = 196 for C; y is 100 - 60 / 4 =
    // 85 narrow and 100 - 60 / 2 = 70 wide.
    EXPECT_EQ(narrow[0], (PLACED_GLYPH{'A', 189, 85}));
    EXPECT_EQ(narrow[2], (PLACED_GLYPH{'C', 196, 115}));
    EXPECT_EQ(wide[0], (PLACED_GLYPH{'A', 189, 70}));
    EXPECT_EQ(wide[2], (PLACED_GLYPH{'C', 196, 100}));
}

TEST_F(KC_FONT_TEST, ACharacterWithoutGlyphMovesNarrowTextBySpacingOnlyAndWideTextNotAtAll)
{
    m_font->fSetSpacing(2);
    using V = std::vector<PLACED_GLYPH>;
    // With spacing 2, the missing x still costs the narrow walk 2, putting B at 10 + 2 + 2 = 14;
    // the wide walk puts B at 10 + 2 = 12.
    EXPECT_EQ(fPlace(0, 0, "AxB"), (V{{'A', 0, 0}, {'B', 14, 0}}));
    EXPECT_EQ(fPlaceWide(0, 0, L"AxB"), (V{{'A', 0, 0}, {'B', 12, 0}}));
    // Bytes above 127 are negative codes and never find a glyph.
    EXPECT_EQ(fPlace(0, 0,
                     "\xE9"
                     "A"),
              (V{{'A', 2, 0}}));
    // Wide codes beyond sixteen bits keep their glyphs.
    EXPECT_EQ(fPlaceWide(0, 0, L"\U0001F000A"), (V{{0x1F000, 0, 0}, {'A', 18, 0}}));
}

TEST_F(KC_FONT_TEST, FormattedTextIsBoundedByTheBuffer)
{
    // fPrint formats into the font's own narrow buffer, which fGetTextBuffer reads back
    // afterwards.
    m_font->fPrint(0, 0, "Score %d of %s", 12, "AB");
    EXPECT_STREQ(m_font->fGetTextBuffer(), "Score 12 of AB");
    m_font->fPrintWide(0, 0, L"%s: %03d%%", L"Level", 7);
    EXPECT_STREQ(m_font->fGetWideBuffer(), L"Level: 007%");

    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(kcTEST_FONT));
    // Built with a buffer size of 10, narrow text keeps 10 - 4 - 1 = 5 characters and wide text
    // keeps 10 - 1 = 9.
    KC_FONT small(document.child("font"), fTestPage(), 10);
    small.fPrint(0, 0, "%s", "ABCDEFGHIJKLMNOP");
    EXPECT_STREQ(small.fGetTextBuffer(), "ABCDE") << "at most n - 4 characters with the terminator";
    small.fPrintWide(0, 0, L"%s", L"ABCDEFGHIJKLMNOP");
    EXPECT_STREQ(small.fGetWideBuffer(), L"ABCDEFGHI") << "at most n characters with the terminator";
}

TEST_F(KC_FONT_TEST, AlignedWideTextKeepsTheFontAsItWas)
{
    KS_TRANSFORM3 parent;
    parent.fSetPosition(300.0f, 200.0f, 0.0f);
    m_font->fPrintWide(0, 0, L"kept");
    // The alignment and parent apply only to this call, and the format string is drawn as text
    // without touching the wide buffer.
    m_font->fPrintWideAligned(parent, KC_FONT::ALIGN_CENTRE, L"100%d %s");
    EXPECT_EQ(m_font->fGetAlign(), KC_FONT::ALIGN_TOP_LEFT);
    EXPECT_EQ(m_font->fGetPage()->fGetTransform()->m_parent, nullptr);
    EXPECT_STREQ(m_font->fGetWideBuffer(), L"kept") << "the text is drawn as it stands, not formatted";
}
