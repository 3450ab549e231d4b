/*
 * Checks how VAVADID_CONSTS::fRead fills its fields from a parsed constants document, an optional
 * effects document and a folder searched for cheating.txt. fReadConsts parses the texts, passes a
 * null effects document when none is given and uses a folder that does not exist, so
 * developer_mode stays off unless a test makes a temporary folder. Tables of attribute texts fix
 * how switches, hex colours, numbers and folder names parse and which defaults apply when the
 * document, root element or an attribute is missing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/data/vavadid_consts.h"
#include "support/recorded_errors.h"
#include "support/test_support.h"

namespace
{
pugi::xml_document fParse(const char* text)
{
    pugi::xml_document document;
    // A parse failure is reported here with its text, so a later field mismatch is not blamed on
    // fRead.
    EXPECT_TRUE(document.load_string(text)) << text;
    return document;
}

VAVADID_CONSTS fReadConsts(const char* consts_text, const char* fx_text = nullptr,
                           const std::string& folder = "/nonexistent-folder")
{
    pugi::xml_document consts = fParse(consts_text);
    pugi::xml_document fx;
    if (fx_text)
        fx = fParse(fx_text);
    VAVADID_CONSTS result;
    // The effects pointer is null, not an empty document, when no text is given.
    result.fRead(&consts, fx_text ? &fx : nullptr, folder);
    return result;
}
} // namespace

TEST(VAVADID_CONSTS, SwitchIsOnOnlyForExactTrue)
{
    struct CASE
    {
        const char* attribute;
        bool on;
    } cases[] = {{"SOUND=\"true\"", true},  {"SOUND=\"TRUE\"", false},
                 {"SOUND=\"True\"", false}, {"SOUND=\"1\"", false},
                 {"SOUND=\"yes\"", false},  {"SOUND=\"true \"", false},
                 {"SOUND=\"\"", false},     {"", false}};
    // Only the exact lowercase text true turns a switch on; other case, 1, yes, a trailing space,
    // an empty value and a missing attribute all leave it off.
    for (const CASE& c : cases)
    {
        std::string text = std::string("<vavadid_consts ") + c.attribute + "/>";
        VAVADID_CONSTS consts = fReadConsts(text.c_str());
        EXPECT_EQ(consts.SOUND, c.on) << text;
    }
    VAVADID_CONSTS both = fReadConsts("<vavadid_consts MUSIC='true' blend_multiply='true' SOUND='false'/>");
    EXPECT_TRUE(both.MUSIC);
    EXPECT_TRUE(both.blend_multiply);
    EXPECT_FALSE(both.SOUND);
}

TEST(VAVADID_CONSTS, HexColoursWithAndWithoutPrefix)
{
    struct CASE
    {
        const char* text;
        uint32_t value;
    } cases[] = {{"FF80C0A0", 0xFF80C0A0u},
                 {"0xFF80C0A0", 0xFF80C0A0u},
                 {"0XFF80C0A0", 0xFF80C0A0u},
                 {"ff80c0a0", 0xFF80C0A0u},
                 {"1FF80C0A0", 0xFFFFFFFFu},
                 {"123456789ABC", 0xFFFFFFFFu},
                 {"80zz", 0x80u},
                 {"zz", 0u},
                 {"", 0u},
                 {"0x", 0u},
                 // No colour is negative: read as a missing one, not wrapped to white.
                 {"-1", 0u},
                 {"-FF80C0A0", 0u},
                 {"-0xFF80C0A0", 0u}};
    // The same text goes to root attributes and colors attributes, so both must parse alike:
    // optional 0x or 0X, either digit case, stopping at the first non-hex character (80zz gives
    // 0x80), saturating at 0xFFFFFFFF on overflow, and 0 for no digits or a leading minus.
    for (const CASE& c : cases)
    {
        std::string text = std::string("<vavadid_consts money_color='") + c.text + "' golden_color='" +
                           c.text + "'><colors title='" + c.text + "' w_shadow='" + c.text +
                           "'/></vavadid_consts>";
        VAVADID_CONSTS consts = fReadConsts(text.c_str());
        EXPECT_EQ(consts.money_color.fGetValue(), c.value) << c.text;
        EXPECT_EQ(consts.golden_color.fGetValue(), c.value) << c.text;
        EXPECT_EQ(consts.title, c.value) << c.text;
        EXPECT_EQ(consts.w_shadow, c.value) << c.text;
    }
}

TEST(VAVADID_CONSTS, MissingColorsGiveWhiteAndShadowDefaults)
{
    // Without a colors element the colours take white and w_shadow 0x22000000 whether or not the
    // root is vavadid_consts, while money_color stays 0.
    for (const char* text : {"<vavadid_consts/>", "<other/>"})
    {
        VAVADID_CONSTS consts = fReadConsts(text);
        for (uint32_t color : {consts.title, consts.text, consts.player_name, consts.players_list,
                               consts.money, consts.buttons, consts.score, consts.help, consts.w_title})
            EXPECT_EQ(color, 0xFFFFFFFFu) << text;
        EXPECT_EQ(consts.w_shadow, 0x22000000u) << text;
        EXPECT_EQ(consts.money_color.fGetValue(), 0u);
    }
}

TEST(VAVADID_CONSTS, ColorsElementTakesEachAttributeAndMissingOnesGiveZero)
{
    VAVADID_CONSTS consts =
        fReadConsts("<vavadid_consts><colors title='1' text='2' player_name='3' players_list='4'"
                    " money='5' buttons='6' help='8' w_title='9' w_shadow='A'/></vavadid_consts>");
    EXPECT_EQ(consts.title, 1u);
    EXPECT_EQ(consts.text, 2u);
    EXPECT_EQ(consts.player_name, 3u);
    EXPECT_EQ(consts.players_list, 4u);
    EXPECT_EQ(consts.money, 5u);
    EXPECT_EQ(consts.buttons, 6u);
    // score is left out, so when a colors element exists a missing attribute gives 0, not the
    // white default.
    EXPECT_EQ(consts.score, 0u);
    EXPECT_EQ(consts.help, 8u);
    EXPECT_EQ(consts.w_title, 9u);
    EXPECT_EQ(consts.w_shadow, 10u);
}

TEST(VAVADID_CONSTS, NumbersStringsAndMissingAttributes)
{
    VAVADID_CONSTS consts =
        fReadConsts("<vavadid_consts window_header='Mahjong &#x2014; Vavadid' company_name='Studio' "
                    "documents_folder_name='Game'"
                    " lang='3.9' FPS_LIMIT='75' pack_level_highlight='0.25' ability_tip_lvl3='12.5e0'"
                    " trophies_store_header_text_space='-1.5' save_folder_game='g'/>");
    // pugixml decodes the character reference into the UTF-8 bytes of an em dash.
    EXPECT_EQ(consts.window_header, "Mahjong \xE2\x80\x94 Vavadid");
    EXPECT_EQ(consts.company_name, "Studio");
    EXPECT_EQ(consts.documents_folder_name, "Game");
    EXPECT_EQ(consts.save_folder_game, "g");
    EXPECT_EQ(consts.save_folder_studio, "");
    // lang='3.9' reads as 3, so integer fields drop the fraction; float fields accept exponents
    // and signs.
    EXPECT_EQ(consts.lang, 3);
    EXPECT_EQ(consts.FPS_LIMIT, 75);
    EXPECT_EQ(consts.UPS_LIMIT, 0); // absent: unpaced
    EXPECT_FLOAT_EQ(consts.pack_level_highlight, 0.25f);
    EXPECT_FLOAT_EQ(consts.ability_tip_lvl3, 12.5f);
    EXPECT_FLOAT_EQ(consts.trophies_store_header_text_space, -1.5f);
    EXPECT_FLOAT_EQ(consts.comics_fadein_speed, 0.0f);
    // slide_offset, absent here, gets -300 in a read document, unlike the zero of other missing
    // numbers.
    EXPECT_EQ(consts.slide_offset, -300);
    EXPECT_FALSE(consts.fps_overlay);
}

TEST(VAVADID_CONSTS, WithoutConstsDocumentEverythingStaysZero)
{
    std::string folder = TEST_SUPPORT::fMakeTempFolder("consts_no_document");
    std::ofstream(folder + "/cheating.txt") << "x";
    pugi::xml_document fx;
    fx.load_string("<effects><remove_chip_bezier_durration val='2'/></effects>");
    VAVADID_CONSTS consts;
    // With no constants document nothing is set, not even the white and shadow defaults; the
    // effects document is ignored and the cheating file does not turn developer mode on.
    consts.fRead(nullptr, &fx, folder);
    EXPECT_FALSE(consts.developer_mode);
    EXPECT_EQ(consts.title, 0u);
    EXPECT_EQ(consts.w_shadow, 0u);
    EXPECT_EQ(consts.slide_offset, 0);
    EXPECT_FLOAT_EQ(consts.remove_chip_bezier_durration, 0.0f);
}

TEST(VAVADID_CONSTS, DeveloperModeNeedsARegularCheatingFile)
{
    std::string none = TEST_SUPPORT::fMakeTempFolder("consts_no_cheat");
    EXPECT_FALSE(fReadConsts("<vavadid_consts/>", nullptr, none).developer_mode);

    std::string with_folder = TEST_SUPPORT::fMakeTempFolder("consts_cheat_folder");
    // A directory named cheating.txt does not count; only a regular file, even an empty one, does.
    std::filesystem::create_directory(with_folder + "/cheating.txt");
    EXPECT_FALSE(fReadConsts("<vavadid_consts/>", nullptr, with_folder).developer_mode);

    std::string with_file = TEST_SUPPORT::fMakeTempFolder("consts_cheat_file");
    std::ofstream(with_file + "/cheating.txt") << "";
    EXPECT_TRUE(fReadConsts("<vavadid_consts/>", nullptr, with_file).developer_mode);
    // Still tested when the document lacks vavadid_consts.
    EXPECT_TRUE(fReadConsts("<yes_no_wdgt/>", nullptr, with_file).developer_mode);
}

TEST(VAVADID_CONSTS, EffectTimingsComeFromFxParams)
{
    // Timings come from the val attribute of named effect elements and from two attributes of
    // tilestrail.
    VAVADID_CONSTS consts =
        fReadConsts("<vavadid_consts/>", "<effects><remove_chip_bezier_durration val='0.75'/>"
                                         "<tilestrail chip_trail_frequency='0.02' chip_trail_length='7.9'/>"
                                         "<remove_chip_level_complete val='0.05'/></effects>");
    EXPECT_FLOAT_EQ(consts.remove_chip_bezier_durration, 0.75f);
    EXPECT_FLOAT_EQ(consts.chip_trail_frequency, 0.02f);
    EXPECT_FLOAT_EQ(consts.chip_trail_length, 7.9f);
    EXPECT_FLOAT_EQ(consts.remove_chip_level_complete, 0.05f);

    VAVADID_CONSTS partial =
        fReadConsts("<vavadid_consts/>", "<effects><tilestrail chip_trail_length='3'/></effects>");
    // Elements or attributes missing from the effects document leave their timings at 0.
    EXPECT_FLOAT_EQ(partial.remove_chip_level_complete, 0.0f);
    EXPECT_FLOAT_EQ(partial.chip_trail_frequency, 0.0f);
    EXPECT_FLOAT_EQ(partial.chip_trail_length, 3.0f);

    VAVADID_CONSTS missing = fReadConsts("<vavadid_consts SOUND='true'/>");
    EXPECT_TRUE(missing.SOUND);
    EXPECT_FLOAT_EQ(missing.remove_chip_bezier_durration, 0.0f);
}

TEST(VAVADID_CONSTS, FolderNamesOfThePlayersFileMustBePlainOrStayEmpty)
{
    const struct
    {
        const char* m_company;
        const char* m_folder;
        bool m_taken;
    } cases[] = {
        {"Studio", "Mahjong Game", true}, {"../../../x", "Game", false},
        {"Studio", "..", false},          {".", "Game", false},
        {"Studio", "a/b", false},         {"Studio", "/etc", false},
        {"a\\b", "Game", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.m_company) + " | " + c.m_folder);
        pugi::xml_document document;
        pugi::xml_node root = document.append_child("vavadid_consts");
        root.append_attribute("company_name") = c.m_company;
        root.append_attribute("documents_folder_name") = c.m_folder;
        // Declared inside the loop so each row checks only the messages of its own fRead call.
        TEST_SUPPORT::RECORDED_ERRORS errors;
        VAVADID_CONSTS consts;
        consts.fRead(&document, nullptr, "/nonexistent-folder");

        // A refused name does not make the document count as unread.
        EXPECT_TRUE(consts.consts_read);
        if (c.m_taken)
        {
            EXPECT_EQ(consts.company_name, c.m_company);
            EXPECT_EQ(consts.documents_folder_name, c.m_folder);
            EXPECT_TRUE(errors.fMessages().empty());
            continue;
        }
        // The one bad name is refused and named; the other keeps its text.
        const bool bad_company = std::string(c.m_company) != "Studio";
        EXPECT_EQ(consts.company_name, bad_company ? "" : c.m_company);
        EXPECT_EQ(consts.documents_folder_name, bad_company ? c.m_folder : "");
        // The refused name is cleared to empty and reported in one message quoting both its
        // attribute and its text; the plain name beside it is kept.
        ASSERT_EQ(errors.fMessages().size(), 1u);
        const std::string& message = errors.fMessages()[0];
        EXPECT_NE(message.find(bad_company ? c.m_company : c.m_folder), std::string::npos) << message;
        EXPECT_NE(message.find(bad_company ? "company_name" : "documents_folder_name"), std::string::npos)
            << message;
    }
}

TEST(VAVADID_CONSTS, KnowsWhetherConstsXmlWasRead)
{
    VAVADID_CONSTS unread;
    // With no constants document consts_read stays false, as in a default-constructed object.
    unread.fRead(nullptr, nullptr, "/nonexistent-folder");
    EXPECT_FALSE(unread.consts_read);
    // A document without vavadid_consts was read all the same: its names are missing, not unread.
    EXPECT_TRUE(fReadConsts("<yes_no_wdgt/>").consts_read);
    EXPECT_FALSE(VAVADID_CONSTS().consts_read);
}
