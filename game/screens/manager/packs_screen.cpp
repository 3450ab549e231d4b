// The packs screen: six packs of twenty levels in two columns and three rows
// beside the shelf, each with its picture, its name and its average stars; a
// locked pack shows its lock and the rank it needs. An open pack leads to its
// levels, a locked one explains why it is locked. The rank computation here
// also fills the shelf's rank and experience bar and opens the next pack once
// the player has earned it.
#include "game/screens/vavadid_game_manager.h"

#include <cmath>

#include <pugixml.hpp>

#include "engine/core/kc_input.h"
#include "engine/core/kc_result.h"
#include "engine/core/kc_timer.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_hit_shape.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "engine/render/kc_texture.h"
#include "engine/service/kc_game.h"
#include "game/data/game_globals.h"
#include "game/data/player_profile.h"
#include "game/data/sound_table.h"
#include "game/data/vavadid_consts.h"
#include "game/screens/pack_ranks.h"
#include "game/screens/screen_helpers.h"

namespace
{
using SCREEN_HELPERS::fMoveX;
using SCREEN_HELPERS::fPlay;

// Builds the six pack entries from the pack catalogue and the profile, works out the rank and
// experience bar from the shelf's experience, and drives the pack grid's slide, clicks, lock-break
// flashes and drawing. fBuildPacksScreens makes the shared sprites, fills m_packs through
// fBuildPackEntries and runs fUpdatePackRanks without opening anything. fUpdatePackRanks with a
// nonzero argument may unlock one pack, flag its flashes and save the profile. fUpdatePacks and
// fDrawPacks walk the packs in order, carrying a flag that is true up to and including the first
// pack whose rank title equals the player's title. The flag decides both the lock message and the
// rank plate's frame.
constexpr float kcHIDDEN_X = 1650.0f; // pack 1's button, right of the screen
// Pack i uses the picture at index i; all six are indexed directly, so PACK_COUNT cannot exceed
// six.
constexpr const char* kcPACK_PICTURES[] = {"1_back.png", "2_back.png", "3_back.png",
                                           "4_back.png", "5_back.png", "6_back.png"};

// Offsets in pixels for one pack's parts, measured from its button's centre or edges.
struct PACKS_LAYOUT
{
    float column_step = 376.0f;
    float first_y = 161.0f, row_step = 225.0f;
    float picture_lift = 16.0f;
    int star_dx = -30, star_dy = 45, star_step = 45;
    int rank_back_dx = 71, rank_back_dy = -14;
    int lock_dx = -12, lock_dy = -23;
    int title_dx = 186, title_dy = -35;
};
// Within a row the two columns lie 376 apart, and the rows lie 225 apart starting at y 161.
constexpr PACKS_LAYOUT kcLAYOUT;

// Packs an alpha into the top byte over full white: 128 gives 0x80FFFFFF.
uint32_t fWhite(int alpha)
{
    return (static_cast<uint32_t>(alpha) << 24) | 0x00FFFFFFu;
}

std::wstring fLookUp(std::map<std::string, std::wstring>& titles, const char* key)
{
    // operator[] adds the missing key with an empty value, which is why the map is taken by
    // non-const reference.
    return titles[key]; // a key the texts do not know reads as an empty title
}
} // namespace

