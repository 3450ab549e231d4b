// The manager's construction, its repositories and texts, and the staged
// loading that builds everything behind the splash, one step per update tick.
#include "game/screens/vavadid_game_manager.h"

#include <cstdlib>

#include <pugixml.hpp>

#include "engine/platform/kc_platform.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "engine/render/kc_sprite_toggle.h"
#include "engine/resources/kc_file_system.h"
#include "engine/resources/kc_string_table.h"
#include "engine/scene/kc_bot_blob.h"
#include "engine/service/kc_game.h"
#include "game/board/vavadid_chip.h"
#include "game/data/effect_params.h"
#include "game/data/game_globals.h"
#include "game/data/game_xml.h"
#include "game/data/player_profile.h"
#include "game/data/players_file.h"
#include "game/data/vavadid_consts.h"
#include "game/screens/field_board.h"
#include "game/screens/game_slider.h"
#include "game/screens/select_player_msg_box.h"

// Read by PLACEHOLDER_BOARD::fDraw, which draws nothing while this is null.
VAVADID_GAME_MANAGER* g_game_manager = nullptr;

namespace
{
struct REPOSITORY
{
    const char* name;
    const char* password;
};

// Each entry is handed to kcGAME->fAddRepository in this order by fRegisterRepositories, which the
// constructor runs before fLoadStrings asks kcGAME for the strings file.
constexpr REPOSITORY kcREPOSITORIES[] = {
    {"XML/config", "k3-wQZ571-902tanfe86pol2"},
    {"XML/levels", "tanUEP47Hs518pxK27b-83Lqmf40726r"},
    {"data/tiles", "QWe3816&kdsRT#%)pxz274MKL593gqqTRA_-"},
    {"data/trophies", "rooa%%725tbx61947kPLqbvcyXGU+--3+8_-hzz512vk86431927613MRTTLpzqa"},
    {"data/fonts", "hjkhjkmTTWPQZAX591603#@!(*)pplexmvbroZXCVBNM&)#!$"},
    {"data/btns", "qwlrtpzxv$%)(hkkqa318kk7mPLEOrt482XXq605"},
    {"data/surfaces", "pzpwwwrmT%%8617kkTkuuyQWERTTYUIOP((#)*GHHJKKL&)))%ZXCVB(@!$x"},
    {"data/particles", "947"},
};

constexpr const char* kcSTRINGS_FILE = "strings.xml";
constexpr const char* kcDEFAULT_PLAYERS = "default_player.xml";
// Passed as the third constructor argument of every font that fLoadFont makes.
constexpr int kcFONT_BUFFER = 600;

// The string table's column of the constants' language; 0 selects column 2.
int32_t fValueColumn(int32_t lang)
{
    return lang == 0 ? 2 : lang;
}
} // namespace

VAVADID_GAME_MANAGER::VAVADID_GAME_MANAGER()
{
    // Order matters: members are cleared first, and the repositories are registered before
    // fLoadStrings loads its document through kcGAME.
    fResetMembers();
    fRegisterRepositories();
    fLoadStrings();
    // fResetMembers leaves the HUD hidden and the options closed; the constructor then turns the
    // HUD back on.
    m_options_open = false;
    m_hud_visible = true;
    m_players_file = PLAYERS_FILE::fUserPath(*VAVADID_CONSTS::fGetConsts());
    // Each call of the factory gives a new FIELD_BOARD that the caller owns.
    m_board_factory = [] { return std::make_unique<FIELD_BOARD>(); };
}

// The game's manager lives as long as the process; a test's manager frees what it holds.
VAVADID_GAME_MANAGER::~VAVADID_GAME_MANAGER() = default;

void VAVADID_GAME_MANAGER::fResetMembers()
{
    // Releases every owned sprite, font, the profile and each level button, so a later fLoadStep
    // sees empty members and builds them anew.
    for (std::unique_ptr<KEL::KC_SPRITE>* sprite :
         {&m_cursor, &m_menu_background, &m_room_background, &m_dark_mask, &m_room_mask, &m_border,
          &m_border_stripe, &m_hint_frame, &m_black_mask})
        sprite->reset();
    for (std::unique_ptr<KEL::KC_FONT>* font : {&m_font_regular, &m_font_bold, &m_font_stroke})
        font->reset();
    m_profile.reset();
    for (auto& button : m_level_buttons)
        button.reset();
    // The page button is only set to null here, not released like the owned members above.
    m_page_button = nullptr;
    m_hud_visible = m_options_open = m_help_open = m_tileset_changed = m_counting_up = false;
    m_shown_money = m_shown_xp = 0;
}

