// The levels screen: the twenty levels of the chosen pack over the pack's
// room, beside the shelf, on two pages of ten. Each level is a button over
// its picture with up to three stars; the levels a player may start are
// enabled, the others locked. Levels that a finished level has just opened
// flash one after another, and a click on a level starts it.
#include "game/screens/vavadid_game_manager.h"

#include <cmath>

#include "engine/core/kc_result.h"
#include "engine/core/kc_timer.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_hit_shape.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "engine/render/kc_texture.h"
#include "engine/resources/kc_resource_loader.h"
#include "engine/service/kc_game.h"
#include "game/data/game_globals.h"
#include "game/data/player_profile.h"
#include "game/data/sound_table.h"
#include "game/data/vavadid_consts.h"
#include "game/screens/level_choice.h"
#include "game/screens/pack_ranks.h"
#include "game/screens/screen_helpers.h"

namespace
{
using SCREEN_HELPERS::fMoveX;
using SCREEN_HELPERS::fPlay;

constexpr float kcHIDDEN_X = 1590.0f; // level 1's button, right of the screen
constexpr float kcPAGE_ONE_X = 390.0f;
constexpr float kcPAGE_TWO_SHARE = -0.55f; // of the width: level 1's x that shows page 2
constexpr float kcPAGE_WIDTH = 960.0f;
constexpr float kcLEAVE_SHIFT = 1200.0f; // the buttons leave to the right when a level starts

struct LEVELS_LAYOUT
{
    float column_step = 220.0f;
    float first_y = 130.0f, row_step = 150.0f;
    float last_dx = 220.0f; // the tenth level of a page, under the middle column
    int star_dx = 90, star_step = 42;
    int label_dx = 65, label_lift = 37, arrow_gap = 30;
};
constexpr LEVELS_LAYOUT kcLAYOUT;

// Where a tween ends its last step the sum of the steps may differ from the end in the last bits.
bool fHasArrived(float x, float target)
{
    return std::fabs(x - target) < 0.01f;
}

KEL::KC_VECTOR2 fHiddenPlace(int index)
{
    const int page = index / LEVEL_CHOICE::LEVELS_PER_PAGE, onPage = index % LEVEL_CHOICE::LEVELS_PER_PAGE;
    const float pageX = kcHIDDEN_X + kcPAGE_WIDTH * static_cast<float>(page);
    if (onPage == LEVEL_CHOICE::LEVELS_PER_PAGE - 1)
        return KEL::KC_VECTOR2(pageX + kcLAYOUT.last_dx, kcLAYOUT.first_y + 3.0f * kcLAYOUT.row_step);
    return KEL::KC_VECTOR2(pageX + kcLAYOUT.column_step * static_cast<float>(onPage % 3),
                           kcLAYOUT.first_y + kcLAYOUT.row_step * static_cast<float>(onPage / 3));
}
} // namespace

void VAVADID_GAME_MANAGER::fBuildLevelButtons()
{
    const int W = fWidth(), H = fHeight();
    if (!m_unlock_flash)
        m_unlock_flash = fMakeSprite("flash.png");
    // The page arrow is the trophies screen's; it is made here when that screen has not made it.
    if (!m_trophies_page_button)
        m_trophies_page_button = std::make_unique<KEL::KC_SPRITE_BUTTON>(
            m_arrow_right_image ? m_arrow_right_image : kcGAME->fLoadImage("RightPoint_smoll.png"), nullptr,
            KEL::KC_HIT_SHAPE::KIND_CIRCLE, 0.0f, 0.0f);
    m_page_button = m_trophies_page_button.get();
    fSetLevelsPage(1);
    const int w = m_font_regular ? m_font_regular->fEstimateWideWidth(m_page_label.c_str()) : 0;
    m_page_button->fSetPosition(static_cast<float>(W / 2 + kcLAYOUT.label_dx + w / 2 + kcLAYOUT.arrow_gap),
                                static_cast<float>(H - kcLAYOUT.label_lift));
    if (!m_level_button_image)
        m_level_button_image = kcGAME->fLoadImage("Levels_button.png");
    for (size_t i = 0; i < m_level_buttons.size(); ++i)
    {
        if (!m_level_buttons[i])
            m_level_buttons[i] = std::make_unique<KEL::KC_SPRITE_BUTTON>(
                m_level_button_image, nullptr, KEL::KC_HIT_SHAPE::KIND_RECTANGLE, 0.0f, 0.0f);
        const KEL::KC_VECTOR2 at = fHiddenPlace(static_cast<int>(i));
        m_level_buttons[i]->fSetPosition(at.x, at.y);
    }
}

