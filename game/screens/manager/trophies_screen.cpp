// The trophies screen beside the main-menu shelf: twelve card slots standing
// on three shelves, six per page on two pages, each showing the best trophy
// of its group the player has earned, or the group's first trophy concealed.
// The screen slides in from the right, and the page arrow flips the pages.
// Its builder also makes the big font, the page arrow that the levels screen
// shares and the trophy popup's box.
#include "game/screens/vavadid_game_manager.h"

#include <pugixml.hpp>

#include "engine/core/kc_result.h"
#include "engine/core/kc_timer.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_hit_shape.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "engine/render/kc_texture.h"
#include "engine/resources/kc_string_table.h"
#include "engine/service/kc_game.h"
#include "game/data/effect_params.h"
#include "game/data/game_globals.h"
#include "game/data/player_profile.h"
#include "game/data/sound_table.h"
#include "game/data/vavadid_consts.h"
#include "game/screens/screen_helpers.h"

namespace
{
using SCREEN_HELPERS::fPlay;

struct TROPHIES_LAYOUT
{
    int shelf_width = 2200, shelf_height = 48;
    // The shelf runs on past the screen's right edge on the second page too.
    int shelf_overhang = 400;
    int shelf_rise = 110;         // the lowest shelf above the screen's bottom
    float hidden_dx = 1200.0f;    // the screen waits this far right of its place
    float second_page_x = -0.45f; // the shelf's x on page 2, in screen widths
    int title_dx = 65, title_y = 50;
    int label_dx = 65, label_rise = 37; // the page label above the bottom, right of the centre
    int arrow_gap = 30;                 // between the label and the arrow
    int picture_body_half = 50;         // the trophy within a picture, from its centre line
    int card_text_gap = 6;              // between a card's texts and the next trophy
    int text_floor = 10;                // a card's texts end above the plank it stands on
    float page_slide_idle = 0.5f;
};
constexpr TROPHIES_LAYOUT kcLAYOUT;
constexpr int kcFONT_BUFFER = 600;
constexpr int kcBIG_FONT_SPACING = -3;

} // namespace