void VAVADID_GAME_MANAGER::fRegisterRepositories()
{
    // A repository already registered with the same entries keeps its first registration.
    for (const REPOSITORY& repository : kcREPOSITORIES)
        kcGAME->fAddRepository(repository.name, repository.password);
}

void VAVADID_GAME_MANAGER::fLoadStrings()
{
    const pugi::xml_document* document = kcGAME->fLoadXmlDoc(kcSTRINGS_FILE);
    m_string_table = std::make_unique<KEL::KC_STRING_TABLE>();
    // Without the document the table stays empty, so every text reads "not found".
    if (document)
        m_string_table->fLoad(document, 1, fValueColumn(VAVADID_CONSTS::fGetConsts()->lang));
    // The global points into m_string_table, so it is valid only while this manager holds the
    // table.
    g_string_table = m_string_table.get();
    // Runs even when no document was found, so every text in m_strings is then the not-found text.
    m_strings.fRead(m_string_table.get());
}

std::string VAVADID_GAME_MANAGER::fLevelFileName(int32_t pack, int32_t level)
{
    // No padding: pack 2, level 15 gives "pk2lv15.xml".
    return "pk" + std::to_string(pack) + "lv" + std::to_string(level) + ".xml";
}

int VAVADID_GAME_MANAGER::fWidth() const
{
    return kcGAME->fGetResolution().x;
}
int VAVADID_GAME_MANAGER::fHeight() const
{
    return kcGAME->fGetResolution().y;
}

std::unique_ptr<KEL::KC_SPRITE> VAVADID_GAME_MANAGER::fMakeSprite(const char* image) const
{
    return std::make_unique<KEL::KC_SPRITE>(kcGAME->fLoadImage(image), nullptr);
}

std::unique_ptr<KEL::KC_SPRITE> VAVADID_GAME_MANAGER::fMakeCentredSprite(const char* image) const
{
    std::unique_ptr<KEL::KC_SPRITE> sprite = fMakeSprite(image);
    // Integer halves: a resolution of 1023 x 767 places the sprite at 511, 383.
    sprite->fSetXY(static_cast<float>(fWidth() / 2), static_cast<float>(fHeight() / 2));
    return sprite;
}

void VAVADID_GAME_MANAGER::fPrintCentred(KEL::KC_FONT* font, int y, const std::wstring& text) const
{
    // A null font draws nothing, so screens may call this before fLoadFonts has run.
    if (!font)
        return;
    font->fSetAlign(0);
    font->fPrintWide(fWidth() / 2, y, L"%ls", text.c_str()); // texts are data, never formats
}