void VAVADID_GAME_MANAGER::fLoadLevelPictures()
{
    for (const std::unique_ptr<KEL::KC_SPRITE>& picture : m_level_pictures)
        if (picture)
            kcGAME->fReleaseImage(picture->fGetTexture());
    if (kcGAME_RESOURCE_LOADER)
        kcGAME_RESOURCE_LOADER->fFreeUnreferenced();
    for (size_t i = 0; i < m_level_pictures.size(); ++i)
    {
        const std::string name = LEVEL_CHOICE::fPictureName(m_pack, static_cast<int32_t>(i) + 1);
        KEL::KC_TEXTURE* texture = kcGAME->fLoadImage(name.c_str());
        if (m_level_pictures[i])
            m_level_pictures[i]->fSetTexture(texture);
        else
            m_level_pictures[i] = std::make_unique<KEL::KC_SPRITE>(texture, nullptr);
    }
}

void VAVADID_GAME_MANAGER::fShowRoomOf(int32_t pack)
{
    // The new room is taken before the old one is let go: the same pack's room stays as it is.
    std::unique_ptr<KEL::KC_SPRITE> old = std::move(m_room_background);
    m_room_background = fMakeCentredSprite(LEVEL_CHOICE::fRoomPicture(pack));
    if (!old)
        return;
    KEL::KC_TEXTURE* picture = old->fGetTexture();
    old.reset();
    if (!picture)
        return;
    // A room is a whole screen of pixels: another pack's goes as soon as nothing holds it.
    kcGAME->fReleaseImage(picture);
    if (kcGAME_RESOURCE_LOADER)
        kcGAME_RESOURCE_LOADER->fFreeImage(picture);
}

void VAVADID_GAME_MANAGER::fPlaceLevelGlow(int32_t level)
{
    const size_t index = static_cast<size_t>(PACK_RANKS::fClamp(level, 1, LEVELS_PER_PACK) - 1);
    if (m_level_glow && m_level_buttons[index])
    {
        const KEL::KC_VECTOR2 at = m_level_buttons[index]->fGetPosition();
        m_level_glow->fSetXY(at.x, at.y);
    }
}