void VAVADID_GAME_MANAGER::fBuildTrophiesScreen()
{
    const int W = fWidth(), H = fHeight();
    if (!m_font_big)
    {
        // One big font for the program: the panels that borrow it keep a valid pointer across rebuilds.
        const pugi::xml_document* description =
            kcGAME->fLoadXmlDoc(m_string_table->fGetValue("big_font_fnt"));
        KEL::KC_TEXTURE* page = kcGAME->fLoadImage(m_string_table->fGetValue("big_font_png"));
        m_font_big = std::make_unique<KEL::KC_FONT>(
            description ? description->child("font") : pugi::xml_node(), page, kcFONT_BUFFER);
        m_font_big->fSetSpacing(kcBIG_FONT_SPACING);
        m_font_big->fSetAlign(0);
    }
    m_trophies_page_slide.elapsed = m_trophies_page_slide.duration = kcLAYOUT.page_slide_idle;
    m_trophies_page_slide.fStop();
    m_trophies_browse_time =
        EFFECT_PARAMS(kcGAME->fLoadXmlDoc("fx_params.xml")).fFloat("browse_screens_speed", "trophy");
    if (!m_trophies_page_button)
        m_trophies_page_button = std::make_unique<KEL::KC_SPRITE_BUTTON>(
            m_arrow_right_image, nullptr, KEL::KC_HIT_SHAPE::KIND_CIRCLE, 0.0f, 0.0f);
    fPlaceTrophiesPageButton(false);

    m_trophy_shelf.reset();
    m_trophy_shelf = fMakeSprite("shelf.png");
    m_trophy_shelf->fSetSize(kcLAYOUT.shelf_width + kcLAYOUT.shelf_overhang, kcLAYOUT.shelf_height);
    // Its x is the middle of the first 2200 pixels: the screen's reference position.
    m_trophy_shelf->fSetHotSpot(KEL::KC_SPRITE::kLeftCentre, static_cast<float>(kcLAYOUT.shelf_width / 2),
                                0.0f);
    m_trophy_shelf->fSetXY(static_cast<float>(W), static_cast<float>(H - kcLAYOUT.shelf_rise));

    m_trophy_box = std::make_unique<STORE_MESSAGE_BOX>();

    fReadPackCatalogues();
    m_trophy_rank_xp = TROPHY_RULES::fRankExperience(m_pack_catalogues);

    const pugi::xml_document* trophies = kcGAME->fLoadXmlDoc(TROPHY_CARD::TROPHIES_FILE);
    const std::vector<int32_t> earned = m_profile ? m_profile->trophies : std::vector<int32_t>();
    const std::array<int32_t, TROPHY_RULES::SLOT_COUNT> ids = TROPHY_RULES::fSlotIds(earned);
    // A card's texts end before the next column's trophy; the right column's end as far from the screen's
    // edge.
    const KEL::KC_POINT left = TROPHY_CARD::fPlaceOf(TROPHY_FIRST, W, H);
    const KEL::KC_POINT right = TROPHY_CARD::fPlaceOf(TROPHY_RANK_PACK2, W, H);
    for (size_t slot = 0; slot < m_trophy_cards.size(); ++slot)
    {
        m_trophy_cards[slot] = std::make_unique<TROPHY_CARD>(ids[slot], trophies);
        m_trophy_cards[slot]->fSetTextWidth(right.x - left.x - TROPHY_CARD::TEXT_DX -
                                            kcLAYOUT.picture_body_half - kcLAYOUT.card_text_gap);
        m_trophy_cards[slot]->fSetTextFloor(kcLAYOUT.text_floor);
    }
    fSetTrophiesPage(1);
    // The screen waits hidden to the right, shelf and cards alike.
    fMoveTrophiesScreen(static_cast<float>(W) + kcLAYOUT.hidden_dx);
}

void VAVADID_GAME_MANAGER::fSetTrophiesPage(int32_t page)
{
    m_trophies_page = page;
    // The page text is data: the number goes beside it, never through it as a format. Made once a page,
    // not every frame it is drawn.
    m_trophies_page_text =
        m_strings.m_texts[LOCALISED_TEXTS::TEXT_PAGE] + L" " + std::to_wstring(page) + L"/2";
}

void VAVADID_GAME_MANAGER::fPlaceTrophiesPageButton(bool left_of_label)
{
    if (!m_trophies_page_button)
        return;
    const int W = fWidth(), H = fHeight();
    const std::wstring label = m_strings.m_texts[LOCALISED_TEXTS::TEXT_PAGE] + L" %i/2";
    const int w = m_font_regular ? m_font_regular->fEstimateWideWidth(label.c_str()) : 0;
    const int centre = W / 2 + kcLAYOUT.label_dx;
    const int x = left_of_label ? centre - kcLAYOUT.arrow_gap - w / 2 : centre + w / 2 + kcLAYOUT.arrow_gap;
    m_trophies_page_button->fSetPosition(static_cast<float>(x), static_cast<float>(H - kcLAYOUT.label_rise));
}

void VAVADID_GAME_MANAGER::fMoveTrophiesScreen(float shelf_x)
{
    // Every card keeps its place relative to the shelf: placed from the shelf's x, not moved step by step,
    // so no rounding builds up over the slides.
    const int W = fWidth(), H = fHeight();
    m_trophy_shelf->fSetXY(shelf_x, m_trophy_shelf->fGetPosition().y);
    const float dx = shelf_x - static_cast<float>(W);
    for (auto& card : m_trophy_cards)
        if (card)
        {
            const KEL::KC_POINT place = TROPHY_CARD::fPlaceOf(card->fGetId(), W, H);
            card->fSetPosition(static_cast<float>(place.x) + dx, static_cast<float>(place.y));
        }
}

