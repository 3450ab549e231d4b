/*
 * Builds and runs a level's side panel. The constructor loads every sprite, ring and button from
 * images and places the top band relative to the left back's height; the slots get their places
 * through fLayout and are drawn moved out by the slide offset. Each frame fUpdate, or fUpdateMenu
 * while the menu is open, advances the bonus pulse and the multiplier flash and looks for clicks;
 * fDraw and fDrawMenu then paint. The score and the multiplier are set from outside, and the flash
 * and pulse timings are fields filled from outside. The profile is only read, for the slot counts
 * and the shuffle's charge.
 */
#include "game/board/left_panel.h"

#include <algorithm>
#include <utility>

#include "engine/core/kc_input.h"
#include "engine/core/kc_result.h"
#include "engine/core/ks_transform3.h"
#include "engine/render/kc_font.h"
#include "engine/service/kc_game.h"
#include "game/data/game_globals.h"
#include "game/data/player_ability.h"
#include "game/data/player_bonus.h"
#include "game/data/player_profile.h"
#include "game/data/sound_table.h"
#include "game/data/vavadid_consts.h"

namespace
{
// Shape codes for the button constructor: round for the menu and slot buttons, rectangular for the
// menu's entries.
constexpr int kCircle = 1;
constexpr int kRectangle = 2;
// Releasing this key opens the menu just as the menu button does.
constexpr int kEscapeKey = 27;

// Lets the draw calls skip an item that was never made or was released by fClearPointers.
template <class ITEM> void fDrawItem(ITEM* item)
{
    if (item)
        item->fDraw();
}

KEL::KC_TEXTURE* fImage(const char* name)
{
    return kcGAME->fLoadImage(name);
}
} // namespace

std::unique_ptr<KEL::KC_SPRITE> LEFT_PANEL::fMakeSprite(const char* image, unsigned anchor, float x, float y)
{
    auto sprite = std::make_unique<KEL::KC_SPRITE>(fImage(image), nullptr);
    // The anchor picks the point the position refers to. For example, kTopRight at width + 140
    // puts the right back's right edge 140 px past the screen.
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
    // Each strip holds MAX_MULTIPLIER_CELL frames in one row, and frame n − 1 shows multiplier n.
    strip->fSetFrame(MAX_MULTIPLIER_CELL, 1, 0);
    // One nineteenth of the strip, as the strip pictures are drawn.
    strip->fSetSize(int32_t(strip->m_width / 19), int32_t(strip->m_height));
    // Centred so that a digit can be placed by its middle next to the ring.
    strip->fSetHotSpot(KEL::KC_SPRITE::kCentre, 0.0f, 0.0f);
    return strip;
}

std::unique_ptr<KEL::KC_GUI_ANIMATION_BAR> LEFT_PANEL::fMakeRing(const char* image, int32_t size)
{
    auto ring = std::make_unique<KEL::KC_GUI_ANIMATION_BAR>(1, fImage(image), 5, 7, 33);
    // A square ring, size px on each side.
    ring->fSetSize(size, size);
    return ring;
}

LEFT_PANEL::LEFT_PANEL(PLAYER_PROFILE* profile)
{
    const KEL::KC_POINT screen = kcGAME->fGetResolution();
    const float width = float(screen.x);
    bonus_ring = fMakeRing("Bonus_progres.png", 70);
    full_ring = std::make_unique<KEL::KC_SPRITE>(fImage("full_bonus_pbar.png"), nullptr);
    // This first call comes before the digit strips exist, so it only stores 1. The second call
    // below sets the strips' frame.
    fSetMultiplier(1);
    fSetScore(0);
    menu_open = false;
    slot_backing = std::make_unique<KEL::KC_SPRITE>(fImage("Slots_back.png"), nullptr);
    // The slots start 300 px out, beyond the screen's sides.
    slide_offset = SLIDE_OFFSET;
    left_back = fMakeSprite("Left_back.png", KEL::KC_SPRITE::kTopLeft, -140.0f, -300.0f);
    right_back = fMakeSprite("Right_back.png", KEL::KC_SPRITE::kTopRight, width + 140.0f, -300.0f);
    // The band's y follows the left back: −300 + 29 gives −271, so the band starts above the
    // screen until it is slid down.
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
    // The sockets are round like the slots' buttons and sit centred under them.
    bonus_slot_backing = fMakeSprite("Bonus_Slot1.png", KEL::KC_SPRITE::kCentre, 0.0f, 0.0f);
    ability_slot_backing = fMakeSprite("Skill_Slot1.png", KEL::KC_SPRITE::kCentre, 0.0f, 0.0f);
    fCreateSlots(profile);
    // The menu's entries stack 44 px apart below the round menu button.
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
    // The slots' types are fixed and do not depend on the profile.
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
    // For example, at 1024×768 the ability slot goes to (60, 698) and the bonus slot to (964,
    // 698).
    ability_slot.fSetPosition(60, screen.y - 70);
    bonus_slot.fSetPosition(screen.x - 60, screen.y - 70);
}

