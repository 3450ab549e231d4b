#pragma once
// Small helpers every screen of the manager uses: a sound by its file name
// (nothing when the game has no sound table, as in tests without one), a
// sprite drawn, sprites and controls moved, a button's click (nothing for a
// sprite or a control that was not made) and a key's release (the board's
// check too, so it lives below both), and a label printed in the room it has.
// Each takes the part as a plain pointer or as the owning pointer the manager
// holds it by.
#include <memory>
#include <string>

#include "engine/core/kc_result.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "engine/render/kc_sprite_toggle.h"
#include "game/data/game_globals.h"
#include "game/data/game_keys.h"
#include "game/data/sound_table.h"
#include "game/screens/greeting_fit.h"

namespace SCREEN_HELPERS
{
using GAME_KEYS::fKeyReleased;

inline void fPlay(const char* sound)
{
    if (g_sound_table)
        g_sound_table->fPlaySound(sound);
}

inline void fDrawSprite(KEL::KC_SPRITE* sprite)
{
    if (sprite)
        sprite->fDraw();
}

inline void fMoveY(KEL::KC_SPRITE* sprite, float dy)
{
    if (sprite)
        sprite->fSetXY(sprite->fGetPosition().x, sprite->fGetPosition().y + dy);
}

inline void fMoveY(KEL::KC_SPRITE_BUTTON* button, float dy)
{
    if (button)
        button->fSetPosition(button->fGetPosition().x, button->fGetPosition().y + dy);
}

inline void fMoveY(KEL::KC_SPRITE_TOGGLE* toggle, float dy)
{
    if (toggle)
        toggle->fSetPosition(toggle->fGetPosition().x, toggle->fGetPosition().y + dy);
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
// One line printed with the font's alignment, in the smaller print the greeting's fitting uses when it
// is wider than its room (a longer word of another language); the font's scale is 1 again afterwards.
inline void fPrintFitted(KEL::KC_FONT& font, int x, int y, const std::wstring& text, int room)
{
    const GREETING_FIT::MEASURE measure = [&font](const std::wstring& line)
    { return font.fWideTextWidth(line.c_str()); };
    const int lineHeight = font.fGetLineHeight();
    font.fSetScale(
        GREETING_FIT::fScaleToFit({text}, measure, lineHeight, GREETING_FIT::AREA{room, lineHeight}, 1.0f));
    font.fPrintWide(x, y, L"%ls", text.c_str());
    font.fSetScale(1.0f);
}

// The same for a part held by its owning pointer.
inline void fDrawSprite(const std::unique_ptr<KEL::KC_SPRITE>& sprite)
{
    fDrawSprite(sprite.get());
}

template <typename PART> void fMoveY(const std::unique_ptr<PART>& part, float dy)
{
    fMoveY(part.get(), dy);
}

inline void fMoveX(const std::unique_ptr<KEL::KC_SPRITE>& sprite, float dx)
{
    fMoveX(sprite.get(), dx);
}

inline bool fClicked(const std::unique_ptr<KEL::KC_SPRITE_BUTTON>& button)
{
    return fClicked(button.get());
}
} // namespace SCREEN_HELPERS