void VAVADID_GAME_MANAGER::fEnterLevels(int32_t left)
{
    const int W = fWidth(), H = fHeight();
    if (left != SCREEN_PACKS)
    {
        fRebuildScreens();
        m_board.reset();
    }
    fSetLevelsPage(1);
    m_page_button = m_trophies_page_button.get();
    const int w = m_font_regular ? m_font_regular->fEstimateWideWidth(m_page_label.c_str()) : 0;
    if (m_page_button)
    {
        fShowPageArrow(m_page_button, m_arrow_right_image);
        m_page_button->fSetPosition(
            static_cast<float>(W / 2 + kcLAYOUT.label_dx + w / 2 + kcLAYOUT.arrow_gap),
            static_cast<float>(H - kcLAYOUT.label_lift));
    }
    LEVEL_CHOICE::LEVEL_STARS stars;
    stars.fill(PLAYER_PROFILE::LEVEL_LOCKED);
    if (m_profile)
        stars = m_profile->levels[static_cast<size_t>(PACK_RANKS::fClamp(m_pack, 1, PACK_COUNT) - 1)];
    const LEVEL_CHOICE::PLAYABLE playable = LEVEL_CHOICE::fPlayable(stars);
    for (size_t i = 0; i < m_level_buttons.size(); ++i)
        if (m_level_buttons[i])
        {
            if (playable.levels[i])
                m_level_buttons[i]->fReset();
            else
                m_level_buttons[i]->fSetDisabled();
        }
    fShowRoomOf(m_pack);
    if (m_career_button)
        m_career_button->fReset();
    const float firstX = m_level_buttons[0] ? m_level_buttons[0]->fGetPosition().x : 0.0f;
    if (playable.page == 2)
    {
        m_screen_slide.fStart(firstX, kcPAGE_TWO_SHARE * static_cast<float>(W), g_fade_in_out_time);
        if (m_page_button)
        {
            fShowPageArrow(m_page_button, m_arrow_left_image);
            m_page_button->fSetPosition(
                static_cast<float>(W / 2 + kcLAYOUT.label_dx - kcLAYOUT.arrow_gap - w / 2),
                static_cast<float>(H - kcLAYOUT.label_lift));
        }
        fSetLevelsPage(2);
    }
    else
        m_screen_slide.fStart(firstX, kcPAGE_ONE_X, g_fade_in_out_time);
    if (left != SCREEN_LEVEL_END && left != SCREEN_PLAYING && left != SCREEN_LEVEL_START)
        m_black_fade.fStart(m_black_mask.get(), g_fade_in_out_time, false);
    else if (m_black_mask)
        m_black_mask->fSetColor(KEL::KC_COLOR(0x00FFFFFFu));
}

void VAVADID_GAME_MANAGER::fMoveLevelButtons(float dx)
{
    fMoveX(m_level_glow, dx);
    for (const std::unique_ptr<KEL::KC_SPRITE_BUTTON>& button : m_level_buttons)
        if (button)
            button->fSetPosition(button->fGetPosition().x + dx, button->fGetPosition().y);
}

void VAVADID_GAME_MANAGER::fUpdateLevels(int32_t)
{
    KEL::KC_SPRITE_BUTTON* first = m_level_buttons[0].get();
    // The shelf, updated first, may have changed the screen already: its slides are no longer these buttons'.
    if (!first || m_state != SCREEN_LEVELS)
        return;
    if (m_screen_slide.fIsRunning())
    {
        fMoveLevelButtons(m_screen_slide.fUpdate(kcFRAME_TIME) - first->fGetPosition().x);
        return;
    }
    if (fHasArrived(first->fGetPosition().x, kcHIDDEN_X))
    {
        if (m_menu_background)
            m_menu_background->fSetTexture(kcGAME->fLoadImage("screen_back.jpg"));
        m_black_fade.fStart(m_black_mask.get(), g_fade_in_out_time, false);
        fChangeScreen();
        return;
    }
    if (m_general_box && m_general_box->fIsVisible())
    {
        // Only the information that a level could not be opened is shown here: it holds the
        // levels and the page arrow until its Ok.
        if (m_general_box->fUpdate() == STORE_MESSAGE_BOX::ANSWER_OK)
            m_general_box->fHide();
        return;
    }
    fUpdateUnlockFlash();
    // The last step of a flip moves the buttons too, even though the tween stops on it.
    const bool flipping = m_page_slide.fIsRunning();
    const float pageX = m_page_slide.fUpdate(kcFRAME_TIME);
    if (flipping)
        fMoveLevelButtons(pageX - first->fGetPosition().x);
    else
        fFlipLevelsPage();
    m_glow_pulse.fUpdate(kcFRAME_TIME);
    if (!m_glow_pulse.running)
        m_glow_pulse.fStart(m_level_glow.get(), VAVADID_CONSTS::fGetConsts()->pack_level_highlight,
                            !m_glow_pulse.fade_in);
    if (flipping || m_page_slide.fIsRunning())
        return; // a level clicked while the page turns is not seen
    for (size_t i = 0; i < m_level_buttons.size(); ++i)
        if (SCREEN_HELPERS::fClicked(m_level_buttons[i]))
        {
            fChooseLevel(static_cast<int32_t>(i) + 1);
            return;
        }
}

