// The main-menu shelf: the panel on the left edge that frames the packs,
// levels and trophies screens, with the career, trophies, options and help
// buttons, the back button, the player's money and rank with the experience
// bar, the count-up of what the last level won and the rank flash.
#include "game/screens/vavadid_game_manager.h"

#include <algorithm>

#include "engine/core/kc_result.h"
#include "engine/core/kc_timer.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_hit_shape.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "engine/service/kc_game.h"
#include "game/data/effect_params.h"
#include "game/data/game_globals.h"
#include "game/data/player_profile.h"
#include "game/data/sound_table.h"
#include "game/data/vavadid_consts.h"
#include "game/screens/screen_helpers.h"

namespace
{
using SCREEN_HELPERS::fDrawSprite;
using SCREEN_HELPERS::fMoveX;
using SCREEN_HELPERS::fPlay;

// The shelf is built this far along the slide offset and slides back by the same amount, so its
// pieces start out of view.
constexpr float kcHIDDEN_X = static_cast<float>(VAVADID_CONSTS::SLIDE_OFFSET);
// Passed to fCheckTrophy on each step of the count-up, so trophies that depend on money or
// experience are checked as the shown amounts rise.
constexpr int32_t kcTROPHY_EVENT_COUNT_UP = 47;

// Hidden places, x relative to the slide offset.
struct SHELF_LAYOUT
{
    float back_dx = -2.0f;
    float button_back_y = 475.0f;
    float xp_back_dx = 114.0f, xp_back_y = 109.0f;
    float xp_bar_dx = 112.0f, xp_bar_y = 121.0f;
    float money_back_dx = 116.0f, money_back_y = 218.0f;
    // The four shelf buttons stack downward from first_button_y: career, trophies one step lower,
    // options two steps, help three steps, e.g. help at 368 + 3 × 68 = 572.
    float buttons_dx = 110.0f, first_button_y = 368.0f, button_step = 68.0f;
    float back_button_dx = 44.0f, back_button_y = 724.0f;
    int label_dx = 15, label_dy = 5;
    int label_room = 112; // a label centred right of its button's icon stays clear of it
};
constexpr SHELF_LAYOUT kcLAYOUT;

void fDrawButton(KEL::KC_SPRITE_BUTTON* button)
{
    if (button)
        button->fDraw();
}

// This is an overload for buttons beside SCREEN_HELPERS::fMoveX for sprites; it keeps y and skips
// null buttons, so the lists in fMoveShelf may hold buttons that were never built.
void fMoveX(KEL::KC_SPRITE_BUTTON* button, float dx)
{
    if (button)
        button->fSetPosition(button->fGetPosition().x + dx, button->fGetPosition().y);
}

// The shelf's buttons all click audibly.
bool fClicked(KEL::KC_SPRITE_BUTTON* button)
{
    // The click sound plays only when the helper reports a click, so a plain poll stays silent.
    if (!SCREEN_HELPERS::fClicked(button))
        return false;
    fPlay("button_click.ogg");
    return true;
}

// A sprite made once; later builds only move it back to its hidden place.
void fPlaceSprite(std::unique_ptr<KEL::KC_SPRITE>& sprite, const VAVADID_GAME_MANAGER& manager,
                  const char* image, bool left_centre, float x, float y)
{
    // The hot spot is set only when the sprite is first made; later builds only reset x and y,
    // which puts a slid shelf back at its hidden place.
    if (!sprite)
    {
        sprite = manager.fMakeSprite(image);
        if (left_centre)
            sprite->fSetHotSpot(KEL::KC_SPRITE::kLeftCentre, 0.0f, 0.0f);
    }
    sprite->fSetXY(x, y);
}

void fPlaceButton(std::unique_ptr<KEL::KC_SPRITE_BUTTON>& button, const char* image, int hit_type, float x,
                  float y)
{
    // The image is loaded only for a new button, so rebuilding the menu loads no images a second
    // time.
    if (!button)
        button =
            std::make_unique<KEL::KC_SPRITE_BUTTON>(kcGAME->fLoadImage(image), nullptr, hit_type, 0.0f, 0.0f);
    button->fSetPosition(x, y);
}
} // namespace

