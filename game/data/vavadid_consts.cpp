/*
 * Builds the one constants object and fills it from XML. fGetConsts constructs it once through
 * fLoadFromResources, which registers the config repository, loads "consts.xml" and, only when
 * that succeeded, "fx_params.xml", then hands both with the working folder to fRead. fRead takes
 * each attribute of the vavadid_consts element through XML_VALUES, checks the two folder names
 * with fFolderName, reads the font colours and the effect timings, and looks for the developer
 * file.
 */
#include "game/data/vavadid_consts.h"

#include <filesystem>
#include <system_error>

#include "engine/resources/kc_file_system.h"
#include "engine/service/kc_game.h"
#include "game/data/effect_params.h"
#include "game/data/game_xml.h"
#include "game/data/xml_values.h"

namespace
{
// Used only when the colors element is absent: w_shadow takes the shadow value and the other nine
// colour fields take the font value.
constexpr uint32_t DEFAULT_FONT_COLOR = 0xFFFFFFFFu;
constexpr uint32_t DEFAULT_SHADOW_COLOR = 0x22000000u;
} // namespace

VAVADID_CONSTS* VAVADID_CONSTS::fGetConsts()
{
    // A function-local static is built on the first call only, so later calls return the same
    // object and any change to fps_overlay persists.
    static VAVADID_CONSTS consts = fLoadFromResources();
    return &consts;
}

VAVADID_CONSTS VAVADID_CONSTS::fLoadFromResources()
{
    KEL::KC_GAME* game = KEL::KC_GAME::fGetGame();
    // The repository has to be registered before GAME_XML loads "consts.xml" from it.
    game->fAddRepository(CONFIG_REPOSITORY, CONFIG_PASSWORD);
    VAVADID_CONSTS consts;
    // A file that did not parse counts as absent: no constant takes a value
    // from half a file. Without the constants the effect timings and the
    // developer file are not consulted.
    const pugi::xml_document* document = GAME_XML::fLoadWhole("consts.xml");
    const pugi::xml_document* effects = document ? GAME_XML::fLoadWhole("fx_params.xml") : nullptr;
    // With the error code current_path does not throw; on failure the folder string is empty and
    // the developer file is looked for as "/cheating.txt".
    std::error_code error;
    // At this time the working folder is the Resources folder.
    consts.fRead(document, effects, std::filesystem::current_path(error).string());
    return consts;
}

void VAVADID_CONSTS::fRead(const pugi::xml_document* consts, const pugi::xml_document* fx_params,
                           const std::string& working_folder)
{
    // Returning here leaves every member at its default, slide_offset included, since it is
    // assigned only further down.
    consts_read = consts != nullptr;
    if (!consts)
        return;
    // A document without vavadid_consts reads as if every attribute were missing.
    const pugi::xml_node root = consts->child("vavadid_consts");
    // A missing vavadid_consts element gives a null root, whose attributes read as empty text and
    // so as 0, false or "".
    auto attribute = [&root](const char* name) { return root.attribute(name); };

    fReadColors(root);
    // Taken from the class constant, not from the file.
    slide_offset = SLIDE_OFFSET;
    company_name = fFolderName(attribute("company_name"));
    documents_folder_name = fFolderName(attribute("documents_folder_name"));
    // Checked once, at load; a developer file added later has no effect.
    developer_mode = fIsDeveloperFilePresent(working_folder);

    window_header = XML_VALUES::fText(attribute("window_header"));
    blend_multiply = XML_VALUES::fSwitch(attribute("blend_multiply"));
    // Starts off whatever the file says.
    fps_overlay = false;
    MUSIC = XML_VALUES::fSwitch(attribute("MUSIC"));
    SOUND = XML_VALUES::fSwitch(attribute("SOUND"));

    lang = XML_VALUES::fInt(attribute("lang"));
    trophies_store_header_text_space = XML_VALUES::fFloat(attribute("trophies_store_header_text_space"));
    save_folder_studio = XML_VALUES::fText(attribute("save_folder_studio"));
    save_folder_game = XML_VALUES::fText(attribute("save_folder_game"));
    ability_tip_lvl1 = XML_VALUES::fFloat(attribute("ability_tip_lvl1"));
    ability_tip_lvl2 = XML_VALUES::fFloat(attribute("ability_tip_lvl2"));
    ability_tip_lvl3 = XML_VALUES::fFloat(attribute("ability_tip_lvl3"));
    ability_tip_lvl4 = XML_VALUES::fFloat(attribute("ability_tip_lvl4"));
    multiplier_sound_delay = XML_VALUES::fFloat(attribute("multiplier_sound_delay"));
    FPS_LIMIT = XML_VALUES::fInt(attribute("FPS_LIMIT"));
    UPS_LIMIT = XML_VALUES::fInt(attribute("UPS_LIMIT"));
    pack_level_highlight = XML_VALUES::fFloat(attribute("pack_level_highlight"));
    money_color.fSetValue(XML_VALUES::fHexColor(attribute("money_color")));
    golden_color.fSetValue(XML_VALUES::fHexColor(attribute("golden_color")));
    tutorial_flickering = XML_VALUES::fFloat(attribute("tutorial_flickering"));
    storebtn_flickering = XML_VALUES::fFloat(attribute("storebtn_flickering"));
    comics_fadein_speed = XML_VALUES::fFloat(attribute("comics_fadein_speed"));
    pause_fade_in_out = XML_VALUES::fFloat(attribute("pause_fade_in_out"));
    ability_show_tip_flickering = XML_VALUES::fFloat(attribute("ability_show_tip_flickering"));

    fReadEffects(fx_params);
}

