#include "game/board/left_panel.h"

#include "engine/core/ks_transform3.h"
#include "engine/service/kc_game.h"
#include "game/data/player_ability.h"
#include "game/data/player_bonus.h"

namespace
{
constexpr int kCircle = 1;
constexpr int kRectangle = 2;

KEL::KC_TEXTURE* fImage(const char* name)
{
    return kcGAME->fLoadImage(name);
}
} // namespace

std::unique_ptr<KEL::KC_SPRITE> LEFT_PANEL::fMakeSprite(const char* image, unsigned anchor, float x, float y)
{
    auto sprite = std::make_unique<KEL::KC_SPRITE>(fImage(image), nullptr);
    sprite->fSetHotSpot(anchor, 0.0f, 0.0f);
    sprite->fSetPosition(x, y, 0.0f);
    return sprite;
}

std::unique_ptr<KEL::KC_SPRITE_BUTTON> LEFT_PANEL::fMakeButton(const char* image, int shape, float x, float y)
{
    auto button = std::make_unique<KEL::KC_SPRITE_BUTTON>(fImage(image), nullptr, shape, 0.0f, 0.0f);
    button->fSetPosition(x, y);
    return button;
}

std::unique_ptr<KEL::KC_SPRITE> LEFT_PANEL::fMakeDigits(const char* image)
{
    auto strip = std::make_unique<KEL::KC_SPRITE>(fImage(image), nullptr);
    strip->fSetFrame(MAX_MULTIPLIER_CELL, 1, 0);
    // One nineteenth of the strip, as the strip pictures are drawn.
    strip->fSetSize(int32_t(strip->m_width / 19), int32_t(strip->m_height));
    strip->fSetHotSpot(KEL::KC_SPRITE::kCentre, 0.0f, 0.0f);
    return strip;
}

std::unique_ptr<KEL::KC_GUI_ANIMATION_BAR> LEFT_PANEL::fMakeRing(const char* image, int32_t size)
{
    auto ring = std::make_unique<KEL::KC_GUI_ANIMATION_BAR>(1, fImage(image), 5, 7, 33);
    ring->fSetSize(size, size);
    return ring;
}

LEFT_PANEL::LEFT_PANEL(PLAYER_PROFILE* profile)
{
    const KEL::KC_POINT screen = kcGAME->fGetResolution();
    const float width = float(screen.x);
    bonus_ring = fMakeRing("Bonus_progres.png", 70);
    full_ring = std::make_unique<KEL::KC_SPRITE>(fImage("full_bonus_pbar.png"), nullptr);
    fSetMultiplier(1);
    fSetScore(0);
    menu_open = false;
    slot_backing = std::make_unique<KEL::KC_SPRITE>(fImage("Slots_back.png"), nullptr);
    slide_offset = SLIDE_OFFSET;
    left_back = fMakeSprite("Left_back.png", KEL::KC_SPRITE::kTopLeft, -140.0f, -300.0f);
    right_back = fMakeSprite("Right_back.png", KEL::KC_SPRITE::kTopRight, width + 140.0f, -300.0f);
    band_y = int32_t(left_back->fGetPosition().y + 29.0f);
    const float y = float(band_y);
    special_back = fMakeSprite("Special_back.png", KEL::KC_SPRITE::kTopLeft, 140.0f, y);
    step_back = fMakeSprite("Step_back.png", KEL::KC_SPRITE::kTopLeft, 140.0f, y);
    time_back = fMakeSprite("Time_back.png", KEL::KC_SPRITE::kTopLeft, 734.0f, y);
    money_back = fMakeSprite("Money.png", KEL::KC_SPRITE::kTopLeft, 880.0f, y);
    multiplier_ring = fMakeRing("mult_back.png", 66);
    multiplier_ring->fSetPosition(987.0f, y + 16.0f, 0.0f);
    digits = fMakeDigits("Multiplier_numbers.png");
    highlighted_digits = fMakeDigits("Multiplier_numbers_select.png");
    fSetMultiplier(1);
    flash_sprite = fMakeSprite("Multiplier_green.png", KEL::KC_SPRITE::kTopLeft, 987.0f, y + 41.0f);
    flash_on = false;
    bonus_slot_backing = fMakeSprite("Bonus_Slot1.png", KEL::KC_SPRITE::kTopLeft, 0.0f, 0.0f);
    ability_slot_backing = fMakeSprite("Skill_Slot1.png", KEL::KC_SPRITE::kTopLeft, 0.0f, 0.0f);
    fCreateSlots(profile);
    menu_button = fMakeButton("GUI_menu_button.png", kCircle, 37.0f, y + 4.0f);
    main_menu_button = fMakeButton("MainMenu.png", kRectangle, 37.0f, 88.0f);
    options_button = fMakeButton("Options.png", kRectangle, 37.0f, 132.0f);
    replay_button = fMakeButton("Replay.png", kRectangle, 37.0f, 176.0f);
    tutorials_button = fMakeButton("Tutorials.png", kRectangle, 37.0f, 220.0f);
    menu_backing = fMakeSprite("Menu_back.png", KEL::KC_SPRITE::kTopCentre, 37.0f, 33.0f);
}

