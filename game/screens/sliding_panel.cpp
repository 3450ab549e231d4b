/*
 * Runs the panel's slide for each frame and checks its Ok. fStep moves every held part through
 * fMoveBy while the slide runs; otherwise it reads the phase from the sheet's y.
 */
#include "game/screens/sliding_panel.h"

#include "engine/core/kc_input.h"
#include "engine/core/kc_timer.h"
#include "game/data/tween_value.h"

void SLIDING_PANEL::fAdd(MOVER mover)
{
    if (mover)
        m_parts.push_back(std::move(mover));
}

void SLIDING_PANEL::fMoveBy(float dy) const
{
    for (const MOVER& part : m_parts)
        part(dy);
}

SLIDING_PANEL::PHASE SLIDING_PANEL::fStep(TWEEN_VALUE& slide) const
{
    const KEL::KC_SPRITE* sheet = fSheet();
    if (!sheet)
        return CLOSED;
    if (slide.fIsRunning())
    {
        // The slide gives an absolute y, so the sheet's current y is subtracted to get the step: a
        // value of 120 with the sheet at 100 moves every part down by 20.
        fMoveBy(slide.fUpdate(kcFRAME_TIME) - sheet->fGetPosition().y);
        return SLIDING;
    }
    return sheet->fGetPosition().y < 0.0f ? CLOSED : OPEN;
}

bool SLIDING_PANEL::fConfirmed(KEL::KC_SPRITE_BUTTON* ok)
{
    // The click is stored first so that the || below cannot skip the button's update.
    const bool clicked = SCREEN_HELPERS::fClicked(ok);
    return clicked || SCREEN_HELPERS::fKeyReleased(KEL::kcKEY_RETURN) ||
           SCREEN_HELPERS::fKeyReleased(KEL::kcKEY_ESCAPE);
}
