// The board beyond taking pairs: the shuffle bonus, the show-special effect,
// the hint, the removal of every free pair, and the end of a level with its
// stars, its save and the sweep of the tiles left.
#include <algorithm>

#include "engine/core/kc_callback.h"
#include "engine/core/kc_timer.h"
#include "engine/scene/kc_bot_sleep.h"
#include "game/board/board_report.h"
#include "game/board/game_field.h"
#include "game/data/player_profile.h"
#include "game/data/vavadid_consts.h"

// Bonuses -------------------------------------------------------------------------------------

bool GAME_FIELD::fUseBonus(int32_t bonus_type)
{
    PLAYER_BONUS* bonus = LEFT_PANEL::fFindBonus(m_profile, bonus_type);
    if (!bonus)
        return false;
    const bool charged = bonus->charge == bonus->recover;
    bonus->charge = 0;
    bool shuffled = false;
    if (charged)
    {
        ++m_profile->totalbonusused;
        if (bonus_type == BONUS_TOSSCHIPS)
        {
            fShuffle();
            fPlay("use_bonus_shuffle.ogg");
            shuffled = true;
        }
    }
    fUpdateBonusReady();
    return shuffled;
}

void GAME_FIELD::fShuffle()
{
    m_selected = nullptr;
    m_redeal_pending = true;
    fStartFlyOut();
}

int32_t GAME_FIELD::fUpdateBonusReady()
{
    m_bonus_ready = m_panel->bonus_slot.fIsReady(fScreen().x) ? 1 : 0;
    return m_bonus_ready;
}

// Show-special --------------------------------------------------------------------------------

void GAME_FIELD::fStartShowSpecial()
{
    m_show_special_running = true;
    m_show_special_time = 0.0f;
    m_show_special_pause = 0.0f;
    m_show_special_top_layer = 0;
    for (const VAVADID_CHIP* tile : m_tiles)
        m_show_special_top_layer = std::max(m_show_special_top_layer, tile->m_layer);
    m_show_special_layer = m_show_special_top_layer;
}

void GAME_FIELD::fUpdateShowSpecial()
{
    const float dt = kcFRAME_TIME;
    m_overlay_fade.fUpdate(dt);
    m_selection_fade.fUpdate(dt);
    if (!m_show_special_running)
        return;
    const bool revealing = m_show_special_revealing;
    const float fade = revealing ? m_show_speed : m_hide_speed;
    const float pause = revealing ? m_show_delay : m_hide_layer_delay;
    if (m_show_special_time < fade)
        m_show_special_time += dt;
    else if (m_show_special_pause <= pause)
        m_show_special_pause += dt;
    else
    {
        m_show_special_time = 0.0f;
        m_show_special_pause = 0.0f;
        if (!revealing && --m_show_special_layer < 0)
        {
            m_show_special_revealing = true; // the board waits for a click
            m_show_special_running = false;
        }
        else if (revealing && ++m_show_special_layer > m_show_special_top_layer)
        {
            m_show_special_running = false;
            m_show_special_revealing = false;
        }
    }
    // A fade time of 0 shows the layer's end state at once.
    float ratio = fade > 0.0f ? m_show_special_time / fade : 1.0f;
    if (!m_show_special_revealing)
        ratio = 1.0f - ratio;
    m_show_special_alpha = uint8_t(std::clamp(int32_t(ratio * 255.0f), 0, 255));
}

// Hint and the removal of every free pair ---------------------------------------------------------

void GAME_FIELD::fFindHint()
{
    fResetHint();
    for (const bool specials_only : {true, false})
        for (VAVADID_CHIP* a : m_tiles)
        {
            if (!a->fIsSelectable() || (specials_only && !a->m_special))
                continue;
            VAVADID_CHIP* special_match = nullptr;
            VAVADID_CHIP* any_match = nullptr;
            for (VAVADID_CHIP* b : m_tiles)
            {
                if (!b->fIsSelectable() || !a->fMatches(*b))
                    continue;
                if (!any_match)
                    any_match = b;
                if (b->m_special)
                {
                    special_match = b;
                    break;
                }
            }
            VAVADID_CHIP* partner = special_match ? special_match : any_match;
            if (partner)
            {
                m_hint_a = a;
                m_hint_b = partner;
                return;
            }
        }
}

