#pragma once
// The one object that owns the game flow: every screen, panel, message box,
// font and shared picture (each by its owning pointer), the current player
// profile and, during a level, the board. It loads in stages behind the
// splash, switches screen states through m_pending_state and fChangeScreen,
// and dispatches each tick's update and draw to the current screen.
//
// Where the manager's functions live (game/screens/manager/), one file per
// screen with its build, update and draw side by side:
//   vavadid_game_manager.cpp  construction, staged loading (fLoadStep), fonts,
//                             players file, fRebuildScreens, shared sprite makers
//   screen_states.cpp         fUpdate, fDraw, fDrawOverlays, fChangeScreen,
//                             developer keys, activation
//   playing_state.cpp         the playing state: fUpdatePlaying, fDrawPlaying,
//                             hint frames, fStartLevel
//   manager_particles.cpp     the title's and the end comics' particles
//   title_screen.cpp          fBuildTitleScreen, fUpdateTitle, fDrawTitle; the name prompt
//   change_player_screen.cpp  fBuildChangePlayerScreen, fUpdateChangePlayer, fDrawChangePlayer
//   main_menu_shelf.cpp       fBuildMainMenu, fUpdateShelf, fDrawShelf; the count-up
//   packs_screen.cpp          fBuildPacksScreens, fUpdatePacks, fDrawPacks
//   levels_screen.cpp         fBuildLevelButtons, fUpdateLevels, fDrawLevels
//   trophies_screen.cpp       fBuildTrophiesScreen, fUpdateTrophies, fDrawTrophies
//   trophy_popup.cpp          the trophy checks and popup: fCheckTrophy, fShowTrophy,
//                             fDrawTrophyPopupCard
//   level_start_panel.cpp     fBuildLevelStartPanel, fUpdateLevelStartPanel, fDrawLevelStartPanel
//   level_end_panel.cpp       fBuildLevelEndPanel, fUpdateLevelEndPanel, fDrawLevelEndPanel
//   comics.cpp                the start and end comics: fBuild-, fUpdate-, fDraw-StartComics/EndComics
//   options_panel.cpp         fBuildOptionsPanel, fUpdateOptions, fDrawOptions; the credits
//   help_panel.cpp            fBuildHelpPanel, fUpdateHelp, fDrawHelp
//   tutorial.cpp              fBuildTutorial, fUpdateTutorial, fDrawTutorial
// The classes beside this header in game/screens/ are the manager's parts and
// rules, each its own class (SLIDING_PANEL, TROPHY_CARD, STORE_ITEM,
// TILESET_CAROUSEL, SHELF_COUNT_UP, the *_RULES ...), and SELECT_PLAYER_MSG_BOX,
// the manager's nested name box, in select_player_msg_box.cpp.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/kc_point.h"
#include "engine/core/ks_transform3.h"
#include "game/data/game_globals.h"
#include "game/data/player_profile.h"
#include "game/data/sprite_fade.h"
#include "game/data/tween_value.h"
#include "game/screens/grow_fade_flash.h"
#include "game/screens/localised_texts.h"
#include "game/screens/pack_entry.h"
#include "game/screens/playing_board.h"
#include "game/screens/screen_particles.h"
#include "game/screens/screen_state.h"
#include "game/screens/shelf_count_up.h"
#include "game/screens/sliding_panel.h"
#include "game/screens/store_message_box.h"
#include "game/screens/tileset_carousel.h"
#include "game/screens/trophy_card.h"
#include "game/screens/trophy_rules.h"

namespace KEL
{
class KC_BOT_BLOB;
class KC_FONT;
class KC_RENDER_TARGET;
class KC_SPRITE;
class KC_SPRITE_BUTTON;
class KC_SPRITE_TOGGLE;
class KC_STRING_TABLE;
class KC_TEXTURE;
} // namespace KEL
class VAVADID_CHIP;
class PLAYER_BONUS;
class GAME_SLIDER;

class VAVADID_GAME_MANAGER
{
  public:
    static constexpr int LEVELS_PER_PACK = PLAYER_PROFILE::LEVEL_COUNT;
    static constexpr int PACK_COUNT = PLAYER_PROFILE::PACK_COUNT;
    static constexpr int LOADING_DONE = 100;
    static constexpr int UPDATE_QUIT = -108;