std::string VAVADID_CONSTS::fFolderName(const pugi::xml_attribute& attribute)
{
    std::string name = XML_VALUES::fText(attribute);
    // An empty name means the attribute is missing and is returned without a report.
    if (name.empty() || KEL::KC_FILE_SYSTEM::fIsPlainFolderName(name))
        return name;
    // "../.." or "a/b" would put the players file outside its folder; the name
    // stays empty, as if it were missing, and the players file has no path.
    KEL::fRaiseError("consts.xml: " + std::string(attribute.name()) + " \"" + name +
                     "\" is no plain folder name and is not used");
    return std::string();
}

void VAVADID_CONSTS::fReadColors(const pugi::xml_node& root)
{
    const pugi::xml_node colors = root.child("colors");
    if (!colors)
    {
        title = text = player_name = players_list = money = buttons = score = help = w_title =
            DEFAULT_FONT_COLOR;
        w_shadow = DEFAULT_SHADOW_COLOR;
        return;
    }
    // With a colors element present, each missing colour attribute reads as 0, not as the default.
    auto color = [&colors](const char* name) { return XML_VALUES::fHexColor(colors.attribute(name)); };
    buttons = color("buttons");
    help = color("help");
    money = color("money");
    players_list = color("players_list");
    player_name = color("player_name");
    score = color("score");
    text = color("text");
    title = color("title");
    w_title = color("w_title");
    w_shadow = color("w_shadow");
}

void VAVADID_CONSTS::fReadEffects(const pugi::xml_document* fx_params)
{
    const EFFECT_PARAMS effects(fx_params);
    remove_chip_bezier_durration = effects.fFloat("remove_chip_bezier_durration");
    chip_trail_frequency = effects.fFloat("tilestrail", "chip_trail_frequency");
    chip_trail_length = effects.fFloat("tilestrail", "chip_trail_length");
    // Set first so that an absent remove_chip_level_complete effect leaves 0; its duration is read
    // only once fHasEffect confirms the effect.
    remove_chip_level_complete = 0.0f;
    if (effects.fHasEffect("remove_chip_level_complete"))
        remove_chip_level_complete = effects.fFloat("remove_chip_level_complete");
}

bool VAVADID_CONSTS::fIsDeveloperFilePresent(const std::string& working_folder)
{
    // Only a regular file counts; a folder of that name leaves the keys off.
    std::error_code error;
    // The error_code overload does not throw; any filesystem error reads as no file.
    return std::filesystem::is_regular_file(working_folder + "/" + DEVELOPER_FILE, error);
}
