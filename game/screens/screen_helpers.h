#pragma once
// Small helpers every screen of the manager uses: a sound by its file name
// (nothing when the game has no sound table, as in tests without one), a
// sprite moved sideways and a button's click (nothing for a sprite or a
// button that was not made).
#include "engine/core/kc_result.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "game/data/game_globals.h"
#include "game/data/sound_table.h"

namespace SCREEN_HELPERS
{
inline void fPlay(const char* sound)
{
    if (g_sound_table)
        g_sound_table->fPlaySound(sound);
}

inline void fMoveX(KEL::KC_SPRITE* sprite, float dx)
{
    if (sprite)
        sprite->fSetXY(sprite->fGetPosition().x + dx, sprite->fGetPosition().y);
}

// Updates the button and tells whether this frame's update clicked it.
inline bool fClicked(KEL::KC_SPRITE_BUTTON* button)
{
    return button && button->fUpdate() == KEL::KC_RESULT_CLICKED;
}
} // namespace SCREEN_HELPERS
