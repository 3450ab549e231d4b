#pragma once
// The board of the level being played: it owns the tiles (also those that
// have flown off, until it is destroyed), the tile-set sprites, the side
// panel, the removal path and the level's values (suits, tasks, balance).
// A level is loaded from its file, started (dealt so that it can be
// cleared), then stepped and drawn every frame. Drawing goes layer by layer,
// lowest first; bodies, faces and shades come from one atlas, so a plain
// frame is one run of the renderer's batch.
//
// Where the board's functions live (game/board/):
//   game_field.cpp            construction, level loading and start, the deal,
//                             free tiles, drawing, the pause menu and panel slide
//   game_field_step.cpp       fStep: hover, clicks, pairs, slots, multiplier,
//                             timer, behaviours, developer keys
//   game_field_level_end.cpp  bonuses, the hint, show-special, the level's end
//   game_field_fly.cpp        the tiles' fly-in and fly-out
//   game_field_editor.cpp     the level editor
// Its parts are classes of their own beside it: VAVADID_CHIP (a tile),
// TILE_SET, TILE_DEAL, TILE_RULES, LEFT_PANEL, SLOT_BUTTON, BOARD_SCORING,
// LEVEL_FILE, BALANCE, MOTION_TRAIL, BEZIER_PATH; FIELD_STEP (its results).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/kc_point.h"
#include "engine/core/kc_vector2.h"
#include "game/board/balance.h"
#include "game/board/bezier_path.h"
#include "game/board/board_scoring.h"
#include "game/board/face_code.h"
#include "game/board/field_step_result.h"
#include "game/board/left_panel.h"
#include "game/board/level_edit_menu.h"
#include "game/board/level_file.h"
#include "game/board/tile_deal.h"
#include "game/board/vavadid_chip.h"
#include "game/data/sprite_fade.h"
#include "game/data/tween_value.h"

namespace KEL
{
class KC_BASE;
class KC_CALLBACK;
class KC_FONT;
class KC_SPRITE;
class KC_TEXTURE;
} // namespace KEL
class PLAYER_BONUS;
class PLAYER_PROFILE;

class GAME_FIELD
{
  public:
    using TILES = std::vector<VAVADID_CHIP*>;

    using TASK = BOARD_SCORING::TASK;

    // The highlight alpha a hovered tile fades to; 75 until the effects are read.
    static int32_t s_hover_alpha;