void VAVADID_GAME_MANAGER::fLoadMenuEffects()
{
    // All menu effect timings come from one XML file; the count-up increment is read as a float
    // and truncated to an int.
    EFFECT_PARAMS effects(kcGAME->fLoadXmlDoc("fx_params.xml"));
    m_rank_flash_scale = effects.fFloat("flashrank", "scale");
    m_rank_flash_duration = effects.fFloat("flashrank", "duration");
    SHELF_COUNT_UP::SETTINGS& countUp = m_count_up.m_settings;
    countUp.delay = effects.fFloat("increment_money_and_xp", "effect_delay");
    countUp.step_delay = effects.fFloat("increment_money_and_xp", "incr_delay");
    countUp.increment = static_cast<int32_t>(effects.fFloat("increment_money_and_xp", "increment"));
    // Three flash effects share the same grow, fade and target-scale keys, each under its own
    // effect name.
    auto timing = [&effects](const char* effect)
    {
        GROW_FADE_FLASH::TIMING flash;
        flash.grow = effects.fFloat(effect, "incr_time");
        flash.fade = effects.fFloat(effect, "fade_time");
        flash.scale = effects.fFloat(effect, "incr_to_scale");
        return flash;
    };
    m_lock_flash_timing = timing("flash_pack_lock");
    m_pack_button_flash_timing = timing("flash_pack_btn");
    m_unlock_flash_timing = timing("lvlbtn_unblock");
    // fFlipLevelsPage uses this as the duration of the levels page slide.
    m_levels_browse_time = effects.fFloat("browse_screens_speed", "levels");
}

void VAVADID_GAME_MANAGER::fBuildMainMenu()
{
    const float X0 = kcHIDDEN_X;
    const SHELF_LAYOUT& l = kcLAYOUT;
    fPlaceSprite(m_shelf_back, *this, "MainMenu_back.png", true, X0 + l.back_dx,
                 static_cast<float>(fHeight() / 2));
    fPlaceSprite(m_shelf_button_back, *this, "MainMenu_ButtonBack.png", true, X0, l.button_back_y);
    fPlaceSprite(m_shelf_up_layer, *this, "MainMenu_UpLayer.png", true, X0 + l.back_dx, l.button_back_y);
    fPlaceSprite(m_xp_back, *this, "Experience_back.png", false, X0 + l.xp_back_dx, l.xp_back_y);
    fPlaceSprite(m_xp_bar, *this, "Experience_color.png", false, X0 + l.xp_bar_dx, l.xp_bar_y);
    fPlaceSprite(m_money_back, *this, "Money_back.png", false, X0 + l.money_back_dx, l.money_back_y);
    const float buttonsX = X0 + l.buttons_dx;
    fPlaceButton(m_career_button, "MainMenu_CareerButton.png", KEL::KC_HIT_SHAPE::KIND_RECTANGLE, buttonsX,
                 l.first_button_y);
    // The trophies glow starts with zero alpha, so it stays invisible until fUpdateShelf pulses it
    // while m_trophies_glow_on is set.
    if (!m_trophies_glow)
    {
        m_trophies_glow = fMakeSprite("Glow.png");
        m_trophies_glow->fSetColor(KEL::KC_COLOR(0x00FFFFFFu));
    }
    m_trophies_glow->fSetXY(buttonsX, l.first_button_y + l.button_step);
    if (!m_shelf_glow)
        m_shelf_glow = fMakeSprite("Glow.png");
    // The glow goes to the career button only when no button has been highlighted yet, so a
    // rebuild keeps the current highlight.
    if (!m_shelf_glow_button)
        m_shelf_glow_button = m_career_button.get();
    fPlaceButton(m_trophies_button, "MainMenu_TrophiesButton.png", KEL::KC_HIT_SHAPE::KIND_RECTANGLE,
                 buttonsX, l.first_button_y + l.button_step);
    fPlaceButton(m_options_button, "MainMenu_OptionsButton.png", KEL::KC_HIT_SHAPE::KIND_RECTANGLE, buttonsX,
                 l.first_button_y + 2.0f * l.button_step);
    fPlaceButton(m_help_button, "MainMenu_HelpButton.png", KEL::KC_HIT_SHAPE::KIND_RECTANGLE, buttonsX,
                 l.first_button_y + 3.0f * l.button_step);
    fPlaceButton(m_back_button, "Back_button.png", KEL::KC_HIT_SHAPE::KIND_CIRCLE, X0 + l.back_button_dx,
                 l.back_button_y);
}