void LEFT_PANEL::fSetScore(int32_t value)
{
    score = value;
    // The text is kept so the draw does not format the number each frame.
    score_text = std::to_string(value);
}

void LEFT_PANEL::fSetMultiplier(int32_t value)
{
    // For example, 0 stores 1 and shows frame 0, while 21 stores 21 and the strips keep their last
    // frame.
    multiplier = value < 1 ? 1 : value;
    if (multiplier > MAX_MULTIPLIER_CELL)
        return;
    for (KEL::KC_SPRITE* strip : {digits.get(), highlighted_digits.get()})
        if (strip)
            strip->fSetFrame(MAX_MULTIPLIER_CELL, 1, multiplier - 1);
}

void LEFT_PANEL::fStartFlash()
{
    // Restarts from the first cycle even when a flash is already running.
    flash_time = 0.0f;
    hold_time = 0.0f;
    flash_cycle = 0;
    flash_on = true;
}

void LEFT_PANEL::fSlide(float top_band_y, float offset)
{
    // The offset is stored even when there is no left back.
    slide_offset = offset;
    if (!left_back)
        return;
    // The top band moves as one block that follows the left back.
    const float dy = top_band_y - left_back->fGetPosition().y;
    // The move is relative. For example, a target of 0 from −300 moves each band item 300 px down.
    // The digits follow the ring when drawn.
    if (dy == 0.0f)
        return;
    for (KEL::KC_SPRITE* sprite : {left_back.get(), right_back.get(), special_back.get(), step_back.get(),
                                   time_back.get(), money_back.get()})
        if (sprite)
        {
            const KEL::KC_VECTOR2 at = sprite->fGetPosition();
            sprite->fSetPosition(at.x, at.y + dy, 0.0f);
        }
    if (multiplier_ring)
        multiplier_ring->fMoveBy(0.0f, dy);
    if (menu_button)
    {
        const KEL::KC_VECTOR2 at = menu_button->fGetPosition();
        menu_button->fSetPosition(at.x, at.y + dy);
    }
}