    bool m_editor = true; // editor colours until the first level start
    int32_t m_highest_layer_landing = 0;
    int32_t m_highest_layer = 0; // only grows over the board's life
    std::unique_ptr<KEL::KC_FONT> m_font;
    PLAYER_PROFILE* m_profile = nullptr; // not owned
    std::unique_ptr<KEL::KC_SPRITE> m_shade_cell;
    std::unique_ptr<KEL::KC_SPRITE> m_dark_overlay;
    std::unique_ptr<KEL::KC_SPRITE> m_selection_frame;
    std::unique_ptr<KEL::KC_SPRITE> m_body;
    std::unique_ptr<KEL::KC_SPRITE> m_bonus_body;
    std::unique_ptr<KEL::KC_SPRITE> m_special_body;
    std::unique_ptr<KEL::KC_SPRITE> m_face_sprite;
    std::unique_ptr<KEL::KC_SPRITE> m_tile_shade;
    int32_t m_target_moves = 10;
    int32_t m_pairs = 0;
    std::array<bool, FACE_CODE::SUIT_COUNT> m_suits{true, true, true, true, true, true, true};
    int32_t m_suit_total = 0;
    float m_decay_time = 0.0f;
    VAVADID_CHIP* m_hovered = nullptr;
    VAVADID_CHIP* m_selected = nullptr;
    bool m_playing = true;
    TILES m_tiles;                                      // on the board, lowest layer first
    std::vector<std::unique_ptr<VAVADID_CHIP>> m_owned; // every tile the board made
    KEL::KC_VECTOR2 m_origin;
    float m_level_time = 0.0f;
    std::string m_time_text = "00:00";
    int32_t m_pairs_removed = 0;
    int32_t m_best_multiplier = 0;
    std::array<TASK, 2> m_tasks{};
    std::unique_ptr<LEFT_PANEL> m_panel;
    int32_t m_pack = 0;
    int32_t m_level = 0;
    int32_t m_progress = 0;
    BALANCE m_balance;
    // Effect timings from "fx_params.xml".
    float m_show_layers_delay = 0.0f;
    float m_show_level_speed_up = 0.0f;
    float m_darken_tiles_duration = 0.0f;
    float m_highligh_tile_duration = 0.0f;
    float m_border_alpha_duration = 0.0f;
    float m_pts_fade_time = 0.0f;
    float m_pts_delay_time = 0.0f;
    int32_t m_pts_height = 0;
    float m_hide_speed = 0.0f;
    float m_show_speed = 0.0f;
    float m_hide_layer_delay = 0.0f;
    float m_show_delay = 0.0f;
    BEZIER_PATH m_removal_path;
    SPRITE_FADE m_overlay_fade;
    SPRITE_FADE m_selection_fade;
    TWEEN_VALUE m_fly_in;
    TWEEN_VALUE m_fly_out;
    int32_t m_available_pairs = 0;
    int32_t m_bonus_ready = 0;
    int32_t m_specials = 0; // specsTotal until the deal, then the special tiles left
    int32_t m_pair_distance = 0;
    VAVADID_CHIP* m_hint_a = nullptr;
    VAVADID_CHIP* m_hint_b = nullptr;
    float m_hint_time = 0.0f;
    float m_hint_delay = 0.0f;
    bool m_shade_switch = false;
    std::array<int32_t, 2> m_score_factors{1, 1};
    bool m_redeal_pending = false;
    bool m_delete_any = false;
    bool m_show_special_running = false;
    bool m_show_special_revealing = false;
    std::wstring m_click_text;
    int32_t m_show_special_layer = 0;
    uint8_t m_show_special_alpha = 0;
    TILE_DEAL m_deal;
    // Play: behaviours, the show-special effect, the fly-in and the level's end.
    std::vector<std::unique_ptr<KEL::KC_BASE>> m_behaviours; // wobble, end-of-level sweep
    std::vector<std::unique_ptr<KEL::KC_CALLBACK>> m_sweep_callbacks;
    float m_show_special_time = 0.0f;
    float m_show_special_pause = 0.0f;
    int32_t m_show_special_top_layer = 0;
    int32_t m_landing_layer = 0;
    size_t m_leading_tile = 0;
    float m_layer_timer = 0.0f;
    // Asked by a click during the fly-in; it shortens every later layer's drop.
    static float s_fly_in_speed_up;
    // The last save of the profile at a level's end: 1 saved, -1 failed (the
    // player plays on; the failure was reported), 0 none yet.
    int m_last_save_result = 0;

    GAME_FIELD(const std::string& tile_set, PLAYER_PROFILE* profile, bool editor,
               KEL::KC_SPRITE* overlay_source);
    ~GAME_FIELD();
    GAME_FIELD(const GAME_FIELD&) = delete;
    GAME_FIELD& operator=(const GAME_FIELD&) = delete;

    // Tile set, effects, balance and level files.
    KEL::KC_TEXTURE* fLoadTileSet(const std::string& set_name);
    void fLoadEffects();
    void fLoadBalance();
    // 1 read; -1 the file is missing, does not parse whole, nests deeper
    // than a level does or lays out no tile, and nothing of the level
    // changed: the caller keeps the level closed.
    int fLoadLevel(const std::string& file_name);
    // Starts the level only when it was read; answers fLoadLevel's result.
    int fLoadAndStartLevel(const std::string& file_name);
    // The editor's writer, with what its panel holds. 1 saved, -1 not.
    int fSaveLevel(const std::string& path, const LEVEL_FILE::EDITOR_FIELDS& fields);
    void fClearSuits();

    void fStartLevel(int32_t pack, int32_t level);
    void fDealChips(bool force);

    // Rules over the board's list.
    bool fIsTileFree(VAVADID_CHIP* tile, const TILES& tiles);
    void fUpdateFreeFlags(const TILES& tiles);
    void fUpdateFreeTiles();
    void fSortTiles(int direction, bool second_pass, TILES* tiles = nullptr);
    int32_t fCountAvailablePairs();
    void fCountSpecials();
    void fResetHint();