void GAME_FIELD::fRemoveAllClickable()
{
    int32_t removed = 0;
    for (size_t i = 0; i < m_tiles.size(); ++i)
    {
        VAVADID_CHIP* a = m_tiles[i];
        if (!a->fIsSelectable())
            continue;
        for (size_t j = i + 1; j < m_tiles.size(); ++j)
        {
            VAVADID_CHIP* b = m_tiles[j];
            if (!b->fIsSelectable() || !a->fMatches(*b))
                continue;
            a->fStartRemove();
            b->fStartRemove();
            VAVADID_CHIP::fPlayRemoveSound();
            for (VAVADID_CHIP* tile : {a, b})
            {
                tile->m_points = m_balance.score_all_clickable;
                tile->m_points_text = std::to_string(m_balance.score_all_clickable);
            }
            removed += 2;
            break;
        }
    }
    fCountSpecials();
    m_panel->fSetScore(m_panel->fGetScore() + m_balance.score_all_clickable * removed);
    fUpdateFreeTiles();
    if (fIsLevelOver())
        fFinishLevel();
}

// The level's end -------------------------------------------------------------------------------

bool GAME_FIELD::fIsLevelOver()
{
    if (m_tiles.empty())
        return true;
    fCountSpecials();
    return m_specials <= 0;
}

int32_t GAME_FIELD::fCountStars() const
{
    const int32_t seconds = BOARD_SCORING::fRoundSeconds(m_level_time);
    return BOARD_SCORING::fStars(m_tasks[0], m_tasks[1], seconds, m_pairs_removed, m_panel->fGetScore());
}

void GAME_FIELD::fFinishLevel()
{
    // Finished once: a tile landing later must not score or save the win again.
    m_playing = false;
    // Every tile still listed counts, the partner of the last pair too while
    // it is in flight: the level's end bonus is paid per tile left on the list.
    const int32_t left = int32_t(m_tiles.size());
    const int32_t score = m_panel->fGetScore() + m_balance.score_end_level * left;
    m_panel->fSetScore(score);
    m_level_time = float(BOARD_SCORING::fRoundSeconds(m_level_time));
    const int32_t stars = fCountStars();
    if (m_profile)
    {
        m_profile->money += score;
        m_profile->totalscore += score;
        // Pack and level come from a file name; one outside the profile's
        // table earns its stars nowhere rather than writing past it.
        if (m_pack >= 1 && m_pack <= PLAYER_PROFILE::PACK_COUNT && m_level >= 1 &&
            m_level <= PLAYER_PROFILE::LEVEL_COUNT)
        {
            int32_t& stored = m_profile->levels[size_t(m_pack - 1)][size_t(m_level - 1)];
            const BOARD_SCORING::RECORD record = BOARD_SCORING::fRecordStars(stored, stars);
            stored = record.stored;
            m_profile->XP += float(record.xp_gained);
        }
    }
    fPlay(BOARD_SCORING::fStarsSound(stars));
    fSaveProfile();
}

void GAME_FIELD::fSaveProfile()
{
    if (!m_profile)
        return;
    m_last_save_result = m_profile->fSavePlayer();
    // The level is won whether or not the file took it: the player plays on.
    if (m_last_save_result != 1)
        BOARD_REPORT::fWarn("the player's progress could not be saved; the players file stays as it was");
}

void GAME_FIELD::fSweepRemainingTiles()
{
    m_playing = false;
    const VAVADID_CONSTS* consts = VAVADID_CONSTS::fGetConsts();
    const float step = consts ? consts->remove_chip_level_complete : 0.0f;
    for (size_t i = 0; i < m_tiles.size(); ++i)
    {
        VAVADID_CHIP* tile = m_tiles[i];
        if (tile->m_removing)
            continue;
        tile->m_points = m_balance.score_end_level;
        tile->m_points_text = std::to_string(m_balance.score_end_level);
        m_sweep_callbacks.push_back(
            std::make_unique<KEL::KC_CALLBACK>(&GAME_FIELD::fStartRemoveCallback, "sweep", tile));
        m_behaviours.push_back(std::make_unique<KEL::KC_BOT_SLEEP>(nullptr, m_sweep_callbacks.back().get(),
                                                                   float(i) * step + 0.1f, 0.0f));
    }
}

void GAME_FIELD::fStartRemoveCallback(intptr_t tile)
{
    if (tile)
        reinterpret_cast<VAVADID_CHIP*>(tile)->fStartRemove();
}