void VAVADID_GAME_MANAGER::fStartCountUp()
{
    // Nothing starts unless money or XP exceeds what the shelf last showed. For example, with 100
    // shown and 150 in the profile, the count runs from 100 to 150. Because the shown amounts are
    // set to the profile's at once, a second call with no new gains returns here.
    if (!m_profile || !(m_profile->money > m_shown_money || m_profile->XP > static_cast<float>(m_shown_xp)))
        return;
    // The profile keeps its true amounts; only the shelf's drawn ones count up from the level's start.
    m_counting_up = true;
    m_count_up.fStart(m_shown_money, static_cast<float>(m_shown_xp), m_profile->money, m_profile->XP);
    m_shown_money = m_profile->money;
    m_shown_xp = static_cast<int32_t>(m_profile->XP);
}

void VAVADID_GAME_MANAGER::fFinishCountUp()
{
    // Once the flag is cleared, fShelfMoney and fShelfExperience read the profile again.
    m_count_up.fFinish();
    m_counting_up = false;
}

int32_t VAVADID_GAME_MANAGER::fShelfMoney() const
{
    // While counting, the shelf shows the count-up's running amounts, not the profile's.
    if (m_counting_up)
        return m_count_up.m_money;
    return m_profile ? m_profile->money : 0;
}

float VAVADID_GAME_MANAGER::fShelfExperience() const
{
    if (m_counting_up)
        return m_count_up.m_experience;
    return m_profile ? m_profile->XP : 0.0f;
}

void VAVADID_GAME_MANAGER::fMoveShelf(float dx)
{
    // m_shelf_glow is not in this list because fDrawShelf draws it at its button's position each
    // frame, so it follows the buttons without being moved.
    for (KEL::KC_SPRITE* sprite :
         {m_trophies_glow.get(), m_shelf_back.get(), m_shelf_button_back.get(), m_xp_back.get(),
          m_money_back.get(), m_shelf_up_layer.get(), m_xp_bar.get()})
        fMoveX(sprite, dx);
    for (KEL::KC_SPRITE_BUTTON* button : {m_career_button.get(), m_trophies_button.get(),
                                          m_options_button.get(), m_help_button.get(), m_back_button.get()})
        fMoveX(button, dx);
}

void VAVADID_GAME_MANAGER::fUpdateShelf()
{
    // While the general box is shown, the whole shelf is frozen: the rank flash, the count-up, the
    // glow pulse and the slide all stop.
    if (m_general_box && m_general_box->fIsVisible())
        return;
    if (m_rank_flash_on)
    {
        m_rank_flash_time += kcFRAME_TIME;
        // The flash runs once for m_rank_flash_duration and then turns itself off.
        if (m_rank_flash_time > m_rank_flash_duration)
        {
            m_rank_flash_time = 0.0f;
            m_rank_flash_on = false;
        }
    }
    if (m_counting_up)
    {
        const SHELF_COUNT_UP::TICK tick = m_count_up.fUpdate(kcFRAME_TIME);
        if (tick.money_rose)
            fPlay("money.ogg");
        // Each count-up step refreshes the pack ranks and checks trophies, so both follow the
        // shown amounts as they rise.
        if (tick.stepped)
        {
            fUpdatePackRanks(1);
            fCheckTrophy(kcTROPHY_EVENT_COUNT_UP);
        }
        if (tick.finished)
            m_counting_up = false;
    }
    if (m_trophies_glow_on)
    {
        m_trophies_glow_pulse.fUpdate(kcFRAME_TIME);
        // Each time the pulse ends it restarts in the opposite direction, so the glow keeps fading
        // in and out.
        if (!m_trophies_glow_pulse.running)
            m_trophies_glow_pulse.fStart(m_trophies_glow.get(),
                                         VAVADID_CONSTS::fGetConsts()->storebtn_flickering,
                                         !m_trophies_glow_pulse.fade_in);
    }
    if (!m_shelf_back)
        return;
    if (m_menu_slide.fIsRunning())
    {
        // Moving by the tween's value minus the shelf back's x shifts every piece by the same
        // amount, so their offsets from each other are kept.
        fMoveShelf(m_menu_slide.fUpdate(kcFRAME_TIME) - m_shelf_back->fGetPosition().x);
        return; // no button works while the shelf moves
    }
    // Out of sight: the change it slid out for. Applying the current state again would restart its slide.
    if (m_shelf_back->fGetPosition().x + 2.0f < 0.0f && m_pending_state != m_state)
        fChangeScreen();
    // When a button asks for another screen, the current screen's content slides out while the
    // shelf stays in place.
    if (fUpdateShelfButtons())
        fSlideScreenOut();
}

