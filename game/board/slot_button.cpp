/*
 * Positions, draws and updates the icon and the button of one panel slot together, and each call
 * skips a part that is missing.
 */
#include "game/board/slot_button.h"

#include "engine/service/kc_game.h"

void SLOT_BUTTON::fSetPosition(int32_t x, int32_t y)
{
    if (fIsEmpty())
        return;
    if (button)
        button->fSetPosition(float(x), float(y));
    if (icon)
        icon->fSetPosition(float(x), float(y), 0.0f);
}

void SLOT_BUTTON::fDrawAt(int32_t x, int32_t y)
{
    if (fIsEmpty())
        return;
    if (button)
    {
        // The button is moved before it is drawn, so the drawn position is also the one its later
        // updates see.
        button->fSetPosition(float(x), float(y));
        button->fDraw();
    }
    if (icon)
        icon->fDrawAt(float(x), float(y), 0.0f, 1.0f, 1.0f);
}

int SLOT_BUTTON::fUpdate()
{
    return button ? button->fUpdate() : 0;
}

bool SLOT_BUTTON::fIsReady(int32_t screen_width) const
{
    if (!icon || !button)
        return false;
    // The home x is compared as an exact float: at width 1024 the icon must sit at exactly 964.
    return icon->fGetPosition().x == float(screen_width - 60) &&
           button->fGetState() != KEL::KC_SPRITE_BUTTON::STATE_DISABLED;
}

void SLOT_BUTTON::fSetReady()
{
    ready_animation = true;
    pulse_number = 0;
    pulse_time = 0.0f;
    if (button)
        button->fReset();
}

bool SLOT_BUTTON::fIsReady() const
{
    return fIsReady(kcGAME->fGetResolution().x);
}