void LEFT_PANEL::fCreateSlots(PLAYER_PROFILE* /*profile: the slots are fixed whatever the player owns*/)
{
    if (!ability_slot.button)
        ability_slot.button = fMakeButton("Skill_01_small.png", kCircle, 0.0f, 0.0f);
    if (!ability_slot.icon)
        ability_slot.icon = std::make_unique<KEL::KC_SPRITE>(fImage("Skill3_s.png"), nullptr);
    ability_slot.type = ABILITY_FADEUNABLE;
    if (!bonus_slot.button)
        bonus_slot.button = fMakeButton("Bonus_01_small.png", kCircle, 0.0f, 0.0f);
    if (!bonus_slot.icon)
        bonus_slot.icon = std::make_unique<KEL::KC_SPRITE>(fImage("Bonus1_2s.png"), nullptr);
    bonus_slot.type = BONUS_TOSSCHIPS;
}

void LEFT_PANEL::fLayout()
{
    const KEL::KC_POINT screen = kcGAME->fGetResolution();
    ability_slot.fSetPosition(60, screen.y - 70);
    bonus_slot.fSetPosition(screen.x - 60, screen.y - 70);
}

void LEFT_PANEL::fSetScore(int32_t value)
{
    score = value;
    score_text = std::to_string(value);
}

void LEFT_PANEL::fSetMultiplier(int32_t value)
{
    multiplier = value < 1 ? 1 : value;
    if (multiplier > MAX_MULTIPLIER_CELL)
        return;
    for (KEL::KC_SPRITE* strip : {digits.get(), highlighted_digits.get()})
        if (strip)
            strip->fSetFrame(MAX_MULTIPLIER_CELL, 1, multiplier - 1);
}

void LEFT_PANEL::fStartFlash()
{
    flash_time = 0.0f;
    hold_time = 0.0f;
    flash_cycle = 0;
    flash_on = true;
}

void LEFT_PANEL::fSetMenuOpen(bool open)
{
    menu_open = open;
    if (!menu_button)
        return;
    if (open)
        menu_button->fSetHighlighted();
    else
        menu_button->fReset();
}

void LEFT_PANEL::fResetBonusButton()
{
    if (bonus_slot.button)
        bonus_slot.button->fReset();
}

void LEFT_PANEL::fDrawMenu()
{
    menu_backing->fDraw();
    menu_button->fDraw();
    replay_button->fDraw();
    options_button->fDraw();
    main_menu_button->fDraw();
    tutorials_button->fDraw();
}

int LEFT_PANEL::fUpdate(float seconds)
{
    fUpdateEffects(seconds);
    return 0;
}

void LEFT_PANEL::fUpdateEffects(float /*seconds*/) {}

int32_t LEFT_PANEL::fUpdateMenu()
{
    return MENU_NONE;
}

void LEFT_PANEL::fDraw(KEL::KC_FONT* /*font*/, int32_t /*pairs_removed*/, const PLAYER_PROFILE* /*profile*/)
{
}

void LEFT_PANEL::fClearPointers() {}

float LEFT_PANEL::fBonusPercent(const PLAYER_PROFILE* /*profile*/)
{
    return 0.0f;
}

void LEFT_PANEL::fUpdatePulse(float /*seconds*/) {}

void LEFT_PANEL::fUpdateFlash(float /*seconds*/) {}

void LEFT_PANEL::fSetFlashAlpha(float /*alpha*/) {}

void LEFT_PANEL::fDrawTopBand(KEL::KC_FONT* /*font*/, int32_t /*pairs_removed*/) {}

void LEFT_PANEL::fDrawCorners(const PLAYER_PROFILE* /*profile*/) {}

void LEFT_PANEL::fDrawFullRing(float /*x*/, float /*y*/) {}