void VAVADID_GAME_MANAGER::fLoadStep(int32_t& progress)
{
    // Each call runs one stage and moves progress on, so the caller repeats the call until
    // progress reaches 100. Stages 0 and 50 only advance. Stage 30 falls through into 40 in the
    // same call, so 30 goes to 50. Any other value leaves progress as it is.
    switch (progress)
    {
    case 0:
        progress = 10;
        return;
    case 10:
        // The players come first: stage 90 applies the profile's volumes, and fLoadFadeParams sets
        // the fade time that stage 90's slide uses.
        fLoadPlayers();
        fLoadFadeParams();
        m_border = fMakeSprite("pazz.png");
        m_border_stripe = fMakeSprite("golden_stripe.png");
        m_cursor = fMakeSprite("Cursor.png");
        m_cursor->fSetHotSpot(KEL::KC_SPRITE::kTopLeft, 0.0f, 0.0f);
        m_options_open = false;
        m_hud_visible = true;
        m_menu_background = fMakeCentredSprite("screen_back.jpg");
        // The fonts are loaded before the main menu is built.
        fLoadFonts();
        fBuildMainMenu();
        progress = 20;
        return;
    case 20:
        fBuildTitleScreen();
        fLoadTitleParticles();
        progress = 30;
        return;
    case 30:
        fBuildChangePlayerScreen();
        progress = 40;
        [[fallthrough]];
    case 40:
        fBuildHelpPanel();
        m_arrow_right_image = kcGAME->fLoadImage("RightPoint_smoll.png");
        m_arrow_left_image = kcGAME->fLoadImage("LeftPoint_smoll.png");
        m_trophy_shelf_rise2 = 310;
        m_trophy_shelf_rise3 = 510;
        m_general_box = std::make_unique<STORE_MESSAGE_BOX>();
        m_trophy_box = std::make_unique<STORE_MESSAGE_BOX>();
        progress = 50;
        return;
    case 50:
        progress = 60;
        return;
    case 60:
        fBuildTrophiesScreen();
        progress = 70;
        return;
    case 70:
        fBuildPacksScreens();
        progress = 80;
        return;
    case 80:
        fBuildOptionsPanel();
        progress = 90;
        return;
    case 90:
        // Needs the profile made in stage 10; without one it only clears the two bar flags.
        fApplySettings();
        if (m_title_panel)
        {
            float y = m_title_panel->fGetPosition().y;
            // The title panel slides from its current y down by SLIDE_OFFSET over the fade time
            // read in stage 10.
            m_menu_slide.fStart(y, y + static_cast<float>(VAVADID_CONSTS::SLIDE_OFFSET), g_fade_in_out_time);
        }
        if (m_black_mask)
            m_black_mask->fSetColor(KEL::KC_COLOR(0x00FFFFFFu));
        m_state = SCREEN_TITLE;
        // Reads the timings again and loads the menu effects, but only when the effects file has
        // effects; otherwise the stage-10 timings stay.
        fLoadFxParams();
        m_counting_up = false;
        m_shown_money = 0;
        m_shown_xp = 0;
        progress = 100;
        return;
    default:
        return; // 100 and above, or between the steps: nothing
    }
}

std::unique_ptr<KEL::KC_FONT> VAVADID_GAME_MANAGER::fLoadFont(const char* description_key,
                                                              const char* image_key, float divisor,
                                                              int spacing, const char* spacing_key) const
{
    // The keys name entries of the string table, and their values are the file names that kcGAME
    // loads.
    const pugi::xml_document* description = kcGAME->fLoadXmlDoc(m_string_table->fGetValue(description_key));
    KEL::KC_TEXTURE* page = kcGAME->fLoadImage(m_string_table->fGetValue(image_key));
    // A missing description still gives a usable font: one without glyphs, which draws nothing.
    auto font = std::make_unique<KEL::KC_FONT>(description ? description->child("font") : pugi::xml_node(),
                                               page, kcFONT_BUFFER);
    font->fSetVerticalDivisor(divisor);
    // The given spacing is the default. A string-table value overrides it: "-6" under the key
    // gives -6, and a value atoi cannot read gives 0.
    font->fSetSpacing(spacing);
    std::string answer = m_string_table->fGetValue(spacing_key);
    if (answer != LOCALISED_TEXTS::NOT_FOUND)
        font->fSetSpacing(std::atoi(answer.c_str()));
    font->fSetAlign(0);
    return font;
}

// Only missing fonts are loaded, so a second call keeps the fonts already made. Bold and stroke
// share one description and differ only in their page image.
void VAVADID_GAME_MANAGER::fLoadFonts()
{
    if (!m_font_regular)
        m_font_regular =
            fLoadFont("regular_font_fnt", "regular_font_png", 3.0f, -8, "font_normal_letterspace");
    if (!m_font_bold)
        m_font_bold = fLoadFont("bold_font_fnt", "bold_font_png", 2.0f, -3, "font_bold_letterspace");
    if (!m_font_stroke)
        m_font_stroke =
            fLoadFont("bold_font_fnt", "bold_font_stroke_png", 2.0f, -3, "font_bold_stroke_letterspace");
}