// Shared sprites are made only once, and the pack entries and level buttons are rebuilt on every
// call. It ends by clamping the profile's last pack and level and refreshing ranks without
// unlocking.
void VAVADID_GAME_MANAGER::fBuildPacksScreens()
{
    if (!m_menu_background)
    {
        m_menu_background = fMakeSprite("screen_back.jpg");
        m_menu_background->fSetXY(static_cast<float>(fWidth() / 2), static_cast<float>(fHeight() / 2 + 1));
    }
    if (!m_lock)
        m_lock = fMakeSprite("Lock.png");
    if (!m_lock_flash)
        m_lock_flash = fMakeSprite("Lock_flash.png");
    if (!m_pack_button_flash)
        m_pack_button_flash = fMakeSprite("pcbtn_flash.png");
    fBuildPackEntries();
    if (!m_rank_back)
    {
        m_rank_back = fMakeSprite("Exp_back.png");
        // The texture holds two frames side by side, so the sprite keeps half the width; frame 0
        // or 1 is chosen when drawing.
        m_rank_back->fSetSize(static_cast<int>(m_rank_back->fGetWidth()) / 2,
                              static_cast<int>(m_rank_back->fGetHeight()));
        m_rank_back->fSetHotSpot(KEL::KC_SPRITE::kBottomLeft, 0.0f, 0.0f);
        m_rank_back->fSetFrame(2, 1, 0);
    }
    fBuildLevelButtons();
    if (!m_star)
    {
        // Two star frames side by side: frame 0 is drawn for an earned star and frame 1 for the
        // rest.
        m_star = fMakeSprite("star_active_passive.png");
        m_star->fSetSize(static_cast<int>(m_star->fGetWidth()) / 2, static_cast<int>(m_star->fGetHeight()));
    }
    m_star->fSetFrame(2, 1, 1);
    if (m_career_button)
        m_career_button->fSetHighlighted();
    fLoadLevelPictures();
    if (!m_pack_glow)
        m_pack_glow = fMakeSprite("Pack_button_glow.png");
    if (!m_level_glow)
        m_level_glow = fMakeSprite("Levels_button_glow.png");
    if (m_profile)
    {
        // A damaged players file may hold any number: it places nothing outside the screens.
        m_profile->lastlevel = PACK_RANKS::fClamp(m_profile->lastlevel, 1, LEVELS_PER_PACK);
        m_profile->lastpack = PACK_RANKS::fClamp(m_profile->lastpack, 1, PACK_COUNT);
        fPlaceLevelGlow(m_profile->lastlevel);
        fPlacePackGlow(m_profile->lastpack);
    }
    // Zero means nothing may be unlocked here; only the bar, the stars and the rank title are
    // refreshed.
    fUpdatePackRanks(0);
}

// Recreates all PACK_COUNT entries at their hidden positions, reading each one's name, rank, price
// and rank experience from the catalogue by its one-based id.
void VAVADID_GAME_MANAGER::fBuildPackEntries()
{
    fReadPackCatalogues();
    const pugi::xml_node packs = m_pack_catalogues.child("packs");
    const pugi::xml_node ranks = m_pack_catalogues.child("ranks");
    m_packs.clear();
    // Cleared along with m_packs, so no pointer to a destroyed button survives the rebuild.
    m_pack_buttons.fill(nullptr);
    KEL::KC_TEXTURE* buttonImage = kcGAME->fLoadImage("Pack_button.png");
    for (int i = 0; i < PACK_COUNT; ++i)
    {
        const int pack = i + 1;
        auto entry = std::make_unique<PACK_ENTRY>();
        entry->button = std::make_unique<KEL::KC_SPRITE_BUTTON>(
            buttonImage, nullptr, KEL::KC_HIT_SHAPE::KIND_RECTANGLE, 0.0f, 0.0f);
        entry->picture = fMakeSprite(kcPACK_PICTURES[i]);
        // Column i % 2 and row i / 2: pack 4 (i = 3) goes to x 1650 + 376 and y 161 + 225.
        const float x = kcHIDDEN_X + kcLAYOUT.column_step * static_cast<float>(i % 2);
        const float y = kcLAYOUT.first_y + kcLAYOUT.row_step * static_cast<float>(i / 2);
        entry->button->fSetPosition(x, y);
        entry->picture->fSetXY(x, y - kcLAYOUT.picture_lift);
        // A pack missing from the catalogue yields empty attributes: an empty name and rank title,
        // price 0 and rank experience 0.
        const pugi::xml_node node = packs.find_child_by_attribute("id", std::to_string(pack).c_str());
        const char* rank = node.attribute("rank").as_string();
        entry->name = fLookUp(m_strings.m_pack_names, node.attribute("name").as_string());
        entry->rank_title = fLookUp(m_strings.m_rank_titles, rank);
        entry->price = node.attribute("price").as_int();
        entry->rank_xp = ranks.find_child_by_attribute("rank", "title", rank).attribute("xp").as_int();
        // Pack 1 is always open. The others are open only when the profile marks them with 1, and
        // none is open without a profile.
        const bool open = pack == 1 || (m_profile && m_profile->pack_open[static_cast<size_t>(i)] == 1);
        if (!open)
            entry->button->fSetDisabled();
        // These pointers stay owned by the entries in m_packs.
        m_pack_buttons[static_cast<size_t>(i)] = entry->button.get();
        m_packs.push_back(std::move(entry));
    }
}

