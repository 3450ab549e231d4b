/*
 * Keeps a knob sprite on a progress bar. fSetValue and fSetPosition move the bar and then re-place
 * the knob from the bar's clamped percent, while fUpdate runs a mouse drag that moves the knob and
 * writes its percent back into the bar. The bar and the knob are owned through raw pointers and
 * deleted in the destructor.
 */
#include "game/screens/game_slider.h"

#include "engine/core/kc_input.h"
#include "engine/gui/kc_gui_progress_bar.h"
#include "engine/render/kc_sprite.h"
#include "engine/service/kc_game.h"

GAME_SLIDER::GAME_SLIDER(KEL::KC_TEXTURE* bar_image, KEL::KC_TEXTURE* knob_image)
    : m_bar(new KEL::KC_GUI_PROGRESS_BAR(BAR_ID, bar_image)), m_knob(new KEL::KC_SPRITE(knob_image, nullptr))
{
}

GAME_SLIDER::~GAME_SLIDER()
{
    delete m_knob;
    delete m_bar;
}

void GAME_SLIDER::fInitRange()
{
    m_bar->fSetRange(0.0f, 100.0f);
}

float GAME_SLIDER::fGetValue() const
{
    return m_bar->fGetRatio();
}

float GAME_SLIDER::fGetX() const
{
    return m_bar->fGetPosition().x;
}

float GAME_SLIDER::fGetY() const
{
    return m_bar->fGetPosition().y;
}

float GAME_SLIDER::fGetKnobX() const
{
    return m_knob->fGetPosition().x;
}

float GAME_SLIDER::fGetBarWidth() const
{
    return m_bar->fGetSize().x;
}

void GAME_SLIDER::fPlaceKnob()
{
    // The percent read back from the bar, so that it is already clamped.
    const float left = fGetX() - fGetBarWidth() / 2.0f;
    // With a bar centred at 400 and 200 wide, the left edge is 300, so 25 percent puts the knob at
    // 350.
    m_knob->fSetXY(left + fGetBarWidth() * m_bar->fGetPercent() / 100.0f, fGetY());
}

void GAME_SLIDER::fSetValue(float percent)
{
    m_bar->fSetPercent(percent);
    fPlaceKnob();
}

void GAME_SLIDER::fSetPosition(float x, float y)
{
    m_bar->fSetPosition(x, y, 0.0f);
    fPlaceKnob();
}

int GAME_SLIDER::fUpdate()
{
    const KEL::KC_INPUT* input = kcGAME_INPUT;
    if (!input)
        return 0;
    if (input->fIsReleased(KEL::kcKEY_LBUTTON))
    {
        // A release ends a drag only if one was running; a release without a drag falls through to
        // the checks below.
        const bool ended = m_dragging;
        m_dragging = false;
        if (ended)
            return 1;
    }
    const float knobWidth = m_knob->fGetWidth(), knobHeight = m_knob->fGetHeight();
    const KEL::KC_VECTOR2 knob = m_knob->fGetPosition();
    // A drag starts only on a press inside the knob's rectangle, which is centred on its position.
    if (input->fIsPressed(KEL::kcKEY_LBUTTON) &&
        input->fMouseInRect(knob.x - knobWidth / 2.0f, knob.y - knobHeight / 2.0f, knobWidth, knobHeight))
        m_dragging = true;
    // A bar of width zero would divide by zero below.
    if (!m_dragging || fGetBarWidth() <= 0.0f)
        return 0;
    // The knob's edges stay on the bar.
    const float barLeft = fGetX() - fGetBarWidth() / 2.0f;
    // For a bar at 400 that is 200 wide and a knob 20 wide, the knob's centre is held within 310
    // to 490.
    const int lowest = static_cast<int>(barLeft + knobWidth / 2.0f);
    const int highest = static_cast<int>(fGetX() + fGetBarWidth() / 2.0f - knobWidth / 2.0f);
    int x = input->fGetMouseX();
    if (x < lowest)
        x = lowest;
    if (x > highest)
        x = highest;
    m_knob->fSetXY(static_cast<float>(x), fGetY());
    // The percent is truncated to a whole number: x 310 gives (310 - 300) / 200 * 100 = 5.
    m_bar->fSetPercent(
        static_cast<float>(static_cast<int>((static_cast<float>(x) - barLeft) / fGetBarWidth() * 100.0f)));
    return 0;
}

void GAME_SLIDER::fDraw()
{
    m_bar->fDrawTree();
    m_knob->fDraw();
}