void VAVADID_GAME_MANAGER::fFlipLevelsPage()
{
    if (!m_page_button || m_page_button->fUpdate() != KEL::KC_RESULT_CLICKED)
        return;
    fPlay("button_click.ogg");
    const int W = fWidth(), H = fHeight();
    const int w = m_font_regular ? m_font_regular->fEstimateWideWidth(m_page_label.c_str()) : 0;
    const float firstX = m_level_buttons[0]->fGetPosition().x;
    if (m_page == 1)
    {
        m_page_slide.fStart(firstX, kcPAGE_TWO_SHARE * static_cast<float>(W), m_levels_browse_time);
        fShowPageArrow(m_page_button, m_arrow_left_image);
        m_page_button->fSetPosition(
            static_cast<float>(W / 2 + kcLAYOUT.label_dx - kcLAYOUT.arrow_gap - w / 2),
            static_cast<float>(H - kcLAYOUT.label_lift));
    }
    else
    {
        m_page_slide.fStart(firstX, kcPAGE_ONE_X, m_levels_browse_time);
        fShowPageArrow(m_page_button, m_arrow_right_image);
        m_page_button->fSetPosition(
            static_cast<float>(W / 2 + kcLAYOUT.label_dx + w / 2 + kcLAYOUT.arrow_gap),
            static_cast<float>(H - kcLAYOUT.label_lift));
    }
    fSetLevelsPage(m_page == 1 ? 2 : 1);
}

void VAVADID_GAME_MANAGER::fSetLevelsPage(int32_t page)
{
    // The label is drawn every frame: it is made here, once a page.
    m_page = page;
    m_page_label = m_strings.m_texts[LOCALISED_TEXTS::TEXT_PAGE] + L" %i/2";
    m_page_text = LOCALISED_TEXTS::fWithNumber(m_page_label, page);
}

void VAVADID_GAME_MANAGER::fShowPageArrow(KEL::KC_SPRITE_BUTTON* button, KEL::KC_TEXTURE* image)
{
    if (!button || !image)
        return;
    // A new picture resizes the sprite to the whole strip: back to one frame of five, centred.
    button->fGetSprite()->fSetTexture(image);
    button->fSetSize(image->m_width / 5, image->m_height, KEL::KC_SPRITE::kCentre);
    button->fShowState();
}

void VAVADID_GAME_MANAGER::fUpdateUnlockFlash()
{
    if (m_unlock_queue.empty() || !m_unlock_flash)
        return;
    const GROW_FADE_FLASH::STEP step =
        GROW_FADE_FLASH::fAdvance(m_unlock_flash_time, kcFRAME_TIME, m_unlock_flash_timing);
    if (step.ended)
    {
        m_unlock_queue.pop_front();
        return;
    }
    m_unlock_flash->fSetScale(step.scale, step.scale, 1.0f);
    // Each flash begins opaque: the next one does not inherit the alpha the last one faded to.
    m_unlock_flash->fSetColor(
        KEL::KC_COLOR(step.fading ? (static_cast<uint32_t>(step.alpha) << 24) | 0x00FFFFFFu : 0xFFFFFFFFu));
}