void LEFT_PANEL::fSetMenuOpen(bool open)
{
    menu_open = open;
    if (!menu_button)
        return;
    // While the menu is open its button stays highlighted.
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

int LEFT_PANEL::fUpdate(float seconds)
{
    fUpdateEffects(seconds);
    // The menu button is updated every frame before Escape is tested.
    const bool clicked = menu_button && menu_button->fUpdate() == KEL::KC_RESULT_CLICKED;
    const bool escape = kcINPUT && kcINPUT->fIsReleased(kEscapeKey);
    if (!clicked && !escape)
        return 0;
    fPlayClick();
    return 1;
}

void LEFT_PANEL::fUpdateEffects(float seconds)
{
    fUpdatePulse(seconds);
    fUpdateFlash(seconds);
}

int32_t LEFT_PANEL::fUpdateMenu()
{
    // The order in which a click is looked for; the first found ends the test.
    const std::pair<KEL::KC_SPRITE_BUTTON*, int32_t> buttons[] = {
        {replay_button.get(), MENU_REPLAY},
        {main_menu_button.get(), MENU_MAIN_MENU},
        {options_button.get(), MENU_OPTIONS},
        {tutorials_button.get(), MENU_TUTORIALS},
    };
    // The first clicked button returns at once, and the buttons after it are not updated this
    // frame.
    for (const auto& [button, result] : buttons)
        if (button && button->fUpdate() == KEL::KC_RESULT_CLICKED)
        {
            fPlayClick();
            return result;
        }
    // A left release that no button took dismisses the menu.
    if (kcINPUT && kcINPUT->fIsReleased(KEL::kcKEY_LBUTTON))
        return MENU_DISMISSED;
    return MENU_NONE;
}

void LEFT_PANEL::fDraw(KEL::KC_FONT* font, int32_t pairs_removed, const PLAYER_PROFILE* profile)
{
    // The menu button is drawn last, on top of the band and the corners.
    fDrawTopBand(font, pairs_removed);
    fDrawCorners(profile);
    fDrawItem(menu_button.get());
}

void LEFT_PANEL::fDrawMenu()
{
    // The backing goes first; the menu button is drawn again so it stays above the backing.
    fDrawItem(menu_backing.get());
    fDrawItem(menu_button.get());
    fDrawItem(replay_button.get());
    fDrawItem(options_button.get());
    fDrawItem(main_menu_button.get());
    fDrawItem(tutorials_button.get());
}

void LEFT_PANEL::fClearPointers()
{
    // release() gives up ownership without destroying anything. The pointers it returns are
    // dropped here, so whoever took the items over now owns them.
    for (auto* sprite : {&flash_sprite, &full_ring, &slot_backing, &left_back, &right_back, &special_back,
                         &step_back, &time_back, &money_back, &digits, &highlighted_digits,
                         &bonus_slot_backing, &ability_slot_backing, &menu_backing})
        static_cast<void>(sprite->release());
    // The rings and the buttons are of other types, so they need lists of their own.
    static_cast<void>(bonus_ring.release());
    static_cast<void>(multiplier_ring.release());
    for (auto* button : {&menu_button, &replay_button, &options_button, &main_menu_button, &tutorials_button})
        static_cast<void>(button->release());
}

const PLAYER_BONUS* LEFT_PANEL::fFindBonus(const PLAYER_PROFILE* profile, int32_t id)
{
    if (!profile)
        return nullptr;
    // With duplicate ids, the first entry listed wins.
    auto found = std::find_if(profile->bonuses.begin(), profile->bonuses.end(),
                              [id](const PLAYER_BONUS& bonus) { return bonus.id == id; });
    return found == profile->bonuses.end() ? nullptr : &*found;
}

PLAYER_BONUS* LEFT_PANEL::fFindBonus(PLAYER_PROFILE* profile, int32_t id)
{
    // Reuses the const search; the cast only gives back the constness the caller already had.
    return const_cast<PLAYER_BONUS*>(fFindBonus(static_cast<const PLAYER_PROFILE*>(profile), id));
}

float LEFT_PANEL::fBonusPercent(const PLAYER_PROFILE* profile)
{
    // An old or hand-edited players file may lack the shuffle, or hold one
    // that needs no charge at all: such a ring is empty, or full.
    const PLAYER_BONUS* shuffle = fFindBonus(profile, BONUS_TOSSCHIPS);
    if (!shuffle)
        return 0.0f;
    const PLAYER_BONUS& bonus = *shuffle;
    if (bonus.recover <= 0)
        return 100.0f;
    // For example, charge 3 of recover 4 gives 75. A charge above recover is clamped to 100.
    const float percent = float(bonus.charge) * 100.0f / float(bonus.recover);
    return std::clamp(percent, 0.0f, 100.0f);
}

void LEFT_PANEL::fUpdatePulse(float seconds)
{
    SLOT_BUTTON& slot = bonus_slot;
    if (!slot.ready_animation)
        return;
    slot.pulse_time += seconds;
    // A pulse lasts grow + fade + pause. For example, 0.2 + 0.3 + 0.5 with pulse_count 3 pulses
    // for 3 s.
    if (slot.pulse_time < pulse_grow_time + pulse_fade_time + pulse_pause)
        return;
    slot.pulse_number += 1;
    slot.pulse_time = 0.0f;
    // The ring's scale and colour return to plain here, because fDrawFullRing leaves them faded at
    // the end of a pulse.
    if (full_ring)
    {
        full_ring->fSetScale(1.0f, 1.0f, 1.0f);
        full_ring->fSetColor(KEL::KC_COLOR(0xFFFFFFFFu));
    }
    if (slot.pulse_number >= pulse_count)
        slot.ready_animation = false;
}

void LEFT_PANEL::fUpdateFlash(float seconds)
{
    if (!flash_on)
        return;
    // Phases run in order: fade in while flash_time ≤ fade, hold until hold_time reaches hold,
    // fade out up to 2·fade, hold up to 2·hold, then start the next cycle. For example, fade 0.25
    // and hold 0.5 give 1.5 s per cycle.
    const float fade = flash_fade_time;
    const float hold = flash_hold_time;
    if (flash_time <= fade)
    {
        flash_time += seconds;
        // With a zero fade the flash jumps straight to full.
        fSetFlashAlpha(fade > 0.0f ? std::min(flash_time / fade, 1.0f) * 255.0f : 255.0f);
    }
    else if (hold_time < hold)
        hold_time += seconds;
    else if (flash_time <= 2.0f * fade)
    {
        flash_time += seconds;
        fSetFlashAlpha(std::max(1.0f - (flash_time - fade) / fade, 0.0f) * 255.0f);
    }
    else if (hold_time < 2.0f * hold)
        hold_time += seconds;
    else if (flash_cycle < flash_cycles - 1)
    {
        flash_cycle += 1;
        flash_time = 0.0f;
        hold_time = 0.0f;
    }
    else
        flash_on = false;
}

void LEFT_PANEL::fSetFlashAlpha(float alpha)
{
    if (!flash_sprite)
        return;
    // Keeps the sprite's colour and replaces only its top byte, the alpha. For example, 127.5
    // becomes 127.
    const uint32_t level = uint32_t(std::clamp(alpha, 0.0f, 255.0f));
    const uint32_t colour = (flash_sprite->fGetColor(0) & 0x00FFFFFFu) | (level << 24);
    flash_sprite->fSetColor(KEL::KC_COLOR(colour));
}

void LEFT_PANEL::fDrawTopBand(KEL::KC_FONT* font, int32_t pairs_removed)
{
    fDrawItem(left_back.get());
    fDrawItem(right_back.get());
    fDrawItem(money_back.get());
    if (multiplier_ring)
        multiplier_ring->fDrawTree();
    fDrawItem(step_back.get());

    // The two texts take their colours from the consts.
    const VAVADID_CONSTS* consts = VAVADID_CONSTS::fGetConsts();
    if (font && money_back)
    {
        const KEL::KC_VECTOR2 at = money_back->fGetPosition();
        font->fSetColor(KEL::KC_COLOR(consts->money));
        // The texts sit 10 px in from the left and 2 px down from their backs.
        font->fPrint(int(at.x + 10.0f), int(at.y + 2.0f), "%s", score_text.c_str());
    }
    if (font && step_back)
    {
        const KEL::KC_VECTOR2 at = step_back->fGetPosition();
        font->fSetColor(KEL::KC_COLOR(consts->score));
        font->fPrintWide(int(at.x + 10.0f), int(at.y + 2.0f), L"%i", pairs_removed);
    }

    // Only one strip is drawn: the flash replaces the plain digits.
    KEL::KC_SPRITE* strip = flash_on ? highlighted_digits.get() : digits.get();
    if (!strip || !multiplier_ring)
        return;
    // The highlighted strip copies the flash sprite's colour, alpha included, so the digits fade
    // along with the flash.
    if (flash_on && flash_sprite)
        strip->fSetColor(KEL::KC_COLOR(flash_sprite->fGetColor(0)));
    const KEL::KC_VECTOR2 ring = multiplier_ring->fGetPosition();
    // The digits sit 2 px right of the ring's position and 2 px above it.
    strip->fSetPosition(ring.x + 2.0f, ring.y - 2.0f, 0.0f);
    strip->fDraw();
}

void LEFT_PANEL::fDrawCorners(const PLAYER_PROFILE* profile)
{
    const KEL::KC_POINT screen = kcGAME->fGetResolution();
    const float width = float(screen.x);
    const float height = float(screen.y);
    const float offset = slide_offset;
    // One backing is drawn twice: first as is from the bottom-left, then mirrored by swapping U
    // from the bottom-right. Both are moved out by the offset and sit 150 px below the screen's
    // bottom.
    if (slot_backing)
    {
        slot_backing->fSetUV(0.0f, 0.0f, 1.0f, 1.0f);
        slot_backing->fSetHotSpot(KEL::KC_SPRITE::kBottomLeft, 0.0f, 0.0f);
        slot_backing->fSetPosition(-offset, height + 150.0f, 0.0f);
        slot_backing->fDraw();
        slot_backing->fSetUV(1.0f, 0.0f, 0.0f, 1.0f);
        slot_backing->fSetHotSpot(KEL::KC_SPRITE::kBottomRight, 0.0f, 0.0f);
        slot_backing->fSetPosition(width + offset, height + 150.0f, 0.0f);
        slot_backing->fDraw();
    }
    // At offset 0 the slots sit 45 px in from each side. The full 300 puts them 255 px beyond the
    // edge.
    const int32_t ability_x = int32_t(45.0f - offset);
    const int32_t ability_y = fSlotY(ability_slot);
    const int32_t bonus_x = int32_t(width - 45.0f + offset);
    const int32_t bonus_y = fSlotY(bonus_slot);
    // Backings are drawn before the slots so the slots lie on top. Without a profile no backing is
    // drawn.
    if (profile)
    {
        fDrawSlotBackings(ability_slot_backing.get(), profile->ability_slots, ability_x, ability_y);
        fDrawSlotBackings(bonus_slot_backing.get(), profile->bonus_slots, bonus_x, bonus_y);
    }

    ability_slot.fDrawAt(ability_x, ability_y);
    bonus_slot.fDrawAt(bonus_x, bonus_y);
    if (bonus_ring)
    {
        // The percentage is worked out anew at each draw, and is 0 without a profile.
        bonus_ring->fSetPercent(fBonusPercent(profile));
        bonus_ring->fSetPosition(float(bonus_x), float(bonus_y), 0.0f);
        bonus_ring->fDrawTree();
    }
    if (bonus_slot.ready_animation)
        fDrawFullRing(float(bonus_x), float(bonus_y));
}

void LEFT_PANEL::fDrawSlotBackings(KEL::KC_SPRITE* backing, int32_t owned, int32_t x, int32_t y)
{
    if (!backing)
        return;
    // A hand-edited players file may claim any number of slots.
    const int32_t count = std::clamp(owned, 0, int32_t(PLAYER_PROFILE::SLOT_COUNT));
    for (int32_t i = 0; i < count; ++i)
    {
        // The first socket under the slot; the further ones below the screen's edge.
        backing->fSetPosition(float(x), float(y + 90 * i), 0.0f);
        backing->fDraw();
    }
}

// The slot's y comes from its button if there is one, else from its icon, else it is 0.
int32_t LEFT_PANEL::fSlotY(const SLOT_BUTTON& slot)
{
    if (slot.button)
        return int32_t(slot.button->fGetPosition().y);
    return slot.icon ? int32_t(slot.icon->fGetPosition().y) : 0;
}

void LEFT_PANEL::fDrawFullRing(float x, float y)
{
    if (!full_ring)
        return;
    const float t = bonus_slot.pulse_time;
    const float grow = pulse_grow_time;
    const float fade = pulse_fade_time;
    if (t <= grow)
    {
        // Each pulse starts at the pulse scale.
        const float scale = grow > 0.0f ? pulse_scale + t / (grow * (pulse_scale + 1.0f)) : pulse_scale;
        full_ring->fSetScale(scale, scale, 1.0f);
    }
    else if (t <= grow + fade)
    {
        // Alpha falls from 255 to 0 over the fade. During the pause neither branch runs, and the
        // ring keeps its last look.
        const uint32_t alpha = uint32_t(255.0f * (1.0f - (t - grow) / fade));
        full_ring->fSetColor(KEL::KC_COLOR((alpha << 24) | 0x00FFFFFFu));
    }
    full_ring->fSetPosition(x, y, 0.0f);
    full_ring->fDraw();
}

void LEFT_PANEL::fPlayClick()
{
    // With no sound table there is no click sound.
    if (g_sound_table)
        g_sound_table->fPlaySound("button_click.ogg");
}