bool VAVADID_GAME_MANAGER::fUpdateShelfButtons()
{
    const int W = fWidth(), H = fHeight();
    bool changeAsked = false;
    // The buttons are polled in a fixed order; options returns at once, so in that frame the back
    // button is not polled.
    if (fClicked(m_career_button.get()))
    {
        fResetShelfButtons();
        fHighlightShelfButton(m_career_button.get());
        m_pending_state = SCREEN_PACKS;
        changeAsked = true;
    }
    if (fClicked(m_help_button.get()))
        fOpenHelp();
    if (fClicked(m_trophies_button.get()))
    {
        fBuildTrophiesScreen();
        // When the trophies screen is already showing, fBuildTrophiesScreen still runs but nothing
        // changes screen.
        if (m_state == SCREEN_TROPHIES)
            return false;
        fResetShelfButtons();
        fHighlightShelfButton(m_trophies_button.get());
        if (m_trophies_page_button)
        {
            const std::wstring label = m_strings.m_texts[LOCALISED_TEXTS::TEXT_PAGE] + L" %i/2";
            const int w = m_font_regular ? m_font_regular->fEstimateWideWidth(label.c_str()) : 0;
            m_page_button = m_trophies_page_button.get();
            fShowPageArrow(m_page_button, m_arrow_right_image);
            // Here 65, 30 and 37 match the levels layout's label_dx, arrow_gap and label_lift, so
            // the arrow sits just right of the centred page label.
            m_trophies_page_button->fSetPosition(static_cast<float>(W / 2 + 65 + w / 2 + 30),
                                                 static_cast<float>(H - 37));
        }
        m_pending_state = SCREEN_TROPHIES;
        changeAsked = true;
    }
    if (fClicked(m_options_button.get()))
    {
        fOpenOptions();
        return false;
    }
    if (fClicked(m_back_button.get()))
    {
        // From the levels screen, back only returns to the packs with the shelf kept. Anywhere
        // else, the shelf slides out by kcHIDDEN_X toward the title, and any running count-up is
        // finished at once.
        if (m_state == SCREEN_LEVELS)
            m_pending_state = SCREEN_PACKS;
        else
        {
            m_black_fade.fStart(m_black_mask.get(), g_fade_in_out_time, true);
            const float x = m_shelf_back->fGetPosition().x;
            m_menu_slide.fStart(x, x + kcHIDDEN_X, g_fade_in_out_time);
            m_pending_state = SCREEN_TITLE;
            if (m_counting_up)
                fFinishCountUp();
        }
        changeAsked = true;
    }
    return changeAsked;
}

void VAVADID_GAME_MANAGER::fSlideScreenOut()
{
    switch (m_state)
    {
    case SCREEN_TROPHIES:
        if (m_trophy_shelf)
            m_screen_slide.fStart(m_trophy_shelf->fGetPosition().x, static_cast<float>(fWidth() + 1200),
                                  g_fade_in_out_time);
        break;
    case SCREEN_LEVELS:
        if (m_level_buttons[0])
            m_screen_slide.fStart(m_level_buttons[0]->fGetPosition().x, 1590.0f, g_fade_in_out_time);
        m_black_fade.fStart(m_black_mask.get(), g_fade_in_out_time, true);
        break;
    case SCREEN_PACKS:
        if (m_pack_buttons[0])
            m_screen_slide.fStart(m_pack_buttons[0]->fGetPosition().x, 1650.0f, g_fade_in_out_time);
        break;
    default:
        break;
    }
}