// Puts the pack glow on the button of a one-based pack number, clamped first so any input lands on
// a real pack.
void VAVADID_GAME_MANAGER::fPlacePackGlow(int32_t pack)
{
    const int32_t index = PACK_RANKS::fClamp(pack, 1, PACK_COUNT) - 1;
    if (m_pack_glow && static_cast<size_t>(index) < m_packs.size())
    {
        const KEL::KC_VECTOR2 at = m_packs[static_cast<size_t>(index)]->button->fGetPosition();
        m_pack_glow->fSetXY(at.x, at.y);
    }
}

// Recomputes every pack's stars, the rank standing, the experience bar and the rank title. When
// open is nonzero and a profile exists, it may also unlock the pack that PACK_RANKS picks.
void VAVADID_GAME_MANAGER::fUpdatePackRanks(int32_t open)
{
    m_trophies_glow_on = false;
    std::vector<PACK_RANKS::LEVEL_STARS> levels;
    if (m_profile)
        levels.assign(m_profile->levels.begin(), m_profile->levels.end());
    // Locked packs, and packs past the end of the profile's level list, show zero stars.
    for (size_t j = 0; j < m_packs.size(); ++j)
        m_packs[j]->stars =
            m_packs[j]->fIsLocked() || j >= levels.size() ? 0 : PACK_RANKS::fAverageStars(levels[j]);
    // During the shelf's count-up the rank follows the experience drawn, which never passes the true one.
    const float experience = fShelfExperience();
    const PACK_RANKS::STANDING standing =
        PACK_RANKS::fFindStanding(m_pack_catalogues.child("ranks"), experience);
    m_next_rank_xp = standing.next_xp;
    if (m_xp_bar && m_xp_bar->fGetTexture())
    {
        const KEL::KC_TEXTURE* bar = m_xp_bar->fGetTexture();
        const float fraction = PACK_RANKS::fBarFraction(experience, standing);
        // The bar is cut to the earned fraction of its texture width, and fFitUV makes the texture
        // match: 0.25 of 400 gives 100.
        m_xp_bar->fSetSize(static_cast<int>(fraction * static_cast<float>(bar->m_width)), bar->m_height);
        m_xp_bar->fFitUV();
    }
    if (open && m_profile)
    {
        std::vector<PACK_RANKS::PACK_STATE> states;
        for (const auto& pack : m_packs)
            states.push_back({pack->fIsLocked(), pack->lock_flash, pack->rank_xp});
        // Returns a zero-based index. Only a positive result opens a pack, so pack 1 (index 0) is
        // never opened here.
        const int opened = PACK_RANKS::fPackToOpen(states, experience, levels);
        if (opened > 0)
        {
            PACK_ENTRY& pack = *m_packs[static_cast<size_t>(opened)];
            pack.lock_flash = true;
            pack.button_flash = true;
            m_lock_flash_time = 0.0f;
            m_profile->pack_open[static_cast<size_t>(opened)] = 1;
            // The player is sent to the first level of the new pack, and the glows follow.
            m_profile->lastlevel = 1;
            m_profile->lastpack = opened + 1;
            fPlaceLevelGlow(1);
            fPlacePackGlow(opened + 1);
            // Saved at once so the unlock is kept.
            m_profile->fSavePlayer(m_players_file);
        }
        // The rank flash restarts whenever opening is asked for, whether or not a pack opened.
        m_rank_flash_on = true;
        m_rank_flash_time = 0.0f;
    }
    m_rank_title = fLookUp(m_strings.m_rank_titles, standing.title.c_str());
}

// One frame of the packs screen: the grid slide in progress, the screen change once the grid is
// back at kcHIDDEN_X, a visible message box, and otherwise the glow pulse, flashes and clicks.
void VAVADID_GAME_MANAGER::fUpdatePacks()
{
    fUpdateTitleParticles();
    if (m_packs.empty())
        return;
    const float firstX = m_packs[0]->button->fGetPosition().x;
    if (m_screen_slide.fIsRunning())
    {
        // Every part moves by the gap between the slide's new value and pack 1's x, so the grid
        // keeps its shape.
        const float dx = m_screen_slide.fUpdate(kcFRAME_TIME) - firstX;
        fMoveX(m_pack_glow, dx);
        for (const auto& pack : m_packs)
        {
            pack->button->fSetPosition(pack->button->fGetPosition().x + dx, pack->button->fGetPosition().y);
            fMoveX(pack->picture, dx);
        }
        return;
    }
    if (std::fabs(firstX - kcHIDDEN_X) < 0.01f) // the grid has slid out
    {
        // Pack 1 standing at kcHIDDEN_X with no slide running means the grid is hidden, and the
        // screen changes.
        fChangeScreen();
        return;
    }
    if (m_general_box && m_general_box->fIsVisible())
    {
        // Only an information is ever shown here; packs are never bought.
        if (m_general_box->fUpdate() == STORE_MESSAGE_BOX::ANSWER_OK)
            m_general_box->fHide();
        return;
    }
    m_glow_pulse.fUpdate(kcFRAME_TIME);
    if (!m_glow_pulse.running)
        m_glow_pulse.fStart(m_pack_glow.get(), VAVADID_CONSTS::fGetConsts()->pack_level_highlight,
                            !m_glow_pulse.fade_in);
    bool rankReached = true;
    for (size_t i = 0; i < m_packs.size(); ++i)
    {
        PACK_ENTRY& pack = *m_packs[i];
        fUpdatePackFlashes(pack);
        // A click that starts a slide, or a locked-pack message shown below the player's rank,
        // ends this frame's pass.
        if (fUpdatePackClick(pack, static_cast<int32_t>(i) + 1, rankReached))
            return;
        // Cleared after the pack whose title matches, so that pack still counts as reached and the
        // packs after it do not.
        if (pack.rank_title == m_rank_title)
            rankReached = false;
    }
}