    // Makes the board of a level; the game's board by default, a stand-in in tests.
    using BOARD_FACTORY = std::function<std::unique_ptr<PLAYING_BOARD>()>;

    // Shared members.
    std::string m_players_file;
    std::unique_ptr<KEL::KC_STRING_TABLE> m_string_table;
    std::unique_ptr<KEL::KC_SPRITE> m_cursor;
    bool m_hud_visible = true;
    int32_t m_pack = 1;
    int32_t m_level = 1;
    bool m_options_open = false;
    std::unique_ptr<KEL::KC_SPRITE> m_menu_background;
    std::unique_ptr<KEL::KC_SPRITE> m_room_background;
    std::unique_ptr<KEL::KC_SPRITE> m_dark_mask;
    std::unique_ptr<KEL::KC_SPRITE> m_room_mask;
    std::unique_ptr<KEL::KC_SPRITE> m_border;
    std::unique_ptr<KEL::KC_SPRITE> m_border_stripe;
    bool m_side_bars = false;
    bool m_top_bottom_bars = false;
    TWEEN_VALUE m_menu_slide;
    TWEEN_VALUE m_screen_slide;
    TWEEN_VALUE m_panel_slide;
    SPRITE_FADE m_black_fade;
    LOCALISED_TEXTS m_strings; // m_texts, m_rank_titles, m_pack_names, m_credits
    std::unique_ptr<KEL::KC_SPRITE> m_hint_frame;
    std::unique_ptr<KEL::KC_SPRITE> m_black_mask;
    int32_t m_pending_state = SCREEN_TITLE;
    std::unique_ptr<STORE_MESSAGE_BOX> m_general_box;
    KEL::KC_TEXTURE* m_arrow_right_image = nullptr;
    KEL::KC_TEXTURE* m_arrow_left_image = nullptr;
    int32_t m_trophy_shelf_rise2 = 0;
    int32_t m_trophy_shelf_rise3 = 0;
    std::unique_ptr<STORE_MESSAGE_BOX> m_trophy_box;
    int32_t m_trophy_card_id = -1; // the trophy the popup announces, -1 none
    std::array<std::unique_ptr<KEL::KC_SPRITE_BUTTON>, LEVELS_PER_PACK> m_level_buttons;
    KEL::KC_SPRITE_BUTTON* m_page_button = nullptr;
    int32_t m_page = 1;
    std::wstring m_page_label;
    std::wstring m_page_text; // the levels screen's label as drawn, made when its page changes
    std::unique_ptr<KEL::KC_FONT> m_font_regular;
    std::unique_ptr<KEL::KC_FONT> m_font_bold;
    std::unique_ptr<KEL::KC_FONT> m_font_stroke;
    bool m_help_open = false;
    bool m_tileset_changed = false;
    int32_t m_state = SCREEN_TITLE;
    std::unique_ptr<PLAYING_BOARD> m_board;
    bool m_counting_up = false;
    int32_t m_shown_money = 0;
    int32_t m_shown_xp = 0;
    std::unique_ptr<PLAYER_PROFILE> m_profile;

