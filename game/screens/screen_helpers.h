#pragma once
// Small helpers every screen of the manager uses: a sound by its file name
// (nothing when the game has no sound table, as in tests without one) and a
// sprite moved sideways (nothing for a sprite that was not made).
#include "engine/render/kc_sprite.h"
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
} // namespace SCREEN_HELPERS