    void fDraw(bool pause_menu_allowed, KEL::KC_FONT* font, KEL::KC_SPRITE* popup);
    // The side panel over the board, with the pairs removed and the profile.
    void fDrawPanel(KEL::KC_FONT* font);
    // The screens slide the panel: its top band as one block whose left back
    // goes to top_band_y, its bottom-corner items out by the slide offset.
    void fSetPanelSlide(float top_band_y, float slide_offset);
    void fShowShading(bool on);
    void fShowPauseMenu(bool open);

    // The layout's entrance, layer by layer from above the screen, and its
    // exit below it; a fly-out with a re-deal pending deals the tiles anew
    // and flies them in again.
    void fStartFlyIn();
    void fUpdateFlyIn();
    void fLandTiles();
    void fStartFlyOut();
    // True when the fly-out is over (or none ran).
    bool fUpdateFlyOut();
    bool fIsFlyInRunning() const { return m_fly_in.fIsRunning(); }
    bool fIsFlyOutRunning() const { return m_fly_out.fIsRunning(); }

    // One frame of play; the result tells the manager what happened.
    FIELD_STEP_RESULT fStep();
    void fUpdateBehaviours();
    void fWobble(VAVADID_CHIP* tile);
    void fUpdateTimer();
    // The developer keys (only with the developer switch on); 0 or a step result.
    FIELD_STEP_RESULT fCheckDebugKeys();

    // Bonuses, hints and the level's end.
    bool fUseBonus(int32_t bonus_type);
    void fShuffle();
    // 1 when the bonus slot can be used now, else 0; stored and answered.
    int32_t fUpdateBonusReady();
    void fStartShowSpecial();
    void fUpdateShowSpecial();
    void fFindHint();
    void fRemoveAllClickable();
    bool fIsLevelOver();
    void fFinishLevel();
    void fSweepRemainingTiles();
    static void fStartRemoveCallback(intptr_t tile);
    // The stars the level earns now (1 to 3) from its extra tasks.
    int32_t fCountStars() const;
    // The panel's multiplier and the board's progress, as the scoring rules see them.
    BOARD_SCORING::MULTIPLIER fGetMultiplier() const;
    void fSetMultiplier(const BOARD_SCORING::MULTIPLIER& multiplier);

    // How a score pop-up looks t seconds into its life: the font's alpha
    // (-1: the font keeps its colour, between fading in and fading out) and
    // how far it has risen.
    struct POPUP_LOOK
    {
        int32_t alpha = -1;
        float rise = 0.0f;
    };
    static POPUP_LOOK fPopupLook(float t, float fade, float delay, int32_t height);

    // A tile of the board's own, placed from level coordinates (half cells).
    VAVADID_CHIP* fCreateTile(const LEVEL_FILE::TILE& record);
    KEL::KC_VECTOR2 fLevelToScreen(double posx, double posy) const;

  private:
    std::unique_ptr<KEL::KC_SPRITE> fMakeCellSprite(KEL::KC_TEXTURE* atlas, int32_t cell, int32_t width,
                                                    int32_t height) const;
    static void fShapeCellSprite(KEL::KC_SPRITE& sprite, int32_t cell, int32_t width, int32_t height);
    void fSetCellSprite(std::unique_ptr<KEL::KC_SPRITE>& sprite, KEL::KC_TEXTURE* atlas, int32_t cell,
                        int32_t width, int32_t height);
    void fApplyLevel(const LEVEL_FILE::CONTENT& content);
    bool fIsDimmed(const VAVADID_CHIP& tile) const;
    // The lowest layer above the given one that holds a tile; INT32_MAX when none.
    int32_t fNextLayer(int32_t above) const;
    void fDrawLayer(int32_t layer);
    void fDrawTile(VAVADID_CHIP& tile);
    void fDrawFlights(KEL::KC_FONT* font, KEL::KC_SPRITE* popup);
    void fDrawPopup(VAVADID_CHIP& tile, KEL::KC_FONT& font, KEL::KC_SPRITE* popup);
    // The level's document when it parsed whole within the depth a level has; else null, and why.
    pugi::xml_document* fLoadWholeDocument(const std::string& name, std::string& why);
    // The game's resolution; 1024 x 768 before the engine is up (a tool, a test).
    static KEL::KC_POINT fScreen();
    // Plays a sound of the game's table; nothing with sound off.
    static void fPlay(const char* sound);
    // The key or mouse button went up this frame.
    static bool fReleased(int code);
    // Parts of the step.
    FIELD_STEP_RESULT fStepPauseMenu();
    FIELD_STEP_RESULT fStepSlots();
    FIELD_STEP_RESULT fStepTiles();
    bool fIsMouseOnBoard() const;
    // The hover follows the topmost tile under the mouse; answers that tile
    // when it cannot be taken, else null.
    VAVADID_CHIP* fStepHover();
    FIELD_STEP_RESULT fStepClick(VAVADID_CHIP* blocked_under_mouse);
    void fRemoveAnyTile(VAVADID_CHIP* tile);
    void fRemovePair(VAVADID_CHIP* selected, VAVADID_CHIP* hovered);
    void fChargeShuffleBonus();
    void fDropHoverWhenLeft();
    void fShowMultiplierProgress();
    void fRemoveSpecialTiles();
    void fChargeEveryBonus();
    void fSaveProfile();