    // Members of the screens that the flow reads.
    SCREEN_PARTICLES m_title_particles;
    SCREEN_PARTICLES m_end_comics_particles;
    std::unique_ptr<KEL::KC_SPRITE> m_title_panel; // the title screen's button panel
    std::unique_ptr<KEL::KC_SPRITE> m_shelf_back;  // the main-menu shelf's background
    std::unique_ptr<KEL::KC_SPRITE> m_panel_back;  // the level panels' background
    std::unique_ptr<KEL::KC_SPRITE> m_options_back;
    std::unique_ptr<KEL::KC_SPRITE> m_help_sheet;
    std::unique_ptr<KEL::KC_SPRITE> m_trophy_shelf;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_trophies_page_button;
    // The trophies screen and the trophy popup.
    std::unique_ptr<KEL::KC_FONT> m_font_big; // also the level panels', change-player's and options' big font
    std::unique_ptr<TROPHY_CARD> m_trophy_card; // the card the popup shows
    std::array<std::unique_ptr<TROPHY_CARD>, TROPHY_RULES::SLOT_COUNT> m_trophy_cards;
    int32_t m_trophies_page = 1;
    std::wstring m_trophies_page_text;   // the label as drawn, made when the page changes
    float m_trophies_browse_time = 0.0f; // seconds of a page flip
    TWEEN_VALUE m_trophies_page_slide;
    std::array<int32_t, PACK_COUNT> m_trophy_rank_xp{}; // where the rank each pack needs begins
    void fShowTrophy(int32_t trophy_id);
    double fTrophyProgress(int32_t trophy_id) const;
    TROPHY_RULES::TROPHY_FACTS fTrophyFacts() const;
    void fDrawTrophyPopupCard();
    void fMoveTrophiesScreen(float shelf_x); // the shelf to x, every card with it
    void fPlaceTrophiesPageButton(bool left_of_label);
    void fSetTrophiesPage(int32_t page);                             // the page and its label
    std::array<KEL::KC_SPRITE_BUTTON*, PACK_COUNT> m_pack_buttons{}; // the packs' buttons, owned by m_packs
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_career_button;
    std::unique_ptr<KEL::KC_SPRITE> m_star;
    std::unique_ptr<KEL::KC_SPRITE> m_tutorial_mask;
    std::unique_ptr<KEL::KC_SPRITE> m_icon_money;
    bool m_panel_shown = false;
    bool m_tutorial_on = false;
    int32_t m_tutorial_step = 0;
    TWEEN_VALUE m_tutorial_text_slide;
    SPRITE_FADE m_trophies_glow_pulse;
    int32_t m_trophy_checks = 0;     // trophy checks run so far
    int32_t m_last_trophy_check = 0; // the step result of the last one
    BOARD_FACTORY m_board_factory;
    std::unique_ptr<KEL::KC_SPRITE> m_title_background;
    KEL::KC_TEXTURE* m_level_button_image = nullptr;

    // The main-menu shelf, the packs screen and the levels screen.
    std::unique_ptr<KEL::KC_SPRITE> m_shelf_button_back;
    std::unique_ptr<KEL::KC_SPRITE> m_shelf_up_layer;
    std::unique_ptr<KEL::KC_SPRITE> m_xp_back;
    std::unique_ptr<KEL::KC_SPRITE> m_xp_bar;
    std::unique_ptr<KEL::KC_SPRITE> m_money_back;
    std::unique_ptr<KEL::KC_SPRITE> m_trophies_glow;
    std::unique_ptr<KEL::KC_SPRITE> m_shelf_glow;
    KEL::KC_SPRITE_BUTTON* m_shelf_glow_button = nullptr; // the lit button the glow stands on
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_trophies_button;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_options_button;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_help_button;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_back_button;
    bool m_trophies_glow_on = false;
    std::wstring m_rank_title;
    int32_t m_next_rank_xp = 0;
    bool m_rank_flash_on = false;
    float m_rank_flash_scale = 1.0f;
    float m_rank_flash_time = 0.0f;
    float m_rank_flash_duration = 0.0f;
    SHELF_COUNT_UP m_count_up; // the amounts drawn while m_counting_up
    std::vector<std::unique_ptr<PACK_ENTRY>> m_packs;
    // The packs and ranks catalogues, read when the packs' entries and the trophies screen are built:
    // the count-up asks for the rank at every step, and the file is not read again for that.
    pugi::xml_document m_pack_catalogues;
    // Reads m_pack_catalogues: the players file's, or the shipped ones where the file gives none (it
    // cannot be read): every screen that shows a pack or a rank takes them from here.
    void fReadPackCatalogues();
    std::unique_ptr<KEL::KC_SPRITE> m_pack_glow;
    SPRITE_FADE m_glow_pulse;
    std::unique_ptr<KEL::KC_SPRITE> m_lock;
    std::unique_ptr<KEL::KC_SPRITE> m_lock_flash;
    std::unique_ptr<KEL::KC_SPRITE> m_pack_button_flash;
    GROW_FADE_FLASH::TIMING m_lock_flash_timing;
    GROW_FADE_FLASH::TIMING m_pack_button_flash_timing;
    float m_lock_flash_time = 0.0f;
    float m_pack_button_flash_time = 0.0f;
    std::unique_ptr<KEL::KC_SPRITE> m_rank_back;
    std::array<std::unique_ptr<KEL::KC_SPRITE>, LEVELS_PER_PACK> m_level_pictures;
    std::unique_ptr<KEL::KC_SPRITE> m_level_glow;
    std::unique_ptr<KEL::KC_SPRITE> m_unlock_flash;
    GROW_FADE_FLASH::TIMING m_unlock_flash_timing;
    float m_levels_browse_time = 0.0f;
    TWEEN_VALUE m_page_slide; // the levels' page flip, shared with the trophies screen
    void fLoadMenuEffects();
    void fStartCountUp();
    void fFinishCountUp();
    int32_t fShelfMoney() const;
    float fShelfExperience() const;
    void fMoveShelf(float dx);
    bool fUpdateShelfButtons(); // answers whether a screen change was asked
    void fSlideScreenOut();
    void fPlacePackGlow(int32_t pack);
    void fPlaceLevelGlow(int32_t level);
    void fLoadLevelPictures();
    void fShowRoomOf(int32_t pack); // the levels screen's background, the last pack's let go
    void fSetLevelsPage(int32_t page);
    void fBuildPackEntries();
    void fUpdatePackFlashes(PACK_ENTRY& pack);
    // True when no pack after this one is looked at in this update.
    bool fUpdatePackClick(PACK_ENTRY& pack, int32_t number, bool rank_reached);
    void fDrawPack(const PACK_ENTRY& pack, bool rank_reached);
    void fMoveLevelButtons(float dx);
    void fFlipLevelsPage();
    // A page arrow button shows one frame of its strip after its picture changes.
    void fShowPageArrow(KEL::KC_SPRITE_BUTTON* button, KEL::KC_TEXTURE* image);
    void fUpdateUnlockFlash();
    void fChooseLevel(int32_t level);

