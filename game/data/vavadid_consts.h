#pragma once
// The game's read-only constants: caption, players-file folders, sound and
// music switches, pacing limits, language column, font colours and effect
// durations. One object per process, read once from "consts.xml" and
// "fx_params.xml"; a regular file "cheating.txt" in the Resources folder at
// start switches the developer keys on. Only fps_overlay changes afterwards.
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "engine/core/kc_color.h"

class VAVADID_CONSTS
{
  public:
    std::string window_header;
    std::string company_name;
    std::string documents_folder_name;
    bool blend_multiply = false;
    bool fps_overlay = false;
    bool developer_mode = false;
    int32_t lang = 0;
    float pack_level_highlight = 0.0f;
    float remove_chip_level_complete = 0.0f;
    float ability_tip_lvl1 = 0.0f;
    float ability_tip_lvl2 = 0.0f;
    float ability_tip_lvl3 = 0.0f;
    float ability_tip_lvl4 = 0.0f;
    float comics_fadein_speed = 0.0f;
    float remove_chip_bezier_durration = 0.0f;
    float chip_trail_frequency = 0.0f;
    float chip_trail_length = 0.0f;
    float ability_show_tip_flickering = 0.0f;
    float tutorial_flickering = 0.0f;
    float storebtn_flickering = 0.0f;
    float pause_fade_in_out = 0.0f;
    float multiplier_sound_delay = 0.0f;
    int32_t FPS_LIMIT = 0;
    int32_t UPS_LIMIT = 0;
    bool SOUND = false;
    bool MUSIC = false;
    KEL::KC_COLOR money_color;
    KEL::KC_COLOR golden_color;
    float trophies_store_header_text_space = 0.0f;
    int32_t slide_offset = 0;
    std::string save_folder_studio;
    std::string save_folder_game;
    uint32_t title = 0;
    uint32_t text = 0;
    uint32_t player_name = 0;
    uint32_t players_list = 0;
    uint32_t money = 0;
    uint32_t buttons = 0;
    uint32_t score = 0;
    uint32_t help = 0;
    uint32_t w_title = 0;
    uint32_t w_shadow = 0;
    // "consts.xml" was read (whole); false when it was missing or could not be
    // read, and every constant then kept its zero value.
    bool consts_read = false;

    // The repository that holds "consts.xml" and its password.
    static constexpr const char* CONFIG_REPOSITORY = "XML/config";
    static constexpr const char* CONFIG_PASSWORD = "k3-wQZ571-902tanfe86pol2";
    static constexpr const char* DEVELOPER_FILE = "cheating.txt";
    static constexpr int32_t SLIDE_OFFSET = -300;

    // The one object, built on the first call from the engine's resources.
    static VAVADID_CONSTS* fGetConsts();

    // Every member zero; fRead fills them.
    VAVADID_CONSTS() = default;

    // Fills the constants from the parsed "consts.xml" (null: everything
    // stays zero and nothing else is consulted) and "fx_params.xml" (may be
    // null). The developer file is looked for in working_folder.
    void fRead(const pugi::xml_document* consts, const pugi::xml_document* fx_params,
               const std::string& working_folder);

    // Builds a table from the resources now, apart from the one object (the
    // accessor's first call does this once).
    static VAVADID_CONSTS fLoadFromResources();

  private:
    // A folder name of the players file's path: the attribute's text when it
    // is empty or one plain folder level, else empty (reported).
    static std::string fFolderName(const pugi::xml_attribute& attribute);
    void fReadColors(const pugi::xml_node& root);
    void fReadEffects(const pugi::xml_document* fx_params);
    static bool fIsDeveloperFilePresent(const std::string& working_folder);
};