  public:
    // Level editor mode: the mouse places and removes tiles on a half-cell
    // lattice, layer by layer, with a brush (face, bonus, special), and the
    // panel saves and loads the layout as a level file under "XML/levels/"
    // of the working folder. Nothing in the game enters it; a tool or a test
    // does, with fEnterEditor.
    KEL::KC_VECTOR2 m_stroke_position;               // where the stroke last acted; (-1, -1) between strokes
    std::unique_ptr<LEVEL_EDIT_MENU> m_editor_panel; // the editor's controls; null outside the editor
    int32_t m_top_layer = 0; // the highest layer in use (m_highest_layer is the shown one)
    bool m_special_brush = false;
    bool m_bonus_brush = false;
    int32_t m_face_brush = LEVEL_EDIT_MENU::FREE_FACE;
    std::unique_ptr<VAVADID_CHIP> m_cursor_tile;          // the preview under the mouse, inside the grid only
    int32_t m_stroke_layer = -1;                          // the placement layer the stroke began on
    std::unique_ptr<KEL::KC_SPRITE> m_editor_free_image;  // a tile whose face the deal gives
    std::unique_ptr<KEL::KC_SPRITE> m_editor_empty_image; // the cursor tile
    std::string m_editor_notice; // the last save or load outcome, shown under the panel

    // Builds the panel on the face palette (the caller's texture) and the
    // editor's images, and sets the editor flag.
    void fEnterEditor(KEL::KC_TEXTURE* palette);
    void fEditorUpdate();
    void fEditorDraw();
    // d is relative to the board origin.
    void fAddEditorTile(const KEL::KC_VECTOR2& d, int32_t layer, bool bonus, bool special, int32_t face);
    void fShiftTiles(const KEL::KC_VECTOR2& offset);
    // 1 saved; -1 refused or failed (the notice says why; an old file stays whole).
    int fEditorSave();
    // 1 loaded; 0 no such file (nothing changes); -1 refused or unreadable.
    int fEditorLoad();

    // The coordinate moved down to a multiple of the half cell, counted from
    // the screen's edge; a fraction stays.
    static float fSnapToHalfCell(float value, int32_t half);
    // Leading digits of the text; none read as 0; no text at all gives 10.
    static int32_t fTargetMovesFromText(const char* text);
    // "XML/levels/<name>.xml", with the name "default" when none is typed; false
    // (with the reason) for a name that is not only ASCII letters, digits,
    // "_" and "-", so that it cannot leave the levels folder.
    static bool fEditorLevelPath(const std::wstring& name, std::string& path, std::string& refusal);

  private:
    // The layout grid from the board origin, columns x rows cells.
    struct EDITOR_GRID
    {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };
    EDITOR_GRID fEditorGrid() const;
    int32_t fPlacementLayer(const KEL::KC_VECTOR2& m) const;
    void fEditorMouse();
    void fEditorPanelButtons();
    void fEditorKeys();
    void fSetBrush(bool bonus, bool special, KEL::KC_SPRITE_BUTTON* button);
    void fDeleteEditorTile(VAVADID_CHIP* tile);
    void fClearEditorTiles();
    void fDrawEditorTile(VAVADID_CHIP& tile, bool cursor);
    void fDrawEditorGrid();
    LEVEL_FILE::EDITOR_FIELDS fEditorFields() const;
};