    // The level start and end panels, the title screen and the change-player screen.
    class SELECT_PLAYER_MSG_BOX;
    struct TASK_LINE // one task line of the start panel, in the level's task order
    {
        std::wstring text;
        int32_t type = 0;
    };
    struct PLAYER_ROW // one row of the change-player list; the row does not own its button
    {
        std::wstring name;
        KEL::KC_SPRITE_BUTTON* delete_button = nullptr;
        std::wstring shown; // the name as the row draws it: on one line, cut before the button
    };
    std::vector<TASK_LINE> m_task_lines;
    std::unique_ptr<KEL::KC_SPRITE> m_icon_time;
    std::unique_ptr<KEL::KC_SPRITE> m_icon_step;
    std::unique_ptr<KEL::KC_SPRITE> m_icon_special;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_panel_ok;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_panel_delete; // moves with the panel, never drawn or tested
    std::unique_ptr<KEL::KC_SPRITE> m_end_panel_back;
    SLIDING_PANEL m_level_start_parts; // m_panel_back and what slides with it
    SLIDING_PANEL m_level_end_parts;   // m_end_panel_back and what slides with it
    std::array<std::unique_ptr<KEL::KS_TRANSFORM3>, 3> m_star_transforms;
    int32_t m_stars_lit = 1;
    bool m_task1_met = false;
    bool m_task2_met = false;
    std::unique_ptr<KEL::KC_BOT_BLOB> m_star_pulse;
    KEL::KC_SPRITE_BUTTON* m_end_ok = nullptr;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_next_button;
    int64_t m_best_score = 0;
    int64_t m_level_score = 0;
    int32_t m_special_target = 0;
    std::deque<int32_t> m_unlock_queue;
    float m_unlock_flash_time = 0.0f;
    std::unique_ptr<KEL::KC_SPRITE> m_title_logo;
    KEL::KC_POINT m_logo_pos;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_play_button;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_quit_button;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_players_button;
    std::unique_ptr<SELECT_PLAYER_MSG_BOX> m_player_box;
    std::unique_ptr<KEL::KC_SPRITE> m_players_back;
    std::unique_ptr<KEL::KC_SPRITE> m_player_highlight;
    std::vector<PLAYER_ROW> m_player_rows;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_add_player_button;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_players_ok_button;
    std::wstring m_chosen_name;
    // The title greets the player by name, cut to its panel; kept with the name it was cut from, so that
    // a long name is measured once, not on every frame.
    std::wstring m_greeting_name;
    std::wstring m_greeting_name_of;
    const std::wstring& fGreetingName();
    bool m_reload_profile = false;
    void fNewPlayer(const std::wstring& name);
    // The name prompt's Ok: a name the rules accept becomes a new, current player and the prompt
    // closes. Answers that name, or an empty one when the prompt stays open.
    std::wstring fNewPlayerFromPrompt();
    void fMoveSidePanel();
    void fBuildEndComics();
    void fBuildStartComics();
    void fPlaceChangePlayerForEntry();
    std::vector<std::wstring> fPlayerNamesInFile() const;
    void fWalkStarPulse();
    void fEnsureStarAndIcons();
    void fDrawLevelEndStar(size_t star, bool lit);
    bool fDrawLevelEndTask(int task, int y); // answers whether the task was met

