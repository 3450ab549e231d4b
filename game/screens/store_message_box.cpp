/*
 * Runs a modal message box that slides in from OFF_SCREEN_Y over a fading backdrop and reports an
 * answer each frame. fShowQuestion and fShowInfo record the id and the mode, then fShow starts the
 * slide and the fade; fUpdate advances both by a fixed frame time, moves the parts through
 * fSetPosition, clears the mode once a slide ends above the screen, and polls buttons and keys
 * only while fIsShown. fHide starts the reverse slide and sets m_leaving, while drawing goes on
 * until the slide ends.
 */
#include "game/screens/store_message_box.h"

#include "engine/core/kc_input.h"
#include "engine/core/kc_result.h"
#include "engine/core/kc_timer.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_hit_shape.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "engine/service/kc_game.h"
#include "game/data/game_globals.h"
#include "game/data/sound_table.h"
#include "game/data/vavadid_consts.h"
#include "game/screens/screen_helpers.h"

namespace
{
using SCREEN_HELPERS::fDrawSprite;
using SCREEN_HELPERS::fKeyReleased;
constexpr float kcBUTTON_DROP = 131.0f;  // the buttons' distance below the picture's centre
constexpr float kcBUTTON_SPREAD = 60.0f; // Ok left and No right of the centre in a question
constexpr float kcTEXT_LIFT = 6.0f;

KEL::KC_SPRITE_BUTTON* fMakeRoundButton(const char* image)
{
    return new KEL::KC_SPRITE_BUTTON(kcGAME->fLoadImage(image), nullptr, KEL::KC_HIT_SHAPE::KIND_CIRCLE, 0.0f,
                                     0.0f);
}

} // namespace

// Without the game or the renderer every picture pointer stays null; each method that touches them
// checks for null, so the box still keeps its state.
STORE_MESSAGE_BOX::STORE_MESSAGE_BOX()
{
    if (!kcGAME || !kcGAME_RENDERER)
        return;
    const KEL::KC_POINT size = kcGAME->fGetResolution();
    m_background = new KEL::KC_SPRITE(kcGAME->fLoadImage("Message_back.png"), nullptr);
    m_background->fSetHotSpot(KEL::KC_SPRITE::kCentre, 0.0f, 0.0f);
    m_ok_button = fMakeRoundButton("Ok_middle.png");
    m_no_button = fMakeRoundButton("Delete_middle.png");
    m_backdrop = new KEL::KC_SPRITE(kcGAME->fLoadImage("Dark_back.png"), nullptr);
    m_backdrop->fSetSize(size.x, size.y);
    m_backdrop->fSetHotSpot(KEL::KC_SPRITE::kCentre, 0.0f, 0.0f);
    // The backdrop covers the whole resolution and is centred on it: 1280 by 720 places it at 640,
    // 360.
    m_backdrop->fSetPosition(static_cast<float>(size.x / 2), static_cast<float>(size.y / 2), 0.0f);
}

STORE_MESSAGE_BOX::~STORE_MESSAGE_BOX()
{
    delete m_background;
    delete m_ok_button;
    delete m_no_button;
    delete m_backdrop;
}

void STORE_MESSAGE_BOX::fPlayClick()
{
    SCREEN_HELPERS::fPlay("button_click.ogg");
}

void STORE_MESSAGE_BOX::fShow(const std::wstring& text, float x, float y)
{
    m_text = text;
    // Clearing m_leaving lets a box that was sliding away answer again as soon as it is shown
    // anew.
    m_leaving = false;
    fSetPosition(x, OFF_SCREEN_Y);
    m_slide.fStart(OFF_SCREEN_Y, y, g_fade_in_out_time);
    m_backdrop_fade.fStart(m_backdrop, g_fade_in_out_time, true);
}

void STORE_MESSAGE_BOX::fShowQuestion(int32_t id, const std::wstring& text, float x, float y)
{
    m_id = id;
    // The mode is set before fShow so that fSetPosition already puts Ok on the left for a
    // question.
    m_question = true;
    m_info = false;
    if (m_no_button)
        m_no_button->fReset();
    fShow(text, x, y);
}

void STORE_MESSAGE_BOX::fShowInfo(int32_t id, const std::wstring& text, float x, float y)
{
    m_id = id;
    m_info = true;
    m_question = false;
    fShow(text, x, y);
}

void STORE_MESSAGE_BOX::fHide()
{
    // A visible box slides from its current y, so hiding it mid-slide starts from where it stands.
    if (!fIsVisible())
        return;
    m_leaving = true;
    m_slide.fStart(m_y, OFF_SCREEN_Y, g_fade_in_out_time);
    m_backdrop_fade.fStart(m_backdrop, g_fade_in_out_time, false);
}

void STORE_MESSAGE_BOX::fSetPosition(float x, float y)
{
    m_x = x;
    m_y = y;
    if (m_background)
        m_background->fSetPosition(x, y, 0.0f);
    if (m_ok_button)
        m_ok_button->fSetPosition(m_question ? x - kcBUTTON_SPREAD : x, y + kcBUTTON_DROP);
    if (m_no_button)
        m_no_button->fSetPosition(x + kcBUTTON_SPREAD, y + kcBUTTON_DROP);
}

int32_t STORE_MESSAGE_BOX::fUpdate()
{
    m_backdrop_fade.fUpdate(kcFRAME_TIME);
    if (m_slide.fIsRunning())
        fSetPosition(m_x, m_slide.fUpdate(kcFRAME_TIME));
    else if (m_y < 0.0f)
    {
        m_info = m_question = false;
        m_leaving = false;
    }
    if (!fIsShown())
        return ANSWER_NONE;
    int32_t answer = ANSWER_NONE;
    // Both buttons see every update, so their hover and press frames stay right.
    const bool okClicked = m_ok_button && m_ok_button->fUpdate() == KEL::KC_RESULT_CLICKED;
    // No is updated only for a question, so an information box never reports it.
    const bool noClicked = m_question && m_no_button && m_no_button->fUpdate() == KEL::KC_RESULT_CLICKED;
    if (okClicked || fKeyReleased(KEL::kcKEY_RETURN))
    {
        fPlayClick();
        answer = ANSWER_OK;
    }
    // Only this path calls fHide; after ANSWER_OK the box stays shown and keeps answering until
    // fHide is called.
    if (m_question && (noClicked || fKeyReleased(KEL::kcKEY_ESCAPE)))
    {
        fPlayClick();
        fHide();
        answer = ANSWER_NO;
    }
    return answer;
}

void STORE_MESSAGE_BOX::fDrawBackdropAndPicture() const
{
    fDrawSprite(m_backdrop);
    fDrawSprite(m_background);
}

void STORE_MESSAGE_BOX::fDrawButtons() const
{
    if (m_ok_button)
        m_ok_button->fDraw();
    if (m_question && m_no_button)
        m_no_button->fDraw();
}

void STORE_MESSAGE_BOX::fDraw(KEL::KC_FONT* font) const
{
    if (!fIsVisible())
        return;
    fDrawBackdropAndPicture();
    if (font)
    {
        font->fSetColor(KEL::KC_COLOR(VAVADID_CONSTS::fGetConsts()->text));
        // The text is data: it goes through a plain format so that a '%' in it prints as it stands.
        font->fPrintWide(static_cast<int>(m_x), static_cast<int>(m_y - kcTEXT_LIFT), L"%ls", m_text.c_str());
    }
    fDrawButtons();
}