void VAVADID_GAME_MANAGER::fChooseLevel(int32_t level)
{
    fPlay("button_level_click.ogg");
    m_unlock_queue.clear();
    if (m_counting_up)
        fFinishCountUp(); // the profile holds the true amounts already; only the shelf's catch up
    m_level = level;
    if (!fStartLevel())
        return; // the box says so; the screen and the profile stay as they are
    if (m_profile && m_profile->seen_end_comics)
    {
        m_profile->lastlevel = level;
        m_profile->lastpack = m_pack;
    }
    m_tutorial_on = false;
    m_tutorial_step = 0;
    if (m_profile && m_profile->tutorial_show && m_pack == 1 && level == 1)
    {
        fBuildTutorial();
        fHideTutorialText();
        // The tutorial's shuffle step starts from an empty charge; a player without the bonus skips it.
        if (PLAYER_BONUS* shuffle = fShuffleBonus())
            shuffle->charge = 0;
        if (m_board)
            m_board->fDisableBonusButton();
    }
    if (m_board)
        m_special_target = m_board->fGetSpecialCount();
    const float firstX = m_level_buttons[0]->fGetPosition().x;
    m_screen_slide.fStart(firstX, firstX + kcLEAVE_SHIFT, g_fade_in_out_time);
    if (m_shelf_back)
    {
        const float x = m_shelf_back->fGetPosition().x;
        m_menu_slide.fStart(x, x + static_cast<float>(VAVADID_CONSTS::SLIDE_OFFSET), g_fade_in_out_time);
    }
    m_pending_state = SCREEN_LEVEL_START;
}

void VAVADID_GAME_MANAGER::fDrawLevels()
{
    const VAVADID_CONSTS* consts = VAVADID_CONSTS::fGetConsts();
    for (KEL::KC_SPRITE* sprite : {m_room_background.get(), m_room_mask.get(), m_black_mask.get()})
        if (sprite)
            sprite->fDraw();
    if (m_page_button)
        m_page_button->fDraw();
    if (m_font_regular)
    {
        m_font_regular->fSetColor(KEL::KC_COLOR(consts->title));
        m_font_regular->fSetAlign(0);
        m_font_regular->fPrintWide(fWidth() / 2 + kcLAYOUT.label_dx, fHeight() - kcLAYOUT.label_lift, L"%ls",
                                   m_page_text.c_str());
    }
    if (!m_unlock_queue.empty() && !m_screen_slide.fIsRunning() && m_unlock_flash)
    {
        const size_t index =
            static_cast<size_t>(PACK_RANKS::fClamp(m_unlock_queue.front(), 0, LEVELS_PER_PACK - 1));
        const KEL::KC_VECTOR2 at = m_level_buttons[index]->fGetPosition();
        m_unlock_flash->fSetXY(at.x, at.y);
        m_unlock_flash->fDraw();
    }
    if (m_profile && m_pack == m_profile->lastpack && m_level_glow)
        m_level_glow->fDraw();
    if (m_star)
        m_star->fSetHotSpot(KEL::KC_SPRITE::kRightCentre, 0.0f, 0.0f);
    const size_t pack = static_cast<size_t>(PACK_RANKS::fClamp(m_pack, 1, PACK_COUNT) - 1);
    for (size_t i = 0; i < m_level_buttons.size(); ++i)
    {
        KEL::KC_SPRITE_BUTTON* button = m_level_buttons[i].get();
        if (!button)
            continue;
        const KEL::KC_VECTOR2 at = button->fGetPosition();
        if (m_level_pictures[i])
            m_level_pictures[i]->fDrawAt(at.x, at.y, 0.0f, 1.0f, 1.0f);
        button->fDraw();
        const int32_t stars = m_profile ? m_profile->levels[pack][i] : PLAYER_PROFILE::LEVEL_LOCKED;
        if (!m_star)
            continue;
        for (int k = 0; k < 3; ++k)
        {
            m_star->fSetFrame(2, 1, stars > k ? 0 : 1);
            m_star->fDrawAt(at.x + static_cast<float>(kcLAYOUT.star_dx),
                            at.y + static_cast<float>(kcLAYOUT.star_step * (k - 1)), 0.0f, 1.0f, 1.0f);
        }
    }
}