void VAVADID_GAME_MANAGER::fLoadPlayers()
{
    pugi::xml_document existing;
    // A damaged file is moved aside (and reported) by the load, so the default copy never replaces it.
    PLAYERS_FILE::LOAD_STATE state = m_players_file.empty() ? PLAYERS_FILE::LOAD_UNREADABLE
                                                            : PLAYERS_FILE::fLoad(m_players_file, existing);
    // A missing file, or one moved aside, is replaced by a copy of the shipped defaults, which is
    // then read back. The read is repeated even when the defaults could not be loaded.
    if (state == PLAYERS_FILE::LOAD_MISSING || state == PLAYERS_FILE::LOAD_KEPT_ASIDE)
    {
        const pugi::xml_document* defaults = kcGAME->fLoadXmlDoc(kcDEFAULT_PLAYERS);
        if (defaults)
        {
            // The folder is the part of the path before its last '/'.
            kcFILE_SYSTEM->fCreateFolders(m_players_file.substr(0, m_players_file.rfind('/')));
            PLAYERS_FILE::fSave(*defaults, m_players_file);
        }
        PLAYERS_FILE::fLoad(m_players_file, existing);
    }
    else if (m_players_file.empty())
        KEL::fMessageBox(PLAYERS_FILE::fWhyNoUserPath(*VAVADID_CONSTS::fGetConsts()).c_str(),
                         PLAYERS_FILE::REPORT_CAPTION);
    // Every load of the players starts on pack 1.
    m_pack = 1;
    // The player comes from the file as read above: a file that could not be read is said so once.
    m_profile = std::make_unique<PLAYER_PROFILE>(existing, m_players_file, std::wstring());
}

void VAVADID_GAME_MANAGER::fReadPackCatalogues()
{
    const pugi::xml_document* shipped = GAME_XML::fLoadWhole(kcDEFAULT_PLAYERS);
    // Without the shipped defaults an empty node is passed, and the catalogues come from the user
    // file alone.
    PLAYERS_FILE::fReadCatalogues(m_players_file, shipped ? shipped->root() : pugi::xml_node(),
                                  m_pack_catalogues);
}

void VAVADID_GAME_MANAGER::fLoadFadeParams()
{
    EFFECT_PARAMS effects(kcGAME->fLoadXmlDoc("fx_params.xml"));
    // Unlike fLoadFxParams, this reads the three timings whether or not the file has effects.
    g_fade_in_out_time = effects.fFloat("fade_in_out_time");
    g_show_level_time = effects.fFloat("show_level_time");
    g_hide_level_time = effects.fFloat("hide_level_time");
    // Each mask covers the whole screen and is centred on it. The dark mask and the room mask are
    // two separate sprites made from one image.
    auto screenMask = [this](const char* image)
    {
        std::unique_ptr<KEL::KC_SPRITE> mask = fMakeSprite(image);
        mask->fSetSize(fWidth(), fHeight());
        mask->fSetHotSpot(KEL::KC_SPRITE::kCentre, 0.0f, 0.0f);
        mask->fSetXY(static_cast<float>(fWidth() / 2), static_cast<float>(fHeight() / 2));
        return mask;
    };
    m_dark_mask = screenMask("Dark_back.png");
    m_room_mask = screenMask("Dark_back.png");
    m_black_mask = screenMask("black_mask.png");
}

void VAVADID_GAME_MANAGER::fLoadFxParams()
{
    // The effect timings are read again (the developer key R does it while the game runs).
    EFFECT_PARAMS effects(kcGAME->fLoadXmlDoc("fx_params.xml"));
    // Returns before touching any timing, so the values already set stay.
    if (!effects.fHasEffects())
        return;
    g_fade_in_out_time = effects.fFloat("fade_in_out_time");
    g_show_level_time = effects.fFloat("show_level_time");
    g_hide_level_time = effects.fFloat("hide_level_time");
    fLoadMenuEffects();
}

void VAVADID_GAME_MANAGER::fRebuildScreens()
{
    // Repeats the builders of stages 10 to 70 without reloading fonts, players or timings. Only
    // m_general_box is replaced; m_trophy_box stays as it is.
    fBuildMainMenu();
    fBuildTitleScreen();
    fBuildChangePlayerScreen();
    m_arrow_right_image = kcGAME->fLoadImage("RightPoint_smoll.png");
    m_arrow_left_image = kcGAME->fLoadImage("LeftPoint_smoll.png");
    m_trophy_shelf_rise2 = 310;
    m_trophy_shelf_rise3 = 510;
    m_general_box = std::make_unique<STORE_MESSAGE_BOX>();
    fBuildTrophiesScreen();
    fBuildPacksScreens();
}

bool VAVADID_GAME_MANAGER::fHasTrophy(int32_t trophy_id) const
{
    // Without a profile no trophy counts as held; otherwise the profile's trophy list is searched
    // in order.
    if (!m_profile)
        return false;
    for (int32_t id : m_profile->trophies)
        if (id == trophy_id)
            return true;
    return false;
}