void VAVADID_GAME_MANAGER::fUpdateTrophies()
{
    fUpdateTitleParticles();
    if (!m_trophy_shelf)
        return;
    const float W = static_cast<float>(fWidth());
    if (m_screen_slide.fIsRunning())
        fMoveTrophiesScreen(m_screen_slide.fUpdate(kcFRAME_TIME));
    else if (m_trophy_shelf->fGetPosition().x == W + kcLAYOUT.hidden_dx)
    {
        // The screen has slid out after a shelf button: the change it asked for happens now.
        fChangeScreen();
        return;
    }
    // The page arrow works while the screen slides in.
    const bool flipping = m_trophies_page_slide.fIsRunning();
    m_trophies_page_slide.fUpdate(kcFRAME_TIME);
    if (!flipping && SCREEN_HELPERS::fClicked(m_trophies_page_button))
    {
        fPlay("button_click.ogg");
        const bool toSecond = m_trophies_page == 1;
        m_trophies_page_slide.fStart(m_trophy_shelf->fGetPosition().x,
                                     toSecond ? kcLAYOUT.second_page_x * W : W, m_trophies_browse_time);
        fShowPageArrow(m_trophies_page_button.get(), toSecond ? m_arrow_left_image : m_arrow_right_image);
        fPlaceTrophiesPageButton(toSecond);
        fSetTrophiesPage(toSecond ? 2 : 1);
    }
    // The flip's last step lands on its end, so the pages line up after every flip.
    if (flipping || m_trophies_page_slide.fIsRunning())
        fMoveTrophiesScreen(m_trophies_page_slide.fGetValue());
}

void VAVADID_GAME_MANAGER::fDrawTrophies()
{
    const int W = fWidth(), H = fHeight();
    const VAVADID_CONSTS* consts = VAVADID_CONSTS::fGetConsts();
    if (m_font_big)
    {
        // The heading stands on the room's pale paper, not on a band: the paper's ink, not the bands' gold.
        m_font_big->fSetColor(KEL::KC_COLOR(consts->text));
        m_font_big->fSetAlign(0);
        m_font_big->fPrintWide(W / 2 + kcLAYOUT.title_dx, kcLAYOUT.title_y, L"%ls",
                               m_strings.m_texts[LOCALISED_TEXTS::TEXT_TROPHIES_NAME].c_str());
    }
    if (m_black_mask)
        m_black_mask->fDraw();
    if (m_trophy_shelf)
    {
        const float x = m_trophy_shelf->fGetPosition().x;
        m_trophy_shelf->fDraw();
        m_trophy_shelf->fDrawAt(x, static_cast<float>(H - m_trophy_shelf_rise2), 0.0f, 1.0f, 1.0f);
        m_trophy_shelf->fDrawAt(x, static_cast<float>(H - m_trophy_shelf_rise3), 0.0f, 1.0f, 1.0f);
    }
    if (m_font_regular && m_font_bold)
    {
        // The cards stand on the light upper part of the background: their texts are dark to be read there.
        m_font_regular->fSetColor(KEL::KC_COLOR(consts->help));
        m_font_bold->fSetColor(KEL::KC_COLOR(consts->help));
        for (auto& card : m_trophy_cards)
            if (card)
                card->fDraw(m_font_bold.get(), m_font_regular.get());
        m_font_regular->fSetColor(KEL::KC_COLOR(consts->text));
    }
    if (m_trophies_page_button)
        m_trophies_page_button->fDraw();
    if (m_font_regular)
    {
        m_font_regular->fSetAlign(0);
        m_font_regular->fPrintWide(W / 2 + kcLAYOUT.label_dx, H - kcLAYOUT.label_rise, L"%ls",
                                   m_trophies_page_text.c_str());
        m_font_regular->fSetAlign(0);
    }
    if (m_font_bold)
        m_font_bold->fSetAlign(0);
}
