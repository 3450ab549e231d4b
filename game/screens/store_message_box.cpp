#include "game/screens/store_message_box.h"

#include "engine/service/kc_game.h"
#include "engine/core/kc_input.h"
#include "engine/render/kc_font.h"
#include "game/data/game_globals.h"
#include "game/data/sound_table.h"

namespace
{
constexpr int kcVK_RETURN = 13;
constexpr int kcVK_ESCAPE = 27;

bool fKeyReleased(int code)
{
    return kcGAME_INPUT && kcGAME_INPUT->fIsReleased(code);
}

void fPlayClick()
{
    if (g_sound_table)
        g_sound_table->fPlaySound("button_click.ogg");
}
} // namespace

void STORE_MESSAGE_BOX::fShowQuestion(int32_t id, const std::wstring& text, float x, float y)
{
    m_question = true;
    m_info = false;
    m_id = id;
    m_text = text;
    m_x = x;
    m_y = y;
}

void STORE_MESSAGE_BOX::fShowInfo(int32_t id, const std::wstring& text, float x, float y)
{
    fShowQuestion(id, text, x, y);
    m_question = false;
    m_info = true;
}

void STORE_MESSAGE_BOX::fHide()
{
    m_question = false;
    m_info = false;
}

int32_t STORE_MESSAGE_BOX::fUpdate()
{
    if (!fIsShown())
        return ANSWER_NONE;
    if (fKeyReleased(kcVK_RETURN))
    {
        fPlayClick();
        return ANSWER_OK;
    }
    if (m_question && fKeyReleased(kcVK_ESCAPE))
    {
        fPlayClick();
        fHide();
        return ANSWER_NO;
    }
    return ANSWER_NONE;
}

void STORE_MESSAGE_BOX::fDraw(KEL::KC_FONT* font) const
{
    if (!fIsShown() || !font)
        return;
    font->fSetAlign(0);
    // The text is data: it goes through a plain format so that a '%' in it prints as it stands.
    font->fPrintWide(static_cast<int>(m_x), static_cast<int>(m_y), L"%ls", m_text.c_str());
    font->fPrintWide(static_cast<int>(m_x), static_cast<int>(m_y) + 60, L"%ls",
                     m_question ? L"Enter: Ok    Escape: No" : L"Enter: Ok");
}