// Advances a pack's button flash and lock flash. The two flash sprites and their timers are shared
// by all packs.
void VAVADID_GAME_MANAGER::fUpdatePackFlashes(PACK_ENTRY& pack)
{
    if (pack.button_flash && m_pack_button_flash)
    {
        const GROW_FADE_FLASH::STEP step =
            GROW_FADE_FLASH::fAdvance(m_pack_button_flash_time, kcFRAME_TIME, m_pack_button_flash_timing);
        m_pack_button_flash->fSetScale(step.scale, step.scale, 1.0f);
        if (step.fading)
            m_pack_button_flash->fSetColor(KEL::KC_COLOR(fWhite(step.alpha)));
        // When the flash ends, the button is reset so an unlocked pack starts from its normal
        // look.
        if (step.ended)
        {
            pack.button->fReset();
            pack.button_flash = false;
        }
    }
    if (pack.lock_flash && m_lock_flash)
    {
        const GROW_FADE_FLASH::STEP step =
            GROW_FADE_FLASH::fAdvance(m_lock_flash_time, kcFRAME_TIME, m_lock_flash_timing);
        // Once, as the lock begins to break: replaying it on every update would cut it off.
        if (step.started)
            fPlay("pack_lock_broken.ogg");
        m_lock_flash->fSetScale(step.scale, step.scale, 1.0f);
        if (step.fading)
            m_lock_flash->fSetColor(KEL::KC_COLOR(fWhite(step.alpha)));
        if (step.ended)
        {
            pack.lock_flash = false;
            pack.button->fReset();
            // The shared lock sprite is set back to opaque white, because fDrawPack tints the lock
            // with it.
            m_lock_flash->fSetColor(KEL::KC_COLOR(0xFFFFFFFFu));
        }
    }
}

// Handles one pack's click. The return is true when the caller should stop looking at further
// packs this frame.
bool VAVADID_GAME_MANAGER::fUpdatePackClick(PACK_ENTRY& pack, int32_t number, bool rank_reached)
{
    const int W = fWidth(), H = fHeight();
    if (pack.fIsLocked())
    {
        // Locked packs ignore clicks while flashing; a click here is a left-button release.
        if (pack.lock_flash || pack.button_flash || !kcGAME_INPUT ||
            !kcGAME_INPUT->fIsReleased(KEL::kcKEY_LBUTTON))
            return false;
        const KEL::KC_VECTOR2 at = pack.button->fGetPosition();
        const float w = static_cast<float>(pack.button->fGetWidth()),
                    h = static_cast<float>(pack.button->fGetHeight());
        // The button's rectangle is taken around its centre.
        if (!kcGAME_INPUT->fMouseInRect(at.x - w / 2.0f, at.y - h / 2.0f, w, h) || !m_general_box)
            return false;
        // Below the player's rank the pack waits for a rank; at or above it, for the last level of the pack
        // before.
        m_general_box->fShowInfo(STORE_MESSAGE_BOX::QUESTION_NONE,
                                 m_strings.fText(rank_reached ? "lastlevelpack" : "rank2low"),
                                 static_cast<float>(W / 2), static_cast<float>(H / 2));
        // With the rank reached, the loop goes on to the next packs.
        return !rank_reached;
    }
    if (pack.button->fUpdate() != KEL::KC_RESULT_CLICKED)
        return false;
    fPlay("button_pack_click.ogg");
    if (m_career_button)
        m_career_button->fSetNormal();
    m_pack = number;
    // The grid slides back to kcHIDDEN_X; fUpdatePacks changes the screen once pack 1 gets there.
    m_screen_slide.fStart(m_packs[0]->button->fGetPosition().x, kcHIDDEN_X, g_fade_in_out_time);
    m_black_fade.fStart(m_black_mask.get(), g_fade_in_out_time, true);
    // Loaded after m_pack is set, so the levels screen gets the chosen pack's pictures.
    fLoadLevelPictures();
    m_pending_state = SCREEN_LEVELS;
    return true;
}

