/*
 * Checks EFFECT_PARAMS, which reads numbers from named child elements of a top-level <effects>
 * element in a pugixml document, and the XML_VALUES converters for whole, unsigned and colour
 * values. The number comes from val unless another attribute is named. It can be read as a float,
 * as an int by two different truncation rules, or as a colour. A missing document, <effects> root,
 * element or attribute reads as 0, and of duplicate elements the first counts.
 */
#include <gtest/gtest.h>

#include "game/data/effect_params.h"
#include "game/data/xml_values.h"

namespace
{
pugi::xml_document fParse(const char* text)
{
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(text)) << text;
    return document;
}
} // namespace

TEST(EFFECT_PARAMS, ConversionRules)
{
    struct CASE
    {
        const char* text;
        float as_float;
        int32_t as_int;
        int32_t as_truncated;
    } cases[] = {
        {"2.5", 2.5f, 2, 2},
        {"2.9999", 2.9999f, 2, 2},
        {"-2.7", -2.7f, -2, -2},
        {"1e2", 100.0f, 1, 100},
        {"  7", 7.0f, 7, 7},
        {"12abc", 12.0f, 12, 12},
        {"abc", 0.0f, 0, 0},
        {"", 0.0f, 0, 0},
        {"0x1A", 26.0f, 0, 26},
        {"-0.5", -0.5f, 0, 0},
        {"3000000000", 3e9f, 2147483647, 2147483647},
    };
    for (const CASE& c : cases)
    {
        // Each case sits in the val attribute of an element named e.
        std::string text = std::string("<effects><e val='") + c.text + "'/></effects>";
        pugi::xml_document document = fParse(text.c_str());
        EFFECT_PARAMS effects(&document);
        // fInt reads only the leading integer digits, so "1e2" gives 1 and "0x1A" stops at the x.
        // fTruncatedInt takes the float value and cuts it toward zero, giving 100 and 26. Both
        // clamp at the int maximum, as 3000000000 shows.
        EXPECT_FLOAT_EQ(effects.fFloat("e"), c.as_float) << c.text;
        EXPECT_EQ(effects.fInt("e"), c.as_int) << c.text;
        EXPECT_EQ(effects.fTruncatedInt("e"), c.as_truncated) << c.text;
    }
}

TEST(EFFECT_PARAMS, HexColourAndNamedAttributes)
{
    pugi::xml_document document =
        fParse("<effects><increment_money_and_xp color='0xFF00FF00' increment='4.8'"
               " effect_delay='1.5'/><strtpnl_bezier_mid_point val_x='10' val_y='-20.5'/>"
               "</effects>");
    EFFECT_PARAMS effects(&document);
    // Named attributes take the place of val; the colour keeps all 32 bits, and 4.8 truncates to
    // 4.
    EXPECT_EQ(effects.fColor("increment_money_and_xp", "color"), 0xFF00FF00u);
    EXPECT_EQ(effects.fTruncatedInt("increment_money_and_xp", "increment"), 4);
    EXPECT_FLOAT_EQ(effects.fFloat("increment_money_and_xp", "effect_delay"), 1.5f);
    EXPECT_FLOAT_EQ(effects.fFloat("strtpnl_bezier_mid_point", "val_x"), 10.0f);
    EXPECT_FLOAT_EQ(effects.fFloat("strtpnl_bezier_mid_point", "val_y"), -20.5f);
}

TEST(EFFECT_PARAMS, MissingPiecesReadAsZero)
{
    pugi::xml_document nested = fParse("<root><effects><e val='5'/></effects></root>");
    pugi::xml_document first_counts = fParse("<effects><e val='5'/><e val='9'/></effects>");
    // Only a top-level <effects> is found, so the nested one reads as absent and gives 0.
    EFFECT_PARAMS not_top_level(&nested);
    EFFECT_PARAMS no_document(nullptr);
    EFFECT_PARAMS duplicates(&first_counts);
    EXPECT_FALSE(not_top_level.fHasEffects());
    EXPECT_FLOAT_EQ(not_top_level.fFloat("e"), 0.0f);
    EXPECT_EQ(no_document.fInt("e"), 0);
    EXPECT_EQ(no_document.fColor("e", "color"), 0u);
    // Of the two e elements the first counts (5); a missing attribute on an element that exists
    // gives 0.
    EXPECT_EQ(duplicates.fInt("e"), 5);
    EXPECT_EQ(duplicates.fInt("e", "other"), 0);
    EXPECT_EQ(duplicates.fInt("missing"), 0);
}