    // The comics and the help panel.
    std::array<std::unique_ptr<KEL::KC_SPRITE>, 3> m_comic_pages; // the end comics use the first only
    int32_t m_comics_phase = 0; // 1 while the start comics' pages show, 2 once faded to black
    KEL::KC_RENDER_TARGET* m_comics_text_target = nullptr; // the greeting, printed once per build
    KEL::KC_TEXTURE* m_comics_text_texture = nullptr;      // the record over the target's picture
    std::unique_ptr<KEL::KC_SPRITE> m_comics_text_sprite;  // null when no greeting was printed
    std::vector<std::wstring> m_comics_text_lines;         // the greeting as it was fitted to its banner
    float m_comics_text_scale = 0.0f;
    int32_t m_help_page = 1;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_help_next;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_help_prev;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_help_close;
    std::vector<std::unique_ptr<KEL::KC_SPRITE>> m_help_pictures;
    std::vector<std::unique_ptr<VAVADID_CHIP>> m_help_tiles; // page 1's sample tiles
    std::wstring m_help_header;
    std::wstring m_help_page_label; // made when the page turns, not every frame
    std::vector<std::wstring> m_help_lines;
    SLIDING_PANEL m_help_parts; // m_help_sheet and what slides with it
    bool fRenderComicsGreeting(const std::wstring& text, const std::wstring& name);
    void fMakeComicsTextSprite();
    void fFinishStartComics();
    void fOpenHelp(); // slides the help panel in over the current screen
    void fMakeHelpPictures();
    void fMakeHelpTiles();
    void fSetHelpTexts();
    void fDrawHelpPage();
    void fDrawHelpLine(size_t line, float x, float y);
    // The options panel with its credits sheet, and the tutorial.
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_options_ok;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_credits_button;
    std::unique_ptr<KEL::KC_SPRITE_TOGGLE> m_fullscreen_toggle;
    std::unique_ptr<KEL::KC_SPRITE_TOGGLE> m_cursor_toggle;
    std::unique_ptr<GAME_SLIDER> m_sound_slider;
    std::unique_ptr<GAME_SLIDER> m_music_slider;
    std::vector<std::unique_ptr<KEL::KC_SPRITE>> m_tileset_images;
    TILESET_CAROUSEL m_tileset_carousel; // where m_tileset_images stand
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_tileset_left;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_tileset_right;
    int32_t m_tileset_index = -1; // the selected set; -1 without sets
    bool m_credits_open = false;
    std::unique_ptr<KEL::KC_SPRITE> m_credits_back;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_credits_ok;
    SLIDING_PANEL m_options_parts; // m_options_back and what slides with it
    SLIDING_PANEL m_credits_parts; // m_credits_back and m_credits_ok
    KEL::KC_VECTOR2 m_tutorial_text_pos;
    std::unique_ptr<KEL::KC_SPRITE> m_tutorial_arrow;
    std::vector<KEL::KC_VECTOR2> m_tutorial_arrow_points;
    std::vector<KEL::KC_VECTOR2> m_tutorial_frame_points;
    std::vector<std::wstring> m_tutorial_texts;
    std::wstring m_skip_tutorial_text;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_skip_tutorial_button;
    void fOpenOptions(); // the shelf's and the pause menu's options button
    void fSelectTileSet(int32_t index);
    void fBuildTutorial();
    PLAYER_BONUS* fShuffleBonus() const; // the profile's shuffle bonus, found by its type; null without one
    void fHoldOptionsParts();            // the parts that slide with the options panel
    void fPlaceTileSetImages();
    void fCloseOptions();
    void fUpdateOptionControls();
    void fUpdateCredits();
    // A menu panel's Ok: the click, the panel sliding down from where it stands, the black lifting.
    void fPutMenuPanelAway(const KEL::KC_SPRITE& panel);
    void fOpenCredits();
    void fDrawOptionTexts();
    void fDrawCredits();
    void fTutorialPairRemoved();
    void fShowTutorialStep();
    void fFrameTutorialPair();
    bool fAskingToSkipTutorial();

