#pragma once
// The in-game side panel of a level: the top band (score, pairs removed, the
// multiplier digits with their progress ring, the menu button), the ability
// and bonus slots in the bottom corners with the bonus charge ring, and the
// pause menu under the menu button. The board creates it with itself and
// sets the score and the multiplier. The panel does not move itself: the
// screens around a level shift the top band and tween the slide offset of
// the bottom-corner items through fSlide.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/gui/kc_gui_animation_bar.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "game/board/slot_button.h"

namespace KEL
{
class KC_FONT;
}
class PLAYER_BONUS;
class PLAYER_PROFILE;

class LEFT_PANEL
{
  public:
    static constexpr int32_t MAX_MULTIPLIER_CELL = 20;
    static constexpr float SLIDE_OFFSET = 300.0f;

    // What the pause menu's update answers; a button's answer is the result
    // the board's step ends with.
    static constexpr int32_t MENU_NONE = 0;
    static constexpr int32_t MENU_DISMISSED = 1; // left button released off the buttons
    static constexpr int32_t MENU_OPTIONS = 100504;
    static constexpr int32_t MENU_REPLAY = 100505;
    static constexpr int32_t MENU_TUTORIALS = 100506;
    static constexpr int32_t MENU_MAIN_MENU = -108;

    int32_t score = 0;
    int32_t multiplier = 1;
    bool flash_on = false;
    uint32_t flash_color = 0xFF00FF00u;
    // Timings from "fx_params.xml" (the board loads them).
    float flash_fade_time = 0.0f;
    float flash_time = 0.0f;
    float flash_hold_time = 0.0f;
    float hold_time = 0.0f;
    int32_t flash_cycles = 0;
    int32_t flash_cycle = 0;
    float pulse_scale = 0.0f;
    float pulse_grow_time = 0.0f;
    float pulse_fade_time = 0.0f;
    float pulse_pause = 0.0f;
    int32_t pulse_count = 0;

    float slide_offset = SLIDE_OFFSET;
    int32_t band_y = 0; // the top band's text line, taken once at construction
    bool menu_open = false;
    std::string score_text;

    std::unique_ptr<KEL::KC_SPRITE> flash_sprite;
    std::unique_ptr<KEL::KC_GUI_ANIMATION_BAR> bonus_ring;
    std::unique_ptr<KEL::KC_SPRITE> full_ring;
    std::unique_ptr<KEL::KC_SPRITE> slot_backing;
    std::unique_ptr<KEL::KC_SPRITE> left_back;
    std::unique_ptr<KEL::KC_SPRITE> right_back;
    std::unique_ptr<KEL::KC_SPRITE> special_back;
    std::unique_ptr<KEL::KC_SPRITE> step_back;
    std::unique_ptr<KEL::KC_SPRITE> time_back;
    std::unique_ptr<KEL::KC_SPRITE> money_back;
    std::unique_ptr<KEL::KC_SPRITE> digits;
    std::unique_ptr<KEL::KC_SPRITE> highlighted_digits;
    std::unique_ptr<KEL::KC_GUI_ANIMATION_BAR> multiplier_ring;
    std::unique_ptr<KEL::KC_SPRITE> bonus_slot_backing;
    std::unique_ptr<KEL::KC_SPRITE> ability_slot_backing;
    std::unique_ptr<KEL::KC_SPRITE> menu_backing;
    SLOT_BUTTON ability_slot;
    SLOT_BUTTON bonus_slot;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> menu_button;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> replay_button;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> options_button;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> main_menu_button;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> tutorials_button;

    explicit LEFT_PANEL(PLAYER_PROFILE* profile);
    LEFT_PANEL(const LEFT_PANEL&) = delete;
    LEFT_PANEL& operator=(const LEFT_PANEL&) = delete;

    // Gives each slot the button and icon it lacks; what exists stays.
    void fCreateSlots(PLAYER_PROFILE* profile);
    // The slots at their home places in the bottom corners.
    void fLayout();
    void fSetScore(int32_t value);
    int32_t fGetScore() const { return score; }
    // Below 1 stores 1; above 20 the digits keep the cell they show.
    void fSetMultiplier(int32_t value);
    int32_t fGetMultiplier() const { return multiplier; }
    void fStartFlash();
    void fSetMenuOpen(bool open);
    bool fIsMenuOpen() const { return menu_open; }
    void fResetBonusButton();
    // The top band as one block whose left back goes to top_band_y; the
    // bottom-corner items out by the slide offset.
    void fSlide(float top_band_y, float offset);

    // The effects, then the menu button: 1 when the button was clicked or
    // Escape was released in this update (after the click sound), else 0.
    int fUpdate(float seconds);
    // The bonus-ready pulse and the multiplier flash.
    void fUpdateEffects(float seconds);
    // The pause menu's buttons, tested Replay, MainMenu, Options, Tutorials:
    // the first clicked gives its MENU_ code (after the click sound); a left
    // button release elsewhere gives MENU_DISMISSED; otherwise MENU_NONE.
    // The menu stays as it is: the board closes it with its overlay.
    int32_t fUpdateMenu();

    // The top band, the corners and the slots; the profile gives the slot
    // backings and the bonus charge (either may be missing).
    void fDraw(KEL::KC_FONT* font, int32_t pairs_removed, const PLAYER_PROFILE* profile);
    void fDrawMenu();
    // Drops the panel's sprites, rings and buttons without deleting them, for
    // a caller that has taken them over; the slots keep theirs.
    void fClearPointers();

    // The bonus ring's percentage for the profile's shuffle bonus: 0 without
    // such an entry, full when it needs no charge.
    static float fBonusPercent(const PLAYER_PROFILE* profile);
    // The profile's bonus of that id, wherever its players file lists it;
    // null without a profile or such an entry.
    static PLAYER_BONUS* fFindBonus(PLAYER_PROFILE* profile, int32_t id);
    static const PLAYER_BONUS* fFindBonus(const PLAYER_PROFILE* profile, int32_t id);

  private:
    void fUpdatePulse(float seconds);
    void fUpdateFlash(float seconds);
    void fSetFlashAlpha(float alpha);
    void fDrawTopBand(KEL::KC_FONT* font, int32_t pairs_removed);
    void fDrawCorners(const PLAYER_PROFILE* profile);
    void fDrawFullRing(float x, float y);
    void fDrawSlotBackings(KEL::KC_SPRITE* backing, int32_t owned, int32_t x, int32_t y);
    static int32_t fSlotY(const SLOT_BUTTON& slot);
    static void fPlayClick();

    static std::unique_ptr<KEL::KC_SPRITE> fMakeSprite(const char* image, unsigned anchor, float x, float y);
    static std::unique_ptr<KEL::KC_SPRITE_BUTTON> fMakeButton(const char* image, int shape, float x, float y);
    static std::unique_ptr<KEL::KC_SPRITE> fMakeDigits(const char* image);
    static std::unique_ptr<KEL::KC_GUI_ANIMATION_BAR> fMakeRing(const char* image, int32_t size);
};
