/*
 * Defines the destructor out of line and treats a pack as locked exactly when it has a button and
 * that button is disabled.
 */
#include "game/screens/pack_entry.h"

#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"

PACK_ENTRY::~PACK_ENTRY() = default;

bool PACK_ENTRY::fIsLocked() const
{
    return button && button->fGetState() == KEL::KC_SPRITE_BUTTON::STATE_DISABLED;
}
