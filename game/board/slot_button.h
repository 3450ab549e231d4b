#pragma once
// One slot of the side panel: an ability or a bonus, shown as an icon over a
// round button. An empty slot (no icon, no button) ignores positioning,
// drawing and updates.
#include <cstdint>
#include <memory>

#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"

class SLOT_BUTTON
{
  public:
    int32_t type = 0; // ABILITY_TYPE or BONUS_TYPE
    std::unique_ptr<KEL::KC_SPRITE> icon;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> button;
    bool ready_animation = false;
    float pulse_time = 0.0f;
    int32_t pulse_number = 0;

    bool fIsEmpty() const { return !icon && !button; }
    void fSetPosition(int32_t x, int32_t y);
    void fDrawAt(int32_t x, int32_t y);
    // 0 when empty, else the button's update (-102 clicked).
    int fUpdate();
    // At its home x (the screen width - 60) and not disabled.
    bool fIsReady(int32_t screen_width) const;
    // The same against the game's resolution.
    bool fIsReady() const;
    void fSetReady();
};