// Draws the glow under the packs, each pack with its rank-reached flag, and the black mask over
// everything for the fade.
void VAVADID_GAME_MANAGER::fDrawPacks()
{
    // The stars anchor at their right centre, so their x offset counts back from the button's
    // right edge.
    if (m_star)
        m_star->fSetHotSpot(KEL::KC_SPRITE::kRightCentre, 0.0f, 0.0f);
    if (m_pack_glow)
        m_pack_glow->fDraw();
    bool rankReached = true;
    for (const auto& pack : m_packs)
    {
        fDrawPack(*pack, rankReached);
        if (pack->rank_title == m_rank_title)
            rankReached = false;
    }
    if (m_black_mask)
        m_black_mask->fDraw();
}

// Draws one pack: the button flash under the picture, then the picture, the button, three stars,
// and, when locked, the rank plate and lock. Last comes the title, which shows the rank title
// while locked and the name once open.
void VAVADID_GAME_MANAGER::fDrawPack(const PACK_ENTRY& pack, bool rank_reached)
{
    const KEL::KC_VECTOR2 at = pack.button->fGetPosition();
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    const int halfW = pack.button->fGetWidth() / 2, halfH = pack.button->fGetHeight() / 2;
    if (pack.button_flash && m_pack_button_flash)
    {
        m_pack_button_flash->fSetXY(at.x, at.y);
        m_pack_button_flash->fDraw();
    }
    pack.picture->fDraw();
    pack.button->fDraw();
    if (m_star)
        for (int k = 0; k < 3; ++k)
        {
            // The first pack.stars stars use frame 0: two stars draw 0, 0, 1.
            m_star->fSetFrame(2, 1, pack.stars > k ? 0 : 1);
            m_star->fDrawAt(static_cast<float>(x + halfW + kcLAYOUT.star_dx),
                            static_cast<float>(y - halfH + kcLAYOUT.star_dy + kcLAYOUT.star_step * k), 0.0f,
                            1.0f, 1.0f);
        }
    const VAVADID_CONSTS* consts = VAVADID_CONSTS::fGetConsts();
    const int titleX = x - halfW + kcLAYOUT.title_dx, titleY = y + halfH + kcLAYOUT.title_dy;
    if (pack.fIsLocked())
    {
        if (m_rank_back)
        {
            // Frame 1 for a reached rank, frame 0 for the rest.
            m_rank_back->fSetFrame(2, 1, rank_reached ? 1 : 0);
            m_rank_back->fDrawAt(static_cast<float>(x - halfW + kcLAYOUT.rank_back_dx),
                                 static_cast<float>(y + halfH + kcLAYOUT.rank_back_dy), 0.0f, 1.0f, 1.0f);
        }
        if (m_lock)
        {
            const float lockX = static_cast<float>(x + kcLAYOUT.lock_dx),
                        lockY = static_cast<float>(y + kcLAYOUT.lock_dy);
            m_lock->fSetXY(lockX, lockY);
            if (pack.lock_flash && m_lock_flash)
            {
                m_lock_flash->fSetXY(lockX, lockY);
                m_lock_flash->fDraw();
                // During the break the lock takes the flash's fading colour; otherwise it is
                // opaque white.
                m_lock->fSetColor(m_lock_flash->fGetColor(0));
            }
            else
                m_lock->fSetColor(KEL::KC_COLOR(0xFFFFFFFFu));
            m_lock->fDraw();
        }
    }
    // Without the outlined font the title is skipped.
    if (!m_font_stroke)
        return;
    m_font_stroke->fSetAlign(0);
    m_font_stroke->fSetColor(KEL::KC_COLOR(consts->score));
    m_font_stroke->fPrintWide(titleX, titleY, L"%ls",
                              (pack.fIsLocked() ? pack.rank_title : pack.name).c_str());
}
