// The levels screen, kept minimal until it gets its own look: the twenty
// level buttons of the pack (locked ones disabled), a click on an open one or
// Enter (the last open level) starts a level, Escape goes back to the packs.
#include "game/screens/vavadid_game_manager.h"

#include "engine/service/kc_game.h"
#include "engine/core/kc_result.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_render_device.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"

namespace
{
constexpr int kcVK_RETURN = 13;
constexpr int kcVK_ESCAPE = 27;
// Buttons fill rows of five, so index 7 sits in column 2 of row 1.
constexpr int kcCOLUMNS = 5;
constexpr int kcBUTTON_WIDTH = 100;
constexpr int kcBUTTON_HEIGHT = 60;
constexpr uint32_t kcOPEN_COLOR = 0xFFF6E7C1u;
constexpr uint32_t kcLOCKED_COLOR = 0xFF606060u;

// Outlines a kcBUTTON_WIDTH by kcBUTTON_HEIGHT box centred on (x, y). At (400, 300) the corners
// run from (350, 270) to (450, 330). Nothing is drawn without a renderer.
void fDrawFrame(float x, float y, uint32_t color)
{
    if (!kcGAME_RENDERER)
        return;
    int left = static_cast<int>(x) - kcBUTTON_WIDTH / 2, top = static_cast<int>(y) - kcBUTTON_HEIGHT / 2;
    int right = left + kcBUTTON_WIDTH, bottom = top + kcBUTTON_HEIGHT;
    kcGAME_RENDERER->fDrawLine(left, top, right, top, KEL::KC_COLOR(color));
    kcGAME_RENDERER->fDrawLine(right, top, right, bottom, KEL::KC_COLOR(color));
    kcGAME_RENDERER->fDrawLine(right, bottom, left, bottom, KEL::KC_COLOR(color));
    kcGAME_RENDERER->fDrawLine(left, bottom, left, top, KEL::KC_COLOR(color));
}
} // namespace

void VAVADID_GAME_MANAGER::fBuildLevelButtons()
{
    // Until the screen has its pictures, a button is a framed number: only its hit area and state count.
    if (!m_level_button_image && kcGAME_RENDERER)
        m_level_button_image = kcGAME_RENDERER->fGetDefaultTexture();
    for (size_t i = 0; i < m_level_buttons.size(); ++i)
    {
        // Each slot's old button is deleted before its replacement is made, so rebuilding does not
        // leave the previous set alive. Every slot gets a new button, whatever it held before.
        delete m_level_buttons[i];
        auto* button = new KEL::KC_SPRITE_BUTTON(m_level_button_image, nullptr, 2, 0.0f, 0.0f);
        int column = static_cast<int>(i) % kcCOLUMNS, row = static_cast<int>(i) / kcCOLUMNS;
        button->fSetSize(kcBUTTON_WIDTH, kcBUTTON_HEIGHT, 0);
        // Columns sit 150 apart around the centre, with column 2 on fWidth()/2. Rows sit 90 apart,
        // starting 150 above the middle. Index 7 is column 2, row 1, so it lands at (fWidth()/2,
        // fHeight()/2 - 60).
        button->fSetPosition(static_cast<float>(fWidth() / 2 + (column - 2) * 150),
                             static_cast<float>(fHeight() / 2 - 150 + row * 90));
        m_level_buttons[i] = button;
    }
    delete m_trophies_page_button;
    // The trophies page button shares the level buttons' image and is replaced the same way; its
    // position is not set here.
    m_trophies_page_button = new KEL::KC_SPRITE_BUTTON(m_level_button_image, nullptr, 2, 0.0f, 0.0f);
}

void VAVADID_GAME_MANAGER::fUpdateLevels(int32_t pack)
{
    // Disabled buttons are skipped, so lastOpen ends as the number of the highest enabled button.
    // Numbers count from 1, so index 0 is level 1.
    int lastOpen = 1;
    for (size_t i = 0; i < m_level_buttons.size(); ++i)
    {
        KEL::KC_SPRITE_BUTTON* button = m_level_buttons[i];
        if (!button || button->fGetState() == KEL::KC_SPRITE_BUTTON::STATE_DISABLED)
            continue;
        lastOpen = static_cast<int>(i) + 1;
        // A click sets the level and returns at once. The buttons after it are not updated this
        // frame, and the keys are not read.
        if (button->fUpdate() == KEL::KC_RESULT_CLICKED)
        {
            m_level = static_cast<int32_t>(i) + 1;
            fStartLevel();
            return;
        }
    }
    // Because of the else, Return wins over Escape when both are released in the same frame.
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
    if (m_font_bold)
        m_font_bold->fSetColor(KEL::KC_COLOR(kcOPEN_COLOR));
    // A pack outside 1..PACK_COUNT falls back to the first pack's name. The name is looked up by
    // its English key in m_pack_names.
    fPrintCentred(
        m_font_bold, 90,
        m_strings
            .m_pack_names[LOCALISED_TEXTS::PACK_KEYS[m_pack >= 1 && m_pack <= PACK_COUNT ? m_pack - 1 : 0]]);
    for (size_t i = 0; i < m_level_buttons.size(); ++i)
    {
        KEL::KC_SPRITE_BUTTON* button = m_level_buttons[i];
        if (!button)
            continue;
        // Locked buttons are still drawn, only in grey, so the grid keeps all its places.
        bool locked = button->fGetState() == KEL::KC_SPRITE_BUTTON::STATE_DISABLED;
        KEL::KC_VECTOR2 at = button->fGetPosition();
        fDrawFrame(at.x, at.y, locked ? kcLOCKED_COLOR : kcOPEN_COLOR);
        if (m_font_regular)
        {
            m_font_regular->fSetColor(KEL::KC_COLOR(locked ? kcLOCKED_COLOR : kcOPEN_COLOR));
            m_font_regular->fSetAlign(0);
            m_font_regular->fPrint(static_cast<int>(at.x), static_cast<int>(at.y), "%d",
                                   static_cast<int>(i) + 1);
        }
    }
    // The colour goes back to the open colour after the last number, which may be grey, so the
    // hint line is not drawn grey.
    if (m_font_regular)
        m_font_regular->fSetColor(KEL::KC_COLOR(kcOPEN_COLOR));
    fPrintCentred(m_font_regular, fHeight() - 80, L"Click an open level or press Enter    Escape: back");
}