TEST(XML_VALUES, WholeNumbersAndUnsignedSurviveBeyondFloatPrecision)
{
    pugi::xml_document document =
        fParse("<p a='16777217' b='2147483647' c='-2147483648' d='1.5e7' e='99999999999'"
               " f='4294967295' g='4294967296' h='-1'/>");
    pugi::xml_node p = document.child("p");
    // 16777217 has no exact float form, so getting it back intact shows whole numbers are not read
    // through float.
    EXPECT_EQ(XML_VALUES::fWholeNumber(p.attribute("a")), 16777217);
    EXPECT_EQ(XML_VALUES::fWholeNumber(p.attribute("b")), 2147483647);
    EXPECT_EQ(XML_VALUES::fWholeNumber(p.attribute("c")), -2147483647 - 1);
    // Exponent form is accepted: 1.5e7 is 15000000.
    EXPECT_EQ(XML_VALUES::fWholeNumber(p.attribute("d")), 15000000);
    // Values above the int maximum clamp to it.
    EXPECT_EQ(XML_VALUES::fWholeNumber(p.attribute("e")), 2147483647);
    EXPECT_EQ(XML_VALUES::fWholeNumber(p.attribute("missing")), 0);
    EXPECT_EQ(XML_VALUES::fUnsigned(p.attribute("f")), 4294967295u);
    // Values above the unsigned maximum clamp to it as well.
    EXPECT_EQ(XML_VALUES::fUnsigned(p.attribute("g")), 4294967295u);
    EXPECT_EQ(XML_VALUES::fUnsigned(p.attribute("h")), 0u) << "no unsigned value is negative";
}

// A negative number where no negative value can stand reads as the field's
// default, what a missing attribute gives, and never wraps to 32 bits.
TEST(XML_VALUES, ANegativeUnsignedOrColourReadsAsAMissingOne)
{
    struct CASE
    {
        const char* m_text;
        uint32_t m_unsigned;
        uint32_t m_colour;
    } cases[] = {
        {"-7", 0u, 0u},   {"-1", 0u, 0u},    {"-4294967289", 0u, 0u}, {"-99999999999999", 0u, 0u},
        {"  -7", 0u, 0u}, {"-0x10", 0u, 0u}, {"-FF80C0A0", 0u, 0u},   {"--7", 0u, 0u},
        {"+-7", 0u, 0u},  {"-", 0u, 0u},     {"+7", 7u, 7u},          {"10", 10u, 16u},
    };
    // Each text goes through fUnsigned, through fHexColor on the attribute and through fHexColor
    // on the raw string. Every negative form gives 0: a sign after blanks, a doubled or mixed
    // sign, and a bare minus. +7 is 7, and "10" is 10 unsigned but 16 as a hex colour.
    for (const CASE& c : cases)
    {
        pugi::xml_document document = fParse((std::string("<p v='") + c.m_text + "'/>").c_str());
        const pugi::xml_attribute value = document.child("p").attribute("v");
        EXPECT_EQ(XML_VALUES::fUnsigned(value), c.m_unsigned) << c.m_text;
        EXPECT_EQ(XML_VALUES::fHexColor(value), c.m_colour) << c.m_text;
        EXPECT_EQ(XML_VALUES::fHexColor(c.m_text), c.m_colour) << c.m_text;
    }
    // An effect's colour, read through the same rule.
    pugi::xml_document effects = fParse("<effects><chip_trail color='-FF00FF00'/></effects>");
    EXPECT_EQ(EFFECT_PARAMS(&effects).fColor("chip_trail", "color"), 0u);
}