void VAVADID_GAME_MANAGER::fDrawShelf()
{
    const VAVADID_CONSTS* consts = VAVADID_CONSTS::fGetConsts();
    // The order is the drawing order: the glows go under the buttons, and the up layer covers the
    // buttons' lower layer.
    fDrawSprite(m_shelf_back.get());
    fDrawSprite(m_shelf_button_back.get());
    fDrawSprite(m_trophies_glow.get());
    if (m_shelf_glow && m_shelf_glow_button)
    {
        const KEL::KC_VECTOR2 at = m_shelf_glow_button->fGetPosition();
        m_shelf_glow->fDrawAt(at.x, at.y, 0.0f, 1.0f, 1.0f);
    }
    for (KEL::KC_SPRITE_BUTTON* button : {m_career_button.get(), m_trophies_button.get(),
                                          m_options_button.get(), m_help_button.get(), m_back_button.get()})
        fDrawButton(button);
    fDrawSprite(m_shelf_up_layer.get());
    fDrawSprite(m_xp_back.get());
    fDrawSprite(m_xp_bar.get());
    fDrawSprite(m_money_back.get());
    KEL::KC_FONT* font = m_font_stroke.get();
    // No text is drawn unless the stroke font and all three back sprites exist, because every text
    // position is taken from those sprites.
    if (!font || !m_money_back || !m_xp_back || !m_xp_bar)
        return;
    const KEL::KC_VECTOR2 money = m_money_back->fGetPosition();
    const int moneyX = static_cast<int>(money.x);
    const int moneyY = static_cast<int>(money.y - m_money_back->fGetHeight() / 16.0f - 3.0f);
    font->fSetAlign(0);
    // The money takes the title colour while it counts up and the money colour otherwise.
    font->fSetColor(KEL::KC_COLOR(m_counting_up ? consts->title : consts->money));
    font->fPrint(moneyX, moneyY, "%i", fShelfMoney());
    if (m_rank_flash_on && m_rank_flash_duration > 0.0f)
    {
        // As t goes from 0 to 1, the rank title fades out and grows. Halfway through, alpha is 127
        // and the scale is half of m_rank_flash_scale. Only the alpha of the title colour is
        // replaced.
        const float t = m_rank_flash_time / m_rank_flash_duration;
        const uint32_t alpha = static_cast<uint32_t>(std::clamp(1.0f - t, 0.0f, 1.0f) * 255.0f);
        font->fSetColor(KEL::KC_COLOR((alpha << 24) | (consts->title & 0x00FFFFFFu)));
        font->fSetScale(t * m_rank_flash_scale);
        font->fPrintWide(moneyX, moneyY, L"%ls", m_rank_title.c_str());
        // The scale goes back to 1 so the XP texts drawn next with the same font are not enlarged.
        font->fSetScale(1.0f);
    }
    font->fSetColor(KEL::KC_COLOR(consts->score));
    const KEL::KC_VECTOR2 xpBack = m_xp_back->fGetPosition();
    font->fPrintWide(static_cast<int>(xpBack.x + 20.0f),
                     static_cast<int>(xpBack.y - m_xp_back->fGetHeight() / 8.0f - 3.0f), L"%ls",
                     m_rank_title.c_str());
    // The experience count is skipped when m_next_rank_xp is zero.
    if (m_next_rank_xp != 0)
    {
        const KEL::KC_VECTOR2 bar = m_xp_bar->fGetPosition();
        font->fPrint(static_cast<int>(bar.x), static_cast<int>(bar.y + 5.0f), "%i/%i",
                     static_cast<int>(fShelfExperience()), m_next_rank_xp);
    }
    if (!m_font_bold)
        return;
    m_font_bold->fSetAlign(0);
    m_font_bold->fSetColor(KEL::KC_COLOR(consts->buttons));
    const std::pair<KEL::KC_SPRITE_BUTTON*, const char*> labels[] = {{m_career_button.get(), "career"},
                                                                     {m_help_button.get(), "help"},
                                                                     {m_trophies_button.get(), "trophies"},
                                                                     {m_options_button.get(), "options"}};
    for (const auto& [button, key] : labels)
        if (button)
        {
            const KEL::KC_VECTOR2 at = button->fGetPosition();
            // Each label is fitted into label_room so it stays inside the button to the right of
            // its icon.
            SCREEN_HELPERS::fPrintFitted(*m_font_bold, static_cast<int>(at.x) + kcLAYOUT.label_dx,
                                         static_cast<int>(at.y) + kcLAYOUT.label_dy, m_strings.fText(key),
                                         kcLAYOUT.label_room);
        }
}

void VAVADID_GAME_MANAGER::fResetShelfButtons()
{
    // The back button is left out: it is never highlighted.
    for (KEL::KC_SPRITE_BUTTON* button :
         {m_career_button.get(), m_trophies_button.get(), m_options_button.get(), m_help_button.get()})
        if (button)
            button->fSetNormal();
}

void VAVADID_GAME_MANAGER::fHighlightShelfButton(KEL::KC_SPRITE_BUTTON* button)
{
    if (!button)
        return;
    button->fSetHighlighted();
    // The shelf glow follows the highlighted button from now on.
    m_shelf_glow_button = button;
}