    VAVADID_GAME_MANAGER();
    ~VAVADID_GAME_MANAGER();
    VAVADID_GAME_MANAGER(const VAVADID_GAME_MANAGER&) = delete;
    VAVADID_GAME_MANAGER& operator=(const VAVADID_GAME_MANAGER&) = delete;

    // Construction and staged loading.
    void fResetMembers();
    void fRegisterRepositories();
    void fLoadStrings();
    void fLoadStep(int32_t& progress);
    void fLoadFonts();
    void fLoadPlayers();
    void fLoadFadeParams();
    void fRebuildScreens();
    bool fHasTrophy(int32_t trophy_id) const;
    static std::string fLevelFileName(int32_t pack, int32_t level);

    // Screen states and dispatch.
    int32_t fUpdate();
    void fDraw();
    void fDrawOverlays();
    void fChangeScreen();
    void fCheckDebugKeys();
    void fOnActivate();
    void fOnDeactivate();
    int fOnKeyDown(int key) { return 0; }
    int fOnKeyUp(int key) { return 0; }
    int fOnMouseMove() { return 0; }
    void fDrawHintFrames();

    // Playing state.
    void fUpdatePlaying();
    void fDrawPlaying();
    void fUpdateHintFlicker();
    void fDebugLog(const char* text) {}
    // The levels screen's level choice: board, level file, start panel; false (and no panel) when the
    // board refuses the level file.
    bool fStartLevel();
    // The box that tells the player the level could not be opened; its Ok leads to the levels screen.
    void fShowLevelNotOpened();

    // Screen particles.
    void fLoadTitleParticles();
    void fLoadEndComicsParticles();
    void fUpdateTitleParticles();
    void fUpdateEndComicsParticles();
    void fDrawTitleParticles();
    void fDrawEndComicsParticles();

    // The screens (each in its own file).
    void fBuildTitleScreen();
    int32_t fUpdateTitle();
    void fDrawTitle();
    void fBuildChangePlayerScreen();
    void fUpdateChangePlayer();
    void fDrawChangePlayer();
    void fBuildMainMenu();
    void fUpdateShelf();
    void fUpdateShelfOnly() {}
    void fDrawShelf();
    void fResetShelfButtons();
    void fHighlightShelfButton(KEL::KC_SPRITE_BUTTON* button);
    void fBuildPacksScreens();
    void fUpdatePacks();
    void fDrawPacks();
    void fUpdatePackRanks(int32_t flag);
    void fUpdateLevels(int32_t pack);
    void fDrawLevels();
    void fBuildTrophiesScreen();
    void fUpdateTrophies();
    void fDrawTrophies();
    bool fCheckTrophy(int32_t step_result); // true when it showed a new trophy
    void fBuildLevelStartPanel();
    void fUpdateLevelStartPanel();
    void fDrawLevelStartPanel();
    void fBuildLevelEndPanel();
    void fUpdateLevelEndPanel();
    void fDrawLevelEndPanel();
    void fUpdateStartComics();
    void fDrawStartComics();
    void fUpdateEndComics();
    void fDrawEndComics();
    void fBuildOptionsPanel();
    void fApplySettings();
    void fUpdateOptions();
    void fDrawOptions();
    void fBuildHelpPanel();
    void fUpdateHelp();
    void fDrawHelp();
    void fUpdateTutorial(bool pair_removed);
    void fDrawTutorial();
    void fTutorialStep();
    void fHideTutorialText();
    void fLoadFxParams();

    // Helpers the screens share.
    std::unique_ptr<KEL::KC_SPRITE> fMakeSprite(const char* image) const;
    std::unique_ptr<KEL::KC_SPRITE> fMakeCentredSprite(const char* image) const;
    void fPrintCentred(KEL::KC_FONT* font, int y, const std::wstring& text) const;
    int fWidth() const;
    int fHeight() const;

  private:
    std::unique_ptr<KEL::KC_FONT> fLoadFont(const char* description_key, const char* image_key, float divisor,
                                            int spacing, const char* spacing_key) const;
    void fEnterLevels(int32_t left);
    void fBuildLevelButtons();
};

// The one manager of the game; null until the init hook makes it.
extern VAVADID_GAME_MANAGER* g_game_manager;
