// The levels screen, kept minimal until it gets its own look: the twenty
// level buttons of the pack (locked ones disabled), a click on an open one or
// Enter (the last open level) starts a level, Escape goes back to the packs.
#include "game/screens/vavadid_game_manager.h"

#include "engine/core/kc_game.h"
#include "engine/core/kc_result.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"

namespace
{
constexpr int kcVK_RETURN = 13;
constexpr int kcVK_ESCAPE = 27;
constexpr int kcCOLUMNS = 5;
} // namespace

void VAVADID_GAME_MANAGER::fBuildLevelButtons()
{
    if (!m_level_button_image)
        m_level_button_image = kcGAME->fLoadImage("data/buttons/BTN_4.png");
    for (size_t i = 0; i < m_level_buttons.size(); ++i)
    {
        delete m_level_buttons[i];
        auto* button = new KEL::KC_SPRITE_BUTTON(m_level_button_image, nullptr, 2, 0.0f, 0.0f);
        int column = static_cast<int>(i) % kcCOLUMNS, row = static_cast<int>(i) / kcCOLUMNS;
        button->fSetPosition(static_cast<float>(fWidth() / 2 + (column - 2) * 150),
                             static_cast<float>(fHeight() / 2 - 150 + row * 90));
        m_level_buttons[i] = button;
    }
    delete m_trophies_page_button;
    m_trophies_page_button = new KEL::KC_SPRITE_BUTTON(m_level_button_image, nullptr, 2, 0.0f, 0.0f);
}

void VAVADID_GAME_MANAGER::fUpdateLevels(int32_t pack)
{
    int lastOpen = 1;
    for (size_t i = 0; i < m_level_buttons.size(); ++i)
    {
        KEL::KC_SPRITE_BUTTON* button = m_level_buttons[i];
        if (!button || button->fGetState() == KEL::KC_SPRITE_BUTTON::STATE_DISABLED)
            continue;
        lastOpen = static_cast<int>(i) + 1;
        if (button->fUpdate() == KEL::KC_RESULT_CLICKED)
        {
            m_level = static_cast<int32_t>(i) + 1;
            fStartLevel();
            return;
        }
    }
    if (fKeyReleased(kcVK_RETURN))
    {
        m_level = lastOpen;
        fStartLevel();
    }
    else if (fKeyReleased(kcVK_ESCAPE))
    {
        m_pending_state = SCREEN_PACKS;
        fChangeScreen();
    }
}

void VAVADID_GAME_MANAGER::fDrawLevels()
{
    if (m_room_background)
        m_room_background->fDraw();
    fPrintCentred(m_font_bold, 90, m_strings.m_pack_names[LOCALISED_TEXTS::PACK_KEYS[(m_pack - 1 + 6) % 6]]);
    for (size_t i = 0; i < m_level_buttons.size(); ++i)
    {
        KEL::KC_SPRITE_BUTTON* button = m_level_buttons[i];
        if (!button)
            continue;
        button->fDraw();
        if (m_font_regular)
        {
            KEL::KC_VECTOR2 at = button->fGetPosition();
            m_font_regular->fSetAlign(0);
            m_font_regular->fPrint(static_cast<int>(at.x), static_cast<int>(at.y), "%d", static_cast<int>(i) + 1);
        }
    }
    fPrintCentred(m_font_regular, fHeight() - 80, L"Click an open level or press Enter    Escape: back");
}
